#include "platform/dxruntime/dxarray/matrix.hpp"

#include "platform/dxruntime/i18n/UnicodeConversions.hpp"

#include <new>
#include <stdexcept>

namespace matrix {

void array_deleter::operator()(dxArray* a) const noexcept
{
    dxDestroyArray(a);
}

namespace {

void requireText(const dxArray* a)
{
    if (a == nullptr || !dxIsChar(a)) {
        throw std::invalid_argument("Expected a character array.");
    }
}

} // namespace

std::string get_string(const dxArray* a)
{
    requireText(a);
    return fl::i18n::to_string(dxArrayToUString(a));
}

std::string get_string(const dxArray* a, const fl::i18n::codecvt_ustring_to_string& converter)
{
    requireText(a);
    return converter(dxArrayToUString(a));
}

unique_array create(const char* bytes, std::size_t count)
{
    const std::u16string text = fl::i18n::to_ustring(std::string_view(bytes == nullptr ? "" : bytes, count));
    unique_array made(dxCreateString_UTF16(std::u16string_view(text)));
    if (!made) {
        throw std::bad_alloc();
    }
    return made;
}

dxArray* to_dravex(unique_array&& a) noexcept
{
    return a.release();
}

void _complete_opaque_dimensions(const dxArray*) noexcept {}

} // namespace matrix
