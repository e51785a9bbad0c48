/*
 * Implements what reader and writer blocks share: finding the state owner, taking over its data
 * type and complexity, and checking that generated code can reach it. The owner is known in two
 * forms, a handle in the access interface and a relative path stored as parameter text.
 * getRelativePath and convertRelativePathtoFullPath translate between blocks and that text, and
 * findStateOwnerBlock picks which form to use. The text matters while a diagram loads and for
 * implicit library links; otherwise the handle decides. CheckPrmsAndCreateDlgPrmCache registers
 * the accessor with its diagram's manager.
 */
#include "langblocks/state_rw/StateAccessorBlock.hpp"

#include "langblocks/common/VNLangBlocksFreeUtil.hpp"
#include "langblocks/state_rw/StateAccessorBlkPrmDescs.hpp"
#include "langblocks/state_rw/StateAccessorMgr.hpp"
#include "langblocks/state_rw/VNStateOwnerNameStringPrmDesc.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/blocks.hpp"
#include "platform/blockdiagram/VnEngineFeatures.hpp"
#include "platform/blockdiagram/blockaccess/AccessStateInterface.hpp"
#include "platform/blockdiagram/blockaccess/AccessStateUtil.hpp"
#include "platform/blockdiagram/blockcore/VNBlockDisplayRecord.hpp"
#include "platform/blockdiagram/blockcore/VNBlockServices.hpp"
#include "platform/blockdiagram/blockcore/VNRootBlockPlatformInfo.hpp"
#include "platform/blockdiagram/configset/ConfigSetModelRef.hpp"
#include "platform/blockdiagram/diagramgraph/MStackEnabler.hpp"
#include "platform/blockdiagram/diagramgraph/VNBlockDiagramAPIUtility.hpp"
#include "platform/blockdiagram/diagramgraph/VNBlockPath.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBDAPI.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramLoadSave.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/graphics/BlockDrawing.hpp"
#include "platform/blockdiagram/graphics/VNColorCache.hpp"
#include "platform/blockdiagram/graphics/VNFontOverrides.hpp"
#include "platform/blockdiagram/graphics/WinRec_tag.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"

#include <cmath>

const std::u16string StateAccessorBlock::mDefaultStateOwnerBlkStr;

namespace {

constexpr int kSigHierKind = 4;
constexpr int kCapabilitySet = 9;
constexpr int kJacobianNotSupported = 5;
// The text the editor stores for an accessor it made for an owner: the owner comes from the handle,
// and saving writes the relative path computed from it.
const std::u16string kRecomputeBeforeSaving = u"need_to_recompute_before_saving";

// The names below the model of a full path.
std::vector<std::u16string> namesBelowModel(const std::u16string& fullPath)
{
    return VNBlockPath(fullPath).getBlockNames();
}

bool isLoading(const VNRootBD* bd)
{
    const vnBlockDiagramLoadSave* record = vnBlockDiagramLoadSave::get(bd);
    // A diagram without a load/save record counts as not loading.
    return record != nullptr && record->isLoading();
}

// The subsystem block of the nearest system, from the one holding the block up, that is generated as
// a function of its own; null when that is the root.
const VNBlock* functionGeneratedParent(const VNBlock* block)
{
    for (const VNBlock* parent = SubsystemBlock::getParentSS(block); parent != nullptr;
         parent = SubsystemBlock::getParentSS(parent)) {
        const auto* subsystem = dynamic_cast<const SubsystemBlock*>(parent);
        // A parent with an option below 2, or one that is not a SubsystemBlock, does not end the
        // search; the walk goes on outwards and the innermost match wins.
        if (subsystem != nullptr && subsystem->getUserXCGSystemCodeOpt() >= 2) {
            return parent;
        }
    }
    return nullptr;
}

// Compares by identity along the chain of parents. The walk starts at the block's parent, so a
// subsystem does not lie inside itself.
bool liesInside(const VNBlock* block, const VNBlock* subsystem)
{
    for (const VNBlock* parent = SubsystemBlock::getParentSS(block); parent != nullptr;
         parent = SubsystemBlock::getParentSS(parent)) {
        if (parent == subsystem) {
            return true;
        }
    }
    return false;
}

} // namespace

StateAccessorBlock::StateAccessorBlock(InternalBlockTypeEnum type, VnBlockContext* context) : VNBlock(type, context) {}

StateAccessorBlock::StateAccessorBlock(const StateAccessorBlock& other) = default;

StateAccessorBlock::~StateAccessorBlock() = default;

BlockAccess::AccessStateInterface* StateAccessorBlock::accessInterface() const
{
    // The cast is needed because the interface getter is not const. Methods in this class
    // dereference the result without a test, so a derived block must have its interface in place
    // before they run.
    return const_cast<StateAccessorBlock*>(this)->getAccessStateInterface(std::u16string());
}

// ---- operations of the block base ----------------------------------------------------------------

void StateAccessorBlock::InitGrSigHierAndBusTypePropInfo()
{
    setSigHierPropAttrib(kSigHierKind);
    for (int i = 0; i < getGrNumInputPorts(); ++i) {
        setPreCompInputPortBusType(i, 0);
    }
    for (int i = 0; i < getGrNumOutputPorts(); ++i) {
        setPreCompOutputPortBusType(i, 0);
    }
}

void StateAccessorBlock::Draw(WinRec_tag* window, const krrect* rect)
{
    blk_frame_and_fill_icon(window, rect);
    blk_wm_MoveTo(window, static_cast<std::int16_t>(h_center(*rect)), static_cast<std::int16_t>(v_center(*rect) - 1));
    blk_wm_SetTextAlignment(window, 1, 2);
    // Works on a copy of the window's font and changes three fields, so the "x" keeps the window's
    // font size. The copy has to be set before the string is drawn.
    dxFont font = window->font;
    font.name = u"Times New Roman";
    font.angle = 1;
    font.weight = 1;
    blk_SetWindowFont(window, &font);
    blk_wm_DrawString(window, u"x");
}

std::vector<std::u16string> StateAccessorBlock::getAccessedStateNames() const
{
    // The list has exactly one element, even when the interface's state name is empty.
    return {accessInterface()->getStateName()};
}

void StateAccessorBlock::DoPostPropagationTasks()
{
    setJacobianFlag(kJacobianNotSupported,
                    vnsvGetMessageFromMessageIDAsStdString(Vantric::blocks::StateAccessorBlockJacobianNotSupported(), true));
}

void StateAccessorBlock::CheckPrmsAndCreateDlgPrmCache(vnEvalParamsSimulationMode mode)
{
    // Registration happens in mode 0 and is skipped in the other modes. An accessor without a
    // manager, such as one in no diagram, is not registered and raises nothing.
    if (static_cast<int>(mode) != 0) {
        return;
    }
    if (BlockAccess::StateAccessorMgr* manager = BlockAccess::BlockGetStateAccessorMgr(this)) {
        manager->addStateAccessorInfo(this);
    }
}

void StateAccessorBlock::setDefaultCompiledPortDataTypeFcn()
{
    BlockAccess::AccessStateInterface* state = accessInterface();
    const int t = BlockAccess::AccessStateUtil::getOwnerStateDataType(state->getStateOwnerBlock());
    // Neither -1 nor 9 is handed to the accessor; both leave the choice to the base class. Any
    // other value becomes the accessor's own type, so that it agrees with the owner's state.
    if (t == -1 || t == 9) {
        VNBlock::setDefaultCompiledPortDataTypeFcn();
        return;
    }
    state->setAccessorDataType(t);
}

void StateAccessorBlock::setDefaultCompiledPortComplexSignalsFcn()
{
    BlockAccess::AccessStateInterface* state = accessInterface();
    const int c = BlockAccess::AccessStateUtil::getOwnerStateComplexSignal(state->getStateOwnerBlock());
    // Here -1 alone means that the owner gives no answer; 0 is a real answer and is passed on.
    if (c == -1) {
        VNBlock::setDefaultCompiledPortComplexSignalsFcn();
        return;
    }
    state->setAccessorComplexSignal(c);
}

const VnBlockCapabilities* StateAccessorBlock::getCapabilities() const
{
    return const_cast<StateAccessorBlock*>(this)->AllocCapabilities(kCapabilitySet);
}

std::string StateAccessorBlock::getBlockIconKey() const
{
    return "BlockIcon.StateAccessDiamond";
}

// ---- paths and the owner -------------------------------------------------------------------------

std::u16string StateAccessorBlock::getRelativePath(const VNBlock* target) const
{
    // Model names are left out of the comparison. From m/A/B/R to m/A/C/U the lists are [A, B, R]
    // and [A, C, U], so k is 1 and the result is "../../C/U". The accessor's own name counts as a
    // level, which is why a sibling is "../U". A null target has no names and yields one "../" for
    // each name of the accessor.
    const std::vector<std::u16string> a = namesBelowModel(getFullPath(false));
    const std::vector<std::u16string> b =
        target == nullptr ? std::vector<std::u16string>() : namesBelowModel(target->getFullPath(false));
    std::size_t k = 0;
    while (k < a.size() && k < b.size() && VNBlockPath::compareNames(a[k], b[k]) == 0) {
        ++k;
    }
    std::u16string relative;
    for (std::size_t i = k; i < a.size(); ++i) {
        relative += u"../";
    }
    if (k < b.size()) {
        relative += VNBlockPath(u"", std::vector<std::u16string>(b.begin() + static_cast<std::ptrdiff_t>(k), b.end()))
                        .getFullPath()
                        .substr(1); // without the empty model part's separator
    }
    return relative;
}

std::u16string StateAccessorBlock::convertRelativePathtoFullPath(const std::u16string& relative) const
{
    if (relative.empty()) {
        return {};
    }
    std::size_t count = 0;
    std::size_t p = 0;
    // Each pass matches three whole characters, so p never exceeds the length and compare cannot
    // throw.
    while (relative.compare(p, 3, u"../") == 0) {
        p += 3;
        if (p < relative.size() && relative[p] == u'/') {
            break; // "..//": a name that begins with two dots and a slash
        }
        ++count;
    }
    // Cuts at 3 * count and not at p, because p has already moved past the dots of a name when the
    // loop breaks. For "../..//x/U" the loop stops with count 1 and p 6, and the rest is
    // "..//x/U", with the name whole.
    const std::u16string rest = relative.substr(3 * count);
    const VNBlockPath own(getFullPath(false));
    const std::vector<std::u16string>& names = own.getBlockNames();
    // Clamped so that more "../" than there are names stops at the model and the unsigned
    // subtraction cannot wrap. From m/A/B/R, "../../C/U" keeps one of three names and gives
    // "m/A/C/U"; with no "../" all names are kept and the rest is placed below the accessor
    // itself.
    const std::size_t kept = count >= names.size() ? 0 : names.size() - count;
    std::u16string full = VNBlockPath(own.getModelName(), std::vector<std::u16string>(
                                                              names.begin(), names.begin() + static_cast<std::ptrdiff_t>(kept)))
                              .getFullPath();
    return full + u"/" + rest;
}

double StateAccessorBlock::findStateOwnerBlock(const VNRootBD* bd) const
{
    const VNBlock* owner = nullptr;
    // In these two cases the owner is looked up from the stored text and the handle is not
    // consulted. With a null bd, an accessor that is no implicit link takes the handle branch.
    if ((bd != nullptr && isLoading(bd)) || BlockIsImplicitLink(this)) {
        const std::u16string stored =
            getPrmDescs()->getStateOwnerPrmDesc()->getRawUStringValue(const_cast<StateAccessorBlock*>(this),
                                                                      StateAccessorBlkPrmDescs::PRM_STATE_OWNER_BLOCK);
        std::u16string full = convertRelativePathtoFullPath(stored);
        const std::size_t slash = full.find(u'/');
        // Replaces everything before the first slash, so "lib/A/U" looked up for a diagram named m
        // becomes "m/A/U". An empty path has no slash and stays as it is.
        if (bd != nullptr && slash != std::u16string::npos) {
            full = bd->getName() + full.substr(slash);
        }
        // An owner that is not there is no failure for the user to see.
        const vnsv::util::MStackEnabler quiet(false);
        VNBlock* found = nullptr;
        // A returned diagnostic means the lookup failed. It is discarded, and found is reset so
        // that a failed lookup counts as no owner whatever the call left there.
        if (vnsvDiagnosticImpl* diagnostic = VNBlockServices::of(this).getBlockByFullPath(full, found)) {
            vnsvDiscardDiagnostic(diagnostic);
            found = nullptr;
        }
        owner = found;
    } else {
        const double handle = accessInterface()->getStateOwnerBlockHandle();
        owner = handle == 0.0 ? nullptr : VNGraphicalClasses::VNBlockDiagramAPI::Utility::handle2block(handle);
    }
    return owner == nullptr ? 0.0 : owner->getHandle();
}

void StateAccessorBlock::configAfterCreatedFromStateOwnerBlock(const VNBlock* owner)
{
    if (owner == nullptr) {
        return;
    }
    VNBlockServices& services = VNBlockServices::of(this);
    // Colours and font follow the owner's.
    VNBlockDisplayRecord own = getGrDisplayRecord() == nullptr ? VNBlockDisplayRecord{} : *getGrDisplayRecord();
    const VNBlockDisplayRecord theirs =
        owner->getGrDisplayRecord() == nullptr ? VNBlockDisplayRecord{} : *owner->getGrDisplayRecord();
    VNColorCache& colors = VNColorCache::getInstance();
    // The block's old colour is released before its field is overwritten, since the index to
    // release would be lost afterwards. The owner's colour is then requested from the cache for
    // this block.
    colors.releaseColor(own.foreground);
    own.foreground = colors.getColor(theirs.foreground);
    colors.releaseColor(own.background);
    own.background = colors.getColor(theirs.background);
    // Cloned so that a later change to one block's font does not reach the other. The edits to
    // this local record take effect with setGrDisplayRecord.
    own.fontOverrides = VNFontOverrides::clone(theirs.fontOverrides.get());
    setGrDisplayRecord(own);
    // The accessor's square: twice the owner's font size.
    const double fontSize = theirs.fontOverrides != nullptr ? theirs.fontOverrides->size : dxFont{}.size;
    // The product is truncated, so a font size of 10.3 gives a side of 20. With the owner's corner
    // at (100, 50) the accessor spans (100, 50) to (120, 70), laid over that corner.
    const int d = static_cast<int>(fontSize * 2);
    const krrect ownerRect = VNBlockServices::of(owner).getPosition(owner);
    krrect rect;
    guiSetRect(rect, ownerRect.left, ownerRect.top, ownerRect.left + d, ownerRect.top + d);
    services.setPosition(this, rect, 1);
    // Takes bit 0 from the owner and keeps the accessor's other bits: own 0110 with owner 1001
    // gives 0111.
    setGrFlagWord((getGrFlagWord() & ~1U) | (owner->getGrFlagWord() & 1U));
    // The owner's rotation carries its mirroring in the sign bit.
    const double rotation = owner->getGrRotation();
    // signbit is used because a mirrored block with no rotation is stored as -0.0, which a test
    // for less than zero would miss; fabs then gives the plain angle.
    services.setOrientation(
        this, VNRootBlock::rotation_mirror_to_orientation(std::fabs(rotation), std::signbit(rotation)), 1);
    // The name display follows the owner's (bit 1 of its platform flags), and so does bit 2.
    constexpr std::uint32_t kPlatformBit2 = 0x4U;
    const std::uint32_t ownerFlags = owner->getPlatformFlagWord();
    VNRootBlockPlatformInfo::setGrDisplayName(this, (ownerFlags & VNRootBlockPlatformInfo::NAME_DISPLAY_BIT) != 0);
    setPlatformFlagWord((getPlatformFlagWord() & ~kPlatformBit2) | (ownerFlags & kPlatformBit2));
    getPrmDescs()->getStateOwnerPrmDesc()->setRawUStringValue(this, StateAccessorBlkPrmDescs::PRM_STATE_OWNER_BLOCK,
                                                              kRecomputeBeforeSaving, true);
    accessInterface()->setStateOwnerBlockHandle(owner->getHandle());
    // Raises the state to 3 at least and leaves a higher one alone.
    if (getPlatformStateInt() <= 2) {
        setPlatformStateInt(3);
    }
    blk_Invalidate(this);
}

void StateAccessorBlock::checkParentXCGSystemCodeInReusableFcnInterfaceMdl() const
{
    if (VNFEAT_ImprovedComponentModeling->value() > 0) {
        return;
    }
    const VNRootBD* d = VNRootBlockPlatformInfo::getGrBlockDiagram(this);
    if (d == nullptr) {
        return;
    }
    const bool asReferencedModel = d->getModelRefTargetType() != 0;
    // The check goes on when the diagram itself asks for multi-instance code, or when it is built
    // as a referenced model whose configured instance count is -2.
    if (!VNRootBDAPI::getXCGMultiInstanceDPTCode(d) &&
        !(asReferencedModel && get_configset_modelRef_NumInstances(d) == -2)) {
        return;
    }
    const VNBlock* parent = functionGeneratedParent(this);
    if (parent == nullptr) {
        return;
    }
    const VNBlock* owner = accessInterface()->getStateOwnerBlock();
    // An owner inside the same function-generated subsystem passes, however deeply nested. A null
    // owner does not take this exit and ends in a diagnostic.
    if (owner != nullptr && liesInside(owner, parent)) {
        return;
    }
    // Both diagnostics carry the same three names. The call throws, so a referenced model does not
    // reach the second one.
    if (asReferencedModel) {
        CreateDiagnosticAndThrow(Vantric::blocks::MultiInstMdlRefCodeCannotGenFcnForStateAccessorParentSS(
                                     getFullPath(false), parent->getFullPath(false), d->getDisplayName()),
                                 "");
    }
    CreateDiagnosticAndThrow(Vantric::blocks::MultiInstCodeCannotGenFcnForStateAccessorParentSS(
                                 getFullPath(false), parent->getFullPath(false), d->getDisplayName()),
                             "");
}

VN_FILE_STATICS();
