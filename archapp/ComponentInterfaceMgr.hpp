#pragma once
// The component-interface manager of one root diagram: it keeps the component interfaces of the
// diagram's component blocks current. This is its per-block check, which the subsystem block runs
// from its pre-compile step: the interface is rebuilt later, in bulk, for the blocks the checks
// left pending.

#include "buildinfo/vn_export.hpp"

#include <vector>

class VNBlock;
class VNRootBD;
namespace mdf::core {
class ElementImpl;
}

namespace vn::sysarch::design {

class VN_EXPORT ComponentInterfaceMgr {
public:
    ComponentInterfaceMgr() = default;
    ComponentInterfaceMgr(const ComponentInterfaceMgr&) = delete;
    ComponentInterfaceMgr& operator=(const ComponentInterfaceMgr&) = delete;
    virtual ~ComponentInterfaceMgr();

    // The block's cached interface when it is still current, with one reference for the caller
    // (who releases it with removeRef); null otherwise. Nothing happens while the root's
    // component-interfaces flag is clear; otherwise a block without a current interface is left
    // pending for the bulk step (once, however often it is checked).
    mdf::core::ElementImpl* UpdateAndFetchInterface(const VNRootBD* root, const VNBlock* block);

    // The blocks left pending since the manager was made, in the order they were first checked.
    const std::vector<const VNBlock*>& getPendingBlocks() const noexcept { return mPending; }

private:
    std::vector<const VNBlock*> mPending;
};

} // namespace vn::sysarch::design
