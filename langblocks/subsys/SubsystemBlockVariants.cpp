// Variant and configurable subsystems. A variant subsystem's graph holds alternative
// implementations (subsystem and model blocks, each with a variant control); the engine evaluates
// the controls and this block records and serves the active choice. Every change of the active
// choice goes through a variant-change transaction, so the engine's connectivity hears of it once
// the outermost operation is done. A configurable subsystem names a template and members and picks
// one member as its block choice.

#include "langblocks/subsys/SubsystemBlock.hpp"

#include "langblocks/common/VNLangBlocksFreeUtil.hpp"
#include "langblocks/common/VNLangBlocksUtil.hpp"
#include "langblocks/config/EventListenerBlockMgr.hpp"
#include "langblocks/ctrlport/TriggerPortBlock.hpp"
#include "langblocks/subsys/VariantChangeTransaction.hpp"
#include "langblocks/virtual_blks/ApplyLinkData.hpp"
#include "langblocks/virtual_blks/ReferenceBlock.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/Variants.hpp"
#include "messages/Vantric/blocks.hpp"
#include "platform/blockdiagram/blockcore/SubsystemContext.hpp"
#include "platform/blockdiagram/blockcore/VNRootBlockPlatformInfo.hpp"
#include "platform/blockdiagram/blockcore/VnBlockContext.hpp"
#include "platform/blockdiagram/diagramgraph/VNBlockDiagramAPIUtility.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramLoadSave.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraphNames.hpp"
#include "platform/blockdiagram/diagramgraph/vngg.hpp"
#include "platform/blockdiagram/modelservices/EnumStrs.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/modelservices/vnsvStringUtilities.hpp"
#include "platform/dxruntime/baseutil/utMemory.hpp"
#include "platform/dxruntime/baseutil/utString.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"

#include <cctype>
#include <set>

namespace {

// controlParamOf uses this index for model blocks, while subsystem choices use
// PRM_VARIANT_CONTROL. Reading a choice's control through the wrong index would read an unrelated
// parameter.
constexpr int MODEL_BLOCK_PRM_VARIANT_CONTROL = 28;

using Utility = VNGraphicalClasses::VNBlockDiagramAPI::Utility;

const SubsystemBlock* asSubsystem(const VNBlock* block)
{
    return block != nullptr && block->getBlockType() == SUBSYSTEM_BLOCK ? dynamic_cast<const SubsystemBlock*>(block)
                                                                       : nullptr;
}

// Reads the block type without a null test, so callers must pass a real block.
// createDummyVariantObject tests its argument for null before it calls this.
bool isChoiceKind(const VNBlock* block)
{
    const InternalBlockTypeEnum type = block->getBlockType();
    return type == SUBSYSTEM_BLOCK || type == MODELREFERENCE_BLOCK;
}

// The parameter that holds a choice's own control.
int controlParamOf(const VNBlock* choice)
{
    return choice->getBlockType() == MODELREFERENCE_BLOCK ? MODEL_BLOCK_PRM_VARIANT_CONTROL
                                                          : SubsystemBlock::PRM_VARIANT_CONTROL;
}

const std::vector<VNBlock*>& blocksOfGraph(const vnGraph* graph)
{
    // The function returns a reference, so the empty list for a null graph must outlive the call.
    // A static provides that and lets callers loop without a null test.
    static const std::vector<VNBlock*> none;
    return graph == nullptr ? none : graph->getBlocks();
}

// The choices a walk with these arguments returns, in block-set order.
std::vector<VNBlock*> choicesOf(const vnGraph* graph, VSSChoiceBlockReturnType returnType, bool includeReferenceBlocks,
                                bool includeCommentedOut)
{
    std::vector<VNBlock*> choices;
    const std::vector<VNBlock*>& blocks = blocksOfGraph(graph);
    // A null previous block starts the walk, and each later call passes the block just returned to
    // get the one after it. The walk runs over a reference to the graph's own list, so the graph
    // must not gain or lose blocks until it ends.
    for (VNBlock* c = GetNextChildBlockInVariantSubsystem(blocks, nullptr, returnType, includeReferenceBlocks,
                                                          includeCommentedOut);
         c != nullptr;
         c = GetNextChildBlockInVariantSubsystem(blocks, c, returnType, includeReferenceBlocks, includeCommentedOut)) {
        choices.push_back(c);
    }
    return choices;
}

bool diagramIsLoading(const VNRootBD* diagram)
{
    // A diagram without a load/save record counts as not loading.
    const vnBlockDiagramLoadSave* record = vnBlockDiagramLoadSave::get(diagram);
    return record != nullptr && record->isLoading();
}

// Trims with the default locale's space class.
std::string trimmedText(const char* text)
{
    std::string_view view = text == nullptr ? std::string_view() : std::string_view(text);
    // The cast to unsigned char matters: isspace has undefined behaviour for negative values,
    // which a plain char can hold for bytes outside ASCII.
    while (!view.empty() && std::isspace(static_cast<unsigned char>(view.front())) != 0) {
        view.remove_prefix(1);
    }
    while (!view.empty() && std::isspace(static_cast<unsigned char>(view.back())) != 0) {
        view.remove_suffix(1);
    }
    return std::string(view);
}

} // namespace

// ---- variant subsystems ---------------------------------------------------------------------------

bool SubsystemBlock::IsVariantSubsystem() const
{
    // The raw flag alone is not enough: a function block with PRM_VARIANT set to 1 is not treated
    // as a variant subsystem. GetSubsystemOrActiveVariantToVisit reads the raw flag and tests for
    // function blocks separately, because it returns such a block as it stands.
    return getGrParamIntValue(PRM_VARIANT) == 1 && !GetIsVantricFunctionBlock();
}

VNBlock* SubsystemBlock::getActiveVariantBlock() const
{
    // The active choice is held as a handle and resolved again on every call, with -1.0 recorded
    // when there is none. Callers take a null result to mean that no choice is active.
    return Utility::handle2block(mActiveVariantHandle);
}

vnsvDiagnosticImpl* SubsystemBlock::setVariant(bool on)
{
    // The flag can be written while the diagram loads or when the block has no diagram. Otherwise
    // the call is refused with a diagnostic, even if the requested value equals the current one.
    // configureFromCSSToVSS has to switch the flag on a live block, so it writes the parameter
    // directly.
    const VNRootBD* diagram = VNRootBlockPlatformInfo::getGrBlockDiagram(this);
    if (diagram == nullptr || diagramIsLoading(diagram)) {
        setGrBooleanParamValue(PRM_VARIANT, on);
        return nullptr;
    }
    return vnsvCreateDiagnostic(Vantric::blocks::VariantInvalidSet(getFullPath(false)), "");
}

dxArray* SubsystemBlock::getSubsystemVariants() const
{
    if (!IsVariantSubsystem()) {
        return nullptr;
    }
    VnBlockContext* context = getBlockContext();
    // The struct matrix needs its column count when it is created, so the blocks are filtered into
    // a list first and the fields are filled in a second pass. Ports and blocks the context
    // excludes are left out. A variant subsystem with nothing left to list yields a 1-by-0 struct,
    // whereas a subsystem that is not a variant yields null.
    std::vector<const VNBlock*> listed;
    for (const VNBlock* block : blocksOfGraph(get_subsystem_graph())) {
        const InternalBlockTypeEnum type = block->getBlockType();
        if (type == INPORT_BLOCK || type == OUTPORT_BLOCK) {
            continue;
        }
        if (context != nullptr && context->isBlockExcluded(block)) {
            continue;
        }
        listed.push_back(block);
    }
    static const char* const fields[] = {"Name", "BlockName"};
    dxArray* variants = dxCreateStructMatrix(1, listed.size(), 2, fields);
    if (variants == nullptr) {
        return nullptr;
    }
    for (std::size_t i = 0; i < listed.size(); ++i) {
        const VNBlock* block = listed[i];
        dxSetField(variants, i, "Name", dxCreateString(VNLangBlocksUtil::GetVariantControl(block).c_str()));
        const std::u16string name = context != nullptr ? context->getBlockName(block) : block->getName();
        dxSetField(variants, i, "BlockName", dxCreateString_UTF16(name));
    }
    return variants;
}

vnsvDiagnosticImpl* SubsystemBlock::setVariantControl(const std::u16string& control)
{
    // Trimming comes before the comparison, so " V1 " against a stored "V1" counts as no change
    // and skips both the check and the notification below.
    const std::u16string text = vnsvTrimUString(control);
    if (text == getGrParamUValue(PRM_VARIANT_CONTROL, false)) {
        return nullptr;
    }
    SubsystemContext* context = getSubsystemContext();
    if (vnsvDiagnosticImpl* refusal = context->checkVariantControl(this, text)) {
        return refusal;
    }
    vnsvDiagnosticImpl* result = nullptr;
    // A failed write is turned into a returned diagnostic instead of escaping as an exception, so
    // callers have one way to learn of a refusal. The context is still notified afterwards,
    // whether or not the write succeeded.
    try {
        setGrParamValue(PRM_VARIANT_CONTROL, text);
    } catch (const fl::except::IException& e) {
        result = vnsvCreateDiagnosticFromIException(e, true);
    }
    context->variantOverrideChanged(VNRootBlockPlatformInfo::getParentOfOwnerGraph(this));
    return result;
}

void SubsystemBlock::createVariantControl(const std::vector<std::string>& names)
{
    const std::vector<VNBlock*> subsystems =
        vngg::graphicalBlocksOf(get_subsystem_graph(), 1, vngg::onlySubsystemBlock);
    // The position g pairs subsystems with names and advances even past blocks that are skipped.
    // With names {"A", "B"} and three subsystems of which the second already has control "X", the
    // first gets "A", the second keeps "X" so "B" goes unused, and the third is left alone because
    // no name remains.
    for (std::size_t g = 0; g < subsystems.size(); ++g) {
        auto* choice = dynamic_cast<SubsystemBlock*>(subsystems[g]);
        if (choice == nullptr) {
            continue;
        }
        vnsvDiagnosticImpl* refusal = nullptr;
        // With no names given, the controls are numbered from 1 and replace existing ones, so the
        // first subsystem gets "Variant1". With names given, an existing control is kept.
        if (names.empty()) {
            refusal = choice->setVariantControl(u"Variant" + fl::i18n::to_ustring(std::to_string(g + 1)));
        } else if (g < names.size() && choice->getGrParamUValue(PRM_VARIANT_CONTROL, false).empty()) {
            refusal = choice->setVariantControl(fl::i18n::to_ustring(names[g]));
        }
        if (refusal != nullptr) {
            // The first refusal ends the whole operation by throwing. Controls already set on
            // earlier subsystems stay set.
            vnsvThrowIExceptionFromDiagnostic(refusal);
        }
    }
}

void SubsystemBlock::createDummyVariantObject(VNBlock* choice)
{
    const VNRootBD* diagram = VNRootBlockPlatformInfo::getGrBlockDiagram(this);
    if (diagram == nullptr || diagram->getSimulationStatus() == 3) {
        return;
    }
    const vnBlockDiagramLoadSave* record = vnBlockDiagramLoadSave::get(diagram);
    if (record != nullptr && (record->flags & 0x3U) != 0) {
        return;
    }
    const vnGraph* graph = get_subsystem_graph();
    if (getGrInCallback() || graph == nullptr || !graph->getVisible()) {
        return;
    }
    // The null test must come first because the other two conditions dereference the choice. A
    // choice that already has a control keeps it; this method fills in missing ones.
    if (choice == nullptr || !isChoiceKind(choice) ||
        !choice->getGrParamUValue(controlParamOf(choice), false).empty()) {
        return;
    }
    // Each control is read through the index that fits its block's kind, so subsystem and model
    // choices share one set of taken names.
    std::set<std::u16string> used;
    for (const VNBlock* other : choicesOf(graph, VSS_CHOICE_ALL, false, false)) {
        used.insert(other->getGrParamUValue(controlParamOf(other), false));
    }
    std::u16string candidate = u"Variant";
    // The unnumbered name is tried first, then numbers from 1 upwards. If "Variant" and "Variant1"
    // are taken, k = 1 gives "Variant1", which is still in use, and k = 2 gives "Variant2", which
    // ends the loop.
    for (int k = 1; used.count(candidate) != 0; ++k) {
        candidate = u"Variant" + fl::i18n::to_ustring(std::to_string(k));
    }
    choice->setGrParamValue(controlParamOf(choice), candidate);
}

void SubsystemBlock::setActiveVariantBlock(VNBlock* choice)
{
    const VariantChangeTransaction scope;
    const double latest = choice == nullptr ? -1.0 : choice->getHandle();
    // The change is recorded before the member is overwritten, because the transaction needs both
    // the old and the new handle. Assigning mActiveVariantHandle elsewhere without this step would
    // leave connectivity unaware of the change.
    VariantChangeTransaction::recordChange(getHandle(), mActiveVariantHandle, latest);
    mActiveVariantHandle = latest;
}

VNBlock* SubsystemBlock::GetVSSActiveVariantBlock(bool throwOnError, bool onlyWithoutActive, bool noDefault)
{
    {
        // The inner block closes this transaction before the final lookup. If no outer transaction
        // is open, the change has been announced by the time the active choice is read and
        // returned. A nested call leaves the announcement to the outermost scope.
        const VariantChangeTransaction scope;
        bool ask = false;
        // There are two policies for asking the engine. With onlyWithoutActive, it is asked just
        // when no choice is recorded. Otherwise it is asked even if one is recorded, provided the
        // diagram counter is zero and evaluation is not paused. Without a diagram the second
        // policy does not ask.
        if (onlyWithoutActive) {
            ask = getActiveVariantBlock() == nullptr;
        } else if (const VNRootBD* diagram = VNRootBlockPlatformInfo::getGrBlockDiagram(this)) {
            const bool evaluationPaused = diagram->getSimulationStatus() == 3 && (diagram->getStatusWord() & 0x1U) != 0;
            ask = diagram->getDiagramCounter() == 0 && !evaluationPaused;
        }
        if (ask) {
            vnsvDiagnosticImpl* diagnostic = getSubsystemContext()->evaluationStartCheck(this, 1);
            // The diagnostic is consumed on both paths: it is either turned into an exception or
            // discarded. After a discard, control goes on to the default below, so a failed
            // evaluation can still end with an active choice.
            if (diagnostic != nullptr) {
                if (throwOnError) {
                    vnsvThrowIExceptionFromDiagnostic(diagnostic);
                }
                vnsvDiscardDiagnostic(diagnostic);
            }
        }
        if (getActiveVariantBlock() == nullptr && !noDefault) {
            for (VNBlock* block : blocksOfGraph(get_subsystem_graph())) {
                if (isChoiceKind(block) && !VNLangBlocksUtil::IsVariantSubsystemChildCommentedOut(block)) {
                    setActiveVariantBlock(block);
                    break;
                }
            }
        }
    }
    return getActiveVariantBlock();
}

std::u16string SubsystemBlock::getActiveVariantBlockName() const
{
    if (!IsVariantSubsystem() || paramText(PRM_ACTIVE_VARIANT).empty()) {
        return {};
    }
    // Finding the active choice may record one; that is the block's bookkeeping, not a change of it.
    const VNBlock* active = const_cast<SubsystemBlock*>(this)->GetVSSActiveVariantBlock(false, false, false);
    if (active == nullptr) {
        return {};
    }
    VnBlockContext* context = getBlockContext();
    return context != nullptr ? context->getBlockName(active) : active->getName();
}

VNBlock* SubsystemBlock::GetSubsystemOrActiveVariantToVisit()
{
    VNBlock* current = this;
    // Nested variants are followed downwards until a block that is not a variant is reached. If
    // this block's active choice is variant B and B's active choice is the plain subsystem C, the
    // result is C. A block that is not a variant itself returns at once as its own result.
    for (auto* subsystem = dynamic_cast<SubsystemBlock*>(current);
         subsystem != nullptr && subsystem->getGrParamIntValue(PRM_VARIANT) == 1;
         subsystem = dynamic_cast<SubsystemBlock*>(current)) {
        // These blocks are visited themselves rather than through one choice. In the code-variant
        // case several choices stay relevant, so picking the active one would hide the others from
        // the visitor.
        if (subsystem->GetIsVantricFunctionBlock() || subsystem->IsVariantSubsystemConfigForCodeVariants()) {
            return current;
        }
        current = subsystem->GetVSSActiveVariantBlock(false, false, false);
        // Null tells the caller there is nothing to visit here: either no choice could be found,
        // or the active one is a model or reference block, which this walk does not enter.
        if (current == nullptr || current->getBlockType() == MODELREFERENCE_BLOCK ||
            current->getBlockType() == REFERENCE_BLOCK) {
            return nullptr;
        }
    }
    return current;
}

int SubsystemBlock::NumChildrenInVariantSubsystem(VSSChoiceBlockReturnType returnType, bool includeReferenceBlocks,
                                                  bool includeCommentedOut) const
{
    return static_cast<int>(
        choicesOf(get_subsystem_graph(), returnType, includeReferenceBlocks, includeCommentedOut).size());
}

bool SubsystemBlock::IsVariantSubsystemConfigForCodeVariants() const
{
    // The cheap tests first: counting the choices reads every choice's control.
    if (getGrParamIntValue(PRM_GENERATE_PREPROCESSOR_CONDITIONALS) != 1 ||
        !utIsEmptyString(getOverrideUsingVariant())) {
        return false;
    }
    const VNRootBD* diagram = VNRootBlockPlatformInfo::getGrBlockDiagram(this);
    const bool includeReferenceBlocks = diagram != nullptr && diagram->getCompBD() != nullptr;
    // More than one choice is required. With a single choice the answer is false, whatever the
    // parameters say.
    return NumChildrenInVariantSubsystem(VSS_CHOICE_ALL, includeReferenceBlocks, false) > 1;
}

void SubsystemBlock::setActiveVariantControl(const std::u16string& name)
{
    const std::u16string wanted = vnsvTrimUString(name);
    for (const VNBlock* block : vngg::graphicalBlocksOf(get_subsystem_graph(), 1)) {
        // Both names are trimmed before comparison, so spaces around a block's name do not prevent
        // a match. The name selects the block, but what gets stored as the override is that
        // block's control. A matching block without a control is passed over, and if nothing
        // matches the override stays as it was.
        if (!isChoiceKind(block) || vnsvStrcmpWS(vnsvTrimUString(block->getName()), wanted) != 0) {
            continue;
        }
        const std::string control = VNLangBlocksUtil::GetVariantControl(block);
        if (!control.empty()) {
            setOverrideUsingVariant(control.c_str());
            return;
        }
    }
}

const char* SubsystemBlock::getOverrideUsingVariant() const
{
    // When the parameter has no description, the stored text is read directly instead of going
    // through the normal value lookup.
    return getGrPrmDesc(PRM_OVERRIDE_USING_VARIANT) != nullptr ? getGrParamValue(PRM_OVERRIDE_USING_VARIANT, false)
                                                               : getGrParamStoredText(PRM_OVERRIDE_USING_VARIANT);
}

int SubsystemBlock::setOverrideUsingVariant(const char* text)
{
    // Null is treated as empty text and so clears the override. An equal value is not written
    // again, which avoids a needless parameter change.
    const std::string wanted = text == nullptr ? std::string() : std::string(text);
    if (paramText(PRM_OVERRIDE_USING_VARIANT) != wanted) {
        setGrParamValue(PRM_OVERRIDE_USING_VARIANT, wanted.c_str());
    }
    return 0;
}

vnsvDiagnosticImpl* SubsystemBlock::checkValidChoiceToOverride(const char* text)
{
    const std::string wanted = trimmedText(text);
    // Blank text means no override, and that is accepted for every subsystem.
    if (wanted.empty()) {
        return nullptr;
    }
    if (IsVariantSubsystem()) {
        const std::vector<VNBlock*> choices = choicesOf(get_subsystem_graph(), VSS_CHOICE_ALL, true, false);
        // When the variant subsystem has choices, they alone decide. With controls "V1" and "V2",
        // the text " V2 " is trimmed and accepted, while "V3" gets a diagnostic. Without choices,
        // or on a subsystem that is not a variant, the question passes to the block context, and
        // with no context the text is accepted.
        if (!choices.empty()) {
            for (const VNBlock* choice : choices) {
                if (VNLangBlocksUtil::GetVariantControl(choice) == wanted) {
                    return nullptr;
                }
            }
            return vnsvCreateDiagnostic(Vantric::Variants::CannotOverrideVariant(getFullPath(false), wanted), "");
        }
    }
    VnBlockContext* context = getBlockContext();
    return context == nullptr ? nullptr : context->checkVariantOverride(fl::i18n::to_ustring(wanted), this);
}

bool SubsystemBlock::canBeTreatedAsGroupedVirtualSubsystem() const
{
    return getGrParamIntValue(PRM_TREAT_AS_GROUPED_WHEN_PROPAGATING_VARIANT_CONDITIONS) == 1;
}

bool SubsystemBlock::isPropagatingConditionsOut() const
{
    return getGrParamIntValue(PRM_PROPAGATE_VARIANT_CONDITIONS) == 1;
}

bool SubsystemBlock::isAZVCOn() const
{
    return getGrParamIntValue(PRM_ALLOW_ZERO_VARIANT_CONTROLS) == 1;
}

// ---- variant callable functions and variant initialize, terminate and reset subsystems --------------

namespace {

const TriggerPortBlock* callableTriggerOf(const VNBlock* block)
{
    const SubsystemBlock* subsystem = asSubsystem(block);
    if (subsystem == nullptr) {
        return nullptr;
    }
    const auto* trigger = dynamic_cast<const TriggerPortBlock*>(subsystem->getTriggerPortBlock());
    // A trigger port that is not a function trigger gives null, as does a block that is not a
    // subsystem, so callers need a single null test.
    return trigger != nullptr && trigger->getIsVantricFunction() ? trigger : nullptr;
}

// The event-listener block the subsystem graph's listener manager records, when a listener is in
// effect for the subsystem and it is a variant listener.
const VNBlock* variantListenerOf(const VNBlock* block)
{
    if (asSubsystem(block) == nullptr || !EventListenerBlockMgr::SubsystemOrParentHasEventListenerBlock(block)) {
        return nullptr;
    }
    const VNBlock* listener = EventListenerBlockMgr::getListenerInEffect(block);
    return EventListenerBlockMgr::IsVariantEventListenerBlock(listener) ? listener : nullptr;
}

} // namespace

bool SubsystemBlock::getIsVariantVantricFunction(const VNBlock* block)
{
    const TriggerPortBlock* trigger = callableTriggerOf(block);
    return trigger != nullptr && trigger->getIsVariantVantricFunction();
}

bool SubsystemBlock::getVariantVantricFunctionGeneratePreprocessorConditionals(const VNBlock* block)
{
    // The order matters: the first test proves that callableTriggerOf returns a trigger, so the
    // second call does not receive null.
    return getIsVariantVantricFunction(block) &&
           TriggerPortBlock::getGeneratePreprocessorConditionals(callableTriggerOf(block));
}

bool SubsystemBlock::getIsVariantIRTSubsystem(const VNBlock* block)
{
    return variantListenerOf(block) != nullptr;
}

bool SubsystemBlock::getHasVariantEventListenerBlockInImmediateGraph(const VNBlock* block)
{
    const VNBlock* listener = variantListenerOf(block);
    // The listener in effect may belong to a parent subsystem. Comparing its graph's owner with
    // the block tells a listener placed directly inside from an inherited one, a distinction
    // getIsVariantIRTSubsystem does not make.
    return listener != nullptr && listener->getGraph() != nullptr && listener->getGraph()->GraphGetOwner() == block;
}

bool SubsystemBlock::getVariantIRTSubsystemGeneratePreprocessorConditionals(const VNBlock* block)
{
    const VNBlock* listener = variantListenerOf(block);
    return listener != nullptr &&
           EventListenerBlockMgr::getGeneratePreprocessorConditionalsForEventListenerBlock(listener);
}

// ---- configurable subsystems ------------------------------------------------------------------------

bool SubsystemBlock::IsConfigurableSubsystem() const
{
    return !paramText(PRM_TEMPLATE_BLOCK).empty();
}

bool SubsystemBlock::IsConfigurableSubsystem(const VNBlock* block)
{
    const SubsystemBlock* subsystem = asSubsystem(block);
    return subsystem != nullptr && subsystem->IsConfigurableSubsystem();
}

bool SubsystemBlock::IsConfigurableSubsystemTemplate() const
{
    return paramText(PRM_TEMPLATE_BLOCK) == "self";
}

bool SubsystemBlock::IsConfigurableSubsystemTemplate(const VNBlock* block)
{
    const SubsystemBlock* subsystem = asSubsystem(block);
    return subsystem != nullptr && subsystem->IsConfigurableSubsystemTemplate();
}

bool SubsystemBlock::IsConfigurableSubsystemMaster() const
{
    return paramText(PRM_TEMPLATE_BLOCK) == "master";
}

bool SubsystemBlock::IsConfigurableSubsystemMaster(const VNBlock* block)
{
    const SubsystemBlock* subsystem = asSubsystem(block);
    return subsystem != nullptr && subsystem->IsConfigurableSubsystemMaster();
}

bool SubsystemBlock::IsConfigurableSubsystemInstance() const
{
    // One text parameter encodes four states. Empty means not configurable, "self" marks the
    // template, "master" marks the master, and other text, such as "lib/Template", makes the block
    // an instance. The comparison is exact, so "Self" would count as an instance.
    const std::string text = paramText(PRM_TEMPLATE_BLOCK);
    return !text.empty() && text != "self" && text != "master";
}

bool SubsystemBlock::IsConfigurableSubsystemInstance(const VNBlock* block)
{
    const SubsystemBlock* subsystem = asSubsystem(block);
    return subsystem != nullptr && subsystem->IsConfigurableSubsystemInstance();
}

std::string SubsystemBlock::getTemplateBlock() const
{
    return paramText(PRM_TEMPLATE_BLOCK);
}

vnsvDiagnosticImpl* SubsystemBlock::setTemplateBlock(const char* text)
{
    setGrParamValue(PRM_TEMPLATE_BLOCK, text);
    return nullptr;
}

vnsvDiagnosticImpl* SubsystemBlock::setTemplateBlock(const std::u16string& text)
{
    setGrParamValue(PRM_TEMPLATE_BLOCK, text);
    return nullptr;
}

std::string SubsystemBlock::getMemberBlocks() const
{
    return paramText(PRM_MEMBER_BLOCKS);
}

std::u16string SubsystemBlock::getMemberBlocksU() const
{
    return getGrParamUValue(PRM_MEMBER_BLOCKS, false);
}

vnsvDiagnosticImpl* SubsystemBlock::setMemberBlocks(const std::u16string& members)
{
    // Members can be changed on a template alone, except during loading, when the text is stored
    // whatever the template parameter holds at that moment.
    if (!diagramIsLoading(VNRootBlockPlatformInfo::getGrBlockDiagram(this)) && !IsConfigurableSubsystemTemplate()) {
        return vnsvCreateDiagnostic(Vantric::blocks::ConfigSubInvMembers(getFullPath(false)), "");
    }
    setGrParamValue(PRM_MEMBER_BLOCKS, members);
    return nullptr;
}

EnumStrs* SubsystemBlock::getChoiceEnums() const
{
    const std::string members = getMemberBlocks();
    if (members.empty()) {
        return nullptr;
    }
    std::vector<std::string> pieces;
    // Pieces are kept exactly as written, including empty ones and surrounding spaces, because an
    // entry's value is its position. "a,,b" gives three entries with values 0, 1 and 2, the middle
    // one with empty text.
    for (std::size_t start = 0;;) {
        const std::size_t comma = members.find(',', start);
        pieces.push_back(members.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) {
            break;
        }
        start = comma + 1;
    }
    auto* table = static_cast<EnumStrs*>(utMalloc(sizeof(EnumStrs)));
    // Every field of every row is written: the rows start zeroed, so the notice fields are null.
    auto* rows = static_cast<EnumStrValue*>(utCalloc(pieces.size(), sizeof(EnumStrValue)));
    bool complete = table != nullptr && rows != nullptr;
    // Counts the rows that own a duplicated string. If a later allocation fails, the cleanup frees
    // exactly that many strings before the rows and the table. On success the table goes to the
    // caller, and this block keeps no pointer to it.
    std::size_t made = 0;
    for (; complete && made < pieces.size(); ++made) {
        char* text = utStrdup(pieces[made].c_str());
        if (text == nullptr) {
            complete = false;
            break;
        }
        rows[made].text = text;
        rows[made].value = static_cast<std::int32_t>(made);
        rows[made].visibility = ENUM_STR_VISIBLE;
        rows[made].noticeId = nullptr;
        rows[made].noticeText = nullptr;
    }
    if (!complete) {
        if (rows != nullptr) {
            for (std::size_t i = 0; i < made; ++i) {
                utFree(const_cast<char*>(rows[i].text));
            }
        }
        utFree(rows);
        utFree(table);
        // The out-of-memory diagnostic is created and dropped at once, so callers see just a null
        // table, the same result as for an empty member list.
        vnsvDiscardDiagnostic(vnsvCreateOutOfMemoryDiagnostic());
        return nullptr;
    }
    table->numEntries = static_cast<std::int32_t>(pieces.size());
    table->entries = rows;
    return table;
}

std::string SubsystemBlock::getBlockChoice() const
{
    return paramText(PRM_HOST_BLOCK_CHOICE);
}

std::u16string SubsystemBlock::getChoiceUnicode() const
{
    return getGrParamUValue(PRM_HOST_BLOCK_CHOICE, false);
}

VNBlock* SubsystemBlock::getConfigSubsysChoiceBlock(bool warn, UpdateReferenceOptions option)
{
    const vnGraph* graph = get_subsystem_graph();
    if (graph == nullptr) {
        return nullptr;
    }
    // The stored choice is matched to a block name with white space ignored, so differences in
    // spacing or line breaks do not lose it.
    VNBlock* choice = name_to_block_ignore_white_space(graph, getChoiceUnicode());
    if (choice == nullptr) {
        if (warn) {
            vnsvReportAsWarning(vnsvCreateDiagnostic(Vantric::blocks::ConfigSubMissingChoice(getFullPath(false)), ""));
        }
        return nullptr;
    }
    // A choice that is still a reference block is updated first, and link data is applied to this
    // subsystem only if that update reports true. Passing another option gives a plain lookup
    // without these side effects.
    if (option == UPDATE_REFERENCE_DEFAULT && choice->getBlockType() == REFERENCE_BLOCK &&
        ReferenceBlock::UpdateReference(choice, false, true)) {
        ApplyLinkData(this, nullptr);
    }
    return choice;
}

void SubsystemBlock::markCSSParamsEmpty()
{
    setGrParamValue(PRM_HOST_BLOCK_CHOICE, "");
    setGrParamValue(PRM_MEMBER_BLOCKS, "");
}

void SubsystemBlock::configureFromCSSToVSS()
{
    // Clearing the template text ends the block's configurable state before the variant flag goes
    // on, so it is not both at once. The old choice and member list are left in place here;
    // markCSSParamsEmpty is what clears them.
    setGrParamValue(PRM_TEMPLATE_BLOCK, "");
    setGrBooleanParamValue(PRM_VARIANT, true);
}

VN_FILE_STATICS();
