/*
 * Provides the static block queries that combine hierarchy, variant settings, compiled data and
 * synthesized-block reasons. The commented and inactive tests climb from a block through its
 * owners, while the variant test for a single child reads its control text through
 * GetVariantControl. BlockIsInactiveVariant in the free functions calls back into this class for
 * code variants, so a change to what counts as commented out also alters which variants are
 * active. The logging tests build on each other, from any inserted To Workspace block to the root
 * output case.
 */
#include "langblocks/common/VNLangBlocksUtil.hpp"

#include "langblocks/common/BlockInterface.hpp"
#include "langblocks/common/VNLangBlocksFreeUtil.hpp"
#include "langblocks/foreach/VNImplicitIteratorUtil.hpp"
#include "langblocks/subsys/InitTermResetMgr.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/blockcore/BlockSamplingInfo.hpp"
#include "platform/blockdiagram/blockcore/RootPortBlockQueries.hpp"
#include "platform/blockdiagram/blockcore/ToWksBlockInterface.hpp"
#include "platform/blockdiagram/blockcore/VNRootBlockPlatformInfo.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/compileengine/bdCompInfo.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"
#include "platform/blockdiagram/links/LinkInfo.hpp"
#include "platform/blockdiagram/modelutil/vnuIdentifiers.hpp"
#include "platform/blockdiagram/sampletime/RateUtil.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"

namespace {

// The model block's dialog parameter that holds its variant control.
constexpr int MODEL_BLOCK_PRM_VARIANT_CONTROL = 28;
// Synthesized-block reasons of the To Workspace blocks inserted for logging.
constexpr int SYNTH_REASON_SIGNAL_LOGGING = 1;
constexpr int SYNTH_REASON_DATASET_LOGGING = 19;
constexpr int TOWKS_LOGGING_ROOT_OUTPUT = 6;

// An instance-data parameter's text; a missing parameter or one in state 2 gives the empty text.
std::u16string instanceText(const VNBlock* block, const std::u16string& name)
{
    const InstanceDataParam* param = get_param_instance_data(block, name);
    return param == nullptr || param->state == 2 ? std::u16string() : param->value;
}

bool isModelBlockOrSubsystem(const VNBlock* block)
{
    const InternalBlockTypeEnum type = block->getBlockType();
    return type == MODELREFERENCE_BLOCK || type == SUBSYSTEM_BLOCK;
}

} // namespace

// The block itself is included in the walk, and null gives false. Any nonzero status counts, at
// whatever level it is found.
bool VNLangBlocksUtil::BlockIsOrInsideCommentedBlock(const VNBlock* block)
{
    for (const VNBlock* b = block; b != nullptr; b = VNRootBlockPlatformInfo::getParentOfOwnerGraph(b)) {
        if (b->getCommentedStatus() != 0) {
            return true;
        }
    }
    return false;
}

bool VNLangBlocksUtil::BlockIsOrInsideCommentedOrInactiveBlock(const VNBlock* block, bool forCodeVariants)
{
    for (const VNBlock* b = block; b != nullptr; b = VNRootBlockPlatformInfo::getParentOfOwnerGraph(b)) {
        // The variant test is repeated per level because BlockIsInactiveVariant only compares a
        // block with its direct parent. This is how a block deep inside an inactive choice is
        // recognised.
        if (b->getCommentedStatus() != 0 || BlockIsInactiveVariant(b, forCodeVariants)) {
            return true;
        }
    }
    return false;
}

bool VNLangBlocksUtil::IsVariantSubsystemChildCommentedOut(const VNBlock* block)
{
    if (block == nullptr || !isModelBlockOrSubsystem(block)) {
        return false;
    }
    const std::string control = GetVariantControl(block);
    // An empty control counts as commented out, and testing for it first also keeps front() from
    // being called on an empty string. For example, "%V==1" is commented out while "V==1" is not.
    if (control.empty() || control.front() == '%') {
        return true;
    }
    // The walk begins at the owner, so the child's own commented status plays no part in this
    // answer.
    return BlockIsOrInsideCommentedBlock(VNRootBlockPlatformInfo::getParentOfOwnerGraph(block));
}

std::string VNLangBlocksUtil::GetVariantControl(const VNBlock* block)
{
    if (block == nullptr) {
        return {};
    }
    // A subsystem may be mapped to another block that holds the variant settings. The switch below
    // therefore looks at the type of choice, not of block, since the two can differ.
    const VNBlock* choice = block;
    if (block->getBlockType() == SUBSYSTEM_BLOCK) {
        VNBlock* mapped = VnGrClasses::GetVNContext().getVariantMapping(const_cast<VNBlock*>(block));
        if (mapped != nullptr) {
            choice = mapped;
        }
    }
    std::u16string text;
    switch (choice->getBlockType()) {
    case MODELREFERENCE_BLOCK:
        text = choice->getGrParamUValue(MODEL_BLOCK_PRM_VARIANT_CONTROL, false);
        break;
    case SUBSYSTEM_BLOCK:
        text = choice->getGrParamUValue(SubsystemBlock::PRM_VARIANT_CONTROL, false);
        break;
    default:
        // Blocks of other kinds keep the control in instance data. VariantObject takes precedence,
        // and VariantControl is read only when the former yields no text.
        text = instanceText(choice, u"VariantObject");
        if (text.empty()) {
            text = instanceText(choice, u"VariantControl");
        }
        break;
    }
    return vnuTrimStr(fl::i18n::to_string(text));
}

bool VNLangBlocksUtil::BlockIsWithinInitTermResetFunction(const VNBlock* block)
{
    const VNRootBD* diagram = VNRootBlockPlatformInfo::getGrBlockDiagram(block);
    const VNCompBD* compiled = diagram == nullptr ? nullptr : diagram->getCompBD();
    // Once sample times are propagated, the block's rate gives the answer. Before that, or without
    // a compiled diagram, the rate cannot be relied on and the enclosing subsystems are searched
    // instead.
    if (compiled != nullptr && compiled->getSampleTimesPropagated()) {
        return vnRateUtil::isInitResetTermEvent(BlockSamplingInfo::getBlockRate(block, 0));
    }
    return InitTermResetMgr::GetParentInitTermResetSS(block) != nullptr;
}

bdCompInfo* VNLangBlocksUtil::convert_any_object_to_comp_info(void* object)
{
    // The cast from void performs no check, so the caller must pass a pointer that was converted
    // from VNSVKRObjectBase itself. The object type then decides which further cast is valid.
    auto* base = static_cast<VNSVKRObjectBase*>(object);
    if (base == nullptr) {
        return nullptr;
    }
    if (base->getObjectType() == VN_OBJECT_BLOCK_DIAGRAM) {
        const VNCompBD* compiled = static_cast<VNRootBD*>(base)->getCompBD();
        return compiled == nullptr ? nullptr : compiled->getRootCompInfo();
    }
    if (base->getObjectType() == VN_OBJECT_BLOCK) {
        const auto* subsystem = dynamic_cast<const SubsystemBlock*>(base);
        // A virtual subsystem has no compiled system of its own to offer here, so it gives null,
        // as do all blocks that are not subsystems.
        if (subsystem != nullptr && subsystem->getSubsystemType() != SUBSYSTEM_VIRTUAL) {
            return subsystem->GetSubsystemCompInfo();
        }
    }
    return nullptr;
}

int VNLangBlocksUtil::vniConvertNewZCEventToOldZCEvent(std::uint8_t events)
{
    // Bits 3 to 5 take precedence over bits 0 to 2, and higher bits are ignored. So 0x09 gives -1,
    // 0x04 gives 1 and 0xC0 gives 0.
    if ((events & 0x38U) != 0) {
        return -1;
    }
    return (events & 0x07U) != 0 ? 1 : 0;
}

int VNLangBlocksUtil::getGrSyntBlockReason(const VNBlock* block)
{
    return block == nullptr ? 0 : block->getGrSynthesizedBlockReason();
}

bool VNLangBlocksUtil::isToWksInsertedForSignalOrDatasetLogging(const VNBlock* block)
{
    if (block == nullptr || block->getBlockType() != TOWORKSPACE_BLOCK ||
        !block->testBlockFlag(VNBlock::BLK_FLAG_SYNTHESIZED)) {
        return false;
    }
    const int reason = getGrSyntBlockReason(block);
    return reason == SYNTH_REASON_SIGNAL_LOGGING || reason == SYNTH_REASON_DATASET_LOGGING;
}

bool VNLangBlocksUtil::isToWksInsertedForRootOutputLogging(const VNBlock* block)
{
    // The narrower test runs first, so the interface is only asked about To Workspace blocks
    // inserted for logging. If no interface is registered, the answer is false.
    if (!isToWksInsertedForSignalOrDatasetLogging(block)) {
        return false;
    }
    const ToWksBlockInterface* toWks = BlockInterface::getInterface<ToWksBlockInterface>();
    return toWks != nullptr && toWks->getLoggingKind(block) == TOWKS_LOGGING_ROOT_OUTPUT;
}

bool VNLangBlocksUtil::BlockAllowInheritCompositeTs(const VNBlock* block)
{
    const bdCompInfo* system = block->getCompOwnerSystem();
    const bool allowance =
        VNImplicitIteratorUtil::IsImplicitIterator(block) || (system != nullptr && system->getAllowComposite());
    const VNBlockTypeRecord* type = block->getTypeRecord();
    // Numbered ports inside the hierarchy are allowed at once; root ports are excluded here and
    // must qualify through the later tests.
    if (type != nullptr && type->isNumberedPort && !IS_ROOT_INPORT_BLOCK(block, 0) && !IS_ROOT_OUTPORT_BLOCK(block, 0)) {
        return true;
    }
    if (allowance) {
        return true;
    }
    // Bit 0 of the block's rate record: the block has one rate of its own and no port rates.
    if ((block->getPreCompBlockRateFlags() & 0x1U) == 0) {
        return true;
    }
    // The block's own setting decides only when no earlier rule has allowed inheritance.
    return block->getGrAllowInheritCompositeTs();
}

VN_FILE_STATICS();
