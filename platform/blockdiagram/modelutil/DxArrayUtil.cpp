#include "platform/blockdiagram/modelutil/DxArrayUtil.hpp"

#include "platform/dxruntime/baseutil/utMemory.hpp"
#include "platform/dxruntime/dxarray/NStrings.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/dxruntime/foundation/bad_alloc.hpp"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

namespace {

bool isBlank(char c) noexcept
{
    return c == ' ' || c == '\t';
}

std::string_view trimmed(std::string_view piece) noexcept
{
    while (!piece.empty() && isBlank(piece.front())) {
        piece.remove_prefix(1);
    }
    while (!piece.empty() && isBlank(piece.back())) {
        piece.remove_suffix(1);
    }
    return piece;
}

} // namespace

namespace vnu {

NStrings* DxArrayUtil::SafeDelimitedStringToNStringsUtil(const char* text, const char* delimiter)
{
    std::vector<std::string_view> pieces;
    const std::string_view all = text == nullptr ? std::string_view() : std::string_view(text);
    const std::string_view delim = delimiter == nullptr ? std::string_view() : std::string_view(delimiter);
    if (!all.empty()) {
        if (delim.empty()) {
            pieces.push_back(all);
        } else {
            std::size_t start = 0;
            for (;;) {
                const std::size_t at = all.find(delim, start);
                pieces.push_back(all.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
                if (at == std::string_view::npos) {
                    break;
                }
                start = at + delim.size();
            }
        }
    }
    std::unique_ptr<NStrings, void (*)(NStrings*)> list(new_NStrings(static_cast<int>(pieces.size())), free_NStrings);
    if (list == nullptr) {
        throw fl::except::bad_alloc();
    }
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const std::string_view piece = trimmed(pieces[i]);
        if (piece.empty()) {
            continue;
        }
        auto* copy = static_cast<char*>(std::malloc(piece.size() + 1));
        if (copy == nullptr) {
            throw fl::except::bad_alloc();
        }
        std::memcpy(copy, piece.data(), piece.size());
        copy[piece.size()] = '\0';
        list->strings[i] = copy;
    }
    return list.release();
}

dxArray* DxArrayUtil::SafeCreateString(const char* text)
{
    dxArray* a = dxCreateString(text == nullptr ? "" : text);
    if (a == nullptr) {
        throw fl::except::bad_alloc();
    }
    return a;
}

dxArray* DxArrayUtil::SafeCreateStructMatrix(std::size_t m, std::size_t n, int nfields, const char* const* fieldNames)
{
    dxArray* a = dxCreateStructMatrix(m, n, nfields, fieldNames);
    if (a == nullptr) {
        throw fl::except::bad_alloc();
    }
    return a;
}

dxArray* DxArrayUtil::SafeDuplicateArray(const dxArray* a)
{
    if (a == nullptr) {
        return nullptr;
    }
    dxArray* copy = dxDuplicateArray(a);
    if (copy == nullptr) {
        throw fl::except::bad_alloc();
    }
    return copy;
}

dxArray* DxArrayUtil::SafeCopyMatrix(const dxArray* a)
{
    dxArray* copy = SafeDuplicateArray(a);
    if (copy != nullptr) {
        dxSetArrayScope(copy, DX_SCOPE_PERSISTENT);
    }
    return copy;
}

dxArray* DxArrayUtil::SafeCreateScalarDouble(double value)
{
    dxArray* a = dxCreateDoubleScalar(value);
    if (a == nullptr) {
        throw fl::except::bad_alloc();
    }
    return a;
}

char* DxArrayUtil::SafeNStringsToDelimitedStringUtil(const NStrings* strings, const char* delimiter)
{
    const std::size_t delimLength = delimiter == nullptr ? 0 : std::strlen(delimiter);
    const int n = strings == nullptr || strings->strings == nullptr ? 0 : strings->n;
    std::size_t length = 0;
    for (int i = 0; i < n; ++i) {
        length += (i > 0 ? delimLength : 0) + (strings->strings[i] == nullptr ? 0 : std::strlen(strings->strings[i]));
    }
    auto* joined = static_cast<char*>(utMalloc(length + 1));
    if (joined == nullptr) {
        return nullptr;
    }
    char* at = joined;
    for (int i = 0; i < n; ++i) {
        if (i > 0 && delimLength > 0) {
            std::memcpy(at, delimiter, delimLength);
            at += delimLength;
        }
        if (const char* entry = strings->strings[i]) {
            const std::size_t size = std::strlen(entry);
            std::memcpy(at, entry, size);
            at += size;
        }
    }
    *at = '\0';
    return joined;
}

dxArray* DxArrayUtil::SafeCreateSharedCopy(const dxArray* a)
{
    if (a == nullptr) {
        return nullptr;
    }
    dxArray* copy = dxCreateSharedDataCopy(a);
    if (copy == nullptr) {
        throw fl::except::bad_alloc();
    }
    return copy;
}

} // namespace vnu
