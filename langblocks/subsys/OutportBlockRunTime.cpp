// The Outport after compilation: its execution block, the root outputs (output vector placement,
// ground initialisation, bus-as-structure, virtual root outputs in generated code), the hand-over of
// code generation, its structural checksum and the assignment block of a For Each concatenation.

#include "langblocks/subsys/InportBlockPrmDescs.hpp"
#include "langblocks/subsys/OutportBlock.hpp"
#include "langblocks/subsys/OutportExecBlock.hpp"
#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/VnEngineFeatures.hpp"
#include "platform/blockdiagram/blockcore/BlockSamplingInfo.hpp"
#include "platform/blockdiagram/blockcore/VNRootBlockPlatformInfo.hpp"
#include "platform/blockdiagram/blockcore/vnModel.hpp"
#include "platform/blockdiagram/checksums/vnChecksumInfoRec.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/compileengine/VneActSrcs.hpp"
#include "platform/blockdiagram/compileengine/VneCompilerData.hpp"
#include "platform/blockdiagram/configset/BDConfigSetInfo.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/modelservices/vnsvString.hpp"
#include "platform/blockdiagram/sampletime/SampleTime.hpp"
#include "platform/blockdiagram/typesystem/DataTypeTable.hpp"

#include <cstring>

using P = OutportBlockPrmDescs;

namespace {

// Compared with the compiled message mode of input port 0 when the execution block is chosen.
constexpr int kMessageMode = 2;
constexpr int kSignalLabelDescription = 167;
constexpr int kSignalObjectDescription = 19;
// Tested in the source's rate flags. While this bit is clear, the rate of the source's output port
// is looked at in addition to the rate of the block.
constexpr std::uint32_t kRateSpecFirstFlag = 0x1;

// A null block and a block of another type both come back as null, so the functions below need
// just one test for the two.
OutportBlock* asOutport(VNBlock* block)
{
    return dynamic_cast<OutportBlock*>(block);
}

const OutportBlock* asOutport(const VNBlock* block)
{
    return dynamic_cast<const OutportBlock*>(block);
}

} // namespace

// ---- execution block ------------------------------------------------------------------------------------

OutportExecBlock::OutportExecBlock(VNBlock* outport) : VNExecBlock(outport) {}

OutportExecBlock::~OutportExecBlock() = default;

// Copies the input signal into the model's root output buffer. The argument has no name because
// the copy is the same for whichever value is passed.
void OutportExecBlock::Output(int)
{
    const auto* outport = static_cast<const OutportBlock*>(getOwningBlock());
    if (outport == nullptr) {
        return;
    }
    const int width = outport->getCompInputPortDims(0).getCompositeWidth();
    void* dst = VnGrClasses::GetVNContext().getRootOutputBuffer(getModel(), outport);
    const vnSimPortSignal* in = getInputSignal(0);
    if (VNFEAT_MessageModelRefSupport->value() > 0 && (in == nullptr || in->address == nullptr)) {
        return;
    }
    // The engine may have no slot for the Outport, and the element size is -1 until the
    // post-propagation tasks set it: either way nothing can be written.
    if (dst == nullptr || in == nullptr || in->address == nullptr || width <= 0 || outport->mOutputElementSize <= 0) {
        return;
    }
    // Both factors are widened before they are multiplied, so a large signal can't overflow an
    // int: 300,000,000 elements of 8 bytes are 2,400,000,000 bytes, more than 32 signed bits hold.
    // A signal of 3 such elements copies 24 bytes.
    std::memcpy(dst, in->address, static_cast<std::size_t>(width) * static_cast<std::size_t>(outport->mOutputElementSize));
}

void OutportExecBlock::SystemInitialize()
{
    // Puts the input's value into the root output at initialisation, so the buffer doesn't have to
    // wait for the first regular output call.
    Output(0);
}

const void* OutportExecBlock::getSimState() const
{
    // The engine keeps the state, and this class adds no storage for it. The getter, the setter
    // and the two answers below belong together and should be changed together.
    return VnGrClasses::GetVNContext().getSimStateOfExecBlock(this);
}

void OutportExecBlock::setSimState(const void* state)
{
    VnGrClasses::GetVNContext().setSimStateOfExecBlock(this, state);
}

bool OutportExecBlock::isUsingDefaultSimStateFcns() const
{
    return false;
}

bool OutportExecBlock::isUsingDXOSimStateFcns() const
{
    return true;
}

// Gives a new object on each call and keeps no pointer to it. The message case needs both the
// feature and the compiled mode, so the mode must be settled before this is called.
VNExecBlock* OutportBlock::CreateExecutionBlock()
{
    if (VNFEAT_MessageModelRefSupport->value() > 0 && getCompInputPortMessageMode(0) == kMessageMode) {
        return new VNDefaultExecBlock(this); // messages: no output copying
    }
    return new OutportExecBlock(this);
}

void OutportBlock::FreeCompiledData()
{
    // The Outport's own signal information is reset while the base class's compiled data still
    // exists; the base call then drops the rest.
    resetCompOutportBlockSignalInfo();
    VNBlock::FreeCompiledData();
}

// ---- code generation --------------------------------------------------------------------------------------

void OutportBlock::XCG(BdWriteInfo* info)
{
    VnGrClasses::GetVNContext().writeOutportXCG(this, info);
}

void OutportBlock::XCGCG(void* codeGenerationContext)
{
    VnGrClasses::GetVNContext().writeOutportXCGCG(this, codeGenerationContext);
}

bool OutportBlock::isRootMessageOutport() const
{
    // Goes by the parameter on the block, whereas CreateExecutionBlock goes by the compiled mode
    // of the port. Accepting messages inside a subsystem is not enough.
    return VnGrClasses::GetVNContext().isRootLevelPortBlock(this) && getGrParamIntValue(P::ACCEPT_MESSAGE) == 1;
}

// ---- structural checksum ------------------------------------------------------------------------------------

void OutportBlock::AddToStructuralChecksum(vnChecksumInfoRec* info)
{
    if (info == nullptr) {
        return;
    }
    auto& engine = VnGrClasses::GetVNContext();
    const bool root = engine.isRootLevelPortBlock(this);
    const VNRootBD* diagram = VNRootBlockPlatformInfo::getGrBlockDiagram(this);
    // The label matters only where it can leave the model: at root level, in a model built as a
    // reference target, with propagation switched on. The null test on the diagram has to come
    // before its target type is read.
    if (root && diagram != nullptr && diagram->getModelRefTargetType() != 0 &&
        BDConfigSetInfo::getModelRefComponentPropagateSignalLabelsOutOfModel(diagram)) {
        const std::u16string label = engine.getPropagatedSignalLabel(this, 0);
        // An empty label adds no entry at all, so the checksum is the same as if propagation were
        // off.
        if (!label.empty()) {
            info->addToChecksum(this, kSignalLabelDescription, label);
        }
    }
    if (VNFEAT_AllowSCOnRootIO->value() == 1 && root && mpFuncSignalObject != nullptr) {
        info->addToChecksum(this, kSignalObjectDescription, mpFuncSignalObject);
    }
}

// ---- root outputs -------------------------------------------------------------------------------------------

void SetRootOutportYVectIndex(VNBlock* block, int index)
{
    // Other blocks are ignored without a sign to the caller. The same holds for the offset and
    // padding setters.
    if (OutportBlock* o = asOutport(block)) {
        o->mRootYVectIndex = index;
    }
}

int GetRootOutportYVectIndex(const VNBlock* block)
{
    const OutportBlock* o = asOutport(block);
    // A block that is not an Outport gives -1 in the three getters.
    return o == nullptr ? -1 : o->mRootYVectIndex;
}

void SetRootOutportYVectOffset(VNBlock* block, int offset)
{
    if (OutportBlock* o = asOutport(block)) {
        o->mRootYVectOffset = offset;
    }
}

int GetRootOutportYVectOffset(const VNBlock* block)
{
    const OutportBlock* o = asOutport(block);
    return o == nullptr ? -1 : o->mRootYVectOffset;
}

void SetRootOutportYVectPadding(VNBlock* block, int padding)
{
    if (OutportBlock* o = asOutport(block)) {
        o->mRootYVectPadding = padding;
    }
}

int GetRootOutportYVectPadding(const VNBlock* block)
{
    const OutportBlock* o = asOutport(block);
    return o == nullptr ? -1 : o->mRootYVectPadding;
}

bool GetRootOutportOutputBusAsStruct(const VNBlock* block)
{
    // The type test comes first because it also rules out a null block before the parameter is
    // read. A setting still on from an earlier bus type has no effect once the data type names no
    // bus.
    return asOutport(block) != nullptr && !OutportGetBusObjectName(block).empty() &&
           block->getGrParamIntValue(P::BUS_OUTPUT_AS_STRUCT) == 1;
}

// The first test that decides ends the function, so the order matters. A model reference target
// answers true before any objection is heard; after that, one objection is enough for false, and
// true is left when none applies. Root level is not checked here.
bool RootOutportIsVirtualInXCG(const VNBlock* block)
{
    const OutportBlock* outport = asOutport(block);
    if (outport == nullptr) {
        return false;
    }
    const VNRootBD* diagram = VNRootBlockPlatformInfo::getGrBlockDiagram(outport);
    // 1-4
    if (diagram != nullptr && diagram->getModelRefTargetType() != 0) {
        // Must stay ahead of the tests below, since several of them could otherwise answer false
        // for a model reference target.
        return true;
    }
    const VNCompBD* compiled = diagram == nullptr ? nullptr : diagram->getCompBD();
    if (compiled != nullptr && compiled->getIsSFunctionTarget()) {
        return false;
    }
    if (BDConfigSetInfo::getXCGComponentDvfFileLogging(diagram)) {
        return false;
    }
    auto& engine = VnGrClasses::GetVNContext();
    if (engine.keepsRootIONonVirtual(diagram, 1)) {
        return false;
    }
    // 5
    const VneActSrcs* sources = vneGetActSrcs(outport, 0);
    // With no list of sources this loop and the later one are skipped, and the answer rests on the
    // remaining tests.
    if (sources != nullptr) {
        for (const VneActSrc& source : *sources) {
            const VNBlock* sb = source.getBlock();
            // Tested before the null check below, so a source that selects from a bus counts even
            // when it has no block.
            if (source.hasBusSelection()) {
                return false;
            }
            if (sb == nullptr) {
                continue;
            }
            // With flags 0x6 the bit is clear and the port's rate is tested; with 0x7 it is
            // skipped. The block's own rate is tested in both cases, and one continuous rate of
            // the two is enough to answer false.
            if ((sb->getPreCompBlockRateFlags() & kRateSpecFirstFlag) == 0) {
                const BlockSamplingInfo::SampleTimeHandle rate = BlockSamplingInfo::getOutputPortRate(sb, source.getPort());
                if (rate != nullptr && rate->getKind() == vnexec::execspec::sampletime::SampleTime::CONTINUOUS) {
                    return false;
                }
            }
            const BlockSamplingInfo::SampleTimeHandle rate = BlockSamplingInfo::getBlockRate(sb, 0);
            if (rate != nullptr && rate->getKind() == vnexec::execspec::sampletime::SampleTime::CONTINUOUS) {
                return false;
            }
        }
    }
    // 6, 7
    if (outport->getCompNumRTPs() > 0) {
        return false;
    }
    // The signal object is tested for null before its storage class is asked for. An object whose
    // storage class is not specified raises no objection.
    if (VNFEAT_AllowSCOnRootIO->value() != 0 && outport->mpFuncSignalObject != nullptr &&
        engine.isStorageClassSpecified(engine.getStorageClassSpec(outport->mpFuncSignalObject), diagram)) {
        return false;
    }
    // 8
    if (sources != nullptr) {
        for (const VneActSrc& source : *sources) {
            if (engine.sourceAllowsVirtualRootOutput(source.getBlock(), source.getPort()) == 0) {
                return false;
            }
        }
    }
    return true;
}

// Fills the root output with the ground value of its data type, one element at a time. The Outport
// must have its compiled dimensions and element size by then, as the copy is measured by them.
void InitModelOutputGround(vnModel* model, const VNBlock* block)
{
    const OutportBlock* outport = asOutport(block);
    if (outport == nullptr) {
        return;
    }
    auto* dst = static_cast<unsigned char*>(VnGrClasses::GetVNContext().getRootOutputBuffer(model, outport));
    const int width = outport->getCompInputPortDims(0).getCompositeWidth();
    // No slot, nothing to write, or an element size not yet settled (-1 before post-propagation):
    // writing would run past the slot or write nothing meaningful.
    if (dst == nullptr || width < 1 || outport->mOutputElementSize <= 0) {
        return;
    }
    const auto size = static_cast<std::size_t>(outport->mOutputElementSize);
    const VNRootBD* diagram = VNRootBlockPlatformInfo::getGrBlockDiagram(outport);
    const unsigned char* ground =
        diagram == nullptr ? nullptr
                           : diagram->getDataTypeTable().getDataTypeGroundValue(outport->getCompInputPortDataType(0), size);
    // Without a ground value the buffer keeps its contents; zeros are not put in instead.
    if (ground == nullptr) {
        return;
    }
    for (int i = 0; i < width; ++i) {
        // The value is copied as raw bytes because only its size is known here. With 3 elements of
        // 8 bytes the copies go to offsets 0, 8 and 16.
        std::memcpy(dst + static_cast<std::size_t>(i) * size, ground, size);
    }
}

// ---- For Each concatenation ---------------------------------------------------------------------------------

void CreateSliceAssignmentForIter(VNBlock* block)
{
    OutportBlock* outport = asOutport(block);
    // An assignment block already in slot 0 ends the call, so repeated calls don't add a second
    // one to the graph.
    if (outport == nullptr || outport->mIterAssignmentBlocks[0] != nullptr) {
        return;
    }
    auto& engine = VnGrClasses::GetVNContext();
    VNBlock* assignment = engine.createAssignmentBlock(outport);
    if (assignment == nullptr) {
        return;
    }
    engine.attachAssignmentBlock(assignment, outport);
    // The slot is filled before the graph is changed, so a call that came back here during that
    // change would find the block and stop.
    outport->mIterAssignmentBlocks[0] = assignment;
    engine.addAssignmentBlockToGraph(assignment, outport->getGraph());
}

void CreateMatchingAssignmentForIter(VNBlock*) {}

VNBlock* GetSliceAssignmentForIter(VNBlock* block, bool create)
{
    OutportBlock* outport = asOutport(block);
    if (outport == nullptr) {
        return nullptr;
    }
    if (create && outport->mIterAssignmentBlocks[0] == nullptr) {
        CreateSliceAssignmentForIter(outport);
    }
    // Can be null even when creation was asked for, because the engine may supply no assignment
    // block.
    return outport->mIterAssignmentBlocks[0];
}

// Reads slot 1 and ignores the second argument, so nothing is created on request and callers have
// to handle null.
VNBlock* GetMatchingAssignmentForIter(VNBlock* block, bool)
{
    OutportBlock* outport = asOutport(block);
    return outport == nullptr ? nullptr : outport->mIterAssignmentBlocks[1];
}

ImplicitOutIterOpt GetOutputIsForImplicitIter(const VNBlock* block)
{
    // A null block gives option 0, which is not what an Outport starts with: its default for this
    // parameter is 1.
    return block == nullptr ? static_cast<ImplicitOutIterOpt>(0)
                            : static_cast<ImplicitOutIterOpt>(block->getGrEnumPrmValue(P::CONCATENATION));
}

void SetOutputIsForImplicitIter(VNBlock* block, ImplicitOutIterOpt option)
{
    if (block != nullptr) {
        // Writes the same parameter that the dialog edits, so the dialog rules see the new option
        // the next time they run. They are not run from here.
        block->setGrEnumParamValue(P::CONCATENATION, static_cast<int>(option));
    }
}

VN_FILE_STATICS();
