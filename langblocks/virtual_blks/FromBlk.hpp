#pragma once
// The From block (type 51): reads the signal of the Goto block whose tag it names, without a line
// between them.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"

class VN_EXPORT FromBlk : public VNBlock {
public:
    explicit FromBlk(VnBlockContext* context);
    explicit FromBlk(const FromBlk* other);
    ~FromBlk() override;

    VNBlock* Clone() const override;

    // The Goto block this From block reads from (null when none is found).
    VNBlock* GetGotoBlock() const noexcept { return mGotoBlock; }
    // The engine binds the From block to its Goto block when it resolves the tags (null: none).
    void setGotoBlock(VNBlock* gotoBlock) noexcept { mGotoBlock = gotoBlock; }

private:
    VNBlock* mGotoBlock = nullptr;
};
