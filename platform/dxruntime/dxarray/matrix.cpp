#include "platform/dxruntime/dxarray/matrix.hpp"

#include "platform/dxruntime/i18n/UnicodeConversions.hpp"

#include <new>
#include <stdexcept>

namespace matrix {

std::u16string get_ustring(const dxArray* a)
{
    if (a == nullptr || dxIsEmpty(a)) {
        return {};
    }
    if (!dxIsChar(a)) {
        throw std::invalid_argument("The array holds no text");
    }
    return dxArrayToUString(a);
}

namespace detail {

unique_dxarray_ptr shared_copy(const dxArray* a)
{
    if (a == nullptr) {
        return nullptr;
    }
    unique_dxarray_ptr copy(dxCreateSharedDataCopy(a));
    dxSetArrayScope(copy.get(), DX_SCOPE_PERSISTENT);
    return copy;
}

unique_dxarray_ptr create_struct(std::size_t m, std::size_t n, const std::vector<const char*>& fieldNames)
{
    unique_dxarray_ptr s(dxCreateStructMatrix(m, n, static_cast<int>(fieldNames.size()), fieldNames.data()));
    dxSetArrayScope(s.get(), DX_SCOPE_PERSISTENT);
    return s;
}

} // namespace detail

std::string get_string(const dxArray* a)
{
    if (a == nullptr || dxIsEmpty(a)) {
        return {};
    }
    if (!dxIsChar(a)) {
        throw std::invalid_argument("The array holds no text");
    }
    return dxArrayToStdString(a);
}

std::string get_string(const dxArray* a, const fl::i18n::codecvt_ustring_to_string& converter)
{
    return converter(get_ustring(a));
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

void _complete_opaque_dimensions(const dxArray*) noexcept {}

} // namespace matrix
