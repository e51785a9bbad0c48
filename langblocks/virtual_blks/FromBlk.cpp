/*
 * Implements the From block, which has no signal source of its own and passes on what enters the
 * Goto block with the same tag. Before linking, the Goto is searched for by tag through
 * GetBestGuessGotoBlock; afterwards mGotoBlock holds the linked one. Compiled dimensions and type
 * information set on the From's output are handed on to input 0 of that Goto. The static Find
 * functions look the other way and collect the From blocks of a tag into a caller's set. The tag
 * itself lives in the block's parameter, with a checked copy cached by
 * CheckPrmsAndCreateDlgPrmCache.
 */
#include "langblocks/virtual_blks/FromBlk.hpp"

#include "langblocks/subsys/SubsystemBlock.hpp"
#include "langblocks/virtual_blks/FromBlkPrmDescs.hpp"
#include "langblocks/virtual_blks/GotoFromIcon.hpp"
#include "langblocks/virtual_blks/GotoFromTag.hpp"
#include "langblocks/virtual_blks/GotoTagVBlk.hpp"
#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/VnSharedConstants.hpp"
#include "platform/blockdiagram/blockcore/VnBlockCapabilities.hpp"
#include "platform/blockdiagram/diagramgraph/VNConnectionInfoToken.hpp"
#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/diagramgraph/vnPort.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/modelservices/vnsvStringUtilities.hpp"
#include "platform/blockdiagram/typesystem/VnDims.hpp"
#include "platform/dxruntime/baseutil/utMemory.hpp"
#include "platform/dxruntime/baseutil/utSet.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "propagation/vnTypeInfo.hpp"

#include <cstring>

namespace {

constexpr std::uint64_t kBlockFlags = 0x1000000000;

bool isFrom(const VNBlock* b)
{
    return b != nullptr && b->getBlockType() == FROM_BLOCK;
}

// A From block of the tag that takes part in a search: not commented out, its stored tag equal.
bool fromOfTag(const VNBlock* b, const char* tag)
{
    if (!isFrom(b) || b->getCommentedStatus() != 0) {
        return false;
    }
    const char* stored = b->getGrParamValue(FromBlk::PRM_GOTO_TAG, false);
    // An exact, case-sensitive comparison with the stored text; the checked copy in the cache
    // plays no part in searches.
    return stored != nullptr && std::strcmp(stored, tag) == 0;
}

// The Goto a From belongs to for the Goto's set: the linked one once the diagram is linked, the
// one it resolves to otherwise.
const VNBlock* gotoOfFrom(const FromBlk* from)
{
    return GotoBlk::sIsDiagramLinked(from) ? from->GetGotoBlock() : from->GetBestGuessGotoBlock();
}

// Picks the graph a search continues in. For a SubsystemBlock this is the graph of the block it
// names for visiting, so inactive variant choices are not entered. A null result ends that branch,
// as findBelow returns at once for a null graph.
const vnGraph* graphToVisit(VNBlock* subsystem)
{
    if (auto* ss = dynamic_cast<SubsystemBlock*>(subsystem)) {
        VNBlock* visit = ss->GetSubsystemOrActiveVariantToVisit();
        return visit == nullptr ? nullptr : visit->getOwnedGraph();
    }
    return subsystem->getOwnedGraph();
}

// A subsystem whose class is not SubsystemBlock is judged by its virtual flag alone, and gives 0
// when the flag is not set.
int subsystemTypeOf(const VNBlock* subsystem)
{
    const auto* ss = dynamic_cast<const SubsystemBlock*>(subsystem);
    return ss == nullptr ? (subsystem->testBlockFlag(VNBlock::BLK_FLAG_VIRTUAL) ? SUBSYSTEM_VIRTUAL : 0)
                         : ss->getSubsystemType();
}

// Walks the graph depth first and adds matching From blocks to the one set shared by all levels.
// With `global` false it enters virtual subsystems only; with `global` true it enters every
// subsystem. The first diagnostic stops the whole walk, and blocks added before it stay in the
// set.
vnsvDiagnosticImpl* findBelow(utSet* set, const vnGraph* graph, const VNBlock* gotoBlock, const char* tag, bool global)
{
    if (graph == nullptr) {
        return nullptr;
    }
    for (VNBlock* b : graph->getBlocks()) {
        if (fromOfTag(b, tag)) {
            const auto* from = dynamic_cast<const FromBlk*>(b);
            // The tag alone is not enough, since several Goto blocks may use the same tag in
            // different places. The From is added only if it belongs to exactly this Goto; the add
            // is the last operand, so it does not run for others.
            if (from != nullptr && gotoOfFrom(from) == gotoBlock && !utAddElementToSet(set, b)) {
                return vnsvCreateOutOfMemoryDiagnostic();
            }
        } else if (b->getBlockType() == SUBSYSTEM_BLOCK && (global || subsystemTypeOf(b) == SUBSYSTEM_VIRTUAL)) {
            if (vnsvDiagnosticImpl* d = findBelow(set, graphToVisit(b), gotoBlock, tag, global)) {
                return d;
            }
        }
    }
    return nullptr;
}

} // namespace

// ---- construction ----------------------------------------------------------------------------------

FromBlk::FromBlk(VnBlockContext* context) : GotoFromBlock(FROM_BLOCK, context) {}

// A copy reads from no Goto block until the engine links it again; it shares the tag list.
FromBlk::FromBlk(const FromBlk* other) : GotoFromBlock(*other)
{
    const dxArray_tag* list = other->mGotoTagList.get();
    if (list != nullptr && !dxIsEmpty(list)) {
        dxArray_tag* copy = dxCreateSharedDataCopy(list);
        if (copy == nullptr) {
            other->ThrowMemoryAllocationError();
        }
        // Persistent scope lets the list outlive the current call; the deleter given to reset
        // destroys it when the block lets go of it.
        dxSetArrayScope(copy, DX_SCOPE_PERSISTENT);
        mGotoTagList.reset(copy, dxDestroyArray);
    }
}

FromBlk::~FromBlk()
{
    // The cached tag is this block's own allocation, made in CheckPrmsAndCreateDlgPrmCache.
    utFree(mTagCache);
}

VNBlock* FromBlk::CreateCoreDefaultFromBlock(VnBlockContext* context)
{
    static const std::u16string name(u"From");
    // The pointer owns the block while it is being set up, so an exception in a step below does
    // not leak it. The caller takes ownership at release.
    std::unique_ptr<FromBlk> block(new FromBlk(context));
    block->shapeDefaultBlock(name, false);
    FromBlkPrmDescs::regBlockDialog(block.get());
    block->markDefaultBlock(kBlockFlags);
    return block.release();
}

VNBlock* FromBlk::Clone() const
{
    return new FromBlk(this);
}

// ---- accessors -----------------------------------------------------------------------------------

void FromBlk::SetGotoBlock(VNBlock* gotoBlock)
{
    mGotoBlock = gotoBlock;
    // The From mirrors the visibility of its Goto. Unlinking with null leaves the last visibility
    // in place.
    if (gotoBlock != nullptr) {
        setGrEnumParamValue(PRM_TAG_VISIBILITY, gotoBlock->getGrEnumPrmValue(GotoBlk::PRM_TAG_VISIBILITY));
    }
}

// Searches afresh on each call and ignores mGotoBlock, so it also works before linking. The
// nearest scope wins: first a local Goto, then a scoped one, then a global one.
VNBlock* FromBlk::GetBestGuessGotoBlock() const
{
    const vnGraph* graph = getGraph();
    if (graph == nullptr) {
        return nullptr;
    }
    // The From's tag as stored: only Goto tags are compared stripped.
    const std::string tag = fl::i18n::to_string(getGrParamUValue(PRM_GOTO_TAG, false));
    if (VNBlock* local = GotoBlk::sFindNearestLocalGotoBlock(graph, tag.c_str())) {
        return local;
    }
    // The scoped search starts in the graph where the tag visibility block sits, not in the From's
    // own. If that block exists but no scoped Goto is found there, the global search still
    // follows.
    if (const VNBlock* visibility = GotoTagVBlk::sFindNearestGotoTagBlock(graph, tag.c_str())) {
        if (VNBlock* scoped = GotoBlk::sFindNearestScopedGotoBlock(visibility->getGraph(), tag.c_str(), false)) {
            return scoped;
        }
    }
    return GotoBlk::sFindNearestGlobalGotoBlock(graph->getRootGraph(), tag.c_str());
}

const char* FromBlk::GetTag() const
{
    // Before the parameters have been checked, and again after SetTag, there is no cache and the
    // stored parameter is returned as it is.
    return mTagCache != nullptr ? mTagCache : getGrParamValue(PRM_GOTO_TAG, false);
}

void FromBlk::SetTag(const char* tag)
{
    // The cache would otherwise hide the new tag from GetTag. It is filled again at the next
    // CheckPrmsAndCreateDlgPrmCache.
    utFree(mTagCache);
    mTagCache = nullptr;
    setGrParamValue(PRM_GOTO_TAG, tag);
}

void FromBlk::SetTag(const std::u16string& tag)
{
    // The converted temporary string lives until the end of this statement, long enough for the
    // call.
    SetTag(fl::i18n::to_string(tag).c_str());
}

TagVisibility FromBlk::GetTagVisibility() const
{
    return static_cast<TagVisibility>(getGrEnumPrmValue(PRM_TAG_VISIBILITY));
}

void FromBlk::SetTagVisibility(TagVisibility visibility)
{
    setGrEnumParamValue(PRM_TAG_VISIBILITY, visibility);
}

int FromBlk::GetIconDisplayOpt() const
{
    return GotoFromGetIconDisplayOpt(this, PRM_ICON_DISPLAY);
}

std::u16string FromBlk::GetSignalLabelFromIconDisplayStr() const
{
    const vnPort* port = getGrOutputPort(0);
    if (port == nullptr) {
        return {};
    }
    VnGrClasses::VNContext& context = VnGrClasses::GetVNContext();
    std::u16string label = context.getPortSignalName(port);
    // A signal name that is blank counts as missing, and the port's label is shown instead.
    if (vnsvIsWhitespaceString(label)) {
        label = context.getPortSignalLabel(port);
    }
    return label;
}

dxArray_tag* FromBlk::GetGotoBlockNameAndHandleInfo(VNBlock* block, int)
{
    auto* from = dynamic_cast<FromBlk*>(block);
    // Null is the answer for blocks that are not From blocks and for those where getIsClone is
    // false.
    if (from == nullptr || !from->getIsClone()) {
        return nullptr;
    }
    const char* fields[] = {"name", "handle"};
    dxArray_tag* info = dxCreateStructMatrix(1, 1, 2, fields);
    if (info == nullptr) {
        vnsvThrowIExceptionFromDiagnostic(vnsvCreateOutOfMemoryDiagnostic());
    }
    // Without a matching Goto the struct is still returned, with neither field set.
    if (const VNBlock* gotoBlock = from->GetBestGuessGotoBlock()) {
        dxArray_tag* name = dxCreateString_UTF16(gotoBlock->getFullPath());
        dxArray_tag* handle = dxCreateDoubleScalar(gotoBlock->getHandle());
        if (name == nullptr || handle == nullptr || !dxSetField(info, 0, "name", name) ||
            !dxSetField(info, 0, "handle", handle)) {
            dxDestroyArray(info);
            vnsvThrowIExceptionFromDiagnostic(vnsvCreateOutOfMemoryDiagnostic());
        }
    }
    dxSetArrayScope(info, DX_SCOPE_TEMPORARY);
    return info;
}

double FromBlk::get_figure_handle(VNBlock* block, int)
{
    const auto* from = dynamic_cast<const FromBlk*>(block);
    // -1.0 stands for no figure.
    return from == nullptr ? -1.0 : from->mFigureHandle;
}

vnsvDiagnosticImpl* FromBlk::set_figure_handle(VNBlock*, double, int)
{
    return nullptr; // the From block opens no figure of its own
}

const dxArray_tag* FromBlk::GetGotoTagList(VNBlock* block, int)
{
    const auto* from = dynamic_cast<const FromBlk*>(block);
    // The block keeps ownership of the list; a later SetGotoTagList releases the block's hold on
    // it.
    return from == nullptr ? nullptr : from->mGotoTagList.get();
}

vnsvDiagnosticImpl* FromBlk::SetGotoTagList(VNBlock* block, const dxArray_tag* list, int)
{
    auto* from = dynamic_cast<FromBlk*>(block);
    if (from == nullptr) {
        return nullptr;
    }
    // A null or empty list clears the stored one, so GetGotoTagList returns null and not an empty
    // array.
    if (list == nullptr || dxIsEmpty(list)) {
        from->mGotoTagList.reset();
        return nullptr;
    }
    // The copy is made before the old list is given up; if it fails, the old list stays in place.
    dxArray_tag* copy = dxCreateSharedDataCopy(list);
    if (copy == nullptr) {
        return vnsvCreateOutOfMemoryDiagnostic();
    }
    dxSetArrayScope(copy, DX_SCOPE_PERSISTENT);
    from->mGotoTagList.reset(copy, dxDestroyArray);
    return nullptr;
}

// ---- searches --------------------------------------------------------------------------------------

vnsvDiagnosticImpl* FromBlk::FindLocalFromBlocks(utSet* set, const vnGraph* graph, const char* tag)
{
    // Missing arguments make this a search without results, not an error.
    if (set == nullptr || graph == nullptr || tag == nullptr) {
        return nullptr;
    }
    // Looks at this graph alone, without entering subsystems. Unlike findBelow, it does not check
    // which Goto a From belongs to.
    for (VNBlock* b : graph->getBlocks()) {
        if (fromOfTag(b, tag) && !utAddElementToSet(set, b)) {
            return vnsvCreateOutOfMemoryDiagnostic();
        }
    }
    return nullptr;
}

vnsvDiagnosticImpl* FromBlk::FindScopedFromBlocks(utSet* set, const vnGraph* graph, const VNBlock* gotoBlock,
                                                  const char* tag)
{
    if (set == nullptr || tag == nullptr) {
        return nullptr;
    }
    // A null graph needs no test here, because findBelow handles it.
    return findBelow(set, graph, gotoBlock, tag, false);
}

vnsvDiagnosticImpl* FromBlk::FindGlobalFromBlocks(utSet* set, const vnGraph* graph, const VNBlock* gotoBlock,
                                                  const char* tag)
{
    if (set == nullptr || tag == nullptr) {
        return nullptr;
    }
    return findBelow(set, graph, gotoBlock, tag, true);
}

// ---- the block's operations ----------------------------------------------------------------------------

void FromBlk::InitGrSigHierAndBusTypePropInfo()
{
    setPreCompOutputPortBusType(0, 0);
}

void FromBlk::Draw(WinRec_tag* window, const krrect* rect)
{
    vnsvDiagnosticImpl* d = GotoFromDrawIconFcn(this, window, rect);
    if (d != nullptr) {
        ThrowException(d);
    }
}

void FromBlk::CloseChildren()
{
    // A failure to close is dropped, so the caller does not hear of it.
    vnsvDiagnosticImpl* d = VNBlock::Close();
    vnsvDiscardDiagnostic(d);
}

void FromBlk::CheckPrmsAndCreateDlgPrmCache(vnEvalParamsSimulationMode)
{
    // The stored parameter is validated, and the tag returned by the validation is what gets
    // cached. GetTag can therefore differ from the raw parameter once this has run.
    const std::optional<std::string> tag = gotoFromValidTag(getGrParamValue(PRM_GOTO_TAG, false));
    if (!tag) {
        ThrowException(gotoFromInvalidTagDiagnostic(this));
    }
    // The new copy is made before the old cache is freed. An invalid tag or a failed allocation
    // throws with the previous cache still intact.
    char* copy = utStrdup(tag->c_str());
    if (copy == nullptr) {
        ThrowMemoryAllocationError();
    }
    utFree(mTagCache);
    mTagCache = copy;
}

void FromBlk::InitOrCheckPreCompileData()
{
    // These settings are the same for every From block: none of them depends on a parameter or on
    // the Goto. The block is marked as precompiled only after all are in place.
    setPreCompOutputPortDimensionsMode(0, -1);
    setPreCompOutputPortDims(0, VnDims::DYN_DIMS);
    setPreCompOutputPortDataType(0, -1);
    setPreCompOutputPortComplexSignal(0, -1);
    setPreCompOutputPortFrameData(0, -1);
    setPreCompNDSignalCompliant(true);
    setPreCompDirectFeedthrough(true);
    markPreCompiled();
}

void FromBlk::setCompOutputPortDimsFcn(int port, const VnDims& dims)
{
    setCompOutputPortDims(port, dims);
    // Input 0 of the linked Goto must carry the same dimensions as this output. An unlinked From
    // sets only its own port.
    if (mGotoBlock != nullptr) {
        mGotoBlock->setCompInputPortDimsFcn(0, dims);
    }
}

void FromBlk::walkThroughToInputFcn(int, VNConnectionInfoToken* token, bool) const
{
    if (token == nullptr) {
        return;
    }
    VNBlock* gotoBlock = GetBestGuessGotoBlock();
    // The token is sized before its slot 0 is filled. Without a Goto it is set to zero blocks, so
    // the walk finds nothing behind this From.
    vnsvDiagnosticImpl* sized = token->SetNumberOfBlocks(gotoBlock == nullptr ? 0 : 1);
    if (sized != nullptr) {
        ThrowException(sized);
    }
    if (gotoBlock != nullptr) {
        token->SetBlockAndPort(0, gotoBlock, 0);
    }
}

std::vector<vnPort*> FromBlk::busSourcePropWalkThru(const vnPort*, const vngc::VnBusSourceInfo*, int) const
{
    // Relies on the linked Goto, not on a search, so an unlinked From yields no port. The input
    // count is tested because port 0 is fetched next.
    if (mGotoBlock == nullptr || mGotoBlock->getGrNumInputPorts() == 0) {
        return {};
    }
    return {mGotoBlock->getGrInputPort(0)};
}

const VnBlockCapabilities* FromBlk::getCapabilities() const
{
    return capabilitiesWith({11, 12, 13});
}

int FromBlk::getCGIRSupportLevel() const
{
    return 0;
}

// ---- propagation -----------------------------------------------------------------------------------------

void FromBlk::SetCompInputPortTypePropInfo(VNBlock*, int, vnTypeInfo*, vn_propagation::PropMgr::TypesProp::vnPropSignal,
                                           vn_propagation::PropMgr::BlocksQ*, vn_propagation::PropMgr&)
{
}

// Works in two steps: it settles the From's own output type if that is already certain, then
// passes the list on to input 0 of the linked Goto, so that type information also travels against
// the signal's direction.
void FromBlk::SetCompOutputPortTypePropInfo(VNBlock* block, int, vnTypeInfo* list,
                                            vn_propagation::PropMgr::TypesProp::vnPropSignal mode,
                                            vn_propagation::PropMgr::BlocksQ* queue, vn_propagation::PropMgr& run)
{
    using TypesProp = vn_propagation::PropMgr::TypesProp;
    // Only a single known entry fixes the type. A list with a second entry still offers
    // alternatives and is merely passed on.
    if (vnTypeInfo::GetRate(list) == vnTypeInfo::RATE_KNOWN && list->next == nullptr) {
        TypesProp::SetCompOutputPortTypeValue(block, 0, list->value, queue, run, true);
    }
    const auto* from = dynamic_cast<const FromBlk*>(block);
    VNBlock* gotoBlock = from == nullptr ? nullptr : from->mGotoBlock;
    if (gotoBlock == nullptr || gotoBlock->getGrNumInputPorts() == 0 || list == nullptr) {
        return;
    }
    vnTypeInfo* target = gotoBlock->getCompInputPortRecordUnchecked(0).typeInfo;
    if (target == nullptr) {
        return;
    }
    // The Goto's record is updated first; the calls below then enqueue the Goto and propagate from
    // that updated record, not from the From's list.
    vnTypeInfo::Update(list, target, run, nullptr);
    TypesProp::SetCompInputPortTypeInfoAndEnqueBlock(gotoBlock, 0, target, queue);
    // A Goto with its own propagation handler gets the call there; otherwise the default handling
    // is used.
    if (auto* own = dynamic_cast<vn_propagation::PropMgr::EngInterface*>(gotoBlock)) {
        own->SetCompInputPortTypePropInfo(gotoBlock, 0, target, mode, queue, run);
    } else {
        TypesProp::SetCompInputPortTypePropInfo(gotoBlock, 0, target, mode, queue, run);
    }
}

VN_FILE_STATICS();
