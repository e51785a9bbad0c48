#pragma once
// The code constructor of the reference clock block: the master time exists in simulation only,
// so it constructs no code.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/blockcore/XCGBlock.hpp"
#include "platform/codegen/cg/SFunBlockLayer.hpp"

class VNBlock;

class VN_EXPORT ReferenceClockXCGCG : public XCG::Block {
public:
    explicit ReferenceClockXCGCG(SFun_Block_Impl* impl);
    ~ReferenceClockXCGCG() override;
    void cgOutput() override;

    VNBlock* getBlock() const noexcept { return mBlock; }

private:
    XCG::OwnedBlockImpl mImpl;
    VNBlock* mBlock = nullptr;
};
