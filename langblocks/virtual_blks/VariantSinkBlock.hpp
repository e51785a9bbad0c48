#pragma once
// The Variant Sink (type 147): one input, one output per choice; the input drives the active output.
// Everything the two inline variant kinds share lives in InlineVariantBlock.

#include "buildinfo/vn_export.hpp"
#include "langblocks/virtual_blks/InlineVariantBlock.hpp"

class VN_EXPORT VariantSinkBlock : public InlineVariantBlock {
public:
    explicit VariantSinkBlock(VnBlockContext* context);
    explicit VariantSinkBlock(const VariantSinkBlock* other);
    ~VariantSinkBlock() override;

    // A new block: "Variant Sink", one input, two outputs, empty override, registered with the
    // engine. A failure while it is configured destroys it and passes on.
    static VNBlock* CreateDefaultBlock(VnBlockContext* context);

    VNBlock* Clone() const override;
    void walkThroughToInputFcn(int port, VNConnectionInfoToken* token, bool flag) const override;
    void walkThroughToOutputFcn(int port, VNConnectionInfoToken* token, bool flag) const override;
    void setDefaultBlockParameters() override;
};
