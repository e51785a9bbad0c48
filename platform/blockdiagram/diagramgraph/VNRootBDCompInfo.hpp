#pragma once
// What a block diagram keeps while it is compiled, beside its compiled diagram: the switches and mode
// fields the engine sets for a compilation that the propagation run reads, and the per-owner caches
// of state attributes (whether each was known after the normal propagation walk, and whether an
// S-function's state attribute was set by default after propagation), keyed by owner block.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/compileengine/SparseInfoCache.hpp"
#include "platform/blockdiagram/typesystem/VNTristateType.hpp"

class VNBlock;

class VN_EXPORT VNRootBDCompInfo {
public:
    // Whether a constant-rate output port must have a built-in (or fixed-point) data type.
    bool getCheckConstantOutputDataTypes() const noexcept { return mCheckConstantOutputDataTypes; }
    void setCheckConstantOutputDataTypes(bool on) noexcept { mCheckConstantOutputDataTypes = on; }

    // The engine's compilation mode; 0 for an ordinary compilation (port attributes are then shown to
    // the user after a propagation error).
    int getCompileMode() const noexcept { return mCompileMode; }
    void setCompileMode(int mode) noexcept { mCompileMode = mode; }

    // The engine's phase of the compilation under way (0 before; from 4 on the blocks are linked to
    // each other and attributes propagate), read together with the diagram's simulation status.
    int getCompilePhase() const noexcept { return mCompilePhase; }
    void setCompilePhase(int phase) noexcept { mCompilePhase = phase; }

    using KnownCache = SparseInfoCache<const VNBlock*, VNTristateType>;
    using DefaultCache = SparseInfoCache<const VNBlock*, bool>;
    KnownCache stateDimsKnownAfterNormalProp{VN_TRISTATE_UNSET};
    KnownCache stateDataTypeKnownAfterNormalProp{VN_TRISTATE_UNSET};
    KnownCache stateComplexSignalKnownAfterNormalProp{VN_TRISTATE_UNSET};
    KnownCache stateSymbolicDimsKnownAfterNormalProp{VN_TRISTATE_UNSET};
    DefaultCache sfcnStateWidthDefaultSetInPostProp{false};
    DefaultCache sfcnStateDataTypeDefaultSetInPostProp{false};
    DefaultCache sfcnStateComplexSignalDefaultSetInPostProp{false};

private:
    bool mCheckConstantOutputDataTypes = false;
    int mCompileMode = 0;
    int mCompilePhase = 0;
};
