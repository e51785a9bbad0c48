/*
 * Implements the sending side of tag links: it finds Goto and From blocks by tag and visibility,
 * and copies what compilation sets on a Goto's input to the outputs of its From blocks. The
 * searches read the dialog parameters as they are now, while the tag and visibility kept in
 * CompileRecord date from the last successful CheckPrmsAndCreateDlgPrmCache. Propagation reaches
 * the From blocks either through the record's destination set or through the engine's walk-through
 * list, so those must be filled before dimensions, bus data or types are passed on. The static
 * accessors take a plain VNBlock and fall back to a neutral answer when it has no record, as with
 * the default block.
 */
#include "langblocks/virtual_blks/GotoBlk.hpp"

#include "langblocks/fcncall/VnFcnCallLatchBlock.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "langblocks/virtual_blks/FromBlk.hpp"
#include "langblocks/virtual_blks/GotoBlkPrmDescs.hpp"
#include "langblocks/virtual_blks/GotoFromIcon.hpp"
#include "langblocks/virtual_blks/GotoFromTag.hpp"
#include "langblocks/virtual_blks/GotoTagVBlk.hpp"
#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/VnSharedConstants.hpp"
#include "platform/blockdiagram/blockcore/VNCompBlockPlatformInfo.hpp"
#include "platform/blockdiagram/blockcore/VNRootBlockPlatformInfo.hpp"
#include "platform/blockdiagram/blockcore/VnBlockCapabilities.hpp"
#include "platform/blockdiagram/buses/BusTypeRelationDataBase.hpp"
#include "platform/blockdiagram/buses/VnBusSourceInfo.hpp"
#include "platform/blockdiagram/buses/VnSigHierPropAPI.hpp"
#include "platform/blockdiagram/diagramgraph/VNConnectionInfoToken.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBDCompInfo.hpp"
#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/diagramgraph/vnPort.hpp"
#include "platform/blockdiagram/diagramgraph/vnSegment.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/modelservices/vnsvStringUtilities.hpp"
#include "platform/blockdiagram/typesystem/VnDims.hpp"
#include "platform/dxruntime/baseutil/utMemory.hpp"
#include "platform/dxruntime/baseutil/utSet.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "propagation/vnTypeInfo.hpp"

#include <cstring>
#include <vector>

// State that a cloned Goto keeps for compilation and edit-time bus propagation. The record owns
// both sets and the tag string, including a set stored later through
// sSetCorrespondingFromBlocksSetForEditTimeBusProp. Copying is deleted because two records would
// release the same memory. The sets hold block pointers that the record does not own.
struct GotoBlk::CompileRecord {
    char* tagCache = nullptr;
    TagVisibility visibility = TAG_VISIBILITY_LOCAL;
    utSet* dstSet = nullptr;
    utSet* editTimeSet = nullptr;

    CompileRecord() = default;
    CompileRecord(const CompileRecord&) = delete;
    CompileRecord& operator=(const CompileRecord&) = delete;
    ~CompileRecord()
    {
        utDestroySet(dstSet);
        utDestroySet(editTimeSet);
        utFree(tagCache);
    }
};

namespace {

constexpr std::uint64_t kBlockFlags = 0x11c0000000;

bool isGoto(const VNBlock* b)
{
    return b != nullptr && b->getBlockType() == GOTO_BLOCK;
}

// Reads the live parameter, not the visibility cached in the record. The block must not be null.
int visibilityOf(const VNBlock* b)
{
    return b->getGrEnumPrmValue(GotoBlk::PRM_TAG_VISIBILITY);
}

// The graph to visit for a subsystem block: its own, or its active variant's.
const vnGraph* graphToVisit(VNBlock* subsystem)
{
    // A variant subsystem may have nothing to visit; the null answer then makes the searches treat
    // it as empty.
    if (auto* ss = dynamic_cast<SubsystemBlock*>(subsystem)) {
        VNBlock* visit = ss->GetSubsystemOrActiveVariantToVisit();
        return visit == nullptr ? nullptr : visit->getOwnedGraph();
    }
    return subsystem->getOwnedGraph();
}

// The global search of one graph: a missing hit answers null; a global Goto whose tag cannot be
// stripped ends this graph's search.
VNBlock* findGlobal(const vnGraph* graph, const char* tag)
{
    if (graph == nullptr) {
        return nullptr;
    }
    // Depth first in block order: a subsystem is searched as soon as it is met. With a subsystem
    // holding a global Goto "A" listed before another global "A" in this graph, the inner one
    // wins.
    for (VNBlock* b : graph->getBlocks()) {
        if (b->getBlockType() == SUBSYSTEM_BLOCK) {
            if (VNBlock* hit = findGlobal(graphToVisit(b), tag)) {
                return hit;
            }
        } else if (isGoto(b) && visibilityOf(b) == TAG_VISIBILITY_GLOBAL) {
            const std::optional<std::string> stripped = gotoFromStrippedTag(b->getGrParamValue(GotoBlk::PRM_GOTO_TAG, false));
            // The caller one level up takes this null as a plain miss and goes on with its next
            // block.
            if (!stripped) {
                return nullptr;
            }
            if (*stripped == tag) {
                return b;
            }
        }
    }
    return nullptr;
}

// The port whose line drives the input.
const vnPort* drivingPort(const VNBlock* block, int input)
{
    const vnPort* in = block->getGrInputPort(input);
    const vnGraph* graph = block->getGraph();
    if (in == nullptr || graph == nullptr || !in->isConnected()) {
        return nullptr;
    }
    // A linear scan of the graph's lines; the first one ending at the input decides. An input
    // without such a line gives null, like an unconnected one.
    for (const auto& segment : graph->getSegments()) {
        if (segment->getDestPort() == in) {
            return segment->getSourcePort();
        }
    }
    return nullptr;
}

// Copies the block pointers out, so callers loop over a snapshot and the set may be destroyed
// while the vector is still in use, as walkThroughToOutputFcn does.
std::vector<VNBlock*> elementsOf(const utSet* set)
{
    std::vector<VNBlock*> out;
    for (void* e = utGetNextSetElement(set, nullptr); e != nullptr; e = utGetNextSetElement(set, e)) {
        out.push_back(static_cast<VNBlock*>(e));
    }
    return out;
}

} // namespace

// Answers 0 for a match, 1 for a mismatch and 2 when a cannot be stripped. Only a is stripped, so
// b must come in stripped form; a null b counts as a mismatch. The result is not a boolean: a
// match is the zero value.
int doesTagMatch(const char* a, const char* b)
{
    const std::optional<std::string> stripped = gotoFromStrippedTag(a);
    if (!stripped) {
        return 2;
    }
    return b != nullptr && *stripped == b ? 0 : 1;
}

// ---- construction ----------------------------------------------------------------------------------

GotoBlk::GotoBlk(VnBlockContext* context) : GotoFromBlock(GOTO_BLOCK, context) {}

// Each clone starts with a fresh record and two empty sets, so neither the cached tag nor the
// linked From blocks of the source carry over. If a set cannot be made, the exception unwinds
// mRecord, which releases the other.
GotoBlk::GotoBlk(const GotoBlk* other) : GotoFromBlock(*other), mRecord(std::make_unique<CompileRecord>())
{
    mRecord->dstSet = utCreateSet();
    mRecord->editTimeSet = utCreateSet();
    if (mRecord->dstSet == nullptr || mRecord->editTimeSet == nullptr) {
        other->ThrowMemoryAllocationError();
    }
}

// Defaulted here and not in the class because CompileRecord is a complete type only in this file.
GotoBlk::~GotoBlk() = default;

VNBlock* GotoBlk::CreateCoreDefaultGotoBlock(VnBlockContext* context)
{
    static const std::u16string name(u"Goto");
    // The unique_ptr owns the block until registration is over, so an exception in any step before
    // release frees it.
    std::unique_ptr<GotoBlk> block(new GotoBlk(context));
    block->shapeDefaultBlock(name, true);
    GotoBlkPrmDescs::regBlockDialog(block.get());
    block->markDefaultBlock(kBlockFlags);
    VnGrClasses::GetVNContext().registerConfiguredDefaultBlock(block.get());
    return block.release();
}

VNBlock* GotoBlk::Clone() const
{
    return new GotoBlk(this);
}

// The gate for the static accessors: null both for a block that is not a GotoBlk and for a GotoBlk
// without a record. Callers must handle null.
GotoBlk::CompileRecord* GotoBlk::recordOf(const VNBlock* block)
{
    const auto* g = dynamic_cast<const GotoBlk*>(block);
    return g == nullptr ? nullptr : g->mRecord.get();
}

// ---- parameters and caches ---------------------------------------------------------------------------

int GotoBlk::sGetGotoBlockTagVisibilityFromBlockParam(const VNBlock* block)
{
    return visibilityOf(block);
}

int GotoBlk::sGotoIconDisplayOpt(const VNBlock* block)
{
    return GotoFromGetIconDisplayOpt(block, PRM_ICON_DISPLAY);
}

// Labels the icon with the signal that enters the Goto: the name of the driving port, or its label
// when the name is blank. An undriven input gives an empty string.
std::u16string GotoBlk::sGotoGetIconDisplayStrLabelPart(const VNBlock* block)
{
    const vnPort* port = drivingPort(block, 0);
    if (port == nullptr) {
        return {};
    }
    VnGrClasses::VNContext& context = VnGrClasses::GetVNContext();
    std::u16string label = context.getPortSignalName(port);
    if (vnsvIsWhitespaceString(label)) {
        label = context.getPortSignalLabel(port);
    }
    return label;
}

// After a successful check this is the validated tag, otherwise the parameter text as stored. The
// caller does not own the pointer, and a cached one ends with the next sSetGotoBlockTag or
// successful check.
const char* GotoBlk::sGetGotoBlockTag(const VNBlock* gotoBlock)
{
    const CompileRecord* record = recordOf(gotoBlock);
    if (record != nullptr && record->tagCache != nullptr) {
        return record->tagCache;
    }
    return gotoBlock->getGrParamValue(PRM_GOTO_TAG, false);
}

void GotoBlk::sSetGotoBlockTag(VNBlock* gotoBlock, const char* tag)
{
    CompileRecord* record = recordOf(gotoBlock);
    if (record == nullptr) {
        return;
    }
    // The cache must go along with the old value, or sGetGotoBlockTag would still answer with it.
    // After a change from "A" to "B" the getter returns the stored "B" until the next check caches
    // it again.
    utFree(record->tagCache);
    record->tagCache = nullptr;
    gotoBlock->setGrParamValue(PRM_GOTO_TAG, tag);
}

void GotoBlk::sSetGotoBlockTag(VNBlock* gotoBlock, const std::u16string& tag)
{
    sSetGotoBlockTag(gotoBlock, fl::i18n::to_string(tag).c_str());
}

TagVisibility GotoBlk::sGetGotoBlockTagVisibility(const VNBlock* gotoBlock)
{
    const CompileRecord* record = recordOf(gotoBlock);
    return record == nullptr ? TAG_VISIBILITY_LOCAL : record->visibility;
}

// Changes only the cached visibility; the dialog parameter keeps its value, and the next
// successful check overwrites the cache from it.
void GotoBlk::sSetGotoBlockTagVisibility(VNBlock* gotoBlock, TagVisibility visibility)
{
    if (CompileRecord* record = recordOf(gotoBlock)) {
        record->visibility = visibility;
    }
}

// Hands out the record's own set, not a copy: insertions by the caller are seen by propagation,
// and the caller must not destroy it.
utSet* GotoBlk::sGetGotoBlockDstSet(const VNBlock* gotoBlock)
{
    const CompileRecord* record = recordOf(gotoBlock);
    return record == nullptr ? nullptr : record->dstSet;
}

utSet* GotoBlk::sGetCorrespondingFromBlocksSetForEditTimeBusProp(const VNBlock* gotoBlock)
{
    const CompileRecord* record = recordOf(gotoBlock);
    return record == nullptr ? nullptr : record->editTimeSet;
}

void GotoBlk::sSetCorrespondingFromBlocksSetForEditTimeBusProp(VNBlock* gotoBlock, utSet* set)
{
    if (CompileRecord* record = recordOf(gotoBlock)) {
        record->editTimeSet = set;
    }
}

// Looks only at the linked From blocks in the destination set, so it says nothing useful before
// linking. A block that is not a subsystem gives false.
bool GotoBlk::sGotoBlockAnyFromsOutsideOfSys(const VNBlock* gotoBlock, const VNBlock* subsystem)
{
    const auto* ss = dynamic_cast<const SubsystemBlock*>(subsystem);
    if (ss == nullptr) {
        return false;
    }
    for (VNBlock* from : elementsOf(sGetGotoBlockDstSet(gotoBlock))) {
        // Both tests must fail for a From to count as outside: its compiled owner is another
        // system, and the subsystem does not contain it in the diagram either.
        if (from->getCompOwnerSystem() != ss->GetSubsystemCompInfo() && !ss->IsInSystem(from)) {
            return true;
        }
    }
    return false;
}

bool GotoBlk::sIsDiagramLinked(const VNBlock* block)
{
    const VNRootBD* diagram = VNRootBlockPlatformInfo::getGrBlockDiagram(block);
    // The compile phase is looked at only once the simulation status is 3; a block without a
    // diagram is not linked.
    return diagram != nullptr && diagram->getSimulationStatus() == 3 && diagram->getCompInfo().getCompilePhase() >= 4;
}

// Validates the tag and refreshes the record from the dialog. The default block, having no record,
// is validated only.
void GotoBlk::CheckPrmsAndCreateDlgPrmCache(vnEvalParamsSimulationMode)
{
    const std::optional<std::string> tag = gotoFromValidTag(getGrParamValue(PRM_GOTO_TAG, false));
    if (!tag) {
        ThrowException(gotoFromInvalidTagDiagnostic(this));
    }
    if (mRecord == nullptr) {
        return;
    }
    // The copy is made before the old cache is freed, so a failed allocation leaves the previous
    // tag in place.
    char* copy = utStrdup(tag->c_str());
    if (copy == nullptr) {
        ThrowMemoryAllocationError();
    }
    utFree(mRecord->tagCache);
    mRecord->tagCache = copy;
    mRecord->visibility = static_cast<TagVisibility>(visibilityOf(this));
}

// ---- searches --------------------------------------------------------------------------------------

VNBlock* GotoBlk::sFindNearestLocalGotoBlock(const vnGraph* graph, const char* tag)
{
    if (graph == nullptr || tag == nullptr) {
        return nullptr;
    }
    for (VNBlock* b : graph->getBlocks()) {
        if (!isGoto(b) || visibilityOf(b) != TAG_VISIBILITY_LOCAL) {
            continue;
        }
        const std::optional<std::string> stripped = gotoFromStrippedTag(b->getGrParamValue(PRM_GOTO_TAG, false));
        if (!stripped) {
            return nullptr;
        }
        if (*stripped == tag) {
            return b;
        }
    }
    return nullptr;
}

// Searches level by level on each branch: the Gotos of a graph come before those of its
// subsystems. The first call passes nested as false, so a visibility block in the starting graph
// does not stop the search, while one of the same tag further down hides its level and all below
// it.
VNBlock* GotoBlk::sFindNearestScopedGotoBlock(const vnGraph* graph, const char* tag, bool nested)
{
    if (graph == nullptr || tag == nullptr) {
        return nullptr;
    }
    std::vector<VNBlock*> gotos;
    std::vector<VNBlock*> subsystems;
    for (VNBlock* b : graph->getBlocks()) {
        if (nested && b->getBlockType() == GOTOTAGVISIBILITY_BLOCK &&
            std::strcmp(GotoTagVBlk::sGetGotoTagVisibilityBlockTagNameParameter(b), tag) == 0) {
            return nullptr; // a visibility block of the tag below the first level hides this level
        }
        if (isGoto(b)) {
            gotos.push_back(b);
        } else if (b->getBlockType() == SUBSYSTEM_BLOCK) {
            subsystems.push_back(b);
        }
    }
    // Runs only after the whole graph has been scanned, because a hiding visibility block may be
    // listed after a matching Goto.
    for (VNBlock* g : gotos) {
        const std::optional<std::string> stripped = gotoFromStrippedTag(g->getGrParamValue(PRM_GOTO_TAG, false));
        if (!stripped) {
            return nullptr;
        }
        if (visibilityOf(g) == TAG_VISIBILITY_SCOPED && *stripped == tag) {
            return g;
        }
    }
    for (VNBlock* s : subsystems) {
        // A hidden or empty subsystem gives null, and the search goes on with the next one.
        if (VNBlock* hit = sFindNearestScopedGotoBlock(graphToVisit(s), tag, true)) {
            return hit;
        }
    }
    return nullptr;
}

VNBlock* GotoBlk::sFindNearestGlobalGotoBlock(const vnGraph* graph, const char* tag)
{
    return tag == nullptr ? nullptr : findGlobal(graph, tag);
}

// Collects the From blocks into the caller's set, choosing the start by visibility: the Goto's own
// graph for local, the graph of the nearest visibility block for scoped, the root graph for
// global. A null answer means no error, not that something was found; a Goto outside any graph or
// a scoped one without a visibility block adds nothing.
vnsvDiagnosticImpl* GotoBlk::sGetCorrespondingFromBlocksSet(const VNBlock* gotoBlock, utSet* set)
{
    const vnGraph* graph = gotoBlock->getGraph();
    if (graph == nullptr) {
        return nullptr;
    }
    const std::optional<std::string> tag = gotoFromValidTag(gotoBlock->getGrParamValue(PRM_GOTO_TAG, false));
    if (!tag) {
        return gotoFromInvalidTagDiagnostic(gotoBlock);
    }
    switch (visibilityOf(gotoBlock)) {
    case TAG_VISIBILITY_LOCAL:
        return FromBlk::FindLocalFromBlocks(set, graph, tag->c_str());
    case TAG_VISIBILITY_SCOPED: {
        const VNBlock* visibility = GotoTagVBlk::sFindNearestGotoTagBlock(graph, tag->c_str());
        return visibility == nullptr
                   ? nullptr
                   : FromBlk::FindScopedFromBlocks(set, visibility->getGraph(), gotoBlock, tag->c_str());
    }
    case TAG_VISIBILITY_GLOBAL:
        return FromBlk::FindGlobalFromBlocks(set, graph->getRootGraph(), gotoBlock, tag->c_str());
    default:
        return nullptr;
    }
}

// Fills out only for a scoped Goto; for local and global ones it stays null without an error. With
// a null out the call still checks the tag.
vnsvDiagnosticImpl* GotoBlk::sGetCorrespondingGotoTagVisibilityBlock(const VNBlock* gotoBlock, VNBlock** out)
{
    if (out != nullptr) {
        *out = nullptr;
    }
    const vnGraph* graph = gotoBlock->getGraph();
    if (graph == nullptr) {
        return nullptr;
    }
    const std::optional<std::string> tag = gotoFromValidTag(gotoBlock->getGrParamValue(PRM_GOTO_TAG, false));
    if (!tag) {
        return gotoFromInvalidTagDiagnostic(gotoBlock);
    }
    if (out != nullptr && visibilityOf(gotoBlock) == TAG_VISIBILITY_SCOPED) {
        *out = GotoTagVBlk::sFindNearestGotoTagBlock(graph, tag->c_str());
    }
    return nullptr;
}

// ---- the block's operations ----------------------------------------------------------------------------

void GotoBlk::InitGrSigHierAndBusTypePropInfo()
{
    setPreCompInputPortBusType(0, 0);
}

void GotoBlk::Draw(WinRec_tag* window, const krrect* rect)
{
    // A drawing failure is dropped here, so it never reaches the caller, but the diagnostic must
    // still be disposed of.
    vnsvDiagnosticImpl* d = GotoFromDrawIconFcn(this, window, rect);
    vnsvDiscardDiagnostic(d);
}

vnsvDiagnosticImpl* GotoBlk::ParentClose()
{
    return VNBlock::Close();
}

// Scalar expansion is disabled because a Goto has no second signal to match: its input goes to the
// From blocks with the dimensions it came with.
void GotoBlk::InitOrCheckPreCompileData()
{
    setPreCompInputPortDataType(0, -1);
    setPreCompInputPortComplexSignal(0, -1);
    setPreCompInputPortDims(0, VnDims::DYN_DIMS);
    setPreCompInputPortFrameData(0, -1);
    setPreCompInputPortDimensionsMode(0, -1);
    setPreCompInputPortDirectFeedthrough(0, true);
    setPreCompDirectFeedthrough(true);
    setPreCompDisableInputScalarExpansion(true);
    setPreCompNDSignalCompliant(true);
    markPreCompiled();
}

void GotoBlk::setCompInputPortDimsFcn(int port, const VnDims& dims)
{
    setCompInputPortDims(port, dims);
    // A function-call latch feeding this Goto reports an error once the signal is wider than one
    // element: width 1 passes, width 2 is reported.
    if (dims.getWidth() >= 2) {
        if (auto* latch = dynamic_cast<VnFcnCallLatchBlock*>(VnGrClasses::GetVNContext().getGotoFcnCallLatch(this))) {
            latch->reportErrorDstCalledByMultiCaller();
        }
    }
    // The port's own setter: the From's override would hand the dimensions back to this Goto.
    for (VNBlock* dst : VNCompBlockPlatformInfo::getCompWalkThroughDstList(this)) {
        if (dst->getGrNumOutputPorts() > 0) {
            dst->setCompOutputPortDims(0, dims);
        }
    }
}

// Caches the hierarchy on the input, then on output 0 of each From block. The status query selects
// the set: the compiled destination set, or the one kept for edit-time bus propagation.
void GotoBlk::setInputPortSigHierInfoFcn(int port, const VnSigHierInfo* info)
{
    VnSigHierPropAPI::CacheCompiledSigHierInfo(getGrInputPort(port), info);
    const utSet* froms = QuerySimStatusSetting(1, true) ? sGetGotoBlockDstSet(this)
                                                        : sGetCorrespondingFromBlocksSetForEditTimeBusProp(this);
    for (VNBlock* from : elementsOf(froms)) {
        VnSigHierPropAPI::CacheCompiledSigHierInfo(from->getGrOutputPort(0), info);
    }
}

void GotoBlk::setInputPortBusTypeFcn(int port, BusType_T busType)
{
    if (port < 0 || port >= getGrNumInputPorts()) {
        return;
    }
    // Only the two low bits are kept as the bus type: a value of 6 (binary 110) is stored as 2.
    const int kind = static_cast<int>(busType) & 0x3;
    const auto store = [kind](VNCompPortRecord& record) {
        record.busType = kind;
        record.busTypeMark = 1;
    };
    store(getCompInputPortRecordUnchecked(port));
    // Writes straight into the compiled port records of the linked From blocks, so both ends of
    // the link hold the same type. The port count is tested first because the record access does
    // no check of its own.
    for (VNBlock* from : elementsOf(sGetGotoBlockDstSet(this))) {
        if (from->getGrNumOutputPorts() > 0) {
            store(from->getCompOutputPortRecordUnchecked(0));
        }
    }
}

// Enters the Goto's input and its From outputs into the bus database. It relies on the hierarchy
// cached by setInputPortSigHierInfoFcn; without one the signal is treated as a non-bus signal.
void GotoBlk::initBlockBusTypeFcn(BusTypeRelationDataBase* database)
{
    if (database == nullptr) {
        return;
    }
    const vnPort* in = getGrInputPort(0);
    const VnSigHierInfo* hierarchy = VnSigHierPropAPI::GetCompiledSigHierInfo(in);
    const bool bus = hierarchy != nullptr && hierarchy->isBusSignal();
    bus ? database->initializePortTransition(in, false) : database->initializePortAsNonBusSignal(in);
    for (VNBlock* from : VNCompBlockPlatformInfo::getCompWalkThroughDstList(this)) {
        const vnPort* out = from->getGrOutputPort(0);
        if (out == nullptr) {
            continue;
        }
        if (bus) {
            // The output is initialized before it is related to the input. The equivalence ties
            // the two ends of the link together, as no line in the diagram connects them; non-bus
            // signals get none.
            database->initializePortTransition(out, false);
            database->addEquivalentRelationship(out, in);
        } else {
            database->initializePortAsNonBusSignal(out);
        }
    }
}

// Lists the From blocks as the places where the signal comes out. It searches by the current
// parameters and not the destination set, so it does not depend on earlier linking. If the
// temporary set cannot be made, the token reports zero blocks.
void GotoBlk::walkThroughToOutputFcn(int, VNConnectionInfoToken* token, bool) const
{
    if (token == nullptr) {
        return;
    }
    std::vector<VNBlock*> froms;
    if (utSet* set = utCreateSet()) {
        // An invalid tag reaches no From block.
        vnsvDiagnosticImpl* d = sGetCorrespondingFromBlocksSet(this, set);
        vnsvDiscardDiagnostic(d);
        froms = elementsOf(set);
        // Destroyed before the token is filled, because the ThrowException below would otherwise
        // leave the set behind.
        utDestroySet(set);
    }
    // The block count has to be set first; the loop then fills entries 0 to size - 1, each with
    // the From's output 0.
    vnsvDiagnosticImpl* sized = token->SetNumberOfBlocks(static_cast<int>(froms.size()));
    if (sized != nullptr) {
        ThrowException(sized);
    }
    for (std::size_t i = 0; i < froms.size(); ++i) {
        token->SetBlockAndPort(static_cast<int>(i), froms[i], 0);
    }
}

std::vector<vnPort*> GotoBlk::busSourcePropWalkThru(const vnPort* port, const vngc::VnBusSourceInfo* info, int) const
{
    // One copy for every port: the walk's own record may not outlive it. The ports are the engine's
    // compiled ports, which the walk writes even though it hands them over read-only.
    const std::shared_ptr<const vngc::VnBusSourceInfo> record =
        info == nullptr ? nullptr : std::make_shared<const vngc::VnBusSourceInfo>(*info);
    vngc::CacheBusSourceInfo(const_cast<vnPort*>(port), record);
    // Collects the From outputs at which the walk continues. A null info is still stored as a null
    // record on the input and on each output.
    std::vector<vnPort*> onward;
    const utSet* froms = sGetGotoBlockDstSet(this);
    onward.reserve(static_cast<std::size_t>(utGetSetSize(froms)));
    for (VNBlock* from : elementsOf(froms)) {
        if (vnPort* out = from->getGrOutputPort(0)) {
            vngc::CacheBusSourceInfo(out, record);
            onward.push_back(out);
        }
    }
    return onward;
}

const char* GotoBlk::getDialogController() const
{
    return "Vantric.UIFSource";
}

const VnBlockCapabilities* GotoBlk::getCapabilities() const
{
    return capabilitiesWith({12, 11, 13});
}

// ---- propagation -----------------------------------------------------------------------------------------

void GotoBlk::SetCompInputPortTypePropInfo(VNBlock* block, int, vnTypeInfo* list,
                                           vn_propagation::PropMgr::TypesProp::vnPropSignal,
                                           vn_propagation::PropMgr::BlocksQ* queue, vn_propagation::PropMgr& run)
{
    using TypesProp = vn_propagation::PropMgr::TypesProp;
    // Input 0 gets a final value only when the rate is known and the list has exactly one entry.
    // With two candidates left it stays open, yet the From blocks are still updated below.
    const int rate = vnTypeInfo::GetRate(list);
    const bool single = list != nullptr && list->next == nullptr;
    if (rate == vnTypeInfo::RATE_KNOWN && single) {
        TypesProp::SetCompInputPortTypeValue(block, 0, list->value, queue, run, true);
    }
    for (VNBlock* dst : VNCompBlockPlatformInfo::getCompWalkThroughDstList(block)) {
        if (dst->getGrNumOutputPorts() == 0) {
            continue;
        }
        // From blocks without a type list are skipped, as are all of them when the incoming list
        // is null.
        vnTypeInfo* target = dst->getCompOutputPortRecordUnchecked(0).typeInfo;
        if (target == nullptr || list == nullptr) {
            continue;
        }
        vnTypeInfo::Update(list, target, run, nullptr);
        TypesProp::SetCompOutputPortTypeInfoAndEnqueBlock(dst, 0, target, queue);
        // The target's length is tested after Update, so this sees the list as updated, not as it
        // was. One From may thus get its final value while another still holds several candidates.
        if (rate == vnTypeInfo::RATE_KNOWN && target->next == nullptr) {
            TypesProp::SetCompOutputPortTypeValue(dst, 0, target->value, queue, run, true);
        }
    }
}

// Empty because types leave a Goto through the From outputs, which SetCompInputPortTypePropInfo
// has already served.
void GotoBlk::SetCompOutputPortTypePropInfo(VNBlock*, int, vnTypeInfo*, vn_propagation::PropMgr::TypesProp::vnPropSignal,
                                            vn_propagation::PropMgr::BlocksQ*, vn_propagation::PropMgr&)
{
}

VN_FILE_STATICS();
