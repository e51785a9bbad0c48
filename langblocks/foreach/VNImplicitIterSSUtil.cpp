/*
 * Answers questions about implicit-iterator subsystems for the engine and other block kinds, and
 * passes settings on to the blocks that hold them. Almost every operation starts from a subsystem,
 * finds the iterator block in its graph and hands the work to the iterator utilities. Port
 * questions go through the subsystem's Inport and Outport blocks instead. The hierarchy search is
 * the part with state here: subsystems cache the nearest iterating subsystem above them, and those
 * caches must be cleared when a subsystem moves. Mask-parameter queries are also gated by a
 * feature switch, which is tested before the iterator is read.
 */
#include "langblocks/foreach/VNImplicitIterSSUtil.hpp"

#include "langblocks/foreach/MaskPrmPartitionSettings.hpp"
#include "langblocks/foreach/VNImplicitIOUtil.hpp"
#include "langblocks/foreach/VNImplicitIteratorPrmDescList.hpp"
#include "langblocks/foreach/VNImplicitIteratorUtil.hpp"
#include "langblocks/foreach/VNLangImplicitIteratorUtil.hpp"
#include "langblocks/subsys/GraphUtilities.hpp"
#include "langblocks/subsys/InportBlock.hpp"
#include "langblocks/subsys/InportBlockPrmDescs.hpp"
#include "langblocks/subsys/NumberedPortBlock.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/VnFeature.hpp"
#include "platform/blockdiagram/VnSharedConstants.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/compileengine/VneActDsts.hpp"
#include "platform/blockdiagram/compileengine/VneCompilerData.hpp"
#include "platform/blockdiagram/diagramgraph/SubsystemGraph.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBDAPI.hpp"
#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/diagramgraph/vnPort.hpp"
#include "platform/blockdiagram/diagramgraph/vnSegment.hpp"
#include "platform/blockdiagram/links/VNMaskInterface.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/typesystem/VnDims.hpp"
#include "platform/dxruntime/foundation/IException.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"

#include <memory>
#include <vector>

VN_DEFINE_TESTING_HOOK(ProfileForEachSS, "Implicit Iterator Subsystem", "foreach/VNImplicitIterSSUtil",
                       "Vantric Engine [Subsystem - If/Switch/For/While]", 0, nullptr);

namespace {

// Block type codes that BlocksIsNotSupportedUsingParatitionedMaskVar refuses by itself, before it
// asks the engine.
constexpr int FORITERATOR_TYPE = 49;
constexpr int PARTITIONED_MASK_VAR_UNSUPPORTED_TYPE = 73;

// The iterator block in the subsystem's graph (null without a graph or iterator).
VNBlock* iteratorOf(const VNBlock* subsystem)
{
    const vnGraph* graph = subsystem == nullptr ? nullptr : get_subsystem_graph_graphical_time(subsystem);
    return graph == nullptr ? nullptr : graph->getControlPortBlock(GRAPH_SLOT_ITERATOR);
}

// The subsystem whose graph holds the block, or null at the top of the hierarchy. The block is
// dereferenced at once, so callers test it for null first.
const VNBlock* ownerOf(const VNBlock* block)
{
    const vnGraph* graph = block->getGraph();
    return graph == nullptr ? nullptr : graph->GraphGetOwner();
}

// Accepts null, because dynamic_cast of a null pointer gives null. The port lookups below rely on
// this and need no test of their own.
const SubsystemBlock* asSubsystem(const VNBlock* block)
{
    return dynamic_cast<const SubsystemBlock*>(block);
}

VNBlock* inportOf(const VNBlock* subsystem, int i)
{
    const SubsystemBlock* ss = asSubsystem(subsystem);
    return ss == nullptr ? nullptr : ss->getInportBlock(i);
}

VNBlock* outportOf(const VNBlock* subsystem, int i)
{
    const SubsystemBlock* ss = asSubsystem(subsystem);
    return ss == nullptr ? nullptr : ss->getOutportBlock(i);
}

// The closest implicit-iterator subsystem strictly above the subsystem s, through the caches on the
// way. Whether a subsystem iterates follows from its iterator block alone, which only graph edits
// change (they clear the caches); whether it is a For Each subsystem also depends on the iterator's
// StateHandling, which may be written at any moment, so that is read live, never cached.
VNBlock* closestIteratingAbove(const VNBlock* s)
{
    // Ends the recursion when the walk has left the top of the hierarchy.
    if (s == nullptr) {
        return nullptr;
    }
    // The search takes const blocks but fills caches on them, hence the const_cast. A block that
    // is no SubsystemBlock gives null here; the walk still goes through it, just without a cache.
    auto* cached = const_cast<SubsystemBlock*>(asSubsystem(s));
    // Presence is asked separately from the value, because null is a valid cached answer meaning
    // that nothing above iterates. Testing the pointer alone would repeat the whole walk for such
    // subsystems.
    if (cached != nullptr && cached->hasCachedClosestForEachSS()) {
        return cached->getCachedClosestForEachSS();
    }
    const VNBlock* parent = ownerOf(s);
    VNBlock* result = nullptr;
    if (parent != nullptr) {
        // An iterating parent ends the search, and the parent's own cache then stays untouched.
        // Otherwise the recursion also fills the caches of the parents it passes. Example: in
        // A/B/C with only A iterating, asking for C stores A in both B and C, and A's cache is
        // left alone.
        result = VNImplicitIterSSUtil::IsImplicitIterSS(parent) ? const_cast<VNBlock*>(parent)
                                                                : closestIteratingAbove(parent);
    }
    if (cached != nullptr) {
        cached->setCachedClosestForEachSS(result);
    }
    return result;
}

// The closest For Each subsystem strictly above the subsystem s: the first iterating one on the way
// up whose iterator keeps separate states now.
VNBlock* closestAbove(const VNBlock* s)
{
    // Goes from one iterating subsystem to the next, using the caches for the distance and a live
    // IsForEachSS test at each stop. Example: with A around B around s, both iterating but only A
    // keeping separate states, the first candidate is B, the test fails, and the next candidate is
    // A. If B's setting changes later, the same caches give B without being cleared.
    VNBlock* candidate = closestIteratingAbove(s);
    while (candidate != nullptr && !VNImplicitIterSSUtil::IsForEachSS(candidate)) {
        candidate = closestIteratingAbove(candidate);
    }
    return candidate;
}

// Bits count from 0, so bit 3 tests the value 8 and bit 4 the value 16.
bool hasBit(int value, int bit)
{
    return (value & (1 << bit)) != 0;
}

// Bit 0 is the master switch for the other bits. A hook value of 17 (16 + 1) turns on bit 4 but
// not bit 3; a value of 16 turns on neither, because bit 0 is clear.
bool implicitIteratorHookBit(int bit)
{
    const int value = VNFEAT_ImplicitIteratorSubsystem->value();
    return hasBit(value, 0) && hasBit(value, bit);
}

// One parameter of the hidden core; a failure comes back as the diagnostic made of it.
vnsvDiagnosticImpl* setCoreParam(VNBlock* core, int index, const char* text)
{
    try {
        core->setGrPrmValue(index, text);
        return nullptr;
    } catch (const fl::except::IException& exception) {
        return vnsvCreateDiagnosticFromIException(exception, true);
    }
}

} // namespace

// ---- switches ----------------------------------------------------------------------------------------

bool VNImplicitIterSSUtil::IdxPrmFeatureOn()
{
    return VNFEAT_ForEachSubsystemParameterization->value() > 0;
}

bool VNImplicitIterSSUtil::AllowVarDimsIterInput()
{
    return implicitIteratorHookBit(4);
}

bool VNImplicitIterSSUtil::AllowSignalLogging()
{
    return implicitIteratorHookBit(3);
}

bool VNImplicitIterSSUtil::ForEachSSProfilingFeatureOn()
{
    return VNFEAT_ProfileForEachSS->value() > 0;
}

// This is stricter than the test in RequestParallelInRapidAccel: a negative hook value counts as
// off here but still lets a subsystem's own request through there. The two are not
// interchangeable.
bool VNImplicitIterSSUtil::ParallelRapidAccelFeatureOn()
{
    return VNFEAT_ParallelForEachSubsystem->value() > 0;
}

bool VNImplicitIterSSUtil::RequestParallelInRapidAccel(const VNBlock* subsystem)
{
    // Any hook value but 0 (also -1) lets the block's own setting answer.
    if (VNFEAT_ParallelForEachSubsystem->value() == 0) {
        return false;
    }
    VNBlock* forEach = iteratorOf(subsystem);
    return forEach != nullptr && VNImplicitIteratorPrmDescList::getInstance()->getValue_ParallelInAccelPrm(forEach, true);
}

// ---- kinds and hierarchy -------------------------------------------------------------------------------

bool VNImplicitIterSSUtil::IsImplicitIterSS(const VNBlock* block) noexcept
{
    return block != nullptr && block->getBlockType() == SUBSYSTEM_BLOCK &&
           VNImplicitIteratorUtil::IsImplicitIterator(iteratorOf(block));
}

// Depends on the iterator's current state setting, so the answer for one subsystem can change
// without a graph edit. Do not store it in the closest-subsystem caches.
bool VNImplicitIterSSUtil::IsForEachSS(const VNBlock* block) noexcept
{
    return block != nullptr && block->getBlockType() == SUBSYSTEM_BLOCK &&
           VNImplicitIteratorUtil::IsForEachBlock(iteratorOf(block));
}

VNBlock* VNImplicitIterSSUtil::GetClosestForEachSS(const VNBlock* block) noexcept
{
    if (block == nullptr) {
        return nullptr;
    }
    const VNBlock* owner = ownerOf(block);
    if (owner == nullptr) {
        return nullptr;
    }
    // The direct owner is tested here because closestAbove looks strictly above its argument and
    // would skip it. Starting from the owner also means that the cache used is the owner's, so
    // sibling blocks share one result.
    return IsForEachSS(owner) ? const_cast<VNBlock*>(owner) : closestAbove(owner);
}

bool VNImplicitIterSSUtil::IsInsideForEachSS(const VNBlock* block) noexcept
{
    return GetClosestForEachSS(block) != nullptr;
}

// The search looks strictly above the chosen subsystem. A For Each subsystem that is not nested in
// another one therefore answers false for itself, while a subsystem placed inside it answers true.
bool VNImplicitIterSSUtil::IsInsideHiddenCoreSS(const VNBlock* block) noexcept
{
    if (block == nullptr) {
        return false;
    }
    const VNBlock* s = block->getBlockType() == SUBSYSTEM_BLOCK ? block : GetBlockCompParentSS(block);
    return s != nullptr && GetClosestForEachSS(s) != nullptr;
}

// Identity is decided by pointer comparison with the core recorded on the parent's iterator. The
// parent must also be a For Each subsystem at this moment, so the answer turns false when its
// iterator stops keeping separate states.
bool VNImplicitIterSSUtil::IsHiddenCoreSS(const VNBlock* block) noexcept
{
    const VNBlock* parent = block == nullptr ? nullptr : GetBlockCompParentSS(block);
    return parent != nullptr && IsForEachSS(parent) &&
           VNImplicitIteratorUtil::GetHiddenCoreSS(iteratorOf(parent)) == block;
}

void VNImplicitIterSSUtil::ClearClosestForEachSSCache(VNBlock* subsystem) noexcept
{
    auto* ss = dynamic_cast<SubsystemBlock*>(subsystem);
    if (ss == nullptr) {
        return;
    }
    // The walk goes on below a subsystem that has no cached value. A child directly inside an
    // iterating parent caches that parent without filling the parent's cache, so an empty cache
    // says nothing about the ones further down.
    ss->clearCachedClosestForEachSS();
    // Guards against a graph that is the very one containing this subsystem. Its block list would
    // lead back to this subsystem, and the recursion would not end.
    if (const vnGraph* graph = ss->get_subsystem_graph(); graph != nullptr && graph != ss->getGraph()) {
        for (VNBlock* child : graph->getBlocks()) {
            ClearClosestForEachSSCache(child);
        }
    }
}

VNBlock* VNImplicitIterSSUtil::GetHiddenCoreSS(const VNBlock* subsystem)
{
    return VNImplicitIteratorUtil::GetHiddenCoreSS(iteratorOf(subsystem));
}

// The record lives with the iterator block, where GetHiddenCoreSS and IsHiddenCoreSS look it up.
void VNImplicitIterSSUtil::SetHiddenCoreSS(VNBlock* core, const VNBlock* subsystem)
{
    VNImplicitIteratorUtil::CacheHiddenCoreSS(core, iteratorOf(subsystem));
}

vnsvDiagnosticImpl* VNImplicitIterSSUtil::ConfigHiddenCoreSS(VNBlock* core, const VNBlock* subsystem)
{
    // Parameters are set one after another and the first failure ends the sequence. Values set
    // before the failure stay on the core; nothing is rolled back.
    if (vnsvDiagnosticImpl* d = setCoreParam(core, SubsystemBlock::PRM_TREAT_AS_ATOMIC_UNIT, "on"); d != nullptr) {
        return d;
    }
    if (!VNImplicitIteratorUtil::GenReuseFcnForEachIter(iteratorOf(subsystem))) {
        return setCoreParam(core, SubsystemBlock::PRM_XCG_SYSTEM_CODE, "Inline");
    }
    // The function and file naming options are set after the packaging has been accepted as a
    // reusable function. The inlined case above returns without touching them.
    vnsvDiagnosticImpl* d = setCoreParam(core, SubsystemBlock::PRM_XCG_SYSTEM_CODE, "Reusable function");
    if (d == nullptr) {
        d = setCoreParam(core, SubsystemBlock::PRM_XCG_FCN_NAME_OPTS, "Auto");
    }
    if (d == nullptr) {
        d = setCoreParam(core, SubsystemBlock::PRM_XCG_FILE_NAME_OPTS, "Use function name");
    }
    return d;
}

// One matching destination is enough, so a signal that branches to an Outport and to other blocks
// still answers true. Destinations without a block are skipped.
bool VNImplicitIterSSUtil::IsCanOutForImplicitIterSS(const VNBlock* block)
{
    for (const VneActDst& dst : VneActDstsConstIterator(vneGetBoundedDsts(block, 0))) {
        const VNBlock* destination = dst.getBlock();
        if (destination == nullptr) {
            continue;
        }
        if (VNImplicitAssignmentUtil::IsImplicitAssignment(destination) ||
            destination->getBlockType() == OUTPORT_BLOCK) {
            return true;
        }
    }
    return false;
}

bool VNImplicitIterSSUtil::BlocksIsNotSupportedUsingParatitionedMaskVar(const VNBlock* block)
{
    const int type = block->getBlockType();
    if (type == FORITERATOR_TYPE || type == PARTITIONED_MASK_VAR_UNSUPPORTED_TYPE) {
        return true;
    }
    return VnGrClasses::GetVNContext().isBlockUnsupportedWithPartitionedMaskVar(block);
}

// ---- iteration settings ------------------------------------------------------------------------------------

int VNImplicitIterSSUtil::GetNumIters(const VNBlock* subsystem)
{
    return VNImplicitIteratorUtil::GetNumIters(iteratorOf(subsystem));
}

void VNImplicitIterSSUtil::SetNumIters(const VNBlock* subsystem, int n)
{
    VNImplicitIteratorUtil::SetNumIters(iteratorOf(subsystem), n);
}

int VNImplicitIterSSUtil::GetSymbolicExprForNumIters(const VNBlock* subsystem)
{
    return VNImplicitIteratorUtil::GetSymbolicExprForNumIters(iteratorOf(subsystem));
}

void VNImplicitIterSSUtil::SetSymbolicExprForNumIters(const VNBlock* subsystem, int id)
{
    VNImplicitIteratorUtil::SetSymbolicExprForNumIters(iteratorOf(subsystem), id);
}

// The iterator's partition setting comes first, and a connection in the graph can then overrule
// it. Example: if input 0 is partitioned but its Inport block is also wired straight to a port of
// the iterator block, the answer is false.
bool VNImplicitIterSSUtil::IterateInput(const VNBlock* subsystem, int i)
{
    const VNBlock* forEach = iteratorOf(subsystem);
    if (!VNImplicitIteratorUtil::GetInpIterVal(forEach, i)) {
        return false;
    }
    // A partitioned Inport that also drives the For Each block directly is not iterated.
    const VNBlock* inport = inportOf(subsystem, i);
    const vnGraph* graph = forEach->getGraph();
    for (int k = 0; graph != nullptr && k < forEach->getGrNumInputPorts(); ++k) {
        const vnPort* port = forEach->getGrInputPort(k);
        // Looks for segments ending at this iterator port and compares the owner of their source
        // port with the Inport block. Only a direct connection counts: if another block sits
        // between them, the source belongs to that block and the input stays iterated.
        for (const auto& segment : graph->getSegments()) {
            const vnPort* source = segment->getDestPort() == port ? segment->getSourcePort() : nullptr;
            if (source != nullptr && source->getOwner() == inport) {
                return false;
            }
        }
    }
    return true;
}

int VNImplicitIterSSUtil::GetInputIterDim(const VNBlock* subsystem, int i)
{
    const VNBlock* inport = inportOf(subsystem, i);
    return inport == nullptr ? -1 : VNImplicitIOUtil::InputIterationSlicingDimension(inport);
}

int VNImplicitIterSSUtil::GetInputIterStepSize(const VNBlock* subsystem, int i)
{
    const VNBlock* inport = inportOf(subsystem, i);
    return inport == nullptr ? -1 : VNImplicitIOUtil::InputIterationSlicingSize(inport);
}

// Asks the Outport block, whereas ShowParentDims and UpdateImplicitAssignmentOutDimsMode ask the
// iterator block for its concatenation setting of the same output.
bool VNImplicitIterSSUtil::ConcatenateOutput(const VNBlock* subsystem, int i)
{
    const VNBlock* outport = outportOf(subsystem, i);
    return outport != nullptr && VNImplicitIOUtil::ConcatOutput(outport);
}

int VNImplicitIterSSUtil::GetOutputConcatDim(const VNBlock* subsystem, int i)
{
    const VNBlock* outport = outportOf(subsystem, i);
    return outport == nullptr ? -1 : VNImplicitIOUtil::OutputConcatenationSlicingDimension(outport);
}

bool VNImplicitIterSSUtil::targetRequiresComplianceFlag(const VNRootBD* root)
{
    constexpr std::uint32_t COMPLIANCE_ENGINE_FLAG = 0x4;
    if (root == nullptr) {
        return false;
    }
    // Only the one bit of the engine flags matters: flags of 6 contain 4 and answer true, flags of
    // 3 do not. The generator setting is consulted last, when neither indication on the root is
    // present.
    if (root->getTargetComplianceIndication() != 0 || (root->getEngineDataFlags() & COMPLIANCE_ENGINE_FLAG) != 0) {
        return true;
    }
    return VNRootBDAPI::getGenerateDptSFunction(root);
}

bool VNImplicitIterSSUtil::SeparateOutputAndUpdate(const VNBlock* subsystem)
{
    VNBlock* forEach = iteratorOf(subsystem);
    return forEach != nullptr && VNImplicitIteratorUtil::GetSeparateOutputUpdateVal(forEach);
}

VNBlock* VNImplicitIterSSUtil::GetImplicitSelectorBlk(const VNBlock* subsystem, int i)
{
    return VNImplicitIteratorUtil::GetHiddenSelectorBlk(iteratorOf(subsystem), i);
}

VNBlock* VNImplicitIterSSUtil::GetImplicitAssignmentBlk(const VNBlock* subsystem, int i)
{
    return VNImplicitIteratorUtil::GetHiddenAssignmentBlk(iteratorOf(subsystem), i);
}

// ---- mask-parameter partitioning -----------------------------------------------------------------------------

bool VNImplicitIterSSUtil::HasIterMaskPrm(const VNBlock* subsystem)
{
    return IdxPrmFeatureOn() && VNImplicitIteratorUtil::GetHasIterMaskPrm(iteratorOf(subsystem));
}

int VNImplicitIterSSUtil::GetFirstIterMaskPrmIdx(const VNBlock* subsystem)
{
    return IdxPrmFeatureOn() ? VNImplicitIteratorUtil::GetFirstIterMaskPrmIdx(iteratorOf(subsystem)) : -1;
}

// Two conditions must hold: the iterator's setting for the parameter and the engine's judgement of
// it. The dimension and step-size queries below do not repeat the engine's check, so they can
// return values for a parameter that this method refuses.
bool VNImplicitIterSSUtil::IterateMaskPrm(const VNBlock* subsystem, int i)
{
    return IdxPrmFeatureOn() && VNImplicitIteratorUtil::GetMaskPrmIterVal(iteratorOf(subsystem), i) &&
           VnGrClasses::GetVNContext().isMaskPrmPartitionable(subsystem, i);
}

int VNImplicitIterSSUtil::GetMaskPrmIterDim(const VNBlock* subsystem, int i)
{
    return IdxPrmFeatureOn() ? VNImplicitIteratorUtil::GetMaskPrmIterDimensionVal(iteratorOf(subsystem), i) : -1;
}

int VNImplicitIterSSUtil::GetMaskPrmIterStepSize(const VNBlock* subsystem, int i)
{
    return IdxPrmFeatureOn() ? VNImplicitIteratorUtil::GetMaskPrmIterStepSizeVal(iteratorOf(subsystem), i) : -1;
}

// Creation is delayed until the first request, which is why a query on a const subsystem has to
// cast constness away. Later calls return the same object. The subsystem owns it through a
// unique_ptr, so callers must not delete the pointer.
MaskPrmPartitionSettings* VNImplicitIterSSUtil::GetMaskPrmPartitionSettings(const VNBlock* subsystem)
{
    auto* ss = const_cast<SubsystemBlock*>(asSubsystem(subsystem));
    if (ss == nullptr) {
        return nullptr;
    }
    if (ss->getMaskPrmPartitionSettings() == nullptr) {
        ss->setMaskPrmPartitionSettings(std::make_unique<MaskPrmPartitionSettings>());
    }
    return ss->getMaskPrmPartitionSettings();
}

const VNMaskInterface* VNImplicitIterSSUtil::GetGrInnerMostMask(const VNBlock* block)
{
    const VNMaskInterface* mask = block == nullptr ? nullptr : block->getGrMask();
    while (mask != nullptr && mask->getBaseMask() != nullptr) {
        mask = mask->getBaseMask();
    }
    return mask;
}

// Builds the text in three steps: a ":" for each dimension before d, the slice along d, and a ":"
// for each dimension after it. Example: name P, var i, d = 1, w = 2, n = 3 gives
// P(:,(i*2+1):((i+1)*2),:). For i = 0 this selects columns 1 to 2, for i = 1 columns 3 to 4.
void VNImplicitIterSSUtil::GetMaskPrmPartitionIndexingExpr(const VNBlock* subsystem, int i, const char* var,
                                                           bool complex, std::string& out)
{
    const int d = GetMaskPrmIterDim(subsystem, i);
    const int w = GetMaskPrmIterStepSize(subsystem, i);
    VnGrClasses::VNContext& context = VnGrClasses::GetVNContext();
    const int n = context.getMaskPrmNumDims(subsystem, i);
    std::vector<int> dims;
    // The dimension query is made for its failure alone; the sizes are not used afterwards.
    // Throwing here, before the output is assigned at the end, leaves the caller's string
    // unchanged.
    if (vnsvDiagnosticImpl* failure = context.getMaskPrmDims(subsystem, i, &dims); failure != nullptr) {
        vnsvThrowIExceptionFromDiagnostic(failure);
    }

    const VNMaskInterface* mask = GetGrInnerMostMask(subsystem);
    // A std::string must not be built from a null pointer, so a null var is replaced by empty
    // text.
    const std::string v = var == nullptr ? "" : var;
    std::string text;
    // The range test protects the index into the name list, and it runs before the cast to an
    // unsigned type could turn a negative index into a huge one.
    if (mask != nullptr && i >= 0 && i < mask->getNumParams()) {
        text = fl::i18n::to_string(mask->getParameterNames()[static_cast<std::size_t>(i)]);
    }
    text += "(";
    for (int k = 0; k < d; ++k) {
        text += ":,";
    }
    // A range is written only for a width of at least 2 along an existing dimension. A width of 1
    // needs a single index, (i+1), which shifts the zero-based loop variable to one-based
    // indexing. A d equal to n takes this branch too: d = 2 and n = 2 give P(:,:,(i+1)).
    if (w >= 2 && d < n) {
        const std::string width = std::to_string(w);
        text += "(" + v + "*" + width + "+1):((" + v + "+1)*" + width + ")";
    } else {
        text += "(" + v + "+1)";
    }
    for (int k = d + 1; k < n; ++k) {
        text += ",:";
    }
    text += ")";
    out = complex ? "complex(" + text + ")" : text;
}

void VNImplicitIterSSUtil::UpdateMaskPrmList(const VNBlock* subsystem)
{
    VNImplicitIteratorUtil::UpdateMaskPrmList(iteratorOf(subsystem));
}

vnExprTree* VNImplicitIterSSUtil::GetASTForPartitionedMaskPrm(const VNBlock* subsystem, int i)
{
    return VNImplicitIteratorUtil::GetASTForPartitionedMaskPrm(iteratorOf(subsystem), i);
}

void VNImplicitIterSSUtil::CacheIndexedBlkParamData(const VNBlock* subsystem, vnParam_tag* param)
{
    VNImplicitIteratorUtil::CacheIndexedBlkParamData(iteratorOf(subsystem), param);
}

const std::vector<dxArray_tag*>* VNImplicitIterSSUtil::GetIndexedBlkParamData(const VNBlock* subsystem,
                                                                             const vnParam_tag* param)
{
    return VNImplicitIteratorUtil::GetIndexedBlkParamData(iteratorOf(subsystem), param);
}

// Parameters of virtual blocks are not evaluated per iteration, so they are not recorded.
void VNImplicitIterSSUtil::CacheIndexedBlkEDP(const VNBlock* subsystem, const std::pair<VNBlock*, int>& entry)
{
    // An entry without a block is not filtered out here; it is forwarded like one for a nonvirtual
    // block.
    if (entry.first != nullptr && entry.first->isVirtual()) {
        return;
    }
    VNImplicitIteratorUtil::CacheIndexedBlkEDP(iteratorOf(subsystem), entry);
}

// Applies the same filter as CacheIndexedBlkEDP but records into the separate RTP cache. Keep the
// two tests alike, or virtual blocks would appear in one cache and not in the other.
void VNImplicitIterSSUtil::CacheIndexedBlkRTP(const VNBlock* subsystem, const std::pair<VNBlock*, int>& entry)
{
    if (entry.first != nullptr && entry.first->isVirtual()) {
        return;
    }
    VNImplicitIteratorUtil::CacheIndexedBlkRTP(iteratorOf(subsystem), entry);
}

const std::set<std::pair<VNBlock*, int>>& VNImplicitIterSSUtil::GetIndexedBlkEDPCache(const VNBlock* subsystem)
{
    return VNImplicitIteratorUtil::GetIndexedBlkEDPCache(iteratorOf(subsystem));
}

const std::set<std::pair<VNBlock*, int>>& VNImplicitIterSSUtil::GetIndexedBlkRTPCache(const VNBlock* subsystem)
{
    return VNImplicitIteratorUtil::GetIndexedBlkRTPCache(iteratorOf(subsystem));
}

void VNImplicitIterSSUtil::ResetIndexedBlkPrmCache(const VNBlock* subsystem)
{
    VNImplicitIteratorUtil::ResetIndexedBlkPrmCache(iteratorOf(subsystem));
}

// ---- port dimensions and dialogs ------------------------------------------------------------------------------

void VNImplicitIterSSUtil::SetForEachSSPortDims(const VNBlock* subsystem, int i, const VnDims& dims, bool input)
{
    auto* ss = const_cast<VNBlock*>(subsystem);
    if (input) {
        ss->setCompInputPortDims(i, dims);
        inportOf(subsystem, i)->setCompOutputPortDims(0, dims);
        GetImplicitSelectorBlk(subsystem, i)->setCompInputPortDims(0, dims);
    } else {
        ss->setCompOutputPortDims(i, dims);
        outportOf(subsystem, i)->setCompInputPortDims(0, dims);
        GetImplicitAssignmentBlk(subsystem, i)->setCompOutputPortDims(0, dims);
    }
}

namespace {
// A record with an undetermined part: no dimensions, an unknown width, or an unknown size among two
// or more dimensions.
bool hasUndeterminedPart(const VnDims& dims)
{
    if (dims.getNumDims() <= 0 || dims.getWidth() == -1) {
        return true;
    }
    // With one dimension the width is the size, so the width test above has already covered it.
    // With more dimensions a record can list sizes such as 3 and -1, and the sizes are checked one
    // by one.
    if (dims.getNumDims() >= 2) {
        for (int size : dims.getDims()) {
            if (size == -1) {
                return true;
            }
        }
    }
    return false;
}
} // namespace

// A false result has two meanings: the compiled dimensions are already fully known, or the given
// ones do not fit. The output arguments can change even when the answer is false: numDims may have
// been reduced, and kind 1 writes firstSize before it refuses a 2-D size.
bool VNImplicitIterSSUtil::ValidateBlkIODimsInfo(const VNBlock* block, int port, bool input, int& firstSize,
                                                 int& numDims, const int* dims, int checkKind)
{
    const VnDims& compiled = input ? block->getCompInputPortDims(port) : block->getCompOutputPortDims(port);
    bool undetermined = false;
    // The compiled dimensions can be a chain of records. One undetermined record anywhere in the
    // chain is enough to go on with the check.
    for (const VnDims* element = &compiled; element != nullptr; element = element->getNext()) {
        undetermined = undetermined || hasUndeterminedPart(*element);
    }
    if (!undetermined) {
        return false;
    }
    const int mode =
        input ? block->getCompInputPortDimensionsMode(port) : block->getCompOutputPortDimensionsMode(port);
    if (mode == 0) {
        // Stops at the first trailing size other than 1 and keeps at least two dimensions, which
        // also keeps the index in range. Sizes 4, 1, 1, 1 reduce the count from 4 to 2; sizes 2,
        // 1, 3 keep a count of 3, because the inner 1 is not trailing.
        while (numDims > 2 && dims[numDims - 1] == 1) {
            --numDims;
        }
    }
    if (checkKind == 0) {
        return true;
    }
    if (numDims > 2) {
        return false;
    }
    // Takes the width from the first record of the chain, which can itself be -1, since an
    // undetermined record is what brought the check this far.
    firstSize = compiled.getWidth();
    // Continuing the example, the sizes 4, 1 are refused for kind 1 because 4 is above 1, while a
    // single dimension of 4 passes. For other nonzero kinds both are accepted.
    if (checkKind == 1 && numDims == 2 && (dims[0] > 1 || dims[1] > 1)) {
        return false;
    }
    return true;
}

DimensionsMode_T VNImplicitIterSSUtil::GetInpDimsMode(const VNBlock* subsystem)
{
    return VNImplicitIteratorUtil::GetImpIterSSInpDimsMode(iteratorOf(subsystem));
}

void VNImplicitIterSSUtil::SetInpDimsMode(const VNBlock* subsystem, DimensionsMode_T mode)
{
    VNImplicitIteratorUtil::SetImpIterSSInpDimsMode(iteratorOf(subsystem), mode);
}

// Outputs that are not concatenated are skipped. When one update fails, the assignments handled
// before it keep their new mode and the later ones are not reached.
vnsvDiagnosticImpl* VNImplicitIterSSUtil::UpdateImplicitAssignmentOutDimsMode(const VNBlock* subsystem)
{
    const VNBlock* forEach = iteratorOf(subsystem);
    for (int i = 0; i < subsystem->getGrNumOutputPorts(); ++i) {
        if (!VNImplicitIteratorUtil::GetOutConcat(forEach, i)) {
            continue;
        }
        if (vnsvDiagnosticImpl* d =
                VNImplicitAssignmentUtil::UpdateCompOutDimsMode(VNImplicitIteratorUtil::GetHiddenAssignmentBlk(forEach, i));
            d != nullptr) {
            return d;
        }
    }
    return nullptr;
}

int VNImplicitIterSSUtil::GetSubsysInportBlkDimsMode(const VNBlock* subsystem, int i)
{
    return GetInportBlkDlgDimsMode(inportOf(subsystem, i));
}

// Uses the wider iterator test, so a subsystem whose iterations do not keep separate states
// qualifies too. The owner's kind is settled before IterateInput is called, because that method
// works on the iterator block directly.
bool VNImplicitIterSSUtil::ShowParentDims(const VNBlock* block)
{
    const VNBlock* owner = block == nullptr ? nullptr : ownerOf(block);
    if (owner == nullptr || !IsImplicitIterSS(owner)) {
        return false;
    }
    if (block->getBlockType() == INPORT_BLOCK) {
        // Port numbers start at 1 while the iteration settings are indexed from 0: the Inport with
        // number 3 is input 2. The Outport branch below subtracts 1 for the same reason.
        return IterateInput(owner, GetInputPortNumber(block) - 1);
    }
    if (block->getBlockType() == OUTPORT_BLOCK) {
        const auto* numbered = dynamic_cast<const NumberedPortBlock*>(block);
        return numbered != nullptr &&
               VNImplicitIteratorUtil::GetOutConcat(iteratorOf(owner), numbered->getPortNumber() - 1);
    }
    return false;
}

// Does nothing when the subsystem has no iterator block, so it can be called for subsystems of
// other kinds and for null.
void VNImplicitIterSSUtil::RefreshIteratorUIDialog(VNBlock* subsystem)
{
    if (VNBlock* forEach = iteratorOf(subsystem); forEach != nullptr) {
        VNImplicitIteratorUtil::UpdateInpOutBlkNamesInDialog(forEach);
    }
}

void VNImplicitIterSSUtil::UpdateImplicitIterBlkUIDlgForInpOutBlkNameChange(VNBlock* subsystem)
{
    RefreshIteratorUIDialog(subsystem);
}

VN_FILE_STATICS();
