#include "platform/dxruntime/dxarray/matrix.hpp"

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

} // namespace matrix
