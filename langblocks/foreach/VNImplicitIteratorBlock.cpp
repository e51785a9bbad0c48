/*
 * Implements the block that makes its subsystem iterate, from creation and dialog through
 * evaluation and compile-time checks to its icon. CheckPrmsAndCreateDlgPrmCache derives the ports
 * from the dialog parameters, and EvalDlgPrms finds what is iterated and takes the iteration count
 * from partitioned mask parameters. InitOrCheckPreCompileData then describes the ports, and
 * DoPostPropagationTasks registers work vectors and compares signal widths with the count. These
 * steps share index and count members in which -1 means not settled, the state
 * InitImplicitIteratorData restores. Failed checks leave by exception, so later steps can rely on
 * earlier ones.
 */
#include "langblocks/foreach/VNImplicitIteratorBlock.hpp"

#include "langblocks/common/VNLangBlocksFreeUtil.hpp"
#include "langblocks/foreach/VNImplicitIOUtil.hpp"
#include "langblocks/foreach/VNImplicitIterSSUtil.hpp"
#include "langblocks/foreach/VNImplicitIteratorPrmDescList.hpp"
#include "langblocks/foreach/VNImplicitIteratorUtil.hpp"
#include "langblocks/interface/InterfaceModelUtils.hpp"
#include "langblocks/subsys/GraphUtilities.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/BusElPorts.hpp"
#include "messages/Vantric/Observer.hpp"
#include "messages/Vantric/blocks.hpp"
#include "messages/Vantric/dialog.hpp"
#include "platform/blockdiagram/VnSharedConstants.hpp"
#include "platform/blockdiagram/blockcore/BlockDialogRefresh.hpp"
#include "platform/blockdiagram/blockcore/DialogInfoUtilities.hpp"
#include "platform/blockdiagram/blockcore/VnBlockContext.hpp"
#include "platform/blockdiagram/blockcore/vnDynamicInfo.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramSimParams.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/diagramgraph/vnPort.hpp"
#include "platform/blockdiagram/graphics/WinRec_tag.hpp"
#include "platform/blockdiagram/links/VNMaskInterface.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/modelservices/vnsvStringConversions.hpp"
#include "platform/blockdiagram/modelservices/vnsvStringOrID.hpp"
#include "platform/blockdiagram/paramengine/vnExprTree.hpp"
#include "platform/blockdiagram/typesystem/VnDims.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/dxruntime/foundation/IException.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"

#include <boost/any.hpp>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using List = VNImplicitIteratorPrmDescList;

// Engine flags the factory and the post-propagation step set; their meaning is the engine's.
constexpr std::uint16_t kFactoryBlockFlags = 0x8 | 0x2;
// The field is two bits wide, bits 16 and 17, so the mask is 0x30000 and the value 0x10000. The
// field has to be cleared before the value is or-ed in: a field holding 0x20000 would otherwise
// end up as 0x30000.
constexpr std::uint64_t kFactoryAttribFieldMask = std::uint64_t{0x3} << 16;
constexpr std::uint64_t kFactoryAttribFieldValue = std::uint64_t{0x1} << 16;
constexpr std::uint32_t kFactoryTypeFlag = 0x4000;
// Bit 33 does not fit in 32 bits, hence the 64-bit type of the completion flags.
constexpr std::uint64_t kCompFlagIterator = std::uint64_t{1} << 33;
constexpr std::uint64_t kCompFlagLoopReady = std::uint64_t{1} << 9;

// The simulation parameter of a block diagram under which an iterator block at any level asks for
// its own iteration-marker element.
const std::string kMarkerSimParam = "IteratorBlocksNeedIterationMarker";

constexpr int kBooleanType = 8;
constexpr int kUInt8Type = 3;
constexpr int kInt32Type = 6;

List* list()
{
    return List::getInstance();
}

// The parameter list's getters take a non-const block, so the const queries below reach them
// through this cast.
VNImplicitIteratorBlock* self(const VNImplicitIteratorBlock* block)
{
    return const_cast<VNImplicitIteratorBlock*>(block);
}

// The subsystem block that owns the graph holding the block; null at the root or outside a graph.
VNBlock* owningSubsystem(const VNBlock* block)
{
    const vnGraph* graph = block == nullptr ? nullptr : block->getGraph();
    return graph == nullptr ? nullptr : graph->GraphGetOwner();
}

std::u16string pathOf(const VNBlock* block)
{
    return block == nullptr ? std::u16string() : block->getFullPath(false);
}

// Creates the diagnostic with the free service function instead of the block's own
// CreateDiagnostic. It never returns, so the placement checks that use it stop at the first rule
// that is broken.
[[noreturn]] void throwUntied(const resource_core::BaseMsgID& message)
{
    vnsvThrowIExceptionFromDiagnostic(vnsvCreateDiagnostic(message, ""));
}

std::string maskPrmName(const VNBlock* subsystem, int j)
{
    // Building a std::string from a null pointer is undefined, so a parameter without a name
    // becomes an empty string, which the messages can still take.
    const char* name = VnGrClasses::GetVNContext().getMaskPrmName(subsystem, j);
    return name == nullptr ? std::string() : std::string(name);
}

int innerMostMaskPrmCount(const VNBlock* subsystem)
{
    // No mask counts as no parameters, which lets the callers loop from 0 to the count without a
    // test of their own.
    const VNMaskInterface* mask = VNImplicitIterSSUtil::GetGrInnerMostMask(subsystem);
    return mask == nullptr ? 0 : mask->getNumParams();
}

bool markerNeededByDiagram(const VNBlock* block)
{
    VnBlockContext* context = block->getBlockContext();
    const VNRootBD* diagram = context == nullptr ? nullptr : context->getBlockDiagram(block);
    if (diagram == nullptr) {
        return false;
    }
    const boost::any& value = vnBlockDiagramSimParams::of(*diagram).get(kMarkerSimParam);
    // The pointer form of any_cast yields null for an empty value or one of another type instead
    // of throwing, so anything that is not a bool reads as switched off.
    const bool* on = boost::any_cast<bool>(&value);
    return on != nullptr && *on;
}

} // namespace

// ---- construction -----------------------------------------------------------------------------------

VNImplicitIteratorBlock::VNImplicitIteratorBlock(InternalBlockTypeEnum type, VnBlockContext* context)
    : VNBlock(type, context)
{
    // One reset serves construction, copying, destruction and the start of a new evaluation, so a
    // member added to the per-compilation state needs its starting value in that method alone.
    InitImplicitIteratorData();
}

VNImplicitIteratorBlock::VNImplicitIteratorBlock(VnBlockContext* context)
    : VNImplicitIteratorBlock(FOREACH_BLOCK, context)
{
}

// A copy starts with no iteration state of its own: the state belongs to one compilation.
VNImplicitIteratorBlock::VNImplicitIteratorBlock(const VNImplicitIteratorBlock& other) : VNBlock(other)
{
    // Only the base class is copied; the members of this class start as in a new block. That
    // matters for ownership: the destructor frees the arrays in mIndexedPrmValues and the parsed
    // trees, and pointers copied from the other block would be freed twice.
    InitImplicitIteratorData();
}

VNImplicitIteratorBlock::~VNImplicitIteratorBlock()
{
    // The reset frees the parsed trees and the S-function parameter arrays. It does not touch the
    // indexed parameter values, so these are destroyed separately below.
    InitImplicitIteratorData();
    for (auto& values : mIndexedPrmValues) {
        for (dxArray_tag* value : values) {
            dxDestroyArray(value);
        }
    }
}

VNBlock* VNImplicitIteratorBlock::CreateDefaultBlock(VnBlockContext* context)
{
    static const std::u16string defaultName(u"For Each");
    // The block is held by a unique_ptr while it is set up, so an exception in one of the steps
    // does not leak it.
    std::unique_ptr<VNImplicitIteratorBlock> block(new VNImplicitIteratorBlock(FOREACH_BLOCK, context));
    block->setGrName(defaultName);
    block->setBlockFlags(static_cast<std::uint16_t>(block->getBlockFlags() | 0x8));
    block->setGrNumInputPorts(0, nullptr, 1);
    block->setGrNumOutputPorts(0, nullptr);
    block->setBlockFlags(static_cast<std::uint16_t>(block->getBlockFlags() | kFactoryBlockFlags));

    const List* descs = list();
    // The descriptor count both sizes the block's dynamic information and accompanies the
    // descriptor array given to the dialog, so the two stay in step when the list gains a
    // parameter. The default values come last, when the block has storage and descriptors for
    // them.
    block->setGrDynamicInfo(VNRootBlock::CreateAndInitDynamicInfo(descs->getNumPrmDescs()));
    vnDialogInfo* dialog = block->getDialogInfo();
    static const vnsvStringOrID description(std::make_shared<Vantric::dialog::VN_DSCPT_IMPLICIT_ITER>());
    BlockUtilities::DialogInfoUtilities::setBlockDescription(dialog, description);
    BlockUtilities::DialogInfoUtilities::setHelpKey(dialog, "ForEach");
    BlockUtilities::DialogInfoUtilities::setPrmDescArray(dialog, descs->getPrmDescs(), descs->getNumPrmDescs());
    List::setDefaultValues(block.get());

    // Clears the two-bit field first and keeps the other attribute bits as they are.
    block->setAttribWord((block->getAttribWord() & ~kFactoryAttribFieldMask) | kFactoryAttribFieldValue);
    block->setBlockTypeFlag(kFactoryTypeFlag, true);
    // Ownership passes to the caller here.
    return block.release();
}

VNBlock* VNImplicitIteratorBlock::Clone() const
{
    return new VNImplicitIteratorBlock(*this);
}

VNExecBlock* VNImplicitIteratorBlock::CreateExecutionBlock()
{
    return new VNImplicitIteratorExecBlock(this);
}

VNImplicitIteratorExecBlock::~VNImplicitIteratorExecBlock() = default;
// The execution block's methods are empty: the block takes no action of its own in these calls.
void VNImplicitIteratorExecBlock::Output(int) {}
void VNImplicitIteratorExecBlock::unnamed05() {}
void VNImplicitIteratorExecBlock::Jacobian() {}

// ---- state-handling queries -------------------------------------------------------------------------

bool VNImplicitIteratorBlock::NeedActiveIterSig() const
{
    // An activity signal needs state type 1 and its own option. All three queries read the dialog
    // parameters afresh on each call, so a changed parameter shows at once, even before the ports
    // have been adapted.
    return list()->getValue_StateTypePrm(self(this), true) == 1 && list()->getValue_NeedActIterSigPrm(self(this), true);
}

bool VNImplicitIteratorBlock::NeedResetSig() const
{
    // Shares the state type condition with NeedActiveIterSig, so the block can have both inputs,
    // either one or none.
    return list()->getValue_StateTypePrm(self(this), true) == 1 && list()->getValue_StateResetPrm(self(this), true) == 2;
}

bool VNImplicitIteratorBlock::ResetStateWhenStart() const
{
    // Requires a state type other than 1, so it can never hold together with NeedActiveIterSig or
    // NeedResetSig. A block that gets an iteration marker in DoPostPropagationTasks therefore has
    // no activity or reset input.
    return list()->getValue_StateTypePrm(self(this), true) != 1 && list()->getValue_StateResetPrm(self(this), true) == 1;
}

// ---- editing ---------------------------------------------------------------------------------------------

void VNImplicitIteratorBlock::DialogCallback(int paramIndex)
{
    list()->PrmDialogCallback(this, paramIndex);
}

void VNImplicitIteratorBlock::UpdateStoredPrmValues(const VNExecBlock*)
{
    // Nothing is stored here; the values are taken as they are, and the parent subsystem is
    // invalidated on every call, whether or not a value really changed.
    BlockInvalidateParentSubsystem(this, VN_INVALIDATE_ALWAYS);
}

// An open dialog is rebuilt so that it lists the current Inport and Outport names; the engine's
// refresh of the block follows, as the For Each utilities have relied on.
void VNImplicitIteratorBlock::RefreshUIDialog()
{
    blk_ForceRefreshOfIntrinsicDialog(this);
    VnGrClasses::GetVNContext().refreshBlock(this);
}

void VNImplicitIteratorBlock::CheckPrmsAndCreateDlgPrmCache(vnEvalParamsSimulationMode)
{
    // Ports are numbered in a fixed order with no gaps: activity before reset on the input side;
    // index, active count, active flag and reset flag on the output side. With reset on, activity
    // off, and both the index and the reset flag shown, the reset input is 0, the index output 0
    // and the reset flag output 1. Draw relies on this order. An unused port's index member is not
    // written, so its readers must repeat the condition used here.
    const bool active = NeedActiveIterSig();
    const bool reset = NeedResetSig();
    int inputs = 0;
    if (active) {
        mActiveIterInpIdx = inputs++;
    }
    if (reset) {
        mResetInpIdx = inputs++;
    }
    int outputs = 0;
    if (list()->getValue_ShowIterIdxPrm(this, true)) {
        mIterIdxOutIdx = outputs++;
    }
    if (active && list()->getValue_ShowActIterCntPrm(this, true)) {
        mActiveIterCountOutIdx = outputs++;
    }
    if (active && list()->getValue_ShowActIterFlagPrm(this, true)) {
        mActiveIterFlagOutIdx = outputs++;
    }
    if (reset && list()->getValue_ShowResetFlagPrm(this, true)) {
        mResetFlagOutIdx = outputs++;
    }
    // The port counts are set only when they differ, so a parameter change that keeps the layout
    // leaves the existing ports alone.
    if (getGrNumInputPorts() != inputs) {
        setGrNumInputPorts(inputs, nullptr, 1);
    }
    if (getGrNumOutputPorts() != outputs) {
        setGrNumOutputPorts(outputs, nullptr);
    }
    // Every parameter change comes here: one that makes the subsystem a For Each subsystem, or stops
    // it being one, changes the closest For Each subsystem of everything below it.
    const std::int8_t forEach = VNImplicitIteratorUtil::IsForEachBlock(this) ? 1 : 0;
    if (forEach != mCheckedAsForEach) {
        mCheckedAsForEach = forEach;
        // Only the block in the graph's iterator slot determines what kind of subsystem this is. A
        // block outside a graph, or one that does not occupy the slot, has no effect on the cached
        // answers.
        if (const vnGraph* graph = getGraph(); graph != nullptr && graph->getControlPortBlock(GRAPH_SLOT_ITERATOR) == this) {
            VNImplicitIterSSUtil::ClearClosestForEachSSCache(graph->GraphGetOwner());
        }
    }
}

// ---- evaluation and the number of iterations ------------------------------------------------------------

void VNImplicitIteratorBlock::EvalDlgPrms(int mode)
{
    // Only mode 0 evaluates the dialog parameters; in other modes the steps below work with the
    // values already there. A null diagnostic means success.
    if (mode == 0) {
        if (vnsvDiagnosticImpl* failure = List::evalDlgParams(this); failure != nullptr) {
            vnsvThrowIExceptionFromDiagnostic(failure);
        }
    }
    VNBlock* ss = owningSubsystem(this);
    auto* subsystem = dynamic_cast<SubsystemBlock*>(ss);
    const int numInputs = ss == nullptr ? 0 : ss->getGrNumInputPorts();

    // This pass starts a compilation: it discards the previous state, then looks for what is
    // iterated. The count itself is left at -1 and settled later.
    if (QuerySimStatusSetting(0, true)) {
        // The reset also takes the port indices back to -1, so CheckPrmsAndCreateDlgPrmCache has
        // to run after it and before InitOrCheckPreCompileData reads them.
        InitImplicitIteratorData();
        mFirstIterInpIdx = -1;
        for (int i = 0; subsystem != nullptr && i < numInputs; ++i) {
            // Only the first iterated input is remembered; its index being non-negative is enough
            // to show that the subsystem has one.
            if (VNImplicitIOUtil::IterateInput(subsystem->getInportBlock(i))) {
                mFirstIterInpIdx = i;
                break;
            }
        }
        mRunSelection.assign(static_cast<std::size_t>(numInputs), {});
        if (VNImplicitIterSSUtil::IdxPrmFeatureOn() && VNImplicitIterSSUtil::GetGrInnerMostMask(ss) != nullptr) {
            const int n = innerMostMaskPrmCount(ss);
            mFirstIterMaskPrmIdx = -1;
            for (int j = 0; j < n; ++j) {
                if (!VNImplicitIterSSUtil::IterateMaskPrm(ss, j)) {
                    continue;
                }
                // Unlike the search over the inputs, this loop runs on after the first hit,
                // because the dimension and width of every iterated parameter have to be checked.
                if (mFirstIterMaskPrmIdx < 0) {
                    mFirstIterMaskPrmIdx = j;
                }
                const int d = VNImplicitIteratorUtil::GetMaskPrmIterDimensionVal(this, j);
                const int w = VNImplicitIteratorUtil::GetMaskPrmIterStepSizeVal(this, j);
                // The dimension is zero-based here and reported one-based: a dimension entered as
                // 0 arrives as -1 and appears as 0 in the message.
                if (d < 0) {
                    ThrowException(CreateDiagnostic(
                        Vantric::blocks::ForEachSSMaskParamNonPositivePartDim(maskPrmName(ss, j), pathOf(ss), d + 1), ""));
                }
                if (w <= 0) {
                    ThrowException(CreateDiagnostic(
                        Vantric::blocks::ForEachSSMaskParamNonPositivePartWidth(maskPrmName(ss, j), pathOf(ss), w), ""));
                }
            }
        }
        // A For Each subsystem needs something to split, an input or a mask parameter. With
        // neither there would be nothing to take the number of iterations from.
        if (mFirstIterInpIdx < 0 && mFirstIterMaskPrmIdx < 0) {
            const std::u16string own = pathOf(this);
            ThrowException(CreateDiagnostic(
                Vantric::blocks::NoInputSignalOrMaskPrmForIteration(pathOf(ss), own, own), ""));
        }
        mRunSelection.assign(static_cast<std::size_t>(numInputs), {});
        mProfileStart.fill(0.0);
        mProfileTotal.fill(0.0);
        // InitImplicitIteratorData leaves the two system-index lists alone, so a new compilation
        // empties them here.
        mDescSysIdx.clear();
        mCallGraphSysIdx.clear();
    }

    // The rest needs the values of the mask parameters. It runs under status 1 or while the block
    // is evaluated for compilation; a block without a context cannot be in the latter case and
    // stops here.
    if (!QuerySimStatusSetting(1, true)) {
        VnBlockContext* context = getBlockContext();
        if (context == nullptr || !context->isEvaluatingForCompile(this)) {
            return;
        }
    }

    // Without a partitioned mask parameter this method contributes no iteration count, and
    // mNumIters stays as it is.
    if (!VNImplicitIterSSUtil::IdxPrmFeatureOn() || !VNImplicitIterSSUtil::HasIterMaskPrm(ss)) {
        return;
    }
    VnGrClasses::VNContext& engine = VnGrClasses::GetVNContext();
    const int n = innerMostMaskPrmCount(ss);
    for (int j = 0; j < n; ++j) {
        if (!VNImplicitIterSSUtil::IterateMaskPrm(ss, j)) {
            continue;
        }
        // The engine has no value for the parameter (yet): nothing to check.
        const int k = engine.getMaskPrmNumDims(ss, j);
        if (k < 0) {
            continue;
        }
        const int d = VNImplicitIteratorUtil::GetMaskPrmIterDimensionVal(this, j);
        const int w = VNImplicitIteratorUtil::GetMaskPrmIterStepSizeVal(this, j);
        const std::string name = maskPrmName(ss, j);
        // Checked again because the first pass runs under a different status and may not have seen
        // these values. A width of 0 must not get through: the remainder and the division below
        // would divide by zero.
        if (w <= 0) {
            ThrowException(CreateDiagnostic(
                Vantric::blocks::ForEachSSMaskParamNonPositivePartWidth(name, pathOf(ss), w), ""));
        }
        // A dimension below 1 would index before the sizes; it is refused as the first pass does.
        if (d < 0) {
            ThrowException(CreateDiagnostic(
                Vantric::blocks::ForEachSSMaskParamNonPositivePartDim(name, pathOf(ss), d + 1), ""));
        }
        std::vector<int> sizes;
        if (vnsvDiagnosticImpl* failure = engine.getMaskPrmDims(ss, j, &sizes); failure != nullptr) {
            vnsvThrowIExceptionFromDiagnostic(failure);
        }
        int s = 0;
        int m = 0;
        // Tested against both the reported number of dimensions and the sizes actually delivered,
        // so the index is valid even if the two disagree.
        if (d < k && static_cast<std::size_t>(d) < sizes.size()) {
            s = sizes[static_cast<std::size_t>(d)];
            // Also refuses an empty dimension, since 0 is less than the smallest width, 1. Without
            // this test a size of 0 would pass the remainder check and give zero iterations.
            if (s < w) {
                ThrowException(CreateDiagnostic(
                    Vantric::blocks::ForEachSSMaskParamInvalidPartWidth1(name, pathOf(ss), s, d + 1, w, s), ""));
            }
            // The slices have to use up the dimension exactly. Size 6 with width 2 gives 3
            // iterations; size 6 with width 4 leaves a remainder of 2 and is refused.
            if (s % w != 0) {
                ThrowException(CreateDiagnostic(
                    Vantric::blocks::ForEachSSMaskParamInvalidPartWidth2(name, pathOf(ss), s, d + 1, w, s), ""));
            }
            m = s / w;
        } else {
            // Beyond the value's dimensions the size along the dimension is 1.
            s = 1;
            // For a 4-by-5 matrix split along its third dimension, d and k are both 2, so this
            // branch applies: width 1 gives one iteration and a larger width gives 0.
            m = w == 1 ? 1 : 0;
        }
        // The first source to be measured sets the count and each later one has to match it: after
        // 6 by 2 has given 3, a parameter of size 8 with width 2 gives 4 and is refused. The count
        // outlives the call, so a repeated evaluation is compared with it until the next reset.
        if (mNumIters == -1) {
            mNumIters = m;
        } else if (m != mNumIters) {
            ThrowException(CreateDiagnostic(Vantric::blocks::ForEachSSMaskParamMismatchWithNumIters(
                                                name, pathOf(ss), s, d + 1, w, pathOf(ss), m, mNumIters),
                                            ""));
        }
    }
}

// ---- compile-time port attributes ---------------------------------------------------------------------

void VNImplicitIteratorBlock::InitOrCheckPreCompileData()
{
    // The input widths are left open at this point, because the number of iterations may not be
    // known yet; DoPostPropagationTasks compares them with it once they are fixed.
    for (int i = 0; i < getGrNumInputPorts(); ++i) {
        setPreCompInputPortDims(i, VnDims::DYN_DIMS);
        setPreCompInputPortDataType(i, kBooleanType);
        setPreCompInputPortComplexSignal(i, 0);
        setPreCompInputPortFrameData(i, 0);
        setPreCompInputPortDimensionsMode(i, 0);
    }
    const VnDims scalar(1);
    // The index type tells the engine whether the numbers on the port count from 0 or from 1, and
    // has to follow the same parameter that selects the label in Draw.
    const bool zeroBased = list()->getValue_IndexBasePrm(this, true);
    const auto indexType = static_cast<vnIdxPortType>(zeroBased ? 0 : 1);
    const bool active = NeedActiveIterSig();
    const bool reset = NeedResetSig();
    // For outputs that carry an iteration number: a real scalar whose data type comes from the
    // dialog. The flag outputs below differ in having a fixed Boolean type and no index type.
    auto indexOutput = [&](int port) {
        setPreCompOutputPortDims(port, scalar);
        vnuIdxSetPortIndexType(this, port, PORT_TYPE_OUTPUT, indexType);
        setPreCompOutputPortDataType(port, list()->getValue_DataTypePrm(this, true));
        setPreCompOutputPortComplexSignal(port, 0);
        setPreCompOutputPortFrameData(port, 0);
        setPreCompOutputPortDimensionsMode(port, 0);
    };
    auto flagOutput = [&](int port) {
        setPreCompOutputPortDims(port, scalar);
        setPreCompOutputPortDataType(port, kBooleanType);
        setPreCompOutputPortComplexSignal(port, 0);
        setPreCompOutputPortFrameData(port, 0);
        setPreCompOutputPortDimensionsMode(port, 0);
    };
    // The conditions from here on repeat those of CheckPrmsAndCreateDlgPrmCache and must stay the
    // same as there; otherwise an index member that was not written for the present layout would
    // be used as a port number.
    if (list()->getValue_ShowIterIdxPrm(this, true)) {
        indexOutput(mIterIdxOutIdx);
    }
    if (active && list()->getValue_ShowActIterCntPrm(this, true)) {
        indexOutput(mActiveIterCountOutIdx);
    }
    if (active && list()->getValue_ShowActIterFlagPrm(this, true)) {
        flagOutput(mActiveIterFlagOutIdx);
    }
    if (reset && list()->getValue_ShowResetFlagPrm(this, true)) {
        flagOutput(mResetFlagOutIdx);
    }
    setPrecompDisallowConstTs(1);
    // The input widths are later compared with the iteration count, so a scalar signal must keep
    // its width and not be widened to fit.
    setPreCompDisableInputScalarExpansion(true);
}

// ---- work vectors and signal checks ----------------------------------------------------------------------

int VNImplicitIteratorBlock::registerIntDWork(const char* name, bool setUsage)
{
    // Appends a work vector with one 32-bit integer. The old count is the new index, and the count
    // is raised first so that the index exists when it is given a name and a type. If one vector
    // is already there, the new one gets index 1.
    const int index = getCompNumDWork();
    setCompNumDWork(index + 1);
    setCompDWorkName(index, name);
    setCompDWorkInfo(index, 1, kInt32Type, 0);
    if (setUsage) {
        setCompDWorkUsageFlag(index, 2);
    }
    return index;
}

void VNImplicitIteratorBlock::registerActiveIterDWork(bool setUsage)
{
    mActiveIterCountDWorkIdx = registerIntDWork("ivar", setUsage);
}

void VNImplicitIteratorBlock::registerDWorkForPartitionedPrm(bool setUsage)
{
    // Without an iterated mask parameter nothing is registered and mNumItersDWorkIdx keeps its -1.
    if (mFirstIterMaskPrmIdx >= 0) {
        mNumItersDWorkIdx = registerIntDWork("numIters", setUsage);
    }
}

void VNImplicitIteratorBlock::DoPostPropagationTasks()
{
    // Propagation can happen again in the same compilation state, so indices, variables and trees
    // from an earlier run are dropped before new ones are made.
    mIterationMarkerElement = -1;
    mIterCountDWorkIdx = -1;
    mActiveIterCountDWorkIdx = -1;
    mNumItersDWorkIdx = -1;
    mCGVarsForMaskPrm.clear();
    mCGVarsForPartitionedMaskPrm.clear();
    ClearParedMaskPrmAST();

    // This has to come before any registerIntDWork call. vnAddDWorkToIteratorBlock treats work
    // vector 0 as the marker; with "itr" registered first it would find one vector present and
    // widen that instead of creating the marker.
    if (ResetStateWhenStart() &&
        (VNImplicitIteratorUtil::IterBlkHasParentIteratorBlock(this) || markerNeededByDiagram(this))) {
        int element = -1;
        if (vnsvDiagnosticImpl* failure = VNImplicitIteratorUtil::vnAddDWorkToIteratorBlock(this, &element);
            failure != nullptr) {
            vnsvThrowIExceptionFromDiagnostic(failure);
        }
        mIterationMarkerElement = element;
    }

    // One counter serves both the iteration number and the active iteration number at first. With
    // an activity signal, registerActiveIterDWork may replace the second index by a vector of its
    // own below.
    const int itr = registerIntDWork("itr", true);
    mIterCountDWorkIdx = itr;
    mActiveIterCountDWorkIdx = itr;

    VNBlock* ss = owningSubsystem(this);
    // The three lists are indexed by mask parameter number, so they cover all parameters of the
    // mask and not just the partitioned ones. Entries stay null until something is stored for that
    // parameter.
    if (mFirstIterMaskPrmIdx >= 0) {
        const auto n = static_cast<std::size_t>(innerMostMaskPrmCount(ss));
        mParedMaskPrmASTs.assign(n, nullptr);
        mCGVarsForMaskPrm.assign(n, nullptr);
        mCGVarsForPartitionedMaskPrm.assign(n, nullptr);
    }

    // Only under one of these two statuses are the additional vectors registered; a block without
    // a context goes without them.
    VnBlockContext* context = getBlockContext();
    if (context != nullptr &&
        (context->querySimStatusSetting(this, 7, true) || context->querySimStatusSetting(this, 5, true))) {
        if (NeedActiveIterSig()) {
            registerActiveIterDWork(true);
        }
        registerDWorkForPartitionedPrm(true);
    }

    setCompFlag(kCompFlagIterator, true);

    const bool active = NeedActiveIterSig();
    // Only outputs that carry an iteration number need this check; the flag outputs are Boolean
    // whatever the count is.
    if (list()->getValue_ShowIterIdxPrm(this, true) || (active && list()->getValue_ShowActIterCntPrm(this, true))) {
        if (vnsvDiagnosticImpl* failure = VnGrClasses::GetVNContext().checkIterationNumberOutput(this);
            failure != nullptr) {
            vnsvThrowIExceptionFromDiagnostic(failure);
        }
    }
    // The activity signal holds one element per iteration, so 5 iterations need a signal of width
    // 5; the reset signal below follows the same rule. This depends on mNumIters having been
    // settled before propagation ends.
    if (active) {
        const int w = getCompInputPortWidth(mActiveIterInpIdx);
        if (w != mNumIters) {
            ThrowException(
                CreateDiagnostic(Vantric::blocks::InvalidActSigSize(w, mNumIters, pathOf(ss), pathOf(this)), ""));
        }
    }
    if (NeedResetSig()) {
        const int w = getCompInputPortWidth(mResetInpIdx);
        if (w != mNumIters) {
            ThrowException(
                CreateDiagnostic(Vantric::blocks::InvalidResetSigSize(w, mNumIters, pathOf(ss), pathOf(this)), ""));
        }
    }
    // Reached only when every check above has passed, as a failure leaves by exception, so these
    // flags are not set by a run that failed.
    setCompCanEmitIR(true);
    setCompFlag(kCompFlagLoopReady, true);
}

// ---- placement --------------------------------------------------------------------------------------------

void VNImplicitIteratorBlock::checkCanAddToGraph(bool atRoot, const vnGraph* graph)
{
    // The root is refused before the graph is looked at, since the graph may be null. Outside the
    // root a null graph is accepted without further checks.
    if (atRoot) {
        throwUntied(Vantric::blocks::NoRootIteratorBlocks());
    }
    if (graph == nullptr) {
        return;
    }
    const std::u16string path = graph->getFullPath(false);
    // An iterator cannot share a subsystem with an enable, trigger, action or reset port. The path
    // in the messages is that of the graph and not of the block, which is not placed yet.
    for (int slot : {GRAPH_SLOT_ENABLE, GRAPH_SLOT_TRIGGER, GRAPH_SLOT_ACTION, GRAPH_SLOT_RESET}) {
        if (graph->getControlPortBlock(slot) != nullptr) {
            throwUntied(Vantric::blocks::InvIteratorBlock(path));
        }
    }
    // A graph has a single iterator slot, which the rest of the code reads to find its For Each
    // block, so a second iterator is refused.
    if (graph->getControlPortBlock(GRAPH_SLOT_ITERATOR) != nullptr) {
        throwUntied(Vantric::blocks::IteratorBlockExists(path));
    }
    if ((graph->getFlagByte() & vnGraph::GRAPH_FLAG_OBSERVER) != 0) {
        throwUntied(Vantric::Observer::ObserverCannotHaveForForEachWhileIterator(path));
    }
    // The limit on composite ports applies to For Each blocks only; other users of this method
    // skip it. A graph without an owner has no ports to examine and passes.
    if (VNImplicitIteratorUtil::IsForEachBlock(this)) {
        const VNBlock* owner = graph->GraphGetOwner();
        if (owner != nullptr && vn::interfaceModel::utils::hasCompositePorts(owner)) {
            throwUntied(Vantric::BusElPorts::ForEachNotSupported());
        }
    }
}

// ---- icon ---------------------------------------------------------------------------------------------------

void VNImplicitIteratorBlock::Draw(WinRec_tag* window, const krrect* rect)
{
    // The size is changed on the block's own font object, so the original is kept for putting back
    // at the end. The title is drawn at full size and the port labels at nine tenths of it, for
    // example 9 after 10. The window has to be given the font again after each change.
    dxFont* font = getGrFont();
    const double size = font->size;
    blk_frame_and_fill_icon(window, rect);
    blk_wm_SetTextAlignment(window, 1, 2);
    blk_wm_MoveTo(window, h_center(rect), v_center(rect));
    blk_wm_DrawString(window, u"For Each");
    font->size = 0.9 * size;
    blk_SetWindowFont(window, font);

    const int orientation = getGrOrientation();
    // A port that does not exist is passed over, so the icon can be drawn while the port count has
    // not yet caught up with the parameters.
    auto label = [&](vnPort* port, const char* text) {
        if (port != nullptr) {
            DrawIOPortLabel(window, orientation, port->getLocationPoint(0), 10, text);
        }
    };
    const bool active = NeedActiveIterSig();
    if (active) {
        label(getGrInputPort(0), "iActive");
    }
    if (NeedResetSig()) {
        // The reset input is port 1 behind an activity input and port 0 without one, as
        // CheckPrmsAndCreateDlgPrmCache numbers them.
        label(getGrInputPort(active ? 1 : 0), "iReset");
    }
    if (list()->getValue_ShowIterIdxPrm(this, true)) {
        // When shown, the iteration index is the first output, so port 0 is right whatever other
        // outputs there are.
        label(getGrOutputPort(0), list()->getValue_IndexBasePrm(this, true) ? "0 : N-1" : "1 : N");
    }
    font->size = size;
    blk_SetWindowFont(window, font);
}

void VNImplicitIteratorBlock::DrawIOPortLabel(WinRec_tag* window, int orientation, const krpoint& position,
                                              int offset, const char* text) const
{
    const auto h = static_cast<std::int16_t>(position.h);
    const auto v = static_cast<std::int16_t>(position.v);
    int alignH = 0;
    std::int16_t x = h;
    std::int16_t y = v;
    // Orientations 0 and 2 shift the text along h, 1 and 3 along v, each pair in opposite
    // directions. With offset 10, a port at h 20 gets its label at 30 for orientation 0 and at 10
    // for orientation 2. With any other orientation no label is drawn.
    switch (orientation) {
    case 0:
        alignH = 0;
        x = static_cast<std::int16_t>(h + offset);
        break;
    case 1:
        alignH = 1;
        y = static_cast<std::int16_t>(v + offset);
        break;
    case 2:
        alignH = 2;
        x = static_cast<std::int16_t>(h - offset);
        break;
    case 3:
        alignH = 1;
        y = static_cast<std::int16_t>(v - offset);
        break;
    default:
        return;
    }
    blk_wm_SetTextAlignment(window, alignH, 2);
    blk_wm_MoveTo(window, x, y);
    blk_wm_DrawString(window, ConvertStdStringToUString(text == nullptr ? "" : text, false));
}

// ---- reset ----------------------------------------------------------------------------------------------------

// Clears everything one compilation set. Left alone: the hidden selector and assignment tables and
// the two system-index lists (they have their own resets), the eleven block lists, the two clone
// caches with their units, the indexed-block sets and parameter data, the loop-bound candidate flag
// and the run-time tuning flags.
void VNImplicitIteratorBlock::InitImplicitIteratorData()
{
    // Port indices first, then what is iterated, then work vectors. -1 is the common mark for not
    // settled, and the methods above test for it or for a negative value, so 0 must not be used
    // here: it is a valid port, parameter and vector number.
    mActiveIterInpIdx = -1;
    mResetInpIdx = -1;
    mIterIdxOutIdx = -1;
    mActiveIterCountOutIdx = -1;
    mActiveIterFlagOutIdx = -1;
    mResetFlagOutIdx = -1;
    mFirstIterInpIdx = -1;
    mFirstIterMaskPrmIdx = -1;
    mIterationMarkerElement = -1;
    mIterCountDWorkIdx = -1;
    mActiveIterCountDWorkIdx = -1;
    mNumItersDWorkIdx = -1;
    mCGVarsForMaskPrm.clear();
    mCGVarsForPartitionedMaskPrm.clear();
    // Frees the parsed trees as well as emptying the list; clearing the list alone would lose the
    // only pointers held here.
    ClearParedMaskPrmAST();
    mHiddenCoreSS = nullptr;
    mInpDimsMode = DimensionsMode_T{-1};
    // EvalDlgPrms takes -1 as the sign that no source has set the count yet. Any other starting
    // value would make the first partitioned parameter fail the comparison.
    mNumIters = -1;
    mSymbolicExprForNumIters = -1;

    mSSContainingBlkRunInVantricForAccel = false;
    mCanReuseForLoopBound = false;
    mCompiledParallelInRapidAccel = false;
    mParallelForEachSSIdx = -1;
    // Swapping with an empty temporary also gives back the memory, which clear would keep for
    // reuse.
    for (auto& phase : mSelectorSimBlks) {
        SimBlockList().swap(phase);
    }
    std::vector<std::vector<std::int32_t>>().swap(mSelectorElementsForOutput);
    std::vector<std::vector<std::int32_t>>().swap(mSelectorElementsForUpdate);
    SimBlockList().swap(mAssignmentSimBlksForSTOutput);
    mRunSelection.clear();
    mProfileStart.fill(0.0);
    mProfileTotal.fill(0.0);
    mIsInEvalParamsLoop = false;
    mEvalParamsLoopTargets.clear();
    mExecDataCache.slots.clear();
    mExecDataCache.unitSize = 0;
    // The arrays in these slots belong to the block and are destroyed before the pointers are
    // dropped. The slots of the execution-data and user-data caches are emptied without freeing
    // what they point to.
    for (void* slot : mSFcnParamsCache.slots) {
        dxDestroyArray(static_cast<dxArray_tag*>(slot));
    }
    mSFcnParamsCache.slots.clear();
    mSFcnParamsCache.unitSize = 0;
    mUserDataCache.slots.clear();
    mUserDataCache.unitSize = 0;
}

void VNImplicitIteratorBlock::ClearParedMaskPrmAST()
{
    // Null entries are normal, since DoPostPropagationTasks fills the list with them. DeleteAST
    // takes the node itself and therefore has to run before the node is deleted.
    for (vnExprTree*& tree : mParedMaskPrmASTs) {
        if (tree != nullptr) {
            DeleteAST(tree);
            delete tree;
            tree = nullptr;
        }
    }
    mParedMaskPrmASTs.clear();
}

void VNImplicitIteratorBlock::ClearStrArray(std::vector<char*>& strings)
{
    for (char*& text : strings) {
        if (text != nullptr) {
            // The strings are released with free, so those put into such a list have to come from
            // malloc or a function that uses it.
            std::free(text);
            text = nullptr;
        }
    }
    strings.clear();
}

int VNImplicitIteratorBlock::getDefImplicitSelectorType() const
{
    return IMPLICITSELECTOR_BLOCK;
}

int VNImplicitIteratorBlock::getDefImplicitAssignmentType() const
{
    return IMPLICITASSIGNMENT_BLOCK;
}

// ---- operations every iterator block uses ----------------------------------------------------------------

bool VNImplicitIteratorUtil::IterBlkHasParentIteratorBlock(const VNBlock* block)
{
    // The search starts at the subsystem that holds the block and tests only the ones above it, so
    // the block's own subsystem never counts. For a For Each subsystem in a plain subsystem inside
    // an iterator subsystem, the plain one is passed over and the outer one gives true. Reaching
    // the root gives false.
    const VNBlock* previous = owningSubsystem(block);
    while (previous != nullptr) {
        const VNBlock* above = owningSubsystem(previous);
        if (above == nullptr) {
            return false;
        }
        const auto* subsystem = dynamic_cast<const SubsystemBlock*>(above);
        if (subsystem != nullptr && subsystem->getIteratorBlock() != nullptr) {
            return true;
        }
        previous = above;
    }
    return false;
}

// Reserves one element in the marker vector, which is always work vector 0. The first call creates
// it with width 1 and returns element 0; the next widens it to 2 and returns element 1. The vector
// must therefore be the marker if it exists at all. Null means success.
vnsvDiagnosticImpl* VNImplicitIteratorUtil::vnAddDWorkToIteratorBlock(VNBlock* block, int* elementIndex)
{
    int width = 0;
    try {
        if (block->getCompNumDWork() == 0) {
            block->setCompNumDWork(1);
            block->setCompDWorkName(0, "IterationMarker");
            block->setCompDWorkInfo(0, 1, kUInt8Type, 0);
            width = 1;
        } else {
            width = block->getCompDWorkWidth(0) + 1;
            block->setCompDWorkWidth(0, width);
        }
    } catch (const fl::except::IException& e) {
        // An engine exception is turned into a diagnostic for the caller to throw or report; the
        // element index is not written in that case.
        return vnsvCreateDiagnosticFromIException(e, true);
    }
    *elementIndex = width - 1;
    return nullptr;
}

VN_FILE_STATICS();
