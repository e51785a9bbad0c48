#include "platform/blockdiagram/modelutil/VantricVersion.hpp"

namespace vnu {

VantricVersion VantricVersion::getCurrent() noexcept
{
    // The running release is "2025.1" (vnsVantricVersions::getCurrentReleaseName).
    return {2025, 1};
}

} // namespace vnu
