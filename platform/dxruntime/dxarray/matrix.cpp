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
