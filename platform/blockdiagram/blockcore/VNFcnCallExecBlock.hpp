#pragma once
// The engine's execution block of a block called through a function-call input port: the called
// block's execution block, through which the called block and the execution diagram are reached.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/blockcore/VNExecBlock.hpp"

class VNExecBD;

class VN_EXPORT VNFcnCallExecBlock : public VNExecBlock {
public:
    VNFcnCallExecBlock(VNBlock* owner, VNExecBD* execDiagram) : VNExecBlock(owner), mExecBD(execDiagram) {}

    // The called block and the execution diagram it runs in (not owned).
    VNBlock* getCalledBlock() const noexcept { return getOwningBlock(); }
    VNExecBD* getExecBD() const noexcept { return mExecBD; }

private:
    VNExecBD* mExecBD;
};
