#include "platform/dxruntime/dxarray/vizutil.hpp"

#include "platform/dxruntime/dxarray/dxArray.hpp"

namespace vizutil {

double Matrix_to_Real(const dxArray_tag* a)
{
    if (a == nullptr || dxIsEmpty(a)) {
        return 0.0;
    }
    return dxGetScalar(a);
}

dxArray_tag* Real_to_Matrix(double value)
{
    return dxCreateDoubleScalar(value);
}

} // namespace vizutil
