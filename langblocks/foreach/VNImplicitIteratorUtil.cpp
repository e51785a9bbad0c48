/*
 * Gives code that holds only a VNBlock pointer access to the state a For Each block keeps. Most
 * accessors cast the block with iter() and read or write one member; those that index a table pass
 * through slot() first, so a bad index throws. Port queries go another way: from the block's graph
 * to the subsystem owning it, then to that subsystem's Inport or Outport block. Hidden selectors
 * walk from their Inport to the subsystem's iterator block and end in the same run-selection table
 * that the setters fill. Nothing here grows the indexed tables, so they must be sized before an
 * indexed setter is called.
 */
#include "langblocks/foreach/VNImplicitIteratorUtil.hpp"

#include "langblocks/foreach/VNImplicitIterSSUtil.hpp"
#include "langblocks/foreach/VNImplicitIteratorBlock.hpp"
#include "langblocks/foreach/VNImplicitIteratorPrmDescList.hpp"
#include "langblocks/common/ExecDiagramOf.hpp"
#include "langblocks/subsys/InportBlock.hpp"
#include "platform/blockdiagram/blockcore/VNExecBD.hpp"
#include "platform/blockdiagram/blockcore/vnSimBlock_tag.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/compileengine/VneActDsts.hpp"
#include "platform/blockdiagram/compileengine/VneCompilerData.hpp"
#include "platform/blockdiagram/compileengine/bdCompInfo.hpp"
#include "platform/dxruntime/baseutil/utSet.hpp"
#include "platform/blockdiagram/VnSharedConstants.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "langblocks/common/VNBooleanPrmDesc.hpp"
#include "langblocks/common/VNEnumPrmDesc.hpp"

#include "langblocks/foreach/VNImplicitIOUtil.hpp"
#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/typesystem/VnPropagatedInfo.hpp"

#include <cassert>
#include <cstddef>
#include <memory>
#include <string>

// Looks at the block type alone, so it is true for both state-handling settings. IsForEachBlock
// starts from this test and narrows it.
bool VNImplicitIteratorUtil::IsImplicitIterator(const VNBlock* block) noexcept
{
    return block != nullptr && block->getBlockType() == FOREACH_BLOCK;
}

bool VNImplicitIteratorUtil::IsForEachBlock(const VNBlock* block) noexcept
{
    if (!IsImplicitIterator(block)) {
        return false;
    }
    // The cast gives null both when there is no descriptor at this index and when the descriptor
    // is of another kind; either way the answer below is false.
    const auto* desc = dynamic_cast<const VNEnumPrmDesc<VNBlock, int, VNBlock>*>(block->getGrPrmDesc(STATE_HANDLING));
    try {
        // The function is noexcept, so an exception of getEnumValue that got out would end the
        // program. The try turns it into false.
        return desc != nullptr && desc->getEnumValue(const_cast<VNBlock*>(block), STATE_HANDLING, true) == 1;
    } catch (...) {
        // A value the descriptor cannot read is no separate-states setting.
        return false;
    }
}

bool VNImplicitIteratorUtil::NeedActiveSignal(const VNBlock* block) noexcept
{
    // Reads the stored parameter values directly, not through the descriptor. The signal setting
    // counts only together with separate states: state handling 0 with the signal at 1 still gives
    // false. The block type is not tested, and both indices are positions in the For Each block's
    // parameter list.
    return block != nullptr && block->getGrParamIntValue(STATE_HANDLING) == 1 &&
           block->getGrParamIntValue(NEED_ACTIVE_ITERATION_SIGNAL) == 1;
}

namespace {
// The callers hand in the For Each block unchecked; debug builds catch another kind.
VNImplicitIteratorBlock& iter(VNBlock* block)
{
    // A null block fails this assert too, since dynamic_cast of null is null. With NDEBUG the
    // assert is gone and the static_cast checks nothing, so passing a real For Each block is a
    // precondition of every accessor that uses iter().
    assert(dynamic_cast<VNImplicitIteratorBlock*>(block) != nullptr);
    return *static_cast<VNImplicitIteratorBlock*>(block);
}

const VNImplicitIteratorBlock& iter(const VNBlock* block)
{
    assert(dynamic_cast<const VNImplicitIteratorBlock*>(block) != nullptr);
    return *static_cast<const VNImplicitIteratorBlock*>(block);
}

// Keeping indices in range is the callers' duty; one that is not would reach outside the table, so
// it is refused with the internal-error diagnostic, in release builds as in debug ones.
template <typename Table>
std::size_t slot(const Table& table, int i, const char* operation)
{
    // With 3 entries the indices 0 to 2 pass, while -1 and 3 are refused. An empty table refuses
    // every index.
    if (i < 0 || static_cast<std::size_t>(i) >= table.size()) {
        // The operation name tells the reader of the message which accessor was called, for
        // example "VNImplicitIteratorUtil::GetHiddenSelectorBlk: index 5 outside 3 entries".
        vnsvThrowIExceptionFromDiagnostic(vnsvCreateDiagnosticFromMessageID(Vantric::General::InternalError(
            std::string("VNImplicitIteratorUtil::") + operation + ": index " + std::to_string(i) + " outside " +
            std::to_string(table.size()) + " entries")));
    }
    return static_cast<std::size_t>(i);
}

using RunSelectionTable = std::vector<std::bitset<VNImplicitIteratorBlock::NUM_RUN_SELECTIONS>>;

// The table holds one bitset for each input, and each bit in it stands for one solver method. Only
// the input index comes from outside; the bit is a constant supplied by the macros below.
bool runSelection(const RunSelectionTable& table, int i, int bit, const char* operation)
{
    return table[slot(table, i, operation)].test(static_cast<std::size_t>(bit));
}

void setRunSelection(RunSelectionTable& table, int i, int bit, bool on, const char* operation)
{
    // Changes an existing entry only. Setting a bit for an input the table does not hold throws
    // and adds nothing.
    table[slot(table, i, operation)].set(static_cast<std::size_t>(bit), on);
}

// A setting read through the block's own descriptor; false when the block has no such descriptor.
bool stateHandlingByDescriptor(VNBlock* block, bool flag)
{
    const auto* desc = dynamic_cast<const VNEnumPrmDesc<VNBlock, int, VNBlock>*>(
        block->getGrPrmDesc(VNImplicitIteratorUtil::STATE_HANDLING));
    // There is no try here, unlike in IsForEachBlock, so an exception of the descriptor reaches
    // the caller.
    return desc != nullptr && desc->getEnumValue(block, VNImplicitIteratorUtil::STATE_HANDLING, flag) == 1;
}

bool onOffByDescriptor(VNBlock* block, int index, bool flag)
{
    // The index must belong to an on/off parameter. A descriptor of another kind, such as the enum
    // one of STATE_HANDLING, makes the cast null and the answer false.
    const auto* desc = dynamic_cast<const VNBooleanPrmDesc<VNBlock, VNBlock>*>(block->getGrPrmDesc(index));
    return desc != nullptr && desc->getBooleanValue(block, index, flag);
}
// Follows block, execution diagram, simulation record and work vector, and gives 0 as soon as one
// link is missing. A result of 0 therefore does not tell a count of zero from a count that is not
// there yet. The work vector at the index must hold int32 data, since the cast from void cannot
// check it; only its first element is read.
std::int32_t dworkValue(const VNBlock* block, int index)
{
    // A negative index means the work vector was not registered, so it must not be passed to
    // getDWork.
    if (index < 0) {
        return 0;
    }
    const VNExecBD* exec = vnlangblocks::execDiagramOf(*block);
    const vnSimBlock_tag* record = exec == nullptr ? nullptr : exec->getSimBlockForBlock(block);
    const void* data = record == nullptr ? nullptr : record->getDWork(index);
    return data == nullptr ? 0 : *static_cast<const std::int32_t*>(data);
}
} // namespace

bool VNImplicitIteratorUtil::PrmDescMaintainStatePerIter(VNBlock* block)
{
    return stateHandlingByDescriptor(block, true);
}

int VNImplicitIteratorUtil::GetDefaultImplicitSelectorType(const VNBlock* block)
{
    return iter(block).getDefImplicitSelectorType();
}

int VNImplicitIteratorUtil::GetDefaultImplicitAssignmentType(const VNBlock* block)
{
    return iter(block).getDefImplicitAssignmentType();
}

bool VNImplicitIteratorUtil::GetSeparateOutputUpdateVal(VNBlock* block)
{
    return SeparateOutputUpdate(block, true);
}

bool VNImplicitIteratorUtil::SeparateOutputUpdate(VNBlock* block, bool flag)
{
    return onOffByDescriptor(block, VNImplicitIteratorPrmDescList::SEPARATE_OUTPUT_UPDATE_FCNS, flag);
}

// Reads the setting through the shared descriptor list, whereas PrmDescMaintainStatePerIter goes
// through the descriptor that the block itself returns.
bool VNImplicitIteratorUtil::GetMaintainStatePerIterVal(VNBlock* block)
{
    return VNImplicitIteratorPrmDescList::getInstance()->getValue_StateTypePrm(block, true) == 1;
}

bool VNImplicitIteratorUtil::NeedResetSignal(const VNBlock* block)
{
    return iter(block).NeedResetSig();
}

int VNImplicitIteratorUtil::GetEnableStatesVal(const VNBlock* block)
{
    const VNImplicitIteratorBlock& b = iter(block);
    auto* self = const_cast<VNImplicitIteratorBlock*>(&b);
    // ResetStateWhenStart is consulted only when the iterations share one state. A block with
    // separate states and no reset signal answers 2 whatever that other setting says.
    if (VNImplicitIteratorPrmDescList::getInstance()->getValue_StateTypePrm(self, true) == 1) {
        return b.NeedResetSig() ? 0 : 2;
    }
    return b.ResetStateWhenStart() ? 1 : 0;
}

bool VNImplicitIteratorUtil::GenReuseFcnForEachIter(VNBlock* block)
{
    return VNImplicitIteratorPrmDescList::getInstance()->getValue_GenReuseFcnPrm(block, true);
}

int VNImplicitIteratorUtil::GetFirstIterInpIdx(const VNBlock* block)
{
    return iter(block).mFirstIterInpIdx;
}

int VNImplicitIteratorUtil::GetFirstIterMaskPrmIdx(const VNBlock* block)
{
    return iter(block).mFirstIterMaskPrmIdx;
}

bool VNImplicitIteratorUtil::GetHasIterMaskPrm(const VNBlock* block)
{
    // Index 0 is a valid first parameter, so only a negative value means that there is none.
    return iter(block).mFirstIterMaskPrmIdx >= 0;
}

namespace {
// Gives null when the block is in no graph or when the graph's owner is not a subsystem. The port
// queries below turn that null into false or -1. The block itself must not be null.
const SubsystemBlock* subsystemOf(const VNBlock* block)
{
    const vnGraph* graph = block->getGraph();
    return dynamic_cast<const SubsystemBlock*>(graph == nullptr ? nullptr : graph->GraphGetOwner());
}

VNBlock* inportOf(const VNBlock* block, int i)
{
    const SubsystemBlock* subsystem = subsystemOf(block);
    return subsystem == nullptr ? nullptr : subsystem->getInportBlock(i);
}

VNBlock* outportOf(const VNBlock* block, int i)
{
    const SubsystemBlock* subsystem = subsystemOf(block);
    return subsystem == nullptr ? nullptr : subsystem->getOutportBlock(i);
}
} // namespace

// The partition setting belongs to the Inport block, not to the For Each block, so this and the
// next queries look it up there on each call and never use iter().
bool VNImplicitIteratorUtil::GetInpIterVal(const VNBlock* block, int i)
{
    const VNBlock* inport = inportOf(block, i);
    return inport != nullptr && VNImplicitIOUtil::IterateInput(inport);
}

int VNImplicitIteratorUtil::GetInpIterDimensionVal(const VNBlock* block, int i)
{
    const VNBlock* inport = inportOf(block, i);
    return inport == nullptr ? -1 : VNImplicitIOUtil::InputIterationSlicingDimension(inport);
}

int VNImplicitIteratorUtil::GetInpIterStepSizeVal(const VNBlock* block, int i)
{
    const VNBlock* inport = inportOf(block, i);
    return inport == nullptr ? -1 : VNImplicitIOUtil::InputIterationSlicingSize(inport);
}

bool VNImplicitIteratorUtil::GetOutConcat(const VNBlock* block, int i)
{
    const VNBlock* outport = outportOf(block, i);
    return outport != nullptr && VNImplicitIOUtil::ConcatOutput(outport);
}

int VNImplicitIteratorUtil::GetOutConcatDimensionVal(const VNBlock* block, int i)
{
    const VNBlock* outport = outportOf(block, i);
    return outport == nullptr ? -1 : VNImplicitIOUtil::OutputConcatenationSlicingDimension(outport);
}

bool VNImplicitIteratorUtil::GetMaskPrmIterVal(const VNBlock* block, int i)
{
    // Mask parameters have no port block to ask; their partition settings come from the descriptor
    // list, which takes a non-const block, hence the cast.
    return VNImplicitIteratorPrmDescList::getMaskPrmIter(const_cast<VNBlock*>(block), i);
}

int VNImplicitIteratorUtil::GetMaskPrmIterDimensionVal(const VNBlock* block, int i)
{
    return VNImplicitIteratorPrmDescList::getMaskPrmIterDim(const_cast<VNBlock*>(block), i);
}

int VNImplicitIteratorUtil::GetMaskPrmIterStepSizeVal(const VNBlock* block, int i)
{
    return VNImplicitIteratorPrmDescList::getMaskPrmIterSize(const_cast<VNBlock*>(block), i);
}

DimensionsMode_T VNImplicitIteratorUtil::GetImpIterSSInpDimsMode(const VNBlock* block)
{
    return iter(block).mInpDimsMode;
}

void VNImplicitIteratorUtil::SetImpIterSSInpDimsMode(VNBlock* block, DimensionsMode_T mode)
{
    iter(block).mInpDimsMode = mode;
}

void VNImplicitIteratorUtil::CacheImplicitSelectorAssignmentSimBlks(VNBlock* block)
{
    iter(block).cacheImplicitSelectorAssignmentSimBlks();
}

void VNImplicitIteratorUtil::UpdateInpOutBlkNamesInDialog(VNBlock* block)
{
    // Tests the type at run time instead of using iter(), because implicit iterators that are not
    // a VNImplicitIteratorBlock are accepted here.
    if (auto* forEach = dynamic_cast<VNImplicitIteratorBlock*>(block); forEach != nullptr) {
        forEach->RefreshUIDialog();
    } else {
        // Another implicit-iterator kind: the same refresh of its dialog.
        VnGrClasses::GetVNContext().refreshBlock(block);
    }
}

void VNImplicitIteratorUtil::InitializeHiddenBlkCache(VNBlock* block)
{
    iter(block).initializeHiddenBlkCache();
}

// The hidden block comes first and the For Each block second, as in CacheHiddenAssignmentBlk and
// CacheHiddenCoreSS. Both are VNBlock pointers, so the compiler does not notice swapped arguments.
void VNImplicitIteratorUtil::CacheHiddenSelectorBlk(VNBlock* hidden, VNBlock* block, int i)
{
    auto& table = iter(block).mHiddenSelectorBlks;
    table[slot(table, i, "CacheHiddenSelectorBlk")] = hidden;
}

void VNImplicitIteratorUtil::CacheHiddenAssignmentBlk(VNBlock* hidden, VNBlock* block, int i)
{
    auto& table = iter(block).mHiddenAssignmentBlks;
    table[slot(table, i, "CacheHiddenAssignmentBlk")] = hidden;
}

void VNImplicitIteratorUtil::CacheHiddenCoreSS(VNBlock* core, VNBlock* block)
{
    iter(block).mHiddenCoreSS = core;
}

VNBlock* VNImplicitIteratorUtil::GetHiddenSelectorBlk(const VNBlock* block, int i)
{
    const auto& table = iter(block).mHiddenSelectorBlks;
    // While the table is empty any index gives null, even a negative one; once it is sized, an
    // index out of range throws. CacheHiddenSelectorBlk is stricter and throws on the empty table
    // as well.
    return table.empty() ? nullptr : table[slot(table, i, "GetHiddenSelectorBlk")];
}

VNBlock* VNImplicitIteratorUtil::GetHiddenAssignmentBlk(const VNBlock* block, int i)
{
    const auto& table = iter(block).mHiddenAssignmentBlks;
    return table.empty() ? nullptr : table[slot(table, i, "GetHiddenAssignmentBlk")];
}

VNBlock* VNImplicitIteratorUtil::GetHiddenCoreSS(const VNBlock* block)
{
    return iter(block).mHiddenCoreSS;
}

void VNImplicitIteratorUtil::SetNumIters(VNBlock* block, int n)
{
    iter(block).mNumIters = n;
}

int VNImplicitIteratorUtil::GetNumIters(const VNBlock* block)
{
    // SetNumIters stores the count whether or not the feature is on, but it can be read only while
    // the feature is on. A caller must be ready for -1.
    return VNImplicitIterSSUtil::FeatureOn() ? iter(block).mNumIters : -1;
}

void VNImplicitIteratorUtil::SetSymbolicExprForNumIters(VNBlock* block, int id)
{
    // Unlike SetNumIters, this drops the value while the feature is off, so an id set then does
    // not appear when the feature is turned on later.
    if (VNImplicitIterSSUtil::FeatureOn()) {
        iter(block).mSymbolicExprForNumIters = id;
    }
}

int VNImplicitIteratorUtil::GetSymbolicExprForNumIters(const VNBlock* block)
{
    return VNImplicitIterSSUtil::FeatureOn() ? iter(block).mSymbolicExprForNumIters : -1;
}

int VNImplicitIteratorUtil::GetIterCountDWorkIdx(const VNBlock* block)
{
    return iter(block).mIterCountDWorkIdx;
}

int VNImplicitIteratorUtil::GetActiveIterCountDWorkIdx(const VNBlock* block)
{
    return iter(block).mActiveIterCountDWorkIdx;
}

int VNImplicitIteratorUtil::GetNumItersDWorkIdx(const VNBlock* block)
{
    return iter(block).mNumItersDWorkIdx;
}

int VNImplicitIteratorUtil::GetCurrentIterCnt(const VNBlock* block)
{
    // Reads the work vector afresh on each call, so the result follows the running simulation,
    // unlike GetNumIters, which returns a stored member.
    return dworkValue(block, iter(block).mIterCountDWorkIdx);
}

int VNImplicitIteratorUtil::GetCurrentActIterCnt(const VNBlock* block)
{
    return dworkValue(block, iter(block).mActiveIterCountDWorkIdx);
}

// Defines the getter and setter of one run-selection bit, and puts the method name into the text
// used for a bad index. For example, (Output, RUN_OUTPUT) yields GetRunSelectionInOutput and
// SetRunSelectionInOutput, both working on bit RUN_OUTPUT.
#define VN_RUN_SELECTION(Method, Bit)                                                                 \
    bool VNImplicitIteratorUtil::GetRunSelectionIn##Method(const VNBlock* block, int i)              \
    {                                                                                                 \
        return runSelection(iter(block).mRunSelection, i, VNImplicitIteratorBlock::Bit,               \
                            "GetRunSelectionIn" #Method);                                             \
    }                                                                                                 \
    void VNImplicitIteratorUtil::SetRunSelectionIn##Method(VNBlock* block, int i, bool on)           \
    {                                                                                                 \
        setRunSelection(iter(block).mRunSelection, i, VNImplicitIteratorBlock::Bit, on,               \
                        "SetRunSelectionIn" #Method);                                                 \
    }
// The same eight methods appear in three places: here, in the selector lists and in the RunIn
// queries. A new solver method needs its bit in VNImplicitIteratorBlock and a line in each of the
// three.
VN_RUN_SELECTION(Output, RUN_OUTPUT)
VN_RUN_SELECTION(Update, RUN_UPDATE)
VN_RUN_SELECTION(Derivatives, RUN_DERIVATIVES)
VN_RUN_SELECTION(ComputeContZC, RUN_COMPUTE_CONT_ZC)
VN_RUN_SELECTION(Constraints, RUN_CONSTRAINTS)
VN_RUN_SELECTION(ForcingFunction, RUN_FORCING_FUNCTION)
VN_RUN_SELECTION(MassMatrix, RUN_MASS_MATRIX)
VN_RUN_SELECTION(Projection, RUN_PROJECTION)
#undef VN_RUN_SELECTION

#define VN_SELECTOR_LIST(Name, Bit)                                                                   \
    VNImplicitIteratorUtil::SimBlockList& VNImplicitIteratorUtil::GetImplicitSelectorListFor##Name(VNBlock* block) \
    {                                                                                                 \
        return iter(block).mSelectorSimBlks[VNImplicitIteratorBlock::Bit];                            \
    }
VN_SELECTOR_LIST(STOutput, RUN_OUTPUT)
VN_SELECTOR_LIST(STUpdate, RUN_UPDATE)
VN_SELECTOR_LIST(Derivatives, RUN_DERIVATIVES)
VN_SELECTOR_LIST(ComputeContZC, RUN_COMPUTE_CONT_ZC)
VN_SELECTOR_LIST(Constraints, RUN_CONSTRAINTS)
VN_SELECTOR_LIST(ForcingFunction, RUN_FORCING_FUNCTION)
VN_SELECTOR_LIST(MassMatrix, RUN_MASS_MATRIX)
VN_SELECTOR_LIST(Projection, RUN_PROJECTION)
#undef VN_SELECTOR_LIST

VNImplicitIteratorUtil::SimBlockList& VNImplicitIteratorUtil::GetImplicitAssignmentListForSTOutput(VNBlock* block)
{
    // Hands out the live list, as the selector list getters do.
    // CacheImplicitSelectorAssignmentSimBlks rebuilds these lists, so neither edits made through
    // the reference nor iterators into the list should be expected to survive that call.
    return iter(block).mAssignmentSimBlksForSTOutput;
}

// Each getter returns a reference to the block's own vector, so what a caller adds stays in the
// block, and the reference must not outlive it. Type must match the member's type exactly, because
// a non-const reference allows no conversion.
#define VN_BLOCK_LIST(Type, Name, Member)                                                             \
    VNImplicitIteratorUtil::Type& VNImplicitIteratorUtil::Name(VNBlock* block)                        \
    {                                                                                                 \
        return iter(block).Member;                                                                    \
    }
VN_BLOCK_LIST(SimBlockList, GetZCSimBlks, mZCSimBlks)
VN_BLOCK_LIST(SimBlockList, GetDerivativeSimBlks, mDerivativeSimBlks)
VN_BLOCK_LIST(SimBlockList, GetConstraintsSimBlks, mConstraintsSimBlks)
VN_BLOCK_LIST(SimBlockList, GetMassMatrixSimBlks, mMassMatrixSimBlks)
VN_BLOCK_LIST(SimBlockList, GetContSFcnSimBlks, mContSFcnSimBlks)
VN_BLOCK_LIST(SimBlockList, GetSimBlksWithExecData, mSimBlksWithExecData)
VN_BLOCK_LIST(BlockList, GetSFcnBlks, mSFcnBlks)
VN_BLOCK_LIST(BlockList, GetAccelModelRefBlks, mAccelModelRefBlks)
VN_BLOCK_LIST(BlockList, GetSFcnBlksWithParams, mSFcnBlksWithParams)
VN_BLOCK_LIST(BlockList, GetAccelModelRefBlksWithParams, mAccelModelRefBlksWithParams)
VN_BLOCK_LIST(BlockList, GetImplicitIterSSBlks, mImplicitIterSSBlks)
#undef VN_BLOCK_LIST

void VNImplicitIteratorUtil::CacheCGVarForMaskPrm(VNBlock* block, int i, CG::Var* var)
{
    auto& table = iter(block).mCGVarsForMaskPrm;
    table[slot(table, i, "CacheCGVarForMaskPrm")] = var;
}

CG::Var* VNImplicitIteratorUtil::GetCGVarForMaskPrm(const VNBlock* block, int i)
{
    const auto& table = iter(block).mCGVarsForMaskPrm;
    // An empty table is not a special case here, as it is in GetHiddenSelectorBlk: asking before
    // the table is sized throws.
    return table[slot(table, i, "GetCGVarForMaskPrm")];
}

// Uses a table of its own, so that one mask parameter can have both a plain and a partitioned
// variable under the same index.
void VNImplicitIteratorUtil::CacheCGVarForPartitionedMaskPrm(VNBlock* block, int i, CG::Var* var)
{
    auto& table = iter(block).mCGVarsForPartitionedMaskPrm;
    table[slot(table, i, "CacheCGVarForPartitionedMaskPrm")] = var;
}

CG::Var* VNImplicitIteratorUtil::GetCGVarForPartitionedMaskPrm(const VNBlock* block, int i)
{
    const auto& table = iter(block).mCGVarsForPartitionedMaskPrm;
    return table[slot(table, i, "GetCGVarForPartitionedMaskPrm")];
}

void VNImplicitIteratorUtil::CacheDescSysIdx(VNBlock* block, int idx)
{
    // Appends without looking for duplicates, so the list keeps each index in the order of the
    // calls. CacheCallGraphSysIdx does the same with its own list.
    iter(block).mDescSysIdx.push_back(idx);
}

std::vector<std::int32_t>& VNImplicitIteratorUtil::GetDescSysIdx(VNBlock* block)
{
    // The reference to the vector stays valid across later CacheDescSysIdx calls, but references
    // or iterators to its elements may not, since push_back can reallocate.
    return iter(block).mDescSysIdx;
}

void VNImplicitIteratorUtil::CacheCallGraphSysIdx(VNBlock* block, int idx)
{
    iter(block).mCallGraphSysIdx.push_back(idx);
}

std::vector<std::int32_t>& VNImplicitIteratorUtil::GetCallGraphSysIdx(VNBlock* block)
{
    return iter(block).mCallGraphSysIdx;
}

void VNImplicitIteratorUtil::SetSSContainingBlkRunInVantricForAccel(VNBlock* block, bool on)
{
    iter(block).mSSContainingBlkRunInVantricForAccel = on;
}

bool VNImplicitIteratorUtil::GetSSContainingBlkRunInVantricForAccel(const VNBlock* block)
{
    return iter(block).mSSContainingBlkRunInVantricForAccel;
}

// Searches depth first along the signal and stops at the first match. Example: the block feeds
// subsystem A with code 0, whose Inport feeds subsystem B with code 1. A is entered through its
// Inport, the nested call finds B, and true travels back up.
bool getDstSSGenNonReusableFcn(const VNBlock* block)
{
    for (const VneActDst& dst : VneActDstsConstIterator(vneGetBoundedDsts(block, 0))) {
        const auto* subsystem = dynamic_cast<const SubsystemBlock*>(dst.getBlock());
        // Skips destinations that are not plain subsystems, and subsystems without compile
        // information, which have no packaging code to read.
        if (subsystem == nullptr || subsystem->getBlockType() != SUBSYSTEM_BLOCK ||
            subsystem->GetSubsystemCompInfo() == nullptr) {
            continue;
        }
        const int code = subsystem->GetSubsystemCompInfo()->getCGFcnPackaging();
        if (code == 1) {
            return true;
        }
        // Codes other than 0 and 1 end the search along this destination without a look inside the
        // subsystem; the remaining destinations are still tried.
        if (code != 0) {
            continue;
        }
        // The destination's port index picks the Inport block through which the signal enters the
        // subsystem.
        const VNBlock* inport = subsystem->getInportBlock(dst.getPort());
        if (inport == nullptr || inport->getBlockType() != INPORT_BLOCK) {
            continue;
        }
        // The destinations of the Inport's output port 0 are the blocks that use the signal inside
        // the subsystem, so the same search applies one level down.
        if (getDstSSGenNonReusableFcn(inport)) {
            return true;
        }
        // Shadow inports stand for the same input but have destinations of their own, which the
        // call above did not visit.
        const utSet* shadows = GetShadowedInports(inport);
        // A null element starts the walk and a null result ends it, so each step must pass the
        // element just returned.
        for (void* shadow = utGetNextSetElement(shadows, nullptr); shadow != nullptr;
             shadow = utGetNextSetElement(shadows, shadow)) {
            if (getDstSSGenNonReusableFcn(static_cast<const VNBlock*>(shadow))) {
                return true;
            }
        }
    }
    return false;
}

bool VNImplicitSelectorUtil::IsImplicitSelector(const VNBlock* block) noexcept
{
    return block != nullptr && block->getBlockType() == IMPLICITSELECTOR_BLOCK;
}

bool VNImplicitAssignmentUtil::IsImplicitAssignment(const VNBlock* block) noexcept
{
    return block != nullptr && block->getBlockType() == IMPLICITASSIGNMENT_BLOCK;
}

vnsvDiagnosticImpl* VNImplicitAssignmentUtil::UpdateCompOutDimsMode(VNBlock* assignment)
{
    const int input = assignment->getCompInputPortDimensionsMode(0);
    // A mode of -1 means not yet known. With input 1 and output -1 the mode is handed on; with
    // input 1 and output 0 the output stays as it is. Calling this again after the output is set
    // changes nothing.
    if (input != -1 && assignment->getCompOutputPortDimensionsMode(0) == -1) {
        // The object is only lent to the block's handler and is destroyed at the end of this
        // scope, so the handler must not keep the pointer.
        const auto info = std::make_unique<VnPropagatedInfo<DimensionsMode_T>>();
        info->block = assignment;
        info->value.mode = input;
        assignment->setCompInputPortDimensionsModeFcn(0, info.get());
    }
    return nullptr;
}

namespace {
// The For Each block of the Inport the hidden selector serves (null when none) and that Inport's
// input index.
const VNBlock* forEachOfSelector(const VNBlock* selector, int& input)
{
    // Each step passes null along, so a selector without an Inport, a graph or an owning subsystem
    // ends in a null result rather than a failed access.
    const VNBlock* inport = VnGrClasses::GetVNContext().getInportOfHiddenSelector(selector);
    const vnGraph* graph = inport == nullptr ? nullptr : inport->getGraph();
    const auto* subsystem = dynamic_cast<const SubsystemBlock*>(graph == nullptr ? nullptr : graph->GraphGetOwner());
    // Port numbers start at 1 and the run-selection table at 0, so port 3 is input 2. The -1 goes
    // only with a null result, as without an Inport no subsystem is found.
    input = inport == nullptr ? -1 : GetInputPortNumber(inport) - 1;
    return subsystem == nullptr ? nullptr : subsystem->getIteratorBlock();
}
} // namespace

// The null test comes first, so the -1 of a selector without an Inport never reaches the table and
// the answer is false. An input that is found but lies beyond the table still throws through
// slot().
#define VN_RUN_IN(Method)                                                                             \
    bool VNImplicitSelectorUtil::RunIn##Method(const VNBlock* selector)                               \
    {                                                                                                 \
        int input = -1;                                                                               \
        const VNBlock* forEach = forEachOfSelector(selector, input);                                  \
        return forEach != nullptr && VNImplicitIteratorUtil::GetRunSelectionIn##Method(forEach, input); \
    }
VN_RUN_IN(Output)
VN_RUN_IN(Update)
VN_RUN_IN(Derivatives)
VN_RUN_IN(ComputeContZC)
VN_RUN_IN(Constraints)
VN_RUN_IN(ForcingFunction)
VN_RUN_IN(MassMatrix)
VN_RUN_IN(Projection)
#undef VN_RUN_IN

VN_FILE_STATICS();
