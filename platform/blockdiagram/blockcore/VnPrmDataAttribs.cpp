#include "platform/blockdiagram/blockcore/VnPrmDataAttribs.hpp"

#include <cmath>

VnPrmDataAttribs::~VnPrmDataAttribs() = default;

void VnPrmDataAttribs::setValues(std::vector<double> values, int baseType, bool real)
{
    mValues = std::move(values);
    mBaseType = baseType;
    mReal = real;
    mPresent = true;
}

double VnPrmDataAttribs::GetScalar() const noexcept
{
    return mValues.empty() ? 0.0 : mValues.front();
}

bool VnPrmDataAttribs::IsIntVector() const noexcept
{
    for (double v : mValues) {
        if (!std::isfinite(v) || std::trunc(v) != v) {
            return false;
        }
    }
    return true;
}
