#pragma once
// Protected libraries: libraries whose blocks may be linked to but whose contents are hidden.

#include "buildinfo/vn_export.hpp"

class VNRootBD;

namespace Vantric {

class VN_EXPORT ProtectedLibrary {
public:
    // The protection state of the library diagram (0: not protected, also for no diagram; the
    // protected-library kinds otherwise), as its edit parameters keep it.
    static int getProtectionState(const VNRootBD* library) noexcept;
};

} // namespace Vantric
