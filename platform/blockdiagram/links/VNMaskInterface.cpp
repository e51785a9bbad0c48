/*
 * Searches the mask's parameter names one by one for an exact match.
 */
#include "platform/blockdiagram/links/VNMaskInterface.hpp"

#include <algorithm>

bool VNMaskInterface::param_exists(const std::u16string& name) const noexcept
{
    return std::find(mParameters.begin(), mParameters.end(), name) != mParameters.end();
}
