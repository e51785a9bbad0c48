#pragma once
// What a block diagram keeps while it is compiled, beside its compiled diagram: the switches and mode
// fields the engine sets for a compilation that the propagation run reads.

#include "buildinfo/vn_export.hpp"

class VN_EXPORT VNRootBDCompInfo {
public:
    // Whether a constant-rate output port must have a built-in (or fixed-point) data type.
    bool getCheckConstantOutputDataTypes() const noexcept { return mCheckConstantOutputDataTypes; }
    void setCheckConstantOutputDataTypes(bool on) noexcept { mCheckConstantOutputDataTypes = on; }

    // The engine's compilation mode; 0 for an ordinary compilation (port attributes are then shown to
    // the user after a propagation error).
    int getCompileMode() const noexcept { return mCompileMode; }
    void setCompileMode(int mode) noexcept { mCompileMode = mode; }

private:
    bool mCheckConstantOutputDataTypes = false;
    int mCompileMode = 0;
};
