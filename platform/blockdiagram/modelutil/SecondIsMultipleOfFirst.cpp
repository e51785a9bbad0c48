#include "platform/blockdiagram/modelutil/SecondIsMultipleOfFirst.hpp"

#include "platform/blockdiagram/sampletime/AlmostEqual.hpp"

#include <cmath>

namespace vnu {

bool secondIsMultipleOfFirst(double first, double second, double& multiple) noexcept
{
    if (!(first > 0.0) || !std::isfinite(first) || !std::isfinite(second)) {
        return false;
    }
    const double n = std::round(second / first);
    if (n < 1.0 || !vnexec::execspec::sampletime::legacy::AlmostEqual(n * first, second)) {
        return false;
    }
    multiple = n;
    return true;
}

} // namespace vnu
