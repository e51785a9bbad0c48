/*
 * Appends the code-generation nodes that handle the current dimensions of one output and one
 * input. setOutputDimsCG first decides from the block and its diagram's strict-bus setting whether
 * the input is size-variable, then builds on either the dimension-size variables or NODE_DIMS
 * nodes. The block pointer is kept but not owned, so the block must outlive the context.
 */
#include "langblocks/common/XCGCGPassThruCurrDims.hpp"

#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/blockcore/VNRootBlockPlatformInfo.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"
#include "platform/codegen/cg/Var.hpp"
#include "platform/codegen/xcgcg/CGIR_Block_IF.hpp"

namespace {
constexpr const char* kHeader = "langblocks/common/XCGCGPassThruCurrDims.hpp";
}

XCGCGPassThruCurrDims::XCGCGPassThruCurrDims(void* blockInterface, const VNBlock* block)
    : XCGCG::XCGCGCtx(blockInterface, 3), mBlock(block)
{}

XCGCGPassThruCurrDims::~XCGCGPassThruCurrDims() = default;

void XCGCGPassThruCurrDims::setOutputDimsCG(int outputIndex, int inputIndex)
{
    // Without a block or a diagram the setting counts as 0, which leads to the signal-form query
    // below; a null block then ends in the NODE_DIMS form.
    const VNRootBD* diagram = mBlock == nullptr ? nullptr : VNRootBlockPlatformInfo::getGrBlockDiagram(mBlock);
    const int strict = diagram == nullptr ? 0 : diagram->getStrictBusMsg();
    bool sizeVariable = false;
    if (strict < 2) {
        sizeVariable = mBlock != nullptr && VnGrClasses::GetVNContext().getInputPortSignalForm(mBlock, inputIndex, 2, 0);
    } else {
        // Just the low two bits count: busType 5 gives 5 & 3 = 1 and the NODE_DIMS form, 6 gives 2
        // and the size-variable form.
        sizeVariable = mBlock == nullptr || (mBlock->getCompInputPortRecord(inputIndex).busType & 0x3) != 1;
    }

    const auto* blockIf = static_cast<const XCGCG::CGIR_Block_IF*>(getBlock());
    if (blockIf == nullptr) {
        xcgcg_assertion_failed(kHeader, __LINE__, "_xcgBlk != NULL");
        return;
    }
    CG::Var* O = blockIf->getOutputVar(outputIndex);
    CG::Var* I = blockIf->getInputVar(inputIndex);

    if (sizeVariable) {
        XCGCG::IRNode** one = allocOperands(1);
        one[0] = XCGCG::getCGVarDimSizeVar(I);
        XCGCG::IRNode* read = appendNode(NODE_READ, one, 1);
        freeOperands(one);
        assign(XCGCG::Operand{XCGCG::getCGVarDimSizeVar(O)}, read);
        return;
    }
    XCGCG::IRNode** one = allocOperands(1);
    one[0] = O;
    XCGCG::IRNode* a = appendNode(NODE_DIMS, one, 1);
    // The one-element array is refilled for the next node, which relies on appendNode taking its
    // operand out during the call.
    one[0] = I;
    XCGCG::IRNode* b = appendNode(NODE_DIMS, one, 1);
    one[0] = a;
    XCGCG::IRNode* c = appendNode(NODE_READ, one, 1);
    freeOperands(one);
    XCGCG::IRNode** two = allocOperands(2);
    two[0] = b;
    two[1] = c;
    appendNode(NODE_ASSIGN, two, 2);
    freeOperands(two);
}

VN_FILE_STATICS();
