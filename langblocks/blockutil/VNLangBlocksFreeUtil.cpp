/*
 * Answers questions about a block from its type, mask, link data, compiled state and place in the
 * hierarchy, and carries out a few related actions such as marking implicit links and passing port
 * or function changes to Quillan. The hierarchy walks go from owner to owner through ownerOf and
 * stop at null, and asSubsystem narrows a block and also accepts null, so the two can be chained.
 * The link searches share one local test for what counts as a link, and the queries for run-time
 * methods share methodExists. Variant choices are enumerated with a cursor: the caller passes back
 * the last block returned to get the next.
 */
#include "langblocks/common/VNLangBlocksFreeUtil.hpp"

#include "langblocks/common/VNLangBlocksUtil.hpp"
#include "langblocks/fcncall/SFcnMethodExists.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "langblocks/virtual_blks/ReferenceBlock.hpp"
#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/blockcore/VNRootBlockPlatformInfo.hpp"
#include "platform/blockdiagram/blockcore/VnBlockMethods.hpp"
#include "platform/blockdiagram/blockcore/VnBlockPriorityProvider.hpp"
#include "platform/blockdiagram/compileengine/VneActDsts.hpp"
#include "platform/blockdiagram/compileengine/VneCompilerData.hpp"
#include "platform/blockdiagram/compileengine/bdCompInfo.hpp"
#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramEditParams.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramSet.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/fcncatalog/GraphFunctionCatalog.hpp"
#include "platform/blockdiagram/graphics/BlockDrawing.hpp"
#include "platform/blockdiagram/links/LinkInfo.hpp"
#include "platform/blockdiagram/links/VNMaskInterface.hpp"
#include "platform/blockdiagram/modelutil/BlockPathUtil.hpp"
#include "platform/blockdiagram/modelservices/vnsvFEVAL.hpp"
#include "platform/codegen/xcgcg/XCGDataLocation.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"

#include <algorithm>
#include <string>

namespace {

// The engine answers the projection method of blocks of this kind itself.
constexpr InternalBlockTypeEnum ENGINE_PROJECTION_BLOCK = static_cast<InternalBlockTypeEnum>(78);
// Synthesized-block reasons of Concatenate blocks.
constexpr int SYNTH_REASON_MUX_REPLACEMENT = 45;
constexpr int SYNTH_REASON_VIRTUAL_ROOT_OUTPORT = 50;

// Null in gives null out, which lets callers nest calls such as ownerOf(ownerOf(block)) and use
// the result as a loop condition.
VNBlock* ownerOf(const VNBlock* block)
{
    return block == nullptr ? nullptr : VNRootBlockPlatformInfo::getParentOfOwnerGraph(block);
}

// The block type is compared before the dynamic_cast, so a null block or one of another type
// yields null. Callers can therefore pass the result of ownerOf directly and test only the result.
const SubsystemBlock* asSubsystem(const VNBlock* block)
{
    return block != nullptr && block->getBlockType() == SUBSYSTEM_BLOCK ? dynamic_cast<const SubsystemBlock*>(block)
                                                                         : nullptr;
}

bool isActionSource(const VNBlock* block)
{
    return block->getBlockType() == IF_BLOCK || block->getBlockType() == SWITCHCASE_BLOCK;
}

bool isModelBlockOrSubsystem(const VNBlock* block)
{
    return block->getBlockType() == MODELREFERENCE_BLOCK || block->getBlockType() == SUBSYSTEM_BLOCK;
}

// (a) of the live-link tests: a linked block whose mask does not lie on a masked library block.
bool isLinkedNotMaskOnMaskLib(const VNBlock* block)
{
    return getGrIsBlockLinked(block) && !getGrIsMaskOnMaskLibBlock(block);
}

// (a) or a configurable-subsystem instance (c).
bool isLinkedOrConfigurableInstance(const VNBlock* block)
{
    return isLinkedNotMaskOnMaskLib(block) || SubsystemBlock::IsConfigurableSubsystemInstance(block);
}

// The method queries: a suppressed method is absent; a subsystem asks its compiled system, an
// S-Function its declaration, any other block its kind's declared methods.
bool methodExists(const VNBlock* block, std::uint32_t method, std::uint32_t declaredAs,
                  bool (SubsystemBlock::*subsystemQuery)() const, bool (*sfcnQuery)(const VNBlock*))
{
    // Each method bit has a partner that lies VN_COMP_METHOD_SUPPRESS_SHIFT positions higher in
    // the compiled flags. The partner is tested first, so a suppressed method is reported absent
    // whatever the subsystem, S-Function or declared bits say.
    if (block == nullptr || (block->getCompMethodFlags() & (method << VN_COMP_METHOD_SUPPRESS_SHIFT)) != 0) {
        return false;
    }
    if (const SubsystemBlock* subsystem = asSubsystem(block)) {
        return (subsystem->*subsystemQuery)();
    }
    if (block->getBlockType() == SFUNCTION_BLOCK) {
        return sfcnQuery(block);
    }
    // declaredAs may hold several bits and one match is enough. It is separate from method because
    // the suppress test uses a single method bit while a kind can declare the method under more
    // than one.
    return (block->getDeclaredMethods() & declaredAs) != 0;
}

std::u16string quillanMaskType()
{
    static const std::u16string text = u"Quillan";
    return text;
}

} // namespace

// ---- variant choices, hierarchy ----------------------------------------------------------------------

VNBlock* GetNextChildBlockInVariantSubsystem(const std::vector<VNBlock*>& blocks, const VNBlock* previous,
                                             VSSChoiceBlockReturnType returnType, bool includeReferenceBlocks,
                                             bool includeCommentedOut)
{
    auto it = blocks.begin();
    // The previous block serves as the cursor: the search resumes just behind it. With blocks A,
    // B, C and previous B, only C is examined. A previous block that is not in the list ends the
    // enumeration instead of restarting it, which would make a caller's loop endless.
    if (previous != nullptr) {
        it = std::find(blocks.begin(), blocks.end(), previous);
        if (it == blocks.end()) {
            return nullptr;
        }
        ++it;
    }
    for (; it != blocks.end(); ++it) {
        VNBlock* block = *it;
        const InternalBlockTypeEnum type = block->getBlockType();
        // Reference blocks need the caller's consent here, and they then pass only the subsystem
        // filter below. A request for VSS_CHOICE_MODEL_BLOCKS drops them even when
        // includeReferenceBlocks is true.
        const bool candidate = type == MODELREFERENCE_BLOCK || type == SUBSYSTEM_BLOCK ||
                               (includeReferenceBlocks && type == REFERENCE_BLOCK);
        if (!candidate) {
            continue;
        }
        if (returnType == VSS_CHOICE_SUBSYSTEMS && type != SUBSYSTEM_BLOCK && type != REFERENCE_BLOCK) {
            continue;
        }
        if (returnType == VSS_CHOICE_MODEL_BLOCKS && type != MODELREFERENCE_BLOCK) {
            continue;
        }
        // The test returns false for anything but model blocks and subsystems, so a reference
        // block that got this far is kept whatever this option says.
        if (!includeCommentedOut && VNLangBlocksUtil::IsVariantSubsystemChildCommentedOut(block)) {
            continue;
        }
        return block;
    }
    return nullptr;
}

// Runs the same enumeration that callers use and looks for the block in it, so membership follows
// exactly the same filters. A block without a diagram, or whose direct owner is not a variant
// subsystem, is never a choice.
bool IsChoiceBlockOfVariantSubsystem(const VNBlock* block, VSSChoiceBlockReturnType returnType,
                                     bool includeReferenceBlocks, bool includeCommentedOut)
{
    if (block == nullptr || VNRootBlockPlatformInfo::getGrBlockDiagram(block) == nullptr) {
        return false;
    }
    const SubsystemBlock* owner = asSubsystem(ownerOf(block));
    if (owner == nullptr || !owner->IsVariantSubsystem()) {
        return false;
    }
    const std::vector<VNBlock*>& blocks = block->getGraph()->getBlocks();
    // All filter arguments must be the same in both calls. The cursor is looked up again on every
    // step, so the cost grows with the square of the number of blocks in the graph.
    for (const VNBlock* choice =
             GetNextChildBlockInVariantSubsystem(blocks, nullptr, returnType, includeReferenceBlocks, includeCommentedOut);
         choice != nullptr;
         choice = GetNextChildBlockInVariantSubsystem(blocks, choice, returnType, includeReferenceBlocks,
                                                      includeCommentedOut)) {
        if (choice == block) {
            return true;
        }
    }
    return false;
}

// Looks one level up only: a block deep inside an inactive choice is not itself reported. Code
// that needs the whole chain must repeat the test for each owner, as
// BlockIsOrInsideCommentedOrInactiveBlock does.
bool BlockIsInactiveVariant(const VNBlock* block, bool forCodeVariants)
{
    if (block == nullptr || !isModelBlockOrSubsystem(block)) {
        return false;
    }
    const SubsystemBlock* parent = asSubsystem(ownerOf(block));
    if (parent == nullptr || !parent->IsVariantSubsystem()) {
        return false;
    }
    // With code variants several choices can be active at once, so a choice is inactive only when
    // it counts as commented out. Otherwise there is a single active block to compare with, and
    // when the parent has none, each of its choices is inactive.
    if (forCodeVariants && parent->IsVariantSubsystemConfigForCodeVariants()) {
        return VNLangBlocksUtil::IsVariantSubsystemChildCommentedOut(block);
    }
    return parent->getActiveVariantBlock() != block;
}

// The owner is redrawn unconditionally or only when it is a subsystem that shows its port labels.
// Other values of the type, and blocks without an owner, leave everything untouched.
void BlockInvalidateParentSubsystem(const VNBlock* block, vnBlockInvalidateType type)
{
    VNBlock* owner = ownerOf(block);
    if (owner == nullptr) {
        return;
    }
    if (type == VN_INVALIDATE_ALWAYS) {
        blk_Invalidate(owner);
    } else if (type == VN_INVALIDATE_IF_PORT_LABELS) {
        const SubsystemBlock* subsystem = asSubsystem(owner);
        if (subsystem != nullptr && subsystem->getShowPortLabels() != 0) {
            blk_Invalidate(owner);
        }
    }
}

// Climbs the chain of compiled systems, not the graph owners, so it depends on compiled
// information; a block without an owning system gives null. The comparison with the block itself
// keeps a conditionally executed subsystem from being returned as its own ancestor.
VNBlock* AncestorConditionallyExecedSys(const VNBlock* block)
{
    for (const bdCompInfo* system = block->getCompOwnerSystem(); system != nullptr; system = system->getOwner()) {
        const SubsystemBlock* subsystem = asSubsystem(system->getBlock());
        if (subsystem != nullptr && subsystem != block && subsystem->IsCondExecSubsystem()) {
            return system->getBlock();
        }
    }
    return nullptr;
}

int GetBlockPriority(const VNBlock* block)
{
    const VNBlockTypeRecord* type = block->getTypeRecord();
    if (type != nullptr && type->category == 2) {
        // The provider is a separate interface, so a dynamic_cast has to find out whether this
        // block implements it. If it does not, or declines to supply a priority, the stored
        // priority below is used.
        const auto* provider = dynamic_cast<const VnBlockPriorityProvider*>(block);
        if (provider != nullptr && provider->suppliesOwnPriority()) {
            return provider->getOwnPriority();
        }
    }
    return block->getGrPriority();
}

// ---- state charts and callable functions ---------------------------------------------------------

bool BlockIsQuillan(const VNBlock* block)
{
    const SubsystemBlock* subsystem = asSubsystem(block);
    if (subsystem == nullptr) {
        return false;
    }
    const VNMaskInterface* mask = block->getGrMask();
    // Either mark is sufficient: the subsystem's own property or the mask type. The mask is
    // optional, hence the null test, and a block that is not a subsystem has been rejected before
    // its mask could matter.
    return subsystem->IsQuillanBased() || (mask != nullptr && mask->isMaskOfType(quillanMaskType()));
}

// Covers the block and its direct owner only. Blocks two levels below a chart need
// BlockIsGrandChildOfQuillanChart.
bool BlockIsQuillanOrChild(const VNBlock* block)
{
    return BlockIsQuillan(block) || BlockIsQuillan(ownerOf(block));
}

bool BlockIsChildOfQuillanChart(const VNBlock* block)
{
    return BlockIsQuillan(ownerOf(block));
}

bool BlockIsGrandChildOfQuillanChart(const VNBlock* block)
{
    return BlockIsQuillan(ownerOf(ownerOf(block)));
}

// Returns the direct owner whatever its kind, or null at the top. BlockIsChildOfQuillanChart tells
// whether that owner is a chart.
VNBlock* BlockGetParentQuillanChart(const VNBlock* block)
{
    return ownerOf(block);
}

// A block directly inside a chart is replaced by the chart, so messages point at the chart instead
// of at its contents. A block without an owner is returned unchanged, since BlockIsQuillan answers
// false for null.
const VNBlock* GetBlkForErrDisp(const VNBlock* block)
{
    const VNBlock* owner = ownerOf(block);
    return BlockIsQuillan(owner) ? owner : block;
}

bool BlockIsVantricFunction(const VNBlock* block)
{
    const SubsystemBlock* subsystem = asSubsystem(block);
    return subsystem != nullptr && subsystem->GetIsVantricFunctionBlock();
}

bool BlockIsScopedFunction(const VNBlock* block)
{
    const SubsystemBlock* subsystem = asSubsystem(block);
    return subsystem != nullptr && subsystem->GetIsScopedVantricFunctionBlock();
}

bool BlockIsUtilityFunction(const VNBlock* block)
{
    const SubsystemBlock* subsystem = asSubsystem(block);
    return subsystem != nullptr && subsystem->getSyntForUtilityFunction();
}

// The walk starts at the owner, so a function block is not counted as inside itself. With nested
// function blocks the innermost enclosing one is returned.
VNBlock* BlockInsideVantricFunction(const VNBlock* block)
{
    for (VNBlock* owner = ownerOf(block); owner != nullptr; owner = ownerOf(owner)) {
        if (BlockIsVantricFunction(owner)) {
            return owner;
        }
    }
    return nullptr;
}

vnsvDiagnosticImpl* vnNotifyQuillanPortNumsChanged(const VNBlock* block)
{
    dxArray* handle = dxCreateDoubleScalar(block->getHandle());
    const dxArray* inputs[] = {handle};
    // The variant that does not throw is used here, so the handle array is released on the next
    // line even when the call fails. The failure goes back to the caller as the return value.
    vnsvDiagnosticImpl* failure =
        vnsvFEVAL_NoThrow(0, nullptr, 1, inputs, "Quillan.VNINQN.SimfcnMan.portNumsChanged");
    dxDestroyArray(handle);
    return failure;
}

void vnNotifyQuillanRegisterGraphFunctions(VNBlock* block, vn::fcncall::GraphFunctionCatalog& catalog)
{
    dxArray* handle = dxCreateDoubleScalar(block->getHandle());
    const dxArray* inputs[] = {handle};
    // The entries start as null so that the guard below never reads indeterminate pointers if the
    // call throws before filling them.
    dxArray* results[4] = {nullptr, nullptr, nullptr, nullptr};
    // vnsvFEVAL can throw, and there is an early return further down, so the input handle and the
    // four results are released by a destructor that runs on every way out. The guard must be set
    // up before the call.
    struct Release {
        dxArray* handle;
        dxArray** results;
        ~Release()
        {
            dxDestroyArray(handle);
            for (int i = 0; i < 4; ++i) {
                dxDestroyArray(results[i]);
            }
        }
    } release{handle, results};
    vnsvFEVAL(4, results, 1, inputs, "Quillan.VNINQN.SimfcnMan.getExportedFunctions");

    const dxArray* names = results[0];
    if (names == nullptr || dxIsEmpty(names)) {
        return;
    }
    // Global functions are registered under their bare name, others are qualified with the block
    // name. For a block named Chart exporting f, the catalog gets "f" when the third result is a
    // true logical scalar and "Chart.f" otherwise.
    const bool global = results[2] != nullptr && dxIsLogicalScalarTrue(results[2]);
    const std::string prefix = global ? std::string() : fl::i18n::to_string(block->getName()) + ".";
    auto registerName = [&](const dxArray* name) {
        if (name != nullptr && dxIsChar(name)) {
            catalog.registerFunction(prefix + dxArrayToStdString(name), block);
        }
    };
    // The names arrive either as a cell array or as one character array. Cells that are null or
    // not text are passed over by registerName, so one bad entry does not stop the rest.
    if (dxIsCell(names)) {
        for (std::size_t i = 0; i < dxGetNumberOfElements(names); ++i) {
            registerName(dxGetCell(names, i));
        }
    } else {
        registerName(names);
    }
}

// ---- library links ------------------------------------------------------------------------------

bool BlockIsImplicitLink(const VNBlock* block)
{
    if (block == nullptr || block->getBlockType() == REFERENCE_BLOCK) {
        return false;
    }
    // A link is implicit only when the link record names something in its first part and also
    // carries the implicit flag. Reference blocks are excluded before that, whatever their record
    // says.
    const LinkInfo* info = getBlockLinkInfo(block);
    return info != nullptr && !info->linkData.first.empty() && info->implicitLink;
}

bool BlockIsLinkable(const VNBlock* block)
{
    static const vnsvString callerTypeName(u"CCFunctionCaller");
    // The exclusions and the caller type are ordered by precedence: a subsystem with a domain type
    // is refused before anything else, and the function caller is accepted before the web block
    // test. The block must not be null, although asSubsystem would tolerate it.
    if (const SubsystemBlock* domainOwner = asSubsystem(block); domainOwner != nullptr && domainOwner->getDomainType() != nullptr) {
        return false;
    }
    if (block->getBlockTypeName() == callerTypeName) {
        return true;
    }
    if (SubsystemBlock::isWebBlock(block)) {
        return false;
    }
    const bool linked = getGrIsBlockLinked(block);
    if (!linked) {
        const LinkData* data = getGrLinkData(block);
        // An unlinked clone that still holds a reference in the second part of its link data skips
        // the mask and content tests, and so ends as not linkable at the final return.
        const bool clonedWithReference = block->getIsClone() && data != nullptr && !data->second.empty();
        if (!clonedWithReference) {
            // For other unlinked blocks a mask is enough, and without a mask the block must be a
            // subsystem with contents. An empty unmasked subsystem therefore falls through to
            // false.
            if (block->getGrMask() != nullptr) {
                return true;
            }
            const SubsystemBlock* subsystem = asSubsystem(block);
            if (subsystem != nullptr && !subsystem->isEmptySubsystem()) {
                return true;
            }
        }
    }
    // Reached with linked true only for blocks that already are links; these qualify only when a
    // mask was put on the link itself.
    return linked && VNRootBlockPlatformInfo::getGrIsMaskOnLinkBlock(block);
}

// Accepts a link anywhere from the block up to the root, implicit links included. BumpingTS below
// is narrower: it looks at the block alone and ignores implicit links.
bool IsLinkedBlockForLiveLinksForStalenessChecking(const VNBlock* block)
{
    for (const VNBlock* b = block; b != nullptr; b = ownerOf(b)) {
        if (isLinkedOrConfigurableInstance(b) || BlockIsImplicitLink(b)) {
            return true;
        }
    }
    return false;
}

bool IsLinkedBlockForLiveLinksForBumpingTS(const VNBlock* block)
{
    return block != nullptr && isLinkedOrConfigurableInstance(block);
}

// The loop does not stop at the first match; each stale link further up overwrites the earlier
// one, so the outermost remains. If both A/B and A/B/C are stale links, a search from inside C
// returns B.
VNBlock* FindTopMostStaleLinkedParent(VNBlock* block)
{
    VNBlock* topMost = nullptr;
    for (VNBlock* b = block; b != nullptr; b = ownerOf(b)) {
        if (isLinkedOrConfigurableInstance(b) && ReferenceBlock::IsStaleLink(b)) {
            topMost = b;
        }
    }
    return topMost;
}

// Marks the children of a subsystem and then descends into each marked child, passing that child
// on as the new parent. The recursion ends at blocks that are not subsystems or have no graph.
void CreateImplicitLinksInBlock(VNBlock* block)
{
    const SubsystemBlock* subsystem = asSubsystem(block);
    const vnGraph* graph = subsystem == nullptr ? nullptr : subsystem->get_subsystem_graph();
    if (graph == nullptr) {
        return;
    }
    for (VNBlock* child : graph->getBlocks()) {
        // A skipped child is not entered either, so the contents of a real link, a configurable
        // instance or an uninstantiated block stay unmarked by this walk.
        if (SubsystemBlock::IsConfigurableSubsystemInstance(child) || getGrIsBlockLinked(child) ||
            UninstantiatedBlock(child)) {
            continue;
        }
        VNRootBlockPlatformInfo::MarkBlockAsImplicitLink(child, block);
        CreateImplicitLinksInBlock(child);
    }
}

// --- library-link instantiation
VNBlock* FindNearestLinkedParent(const VNBlock* block)
{
    // Starts at the owner, so a linked block does not find itself, and stops at the innermost
    // match. FindTopMostStaleLinkedParent differs in both respects and also demands staleness.
    for (VNBlock* b = ownerOf(block); b != nullptr; b = ownerOf(b)) {
        if (isLinkedOrConfigurableInstance(b)) {
            return b;
        }
    }
    return nullptr;
}

bool BlockIsUserLink(const VNBlock* block)
{
    const std::u16string reference = ReferenceBlock::getReferenceString(block);
    if (block == nullptr || reference.empty()) {
        return false;
    }
    const VNRootBD* library = vnBlockDiagramSet::nameToBlockDiagram(vnu::BlockPathUtil::getModelFromPath(reference));
    // When the lookup finds no diagram for the library name, the link counts as a user link; only
    // a diagram whose edit parameters mark it as a built-in library makes the answer false.
    return library == nullptr || !vnBlockDiagramEditParams::get(library)->builtInLibrary;
}

// ---- physical-modelling blocks and connection ports -----------------------------------------------

bool BlockIsPhysMod(const VNBlock* block)
{
    const VNMaskInterface* mask = block->getGrMask();
    return mask != nullptr && mask->param_exists(u"PhysicalDomain");
}

bool BlockIsPMBlock(const VNBlock* block)
{
    const VNMaskInterface* mask = block->getGrMask();
    // Blocks with this mask type are accepted by name before the context is asked, so they count
    // regardless of its answer.
    if (mask != nullptr && mask->getMaskType() == u"ELX option menu block") {
        return true;
    }
    return VnGrClasses::GetVNContext().isPhysicalModellingBlock(block);
}

bool BlockIsPMOrIsInPM(const VNBlock* block)
{
    for (const VNBlock* b = block; b != nullptr; b = ownerOf(b)) {
        if (BlockIsPMBlock(b)) {
            return true;
        }
    }
    return false;
}

// Only the subsystem's direct children are examined; a connection port in a nested subsystem does
// not count.
bool BlockHasConnectionPort(const VNBlock* block)
{
    const SubsystemBlock* subsystem = asSubsystem(block);
    const vnGraph* graph = subsystem == nullptr ? nullptr : subsystem->get_subsystem_graph();
    if (graph == nullptr) {
        return false;
    }
    const std::vector<VNBlock*>& blocks = graph->getBlocks();
    return std::any_of(blocks.begin(), blocks.end(),
                       [](const VNBlock* b) { return b->getBlockType() == CONNECTIONPORT_BLOCK; });
}

// ---- run-time methods ------------------------------------------------------------------------------

bool BlockUpdateMethodExists(const VNBlock* block)
{
    return methodExists(block, VN_METHOD_UPDATE, VN_METHOD_UPDATE, &SubsystemBlock::UpdateMethodExists,
                        &SFcnUpdateMethodExists);
}

bool BlockDerivMethodExists(const VNBlock* block)
{
    return methodExists(block, VN_METHOD_DERIVATIVES, VN_METHOD_DERIVATIVES, &SubsystemBlock::DerivMethodExists,
                        &SFcnDerivMethodExists);
}

bool BlockConstraintsMethodExists(const VNBlock* block)
{
    return methodExists(block, VN_METHOD_CONSTRAINTS, VN_METHOD_CONSTRAINTS,
                        &SubsystemBlock::ConstraintsMethodExists, &SFcnConstraintsMethodExists);
}

bool BlockForcingFunctionMethodExists(const VNBlock* block)
{
    // Forcing functions can be declared under either of two bits, but a single bit suppresses
    // both, so the two masks differ here.
    return methodExists(block, VN_METHOD_FORCING_FUNCTION, VN_METHOD_FORCING_FUNCTION | VN_METHOD_FORCING_FUNCTION_2,
                        &SubsystemBlock::ForcingFunctionMethodExists, &SFcnForcingFunctionMethodExists);
}

bool BlockMassMatrixMethodExists(const VNBlock* block)
{
    return methodExists(block, VN_METHOD_MASS_MATRIX, VN_METHOD_MASS_MATRIX, &SubsystemBlock::MassMatrixMethodExists,
                        &SFcnMassMatrixMethodExists);
}

bool BlockProjectionMethodExists(const VNBlock* block)
{
    // This kind bypasses methodExists, so the suppress bit has to be tested here as well. If it is
    // set, control falls through to methodExists, which sees the same bit and returns false.
    if (block != nullptr && block->getBlockType() == ENGINE_PROJECTION_BLOCK &&
        (block->getCompMethodFlags() & (VN_METHOD_PROJECTION << VN_COMP_METHOD_SUPPRESS_SHIFT)) == 0) {
        return VnGrClasses::GetVNContext().projectionMethodExists(block);
    }
    return methodExists(block, VN_METHOD_PROJECTION, VN_METHOD_PROJECTION, &SubsystemBlock::ProjectionMethodExists,
                        &SFcnProjectionMethodExists);
}

bool BlockComputeZcSignalMethodExists(const VNBlock* block, vnZcSignalType type)
{
    const int kind = static_cast<int>(type);
    if (kind == 0 || kind == 1) {
        // Value 1 selects the FIRST flag and value 0 the SECOND, both here and in the system bits
        // below. Other values skip this block and depend only on the action destinations.
        const std::uint32_t flag = kind == 1 ? VN_COMP_ZC_FIRST : VN_COMP_ZC_SECOND;
        if ((block->getCompMethodFlags() & flag) != 0) {
            return true;
        }
        const SubsystemBlock* subsystem = asSubsystem(block);
        const bdCompInfo* info = subsystem == nullptr ? nullptr : subsystem->GetSubsystemCompInfo();
        if (info != nullptr && info->testMethodFlag(kind == 1 ? VN_SYS_METHOD_BIT_ZC_FIRST : VN_SYS_METHOD_BIT_ZC_SECOND)) {
            return true;
        }
    }
    // If and Switch Case blocks also have the method when a block they activate has it. This call
    // and vnActionComputeZcSignalMethodExists recurse into each other, so chains of action sources
    // are followed to their ends.
    return isActionSource(block) && vnActionComputeZcSignalMethodExists(block, type);
}

bool vnActionComputeZcSignalMethodExists(const VNBlock* block, vnZcSignalType type)
{
    for (int port = 0; port < block->getGrNumOutputPorts(); ++port) {
        // One output port can drive several destinations, and an entry may carry no block; such
        // entries are skipped. The first destination with the method settles the answer.
        for (const VneActDst& destination : vneGetActDstsIter(block, port)) {
            if (destination.getBlock() != nullptr && BlockComputeZcSignalMethodExists(destination.getBlock(), type)) {
                return true;
            }
        }
    }
    return false;
}

// ---- synthesized blocks, code generation -----------------------------------------------------------

bool IsVectorConcatToReplaceMux(const VNBlock* block)
{
    return block->isConcatBlockInVectorMode() && block->testBlockFlag(VNBlock::BLK_FLAG_SYNTHESIZED) &&
           VNLangBlocksUtil::getGrSyntBlockReason(block) == SYNTH_REASON_MUX_REPLACEMENT;
}

bool IsConcatForVirtualRootOutport(const VNBlock* block)
{
    // Differs from the Mux case above only in the reason. The synthesized flag is tested as well,
    // so the reason alone never identifies such a block.
    return block->isConcatBlockInVectorMode() && block->testBlockFlag(VNBlock::BLK_FLAG_SYNTHESIZED) &&
           block->getGrSynthesizedBlockReason() == SYNTH_REASON_VIRTUAL_ROOT_OUTPORT;
}

bool IsXCGCustomCodeBlock(const VNBlock* block)
{
    const XCGDataLocation* data = XCGDataLocation::get(block);
    if (data == nullptr) {
        return false;
    }
    for (int i = 0; i < NUM_CUST_CODE_SYSTEM_FUNCS; ++i) {
        // Both tables are indexed with the same bound, so CustCodeSubsystemFuncs must have at
        // least NUM_CUST_CODE_SYSTEM_FUNCS entries.
        if (HasXCGCustomCodeFunction(data, CustCodeSystemFuncs[i]) ||
            HasXCGCustomCodeFunction(data, CustCodeSubsystemFuncs[i])) {
            return true;
        }
    }
    for (int i = 0; i < NUM_CUST_CODE_MODEL_TYPES; ++i) {
        if (HasXCGCustomCodeFunction(data, CustCodeModelTypes[i])) {
            return true;
        }
    }
    return false;
}

// Takes ownership of the vector and of the elements it points to: both are deleted, so the caller
// must keep no pointer to either. Null is accepted.
void DestroyAvailSigsVector(VnAvailSigsVector* vector) noexcept
{
    if (vector == nullptr) {
        return;
    }
    for (VnAvailSigInterface* element : *vector) {
        delete element;
    }
    delete vector;
}

VN_FILE_STATICS();
