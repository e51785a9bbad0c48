#pragma once
// The Variant Source (type 146): one input per choice, one output; the active input drives the
// output. Everything the two inline variant kinds share lives in InlineVariantBlock.

#include "buildinfo/vn_export.hpp"
#include "langblocks/virtual_blks/InlineVariantBlock.hpp"

class VN_EXPORT VariantSrcBlock : public InlineVariantBlock {
public:
    explicit VariantSrcBlock(VnBlockContext* context);
    explicit VariantSrcBlock(const VariantSrcBlock* other);
    ~VariantSrcBlock() override;

    // A new block: "Variant Source", two inputs, one output, empty override, AllowZeroVariantControls
    // off, registered with the engine. A failure while it is configured destroys it and passes on.
    static VNBlock* CreateDefaultBlock(VnBlockContext* context);

    VNBlock* Clone() const override;
    void walkThroughToInputFcn(int port, VNConnectionInfoToken* token, bool flag) const override;
    void walkThroughToOutputFcn(int port, VNConnectionInfoToken* token, bool flag) const override;
    void setDefaultBlockParameters() override;

    // The ground mark of the zero-choice square.
    virtual void DrawGround(WinRec_tag* window, const krrect& square);
};
