// The Inport after compilation: execution block, root input grounding and direct feed, the
// function-call machinery's duplicate check, the For Each selectors, the copy of a root control
// port's signal attributes, code generation and the dimension rule of a variable-size output.

#include "langblocks/common/ExecDiagramOf.hpp"
#include "langblocks/common/XCGCGPassThruCurrDims.hpp"
#include "langblocks/fcncall/VnFcnCallUtil.hpp"
#include "langblocks/subsys/GraphUtilities.hpp"
#include "langblocks/subsys/InportBlock.hpp"
#include "langblocks/subsys/InportExecBlock.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/FcnCall.hpp"
#include "platform/blockdiagram/blockcore/VNExecBD.hpp"
#include "platform/blockdiagram/blockcore/vnModel.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/typesystem/DataTypeTable.hpp"
#include "platform/dxruntime/baseutil/utSet.hpp"

#include <cstring>

using P = InportBlockPrmDescs;

namespace {

// The cast gives null for a null block and for any block that is not an InportBlock, so callers
// test the result instead of checking the kind first.
InportBlock* inportOf(VNBlock* block)
{
    return dynamic_cast<InportBlock*>(block);
}

const InportBlock* inportOf(const VNBlock* block)
{
    return dynamic_cast<const InportBlock*>(block);
}

} // namespace

// ---- execution block ------------------------------------------------------------------------------------

InportExecBlock::InportExecBlock(VNBlock* inport) : VNExecBlock(inport) {}

InportExecBlock::~InportExecBlock() = default;

// Copies the parent subsystem's matching input into this block's output signal. Port numbers count
// from 1 and the subsystem's inputs from 0, so port 3 reads input 2.
void InportExecBlock::Output(int)
{
    // CreateExecutionBlock passes an InportBlock as the owner, which is what lets the static cast
    // stand in for a checked one.
    const auto* inport = static_cast<const InportBlock*>(getOwningBlock());
    const vnSimPortSignal* out = getOutputSignal(0);
    if (inport == nullptr || out == nullptr) {
        return;
    }
    const VNExecBD* exec = vnlangblocks::execDiagramOf(*inport);
    const VNBlock* parent = GetBlockCompParentSS(inport);
    // Without an execution diagram or a parent the subsystem is null, and UCopy still gets the
    // call with that null.
    const vnSimBlock_tag* subsystem = exec == nullptr || parent == nullptr ? nullptr : exec->getSimBlockForBlock(parent);
    vnSimBlock_tag::UCopy(subsystem, inport->getPortNumber() - 1, out->address,
                          inport->getCompOutputPortDims(0).getCompositeWidth(), inport->getCompOutputPortDataType(0));
}

// Fills the sparsity pattern of an identity matrix: entry i sits in row i and column i starts at
// entry i. For three outputs both ir and jc receive 0, 1, 2.
void InportExecBlock::JacobianIrJc()
{
    int* ir = getJacobianIr();
    int* jc = getJacobianJc();
    if (ir == nullptr || jc == nullptr) {
        return;
    }
    const VNBlock* inport = getOwningBlock();
    for (int i = 0; inport != nullptr && i < inport->getCompNumJacobianOutputs(); ++i) {
        ir[i] = i;
        jc[i] = i;
    }
}

// The output follows the input one to one, so each diagonal entry is 1.0. The loop must run over
// the same count as JacobianIrJc, since values[i] belongs to the row stored in ir[i].
void InportExecBlock::Jacobian()
{
    double* values = getJacobianPr();
    const VNBlock* inport = getOwningBlock();
    if (values == nullptr || inport == nullptr) {
        return;
    }
    for (int i = 0; i < inport->getCompNumJacobianOutputs(); ++i) {
        values[i] = 1.0;
    }
}

// Each call allocates a new execution block and hands it to the caller; the Inport keeps no
// pointer to it.
VNExecBlock* InportBlock::CreateExecutionBlock()
{
    return new InportExecBlock(this);
}

// ---- code generation ------------------------------------------------------------------------------------

XCGCGInport::XCGCGInport(void* codeGenerationBlock, const VNBlock* inport)
    : XCGCGCtx(codeGenerationBlock), mInport(inport)
{
}

XCGCGInport::~XCGCGInport() = default;

void XCGCGInport::unnamedFlagHook()
{
    setFlagByte(1);
}

// Generates the plain assignment of input 0 to output 0.
void XCGCGInport::unnamedHook08()
{
    XCGCG::IRNode* output = getOutputVar(0);
    // Only latching by copying the inside signal marks the output variable traceable; the other
    // two latch types leave it as it is.
    if (GetInportLatchInputParam(mInport) == VN_INPORT_LATCH_INSIDE_COPY) {
        setVarTraceable(output);
    }
    assign(output, getInputExpr(0));
}

void InportBlock::XCGCG(void* codeGenerationBlock)
{
    // An output that carries a function call or action has no value to assign, so no code is made
    // for it.
    if (VnFcnCallUtil::IsFcnCallOrActionOutput(this, 0)) {
        return;
    }
    XCGCGInport context(codeGenerationBlock, this);
    context.constructCode();
}

// ---- dimension rule ---------------------------------------------------------------------------------------

VnDimsRuleTermInport::VnDimsRuleTermInport() : VnDimsRuleTerm({0}) {}

VnDimsRuleTermInport::~VnDimsRuleTermInport() = default;

// Lays the current dimensions of the variable-size sources end to end, in the order the regions
// come. Two such regions of 2 and 1 dimensions fill entries 0 and 1, then entry 2.
void VnDimsRuleTermInport::computeCurrentDims(const VNBlock* block, int* currentDims, int capacity) const
{
    const InportBlock* inport = inportOf(block);
    const VNBlock* parent = inport == nullptr ? nullptr : GetBlockCompParentSS(inport);
    if (parent == nullptr || currentDims == nullptr) {
        return;
    }
    int position = 0;
    for (const VarDimsSourceRegion& region :
         VnGrClasses::GetVNContext().getActSrcsOfInputPortWithVarDimsInfo(parent, inport->getPortNumber() - 1)) {
        // A region of fixed size takes no place in the list, so it must not move the position.
        if (!region.hasVarDims) {
            continue;
        }
        if (region.currentDims != nullptr) {
            // Entries past the capacity are dropped, while the ones that fit are still written.
            for (int i = 0; i < region.numDims && position + i < capacity; ++i) {
                currentDims[position + i] = region.currentDims[i];
            }
        }
        // The position moves on even when the region has no current dimensions yet. Its entries
        // keep what the caller had there, and later regions still land in their own places.
        position += region.numDims;
    }
}

void VnDimsRuleTermInport::setOutputDimsXCGCG(void* blockInterface, const VNBlock* block, int) const
{
    // Generated code gets the dimensions through the pass-through helper and does not use the
    // region walk of computeCurrentDims.
    XCGCGPassThruCurrDims passThrough(blockInterface, block);
    passThrough.setOutputDimsCG(0, 0);
}

// ---- root inputs ------------------------------------------------------------------------------------------

void InitModelInputGround(vnModel* model, const VNBlock* block)
{
    if (block == nullptr || block->getGrNumOutputPorts() < 1) {
        return;
    }
    const int dataType = block->getCompOutputPortDataType(0);
    void* buffer = VnGrClasses::GetVNContext().getRootInputBuffer(model, block, 0, -1, 0, dataType, 0);
    if (buffer == nullptr) {
        return;
    }
    const std::size_t size = block->getCompOutputPortElementSize(0);
    const vnGraph* graph = block->getGraph();
    const VNRootBD* diagram = graph == nullptr ? nullptr : graph->getBlockDiagram();
    // The ground value comes from the diagram's own data type table as the bytes of one element.
    // Copying it also suits types whose ground value is not all zero bytes.
    const unsigned char* ground = diagram == nullptr
                                      ? nullptr
                                      : diagram->getDataTypeTable().getDataTypeGroundValue(dataType, size);
    if (ground == nullptr || size == 0) {
        return;
    }
    auto* out = static_cast<unsigned char*>(buffer);
    const int width = block->getCompOutputPortDims(0).getCompositeWidth();
    // Repeats the ground value once per element: with width 3 and an element size of 8 the copies
    // go to byte offsets 0, 8 and 16.
    for (int i = 0; i < width; ++i) {
        std::memcpy(out + static_cast<std::size_t>(i) * size, ground, size);
    }
}

void SetRootInportDirectFeed(VNBlock* block, bool on)
{
    // Blocks of another kind are passed over silently, and GetRootInportDirectFeed answers false
    // for them.
    if (InportBlock* inport = inportOf(block)) {
        inport->setRootDirectFeed(on);
    }
}

bool GetRootInportDirectFeed(const VNBlock* block)
{
    const InportBlock* inport = inportOf(block);
    return inport != nullptr && inport->getRootDirectFeed();
}

// The result is 0 for a null block too, so it does not tell whether anything was stored. The
// parameters are set one by one with no rollback here: if OutMin throws, the dimensions, sample
// time and its type have already been set.
int CopySignalAttributesToInport(VNBlock* block, const std::u16string& portDimensions,
                                 const std::u16string& sampleTime, int sampleTimeType, const std::u16string& outMin,
                                 const std::u16string& outMax, const std::u16string& outDataTypeStr,
                                 const std::u16string& interpolate)
{
    if (block == nullptr) {
        return 0;
    }
    // The setters report a failure by throwing; each that returns has succeeded.
    block->setGrParamValue(P::PORT_DIMENSIONS, portDimensions);
    block->setGrParamValue(P::SAMPLE_TIME, sampleTime);
    // This one is stored by its enumeration value; the others are passed on as text.
    block->setGrEnumParamValue(P::SAMPLE_TIME_TYPE, sampleTimeType);
    block->setGrParamValue(P::OUT_MIN, outMin);
    block->setGrParamValue(P::OUT_MAX, outMax);
    block->setGrParamValue(P::OUT_DATA_TYPE_STR, outDataTypeStr);
    block->setGrParamValue(P::INTERPOLATE, interpolate);
    return 0;
}

void CheckDuplicateInportForFcnCallRootInport(const VNBlock* block)
{
    const utSet* shadows = GetShadowedInports(block);
    if (shadows == nullptr) {
        return;
    }
    // Gathers one diagnostic per shadow and throws once after the loop, so a single error reports
    // all the duplicates.
    vnsvDiagnosticImpl* all = nullptr;
    // A null element starts the walk and each later call continues from the previous element, so
    // the set must not change inside the loop.
    for (void* e = utGetNextSetElement(shadows, nullptr); e != nullptr; e = utGetNextSetElement(shadows, e)) {
        const auto* shadow = static_cast<const VNBlock*>(e);
        vnsvDiagnosticImpl* one = shadow->CreateDiagnostic(
            Vantric::FcnCall::RootInportFcnCallDuplicateNotAllowed(shadow->getFullPath(false), block->getFullPath(false)),
            "");
        if (one != nullptr) {
            vnsvConcatenateDiagnosticsNoCheck(all, one, false);
        }
    }
    if (all != nullptr) {
        block->ThrowException(all);
    }
}

// ---- For Each selectors -------------------------------------------------------------------------------------

void CreateSliceSelectorForIter(VNBlock* block)
{
    InportBlock* inport = inportOf(block);
    // An existing selector is kept, so repeated calls do not make a second one.
    if (inport == nullptr || inport->iteratorSelectors().first != nullptr) {
        return;
    }
    vnsvDiagnosticImpl* diagnostic = nullptr;
    VNBlock* selector = VnGrClasses::GetVNContext().createHiddenSelectorBlock(inport, &diagnostic);
    // The check comes before the selector is stored, so a failed creation that throws leaves the
    // field null and a later call can try again.
    if (diagnostic != nullptr) {
        inport->ThrowException(diagnostic);
    }
    inport->iteratorSelectors().first = selector;
}

void CreateElementSelectorForIter(VNBlock*) {}

VNBlock* GetSliceSelectorForIter(VNBlock* block, bool create)
{
    InportBlock* inport = inportOf(block);
    if (inport == nullptr) {
        return nullptr;
    }
    // With create set, a failure reaches the caller as an exception from
    // CreateSliceSelectorForIter. Without it, null simply means that no selector exists yet.
    if (create && inport->iteratorSelectors().first == nullptr) {
        CreateSliceSelectorForIter(inport);
    }
    return inport->iteratorSelectors().first;
}

// The second argument has no effect, so callers must be ready for null whatever they pass.
VNBlock* GetElementSelectorForIter(VNBlock* block, bool)
{
    InportBlock* inport = inportOf(block);
    return inport == nullptr ? nullptr : inport->iteratorSelectors().second;
}

// A null block reads as off. The stored Partition value is cast directly, so the choices of that
// parameter and the values of ImplicitInpIterOpt must stay in step.
ImplicitInpIterOpt GetInputIsForImplicitIter(const VNBlock* block)
{
    return block == nullptr ? IMPLICIT_INP_ITER_OFF
                            : static_cast<ImplicitInpIterOpt>(block->getGrEnumPrmValue(P::PARTITION));
}

void SetInputIsForImplicitIter(VNBlock* block, ImplicitInpIterOpt option)
{
    if (block != nullptr) {
        block->setGrEnumParamValue(P::PARTITION, static_cast<int>(option));
    }
}

VN_FILE_STATICS();
