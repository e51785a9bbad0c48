#pragma once
// The code-construction context that copies an input's current dimensions to an output, for blocks
// whose output has the dimensions of an input (the Inport's dimensions rule). It lives for one
// emission on the caller's stack.

#include "buildinfo/vn_export.hpp"
#include "platform/codegen/xcgcg/XCGCGCtx.hpp"

class VNBlock;

class VN_EXPORT XCGCGPassThruCurrDims : public XCGCG::XCGCGCtx {
public:
    // Over the block's code-generation interface (XCGCG::CGIR_Block_IF, untyped), context kind 3.
    XCGCGPassThruCurrDims(void* blockInterface, const VNBlock* block);
    ~XCGCGPassThruCurrDims() override;

    // Emits the copy of the input's current dimensions to the output: through the dimension-size
    // variables where the input takes the size-variable form, else through the dimension nodes.
    void setOutputDimsCG(int outputIndex, int inputIndex);

    static constexpr int NODE_DIMS = 1087;

private:
    const VNBlock* mBlock;
};
