#include "platform/blockdiagram/modelutil/vnuEps.hpp"

namespace vnu {

constexpr double kEps = 0x1p-45;
const double vnEps = kEps;

} // namespace vnu
