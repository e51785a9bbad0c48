#pragma once
// The state-access queries: an accessor's interface, and the attributes of an owner's state, read
// from the owner's state work vector (VNCompBlock::getCompStateDWorkIdx), and the reports on an
// owner that cannot serve an accessor.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/typesystem/VnDims.hpp"

#include <string>

class VNBlock;

namespace BlockAccess {

class AccessStateInterface;

class VN_EXPORT AccessStateUtil {
public:
    // The accessor's interface for the owner's state (the accessor block's own), or null.
    static AccessStateInterface* getStateInterface(VNBlock* accessor, const VNBlock* owner);
    // The owner's state attributes; without a state work vector: dynamic dimensions and -1.
    static VnDims getOwnerStateDims(const VNBlock* owner);
    static int getOwnerStateDataType(const VNBlock* owner);
    static int getOwnerStateComplexSignal(const VNBlock* owner);
    static int getOwnerStateSymbolicDims(const VNBlock* owner);
    // The name comes from the owner's registered interface (StateOwnerPropInterfaceRegistry) when
    // it has one.
    static std::string getOwnerStateName(const VNBlock* owner);
    static int getStateDWorkIdx(const VNBlock* owner);

    // The reports on an accessor whose owner cannot serve it: each raises its diagnostic (accessor's
    // path, owner's path) on the accessor as an exception of the IException family.
    [[noreturn]] static void reportErrorInvalidStateOwner(const VNBlock* accessor, const VNBlock* owner);
    [[noreturn]] static void reportErrorStateOwnerInDiffModel(const VNBlock* accessor, const VNBlock* owner);
    [[noreturn]] static void reportErrorStateOwnerCommented(const VNBlock* accessor, const VNBlock* owner);
    [[noreturn]] static void reportErrorInactiveVariantStateOwner(const VNBlock* accessor, const VNBlock* owner);
};

} // namespace BlockAccess
