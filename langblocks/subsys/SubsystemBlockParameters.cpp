// The subsystem block's dialog parameters: the choice tables, the table builder (one data row per
// descriptor this library makes) and the accessors bound into the descriptors.
//
// The process-wide table (SubsystemBlock.cpp) is filled in two steps: the builder below runs once at
// library load and fills the 55 entries this library describes and the two sample-time entries;
// each run of the factory then stores the sixteen descriptors its subsystem context supplies.

#include "langblocks/subsys/SubsystemBlock.hpp"

#include "langblocks/common/VNBooleanPrmDesc.hpp"
#include "langblocks/common/VNDxArrayPrmDesc.hpp"
#include "langblocks/common/VNEnumPrmDesc.hpp"
#include "langblocks/common/VNLangBlocksFreeUtil.hpp"
#include "langblocks/ctrlport/TriggerPortBlock.hpp"
#include "langblocks/foreach/VNImplicitIterSSUtil.hpp"
#include "langblocks/subsys/SSDataStoreInfo.hpp"
#include "langblocks/subsys/SubSysMiscPrmDesc.hpp"
#include "langblocks/subsys/SubSystemDataTypeOverridePrmDesc.hpp"
#include "langblocks/subsys/SubSystemXCGSystemCodePrmDesc.hpp"
#include "langblocks/subsys/SubsystemBlockFeatures.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/Engine.hpp"
#include "messages/Vantric/Variants.hpp"
#include "messages/Vantric/blkprm_prompts.hpp"
#include "messages/Vantric/blocks.hpp"
#include "messages/Vantric/dialog.hpp"
#include "platform/blockdiagram/VnEngineFeatures.hpp"
#include "platform/blockdiagram/blockcore/SubsystemContext.hpp"
#include "platform/blockdiagram/blockcore/SubsystemInfoRecord.hpp"
#include "platform/blockdiagram/blockcore/VNRootBlockPlatformInfo.hpp"
#include "platform/blockdiagram/compileengine/bdCompInfo.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramLoadSave.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/fcncatalog/GraphFunctionCatalog.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/modelservices/vnsvStringOrID.hpp"
#include "platform/blockdiagram/modelutil/vnuIdentifiers.hpp"
#include "platform/blockdiagram/paramdesc/BlockPrmDescBridge.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmAttribs.hpp"
#include "platform/blockdiagram/paramdesc/VNSampleTimePrmDesc.hpp"
#include "platform/blockdiagram/paramdesc/VNSampleTimeTypePrmDesc.hpp"
#include "platform/blockdiagram/paramdesc/VNStringPrmDesc.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/dxruntime/foundation/IException.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"

#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

using EnumDesc = VNEnumPrmDesc<VNBlock, int, VNBlock>;
using OnOffDesc = VNBooleanPrmDesc<VNBlock, VNBlock>;
using ArrayDesc = VNDxArrayPrmDesc<VNBlock>;
using S = SubsystemBlock;

// Passed to each descriptor built in this file, the sample-time one included.
constexpr ParamCategory kCategory = PARAM_CATEGORY_BLOCK_DIALOG;
constexpr const char* kMainGroup = "Vantric:dialog:Main";
constexpr const char* kCodeGenerationGroup = "Vantric:dialog:CodeGeneration";

// ---- helpers of the accessors ------------------------------------------------------------------

SubsystemBlock* asSubsystem(VNBlock* block) noexcept
{
    // Gives null both for a null block and for a block of another class, so one test in the
    // accessor covers both. Setters then usually return null, which reads as success with nothing
    // changed.
    return dynamic_cast<SubsystemBlock*>(block);
}

bool isLoading(const VNRootBD* diagram) noexcept
{
    // No load-save record means not loading here, whereas setRequestExecContextInherit takes the
    // same absence as loading. Accessors that may meet a block without a diagram test for that
    // themselves.
    const vnBlockDiagramLoadSave* loadSave = vnBlockDiagramLoadSave::get(diagram);
    return loadSave != nullptr && loadSave->isLoading();
}

TriggerPortBlock* triggerPortOf(VNBlock* block) noexcept
{
    SubsystemBlock* subsystem = asSubsystem(block);
    // Null covers a block that is no subsystem, an empty trigger slot and a slot block of another
    // class. A non-null result therefore proves that the block is a subsystem, which
    // get_function_prototype_string relies on.
    return subsystem == nullptr ? nullptr : dynamic_cast<TriggerPortBlock*>(subsystem->getTriggerPortBlock());
}

// Stores a byte-string value; a failing store comes back as its diagnostic.
vnsvDiagnosticImpl* storeText(VNBlock* block, int index, const std::string& text)
{
    // Setters report failure through their return value, so the exception is converted instead of
    // passing through the descriptor. Only IException is caught; other exceptions still propagate.
    try {
        block->setGrParamValue(index, text.c_str());
    } catch (const fl::except::IException& e) {
        return vnsvCreateDiagnosticFromIException(e, true);
    }
    return nullptr;
}

// The getter "parameter N": the stored value as UTF-16 (empty when there is none).
std::u16string paramGetter(VNBlock* block, int index)
{
    // A null block, a missing value and a stored empty text all come out as the same empty string.
    const char* text = block == nullptr ? nullptr : block->getGrParamStoredText(index);
    return text == nullptr ? std::u16string() : fl::i18n::to_ustring(text);
}

// ---- accessors bound into the descriptors -------------------------------------------------------

vnsvDiagnosticImpl* templateSetter(VNBlock* block, const std::u16string& text, int index)
{
    // The template can only be set while the diagram loads. Any later attempt is refused with a
    // diagnostic naming the block's path, and the stored text stays as it was.
    if (!isLoading(VNRootBlockPlatformInfo::getGrBlockDiagram(block))) {
        return block->CreateDiagnostic(Vantric::blocks::ConfigSubInvTemplate(block->getFullPath(false)), "");
    }
    return storeText(block, index, fl::i18n::to_string(text));
}

vnsvDiagnosticImpl* memberBlocksSetter(VNBlock* block, const std::u16string& text, int)
{
    SubsystemBlock* subsystem = asSubsystem(block);
    return subsystem == nullptr ? nullptr : subsystem->setMemberBlocks(text);
}

// "DSMNames" and "DSMValues": accepted inside a state chart, with the switch above 1, or empty.
vnsvDiagnosticImpl* dataStoreListSetter(VNBlock* block, const std::u16string& text, int index, bool names)
{
    SubsystemBlock* subsystem = asSubsystem(block);
    if (subsystem == nullptr) {
        return nullptr;
    }
    const std::string bytes = fl::i18n::to_string(text);
    // Clearing the list is always allowed. Outside a chart with the switch at 1, the text "a" is
    // refused but an empty text passes; with the switch at 2, both pass.
    const bool accepted = BlockIsChildOfQuillanChart(block) || VNFEAT_SSMaskDataStores->value() > 1 || bytes.empty();
    if (!accepted) {
        // CreateDiagnostic takes the address of an array of handles and its length, so the single
        // handle needs a local variable to point at.
        const double handle = block->getHandle();
        return VNBlock::CreateDiagnostic(&handle, 1, Vantric::blocks::DSMNameValueUnsupported(block->getFullPath(false)),
                                         "");
    }
    // The information record is updated before the parameter text is stored. If the record refuses
    // the list, the function leaves early and the old text remains.
    vnsvDiagnosticImpl* diagnostic = names ? subsystem->UpdateDataStoreNamesInRec(bytes.c_str())
                                           : subsystem->UpdateDataStoreValuesInRec(bytes.c_str());
    if (diagnostic != nullptr) {
        return diagnostic;
    }
    return storeText(block, index, bytes);
}

vnsvDiagnosticImpl* dataStoreNamesSetter(VNBlock* block, const std::u16string& text, int index)
{
    return dataStoreListSetter(block, text, index, true);
}

vnsvDiagnosticImpl* dataStoreValuesSetter(VNBlock* block, const std::u16string& text, int index)
{
    return dataStoreListSetter(block, text, index, false);
}

// The names or values cell of the data-store information; null without one.
const dxArray_tag* dataStoreCell(VNBlock* block, bool names)
{
    // The cells come from the data-store information in the subsystem's record, not from the
    // DSMNames and DSMValues texts. The setters feed both, which is why they must update the
    // record as well as the parameter.
    const SubsystemInfoRecord* record = block == nullptr ? nullptr : block->getSubsystemInfoRecord();
    if (record == nullptr || record->dataStoreInfo == nullptr) {
        return nullptr;
    }
    vnsvDiagnosticImpl* diagnostic = nullptr;
    dxArray* copy = names ? record->dataStoreInfo->getDataStoreNames(&diagnostic)
                          : record->dataStoreInfo->getDataStoreValues(&diagnostic);
    // A getter can return only an array, so the failure is left as the last error and the caller
    // sees null, just as it does when there is no information at all.
    if (diagnostic != nullptr) {
        vnsvSetLastError(diagnostic); // the out-of-memory diagnostic; the getter gives null
        return nullptr;
    }
    return copy;
}

const dxArray_tag* dataStoreNamesCell(VNBlock* block, int)
{
    return dataStoreCell(block, true);
}

const dxArray_tag* dataStoreValuesCell(VNBlock* block, int)
{
    return dataStoreCell(block, false);
}

vnsvDiagnosticImpl* variantSetter(VNBlock* block, bool value, int)
{
    SubsystemBlock* subsystem = asSubsystem(block);
    return subsystem == nullptr ? nullptr : subsystem->setVariant(value);
}

bool variantGetter(VNBlock* block, int index)
{
    // Reads the parameter by the row's index, so it would serve any on/off parameter stored as 1;
    // setting goes through setVariant instead.
    return block != nullptr && block->getGrParamIntValue(index) == 1;
}

vnsvDiagnosticImpl* variantControlSetter(VNBlock* block, const std::u16string& text, int)
{
    SubsystemBlock* subsystem = asSubsystem(block);
    return subsystem == nullptr ? nullptr : subsystem->setVariantControl(text);
}

// "OverrideUsingVariant": the same value is no change, even while compiling.
vnsvDiagnosticImpl* overrideSetter(VNBlock* block, const std::u16string& text, int index)
{
    SubsystemBlock* subsystem = asSubsystem(block);
    if (subsystem == nullptr) {
        return nullptr;
    }
    // The comparison uses the untrimmed text, with a missing stored value taken as empty. Setting
    // " A " over a stored "A" therefore counts as a change and goes through the checks, but ends
    // by storing "A" again.
    const std::string bytes = fl::i18n::to_string(text);
    const char* current = block->getGrParamStoredText(index);
    if (bytes == (current == nullptr ? "" : current)) {
        return nullptr;
    }
    const VNRootBD* diagram = VNRootBlockPlatformInfo::getGrBlockDiagram(block);
    // Changes are refused from simulation status 2 upward. A block without a diagram has no status
    // and is let through.
    if (diagram != nullptr && diagram->getSimulationStatus() >= 2) {
        return vnsvCreateDiagnosticFromMessageID(
            Vantric::Variants::VariantCannotBeChangedDuringCompilation(block->getFullPath(false)));
    }
    const std::string trimmed = vnuTrimStr(bytes);
    // The choice is validated before it is stored, so an invalid name leaves the previous override
    // in force.
    if (vnsvDiagnosticImpl* diagnostic = subsystem->checkValidChoiceToOverride(trimmed.c_str())) {
        return diagnostic;
    }
    if (vnsvDiagnosticImpl* diagnostic = storeText(block, index, trimmed)) {
        return diagnostic;
    }
    // The context is told last, once the new text is in place for it to read. It is not told about
    // unchanged, refused or failed settings.
    if (SubsystemContext* context = subsystem->getSubsystemContext()) {
        context->variantOverrideChanged(block);
    }
    return nullptr;
}

std::u16string activeVariantGetter(VNBlock* block, int index)
{
    SubsystemBlock* subsystem = asSubsystem(block);
    // The stored name counts only while an active variant block exists. Without one the result is
    // empty even if the parameter still holds text.
    if (subsystem == nullptr || subsystem->GetVSSActiveVariantBlock(false, false, false) == nullptr) {
        return {};
    }
    return paramGetter(block, index);
}

std::u16string activeVariantBlockGetter(VNBlock* block, int)
{
    const SubsystemBlock* subsystem = asSubsystem(block);
    return subsystem == nullptr ? std::u16string() : subsystem->getActiveVariantBlockName();
}

const dxArray_tag* variantsGetter(VNBlock* block, int)
{
    const SubsystemBlock* subsystem = asSubsystem(block);
    return subsystem == nullptr ? nullptr : subsystem->getSubsystemVariants();
}

std::u16string inputPortLabelGetter(VNBlock* block, int)
{
    const SubsystemBlock* subsystem = asSubsystem(block);
    return subsystem == nullptr ? std::u16string() : fl::i18n::to_ustring(subsystem->getInputPortLabel());
}

bool forEachGetter(VNBlock* block, int)
{
    // True for a for-each subsystem itself and for any block within one; it works on blocks that
    // are not subsystems too.
    return VNImplicitIterSSUtil::IsForEachSS(block) || VNImplicitIterSSUtil::IsInsideForEachSS(block);
}

// The context getters ask the context of the block the factory made last, about the block at hand.
SubsystemContext* defaultContextFor(VNBlock* block) noexcept
{
    const SubsystemBlock* subsystem = asSubsystem(block);
    if (subsystem != nullptr) {
        return subsystem->getDefaultSubsystemContext();
    }
    // Reached for blocks that are not subsystems and for null. Before a default block exists there
    // is no context, and the getters below give their fallback answers.
    const SubsystemBlock* last = SubsystemBlock::GetDefaultSubsystemBlock();
    return last == nullptr ? nullptr : last->getSubsystemContext();
}

bool isSubsystemVirtualGetter(VNBlock* block, int index)
{
    // False is also the answer when there is no context to ask, so it does not by itself prove the
    // subsystem non-virtual.
    SubsystemContext* context = defaultContextFor(block);
    return context != nullptr && context->getIsSubsystemVirtual(block, index);
}

bool isSingleRateGetter(VNBlock* block, int index)
{
    SubsystemContext* context = defaultContextFor(block);
    return context != nullptr && context->getIsSingleRateSS(block, index);
}

// A new 1-by-n row of the port numbers, handed to the caller.
const dxArray_tag* compiledFcnCallInportsGetter(VNBlock* block, int index)
{
    SubsystemContext* context = defaultContextFor(block);
    if (context == nullptr) {
        return nullptr;
    }
    // Ports 2 and 5 give the row [2 5]. An empty list still gives a 1-by-0 array; null is kept for
    // a missing context or a failed allocation.
    const std::vector<int> ports = context->getCompiledFunctionCallInports(block, index);
    dxArray* row = dxCreateDoubleMatrix(1, ports.size());
    if (row == nullptr) {
        return nullptr;
    }
    double* data = dxGetPr(row);
    for (std::size_t i = 0; i < ports.size(); ++i) {
        data[i] = ports[i];
    }
    return row;
}

// ---- the choice tables ----------------------------------------------------------------------------

template <class Choice>
vnsvStringOrID choiceText()
{
    return vnsvStringOrID(std::make_shared<Choice>());
}

// The descriptor rows hold a pointer to an instance of this function, so the prompt object is made
// when the descriptor is built, not when the row is.
template <class Prompt>
vnsvStringOrID promptText()
{
    return vnsvStringOrID(std::make_shared<Prompt>());
}

using namespace Vantric::dialog;

// Shared by the four boolean spellings in the ShowPortLabels choices, so they all raise the same
// notice under one identifier.
constexpr const char* kObsoleteShowPortLabelsId = "Vantric:ObsoleteShowPortLabelsValue";
constexpr const char* kObsoleteShowPortLabelsText =
    "The use of boolean 'on' and 'off' for the ShowPortLabels property\n"
    "is being phased out and replaced with 'none' and 'FromPortIcon', \n"
    "but will issue an error if set to 'on' or 'off' in a future version.\n"
    "Please update your usage of this property at the earliest convenience.";

} // namespace

// ---- the accessors the block class names ----------------------------------------------------------

vnsvDiagnosticImpl* SubsystemBlock::setIsVantricFunction(VNBlock* block, bool value, int)
{
    SubsystemBlock* subsystem = asSubsystem(block);
    if (subsystem == nullptr) {
        return nullptr;
    }
    const VNRootBD* diagram = VNRootBlockPlatformInfo::getGrBlockDiagram(block);
    // While the diagram loads, or before the block belongs to one, the value is parked in the
    // subsystem instead of going to a trigger port. The diagram is tested for null first so that
    // isLoading is not asked about a null one.
    if (diagram == nullptr || isLoading(diagram)) {
        subsystem->setPendingIsVantricFunction(value);
        return nullptr;
    }
    // Without a trigger port there is nothing to mark, and the call still reports success. The
    // value is not parked in this case.
    if (TriggerPortBlock* trigger = triggerPortOf(block)) {
        trigger->setIsVantricFunction(value);
    }
    return nullptr;
}

bool SubsystemBlock::getIsVantricFunction(VNBlock* block, int)
{
    // Answers from the trigger port alone, so a value parked by the setter during loading does not
    // show until it has reached the port.
    const TriggerPortBlock* trigger = triggerPortOf(block);
    return trigger != nullptr && trigger->getIsVantricFunction();
}

vnsvDiagnosticImpl* SubsystemBlock::set_function_prototype_string(VNBlock* block, const std::u16string& text, int)
{
    SubsystemBlock* subsystem = asSubsystem(block);
    if (subsystem == nullptr) {
        return nullptr;
    }
    const VNRootBD* diagram = VNRootBlockPlatformInfo::getGrBlockDiagram(block);
    // The prototype is parked during loading just as in setIsVantricFunction, so neither the
    // trigger port nor the function catalogue is touched at that time.
    if (diagram == nullptr || isLoading(diagram)) {
        subsystem->setPendingFunctionPrototype(text);
        return nullptr;
    }
    TriggerPortBlock* trigger = triggerPortOf(block);
    if (trigger == nullptr) {
        return nullptr;
    }
    // The port must accept the prototype before the catalogue is refreshed. On a diagnostic the
    // function returns here, so a rejected prototype never leads to a catalogue update.
    if (vnsvDiagnosticImpl* diagnostic = trigger->setFunctionPrototypeString(text)) {
        return diagnostic;
    }
    if (vnGraph* graph = subsystem->get_subsystem_graph()) {
        // The graph inside the subsystem keeps a catalogue of its functions. Without this update
        // its entry for the trigger port would go on describing the previous prototype.
        graph->getFunctionCatalog().updateBlock(trigger);
    }
    return nullptr;
}

std::u16string SubsystemBlock::get_function_prototype_string(VNBlock* block, int)
{
    // What the trigger port answers: the prototype its owner's context gives for the owner, which is
    // this subsystem.
    SubsystemBlock* subsystem = asSubsystem(block);
    // The order of the two tests matters: a trigger port is found only for a real subsystem, so
    // once the first test has passed, subsystem cannot be null and may be dereferenced.
    if (triggerPortOf(block) == nullptr || subsystem->getSubsystemContext() == nullptr) {
        return {};
    }
    return fl::i18n::to_ustring(subsystem->getSubsystemContext()->getFunctionPrototype(subsystem));
}

bool SubsystemBlock::GetSubsysOutUpdCombined(VNBlock* block, int)
{
    const SubsystemBlock* subsystem = asSubsystem(block);
    // The answer exists only in compiled information, so both the status query and the information
    // record must be there. Otherwise the function throws instead of guessing a value.
    if (subsystem != nullptr && subsystem->QuerySimStatusSetting(2, false) &&
        subsystem->GetSubsystemCompInfo() != nullptr) {
        const bdCompInfo* info = subsystem->GetSubsystemCompInfo();
        // Looks at bits 6 and 7 together: bit 6 must be set and bit 7 clear. Flags 0x41 give 0x40
        // and thus true, while 0xc0 and 0x80 give false.
        return (info->getSystemFlags() & 0xc0) == 0x40;
    }
    // Both ways out from here raise an error; the flag only chooses the message, so that a virtual
    // subsystem gets its own explanation. A null block ends in the general one.
    if (block != nullptr && block->testBlockFlag(VNBlock::BLK_FLAG_VIRTUAL)) {
        vnsvThrowIExceptionFromDiagnostic(
            vnsvCreateDiagnostic(Vantric::Engine::VirtualSubsystemHiddenParameterImproperlyAccessed(), ""));
    }
    vnsvThrowIExceptionFromDiagnostic(
        vnsvCreateDiagnostic(Vantric::Engine::SubsystemHiddenParameterImproperlyAccessed(), ""));
}

// ---- the source file's statics: choice tables, sample-time descriptors, the table builder -------------

VN_FILE_STATICS();

namespace {

// Each choice array is a file-level array; its entries' texts are destroyed, last to first, with the
// array at unload.
EnumMsgIdPairs gPermissionsChoices[] = {
    {choiceText<ReadWrite_CB>(), 0},
    {choiceText<ReadOnly_CB>(), 1},
    {choiceText<NoReadOrWrite_CB>(), 2},
};
// The count is written by hand here and for each table below, so adding a choice means raising it
// too. IsReadProtected and IsWriteProtected compare against the numbers 1 and 2 of this table.
const EnumMsgIds gPermissions(3, gPermissionsChoices, false);

// Starts at 6 instead of 0. These are the same numbers that the listener queries compare event
// types with, such as 9 in IsCustomResetSubsystem, so they cannot be renumbered here alone.
EnumMsgIdPairs gExecutionModeChoices[] = {
    {choiceText<Regular_Exec_CB>(), 6},  {choiceText<Startup_Exec_CB>(), 7},
    {choiceText<Shutdown_Exec_CB>(), 8}, {choiceText<Reset_Exec_CB>(), 9},
    {choiceText<Reset_With_Init_Exec_CB>(), 10},
};
const EnumMsgIds gExecutionMode(5, gExecutionModeChoices, false);

// The numbers are what IsQuillanChart, GetBaseName and their neighbours test for. NONE_CB is 0,
// which is why IsQuillanBased only needs a comparison with zero.
EnumMsgIdPairs gQNBlockTypeChoices[] = {
    {choiceText<NONE_CB>(), 0},         {choiceText<Chart_CB>(), 1},
    {choiceText<Dravex_Function_CB>(), 2}, {choiceText<Truth_Table_CB>(), 3},
    {choiceText<State_Transition_Table_CB>(), 4}, {choiceText<Test_Sequence_CB>(), 5},
};
const EnumMsgIds gQNBlockType(6, gQNBlockTypeChoices, false);

// Six texts for four values. Three of them stand for 2, and two of those carry ENUM_STR_HIDDEN;
// code that maps a value back to a text must expect such duplicates.
EnumMsgIdPairs gXCGSystemCodeChoices[] = {
    {choiceText<Auto_CB>(), 0},
    {choiceText<Inline_CB>(), 1},
    {choiceText<NonreusableNew_Function_CB>(), 2},
    {choiceText<Nonreusable_Function_CB>(), 2, ENUM_STR_HIDDEN},
    {choiceText<Function_CB>(), 2, ENUM_STR_HIDDEN},
    {choiceText<Reusable_function_CB>(), 3},
};
const EnumMsgIds gXCGSystemCode(6, gXCGSystemCodeChoices, false);

// Two values with two texts each: the V forms are the plain entries, and the shorter forms are
// marked hidden but carry the same number.
EnumMsgIdPairs gFunctionInterfaceSpecChoices[] = {
    {choiceText<VoidFcnVoidV_CB>(), 0},
    {choiceText<VoidFcnVoid_CB>(), 0, ENUM_STR_HIDDEN},
    {choiceText<VoidFcnUYV_CB>(), 1},
    {choiceText<VoidFcnUY_CB>(), 1, ENUM_STR_HIDDEN},
};
const EnumMsgIds gFunctionInterfaceSpec(4, gFunctionInterfaceSpecChoices, false);

// The hidden entries repeat values 1 and 2 under a second spelling, so either spelling leads to
// the same stored choice.
EnumMsgIdPairs gXCGFcnNameOptsChoices[] = {
    {choiceText<Auto_CB>(), 0},
    {choiceText<Use_subsystem_name_CB>(), 1},
    {choiceText<User_specified_CB>(), 2},
    {choiceText<UseSubsystemName_CB>(), 1, ENUM_STR_HIDDEN},
    {choiceText<UserSpecified_CB>(), 2, ENUM_STR_HIDDEN},
};
const EnumMsgIds gXCGFcnNameOpts(5, gXCGFcnNameOptsChoices, false);

// Not interchangeable with the function name options: User_specified_CB is 3 here but 2 there,
// because 2 is taken by Use_function_name_CB. Code that reads both parameters must use the right
// table for each.
EnumMsgIdPairs gXCGFileNameOptsChoices[] = {
    {choiceText<Auto_CB>(), 0},
    {choiceText<Use_subsystem_name_CB>(), 1},
    {choiceText<Use_function_name_CB>(), 2},
    {choiceText<User_specified_CB>(), 3},
    {choiceText<UseSubsystemName_CB>(), 1, ENUM_STR_HIDDEN},
    {choiceText<UseFunctionName_CB>(), 2, ENUM_STR_HIDDEN},
    {choiceText<UserSpecified_CB>(), 3, ENUM_STR_HIDDEN},
};
const EnumMsgIds gXCGFileNameOpts(7, gXCGFileNameOptsChoices, false);

// Nine texts for five values. Every value but 0 has two texts, and unlike in the tables above
// neither of the pair is marked hidden.
EnumMsgIdPairs gDataTypeOverrideChoices[] = {
    {choiceText<UseLocalSettings_CB>(), 0}, {choiceText<ScaledDouble_CB>(), 1}, {choiceText<ScaledDoubles_CB>(), 1},
    {choiceText<Double_CB>(), 2},           {choiceText<TrueDoubles_CB>(), 2},  {choiceText<Single_CB>(), 3},
    {choiceText<TrueSingles_CB>(), 3},      {choiceText<Off_CB>(), 4},          {choiceText<ForceOff_CB>(), 4},
};
const EnumMsgIds gDataTypeOverride(9, gDataTypeOverrideChoices, false);

EnumMsgIdPairs gDataTypeOverrideAppliesToChoices[] = {
    {choiceText<AllNumericTypes_CB>(), 0},
    {choiceText<Floating_point_CB>(), 1},
    {choiceText<Fixed_point_CB>(), 2},
};
const EnumMsgIds gDataTypeOverrideAppliesTo(3, gDataTypeOverrideAppliesToChoices, false);

EnumMsgIdPairs gMinMaxOverflowLoggingChoices[] = {
    {choiceText<UseLocalSettings_CB>(), 0},
    {choiceText<MinMaxAndOverflow_CB>(), 1},
    {choiceText<OverflowOnly_CB>(), 2},
    {choiceText<ForceOff_CB>(), 3},
};
const EnumMsgIds gMinMaxOverflowLogging(4, gMinMaxOverflowLoggingChoices, false);

// ParametersOnly_CB is a hidden second text for 1, so it behaves exactly like ExplicitOnly_CB.
EnumMsgIdPairs gPermitHierarchicalResolutionChoices[] = {
    {choiceText<All_CB>(), 0},
    {choiceText<ExplicitOnly_CB>(), 1},
    {choiceText<None_CB>(), 2},
    {choiceText<ParametersOnly_CB>(), 1, ENUM_STR_HIDDEN},
};
const EnumMsgIds gPermitHierarchicalResolution(4, gPermitHierarchicalResolutionChoices, false);

// The last four entries are boolean spellings of the first two: off and no mean 0, like none,
// while on and yes mean 1, like FromPortIcon. They still map to a value but carry the notice text;
// values 2 and 3 have no boolean form.
EnumMsgIdPairs gShowPortLabelsChoices[] = {
    {choiceText<none_CB>(), 0},
    {choiceText<FromPortIcon_CB>(), 1},
    {choiceText<FromPortBlockName_CB>(), 2},
    {choiceText<SignalName_CB>(), 3},
    {choiceText<off_CB>(), 0, ENUM_STR_WITH_NOTICE, kObsoleteShowPortLabelsId, kObsoleteShowPortLabelsText},
    {choiceText<on_CB>(), 1, ENUM_STR_WITH_NOTICE, kObsoleteShowPortLabelsId, kObsoleteShowPortLabelsText},
    {choiceText<no_CB>(), 0, ENUM_STR_WITH_NOTICE, kObsoleteShowPortLabelsId, kObsoleteShowPortLabelsText},
    {choiceText<yes_CB>(), 1, ENUM_STR_WITH_NOTICE, kObsoleteShowPortLabelsId, kObsoleteShowPortLabelsText},
};
const EnumMsgIds gShowPortLabels(8, gShowPortLabelsChoices, false);

// ---- the descriptor rows ------------------------------------------------------------------------------

constexpr std::uint64_t bits(std::initializer_list<int> numbers)
{
    // Turns a list of bit numbers into a mask: {0, 2, 4} gives 1 + 4 + 16 = 21. The order does not
    // matter and a repeated number changes nothing.
    std::uint64_t word = 0;
    for (int n : numbers) {
        // The shifted one must be 64 bits wide, since the rows use numbers up to 54 and shifting
        // an int that far is undefined. Numbers have to stay within 0 to 63.
        word |= std::uint64_t{1} << n;
    }
    return word;
}

// Selects the descriptor class in makeDescriptor and with it the Row fields that are used. An
// accessor filled in on a Text or Bool row, for example, would be silently ignored; those need
// TextAcc or BoolAcc.
enum class Kind { Enum, Text, TextAcc, BoolAcc, Bool, Misc, Dto, Code, Array };
// None and Main share group id 0 and differ only in the group key, which is null for None.
enum class Group { None, Main, CodeGeneration };

using TextSetter = vnsvDiagnosticImpl* (*)(VNBlock*, const std::u16string&, int);
using TextGetter = std::u16string (*)(VNBlock*, int);
using BoolSetter = vnsvDiagnosticImpl* (*)(VNBlock*, bool, int);
using BoolGetter = bool (*)(VNBlock*, int);
using ArrayGetter = const dxArray_tag* (*)(VNBlock*, int);

// One descriptor of the table; accessors that a row does not name stay empty.
struct Row {
    // The slot in the process-wide table, not the row's position: TemplateBlock is the second row
    // but goes to slot 2, and slot 1 has no row. Each index must be unique, because a second row
    // with the same one would replace the first descriptor.
    int index;
    const char* name;
    const char* alias;
    Kind kind;
    vnsvStringOrID (*prompt)(); // null: no prompt
    Group group;
    std::uint64_t attribs;
    // Holds the address of the handle, so the handle itself is read only when the descriptor is
    // built and not when the row is initialized.
    VnFeature* const* feature; // the switch's exported handle; null: none
    // Rows are initialized by position. A row may stop early and leave the rest null, but one that
    // needs a later field must write nullptr for each field before it, as IsSubsystemVirtual does
    // to reach its bool getter.
    const EnumMsgIds* choices = nullptr;
    TextSetter textSetter = nullptr;
    TextGetter textGetter = nullptr;
    BoolSetter boolSetter = nullptr;
    BoolGetter boolGetter = nullptr;
    ArrayGetter arrayGetter = nullptr;
};

using namespace Vantric::blkprm_prompts;

// clang-format off
const Row kRows[] = {
    {0, "ShowPortLabels", nullptr, Kind::Enum, &promptText<SubsysShowPortLabels>, Group::Main, bits({0, 2, 4, 21, 26, 31, 32, 33, 54}), nullptr, &gShowPortLabels},
    {2, "TemplateBlock", nullptr, Kind::TextAcc, &promptText<SubsysTemplateBlock>, Group::None, bits({0, 2, 4, 22, 26, 32, 33}), nullptr, nullptr, &templateSetter, &paramGetter},
    {3, "MemberBlocks", nullptr, Kind::TextAcc, &promptText<SubsysMemberBlocks>, Group::None, bits({0, 2, 4, 22, 26, 32, 33}), nullptr, nullptr, &memberBlocksSetter, &paramGetter},
    {4, "Permissions", nullptr, Kind::Enum, &promptText<SubsysPermissions>, Group::Main, bits({0, 2, 4, 22, 26, 32, 33, 36, 54}), nullptr, &gPermissions},
    {5, "ErrorFcn", nullptr, Kind::Text, &promptText<SubsysErrorFcn>, Group::Main, bits({0, 2, 22, 26, 32, 33, 36}), nullptr},
    {6, "PermitHierarchicalResolution", nullptr, Kind::Enum, &promptText<SubsysPermitHierRes>, Group::Main, bits({0, 2, 4, 22, 26, 32, 33, 36}), nullptr, &gPermitHierarchicalResolution},
    {7, "TreatAsAtomicUnit", nullptr, Kind::Bool, &promptText<SubsysTreatAtomic>, Group::Main, bits({0, 2, 4, 22, 26, 32, 33, 36}), nullptr},
    {8, "MinAlgLoopOccurrences", nullptr, Kind::Misc, &promptText<SubsysMinAlgLoopOccurrences>, Group::Main, bits({0, 2, 4, 22, 26, 32, 33, 36}), nullptr},
    {9, "PropExecContextOutsideSubsystem", nullptr, Kind::Misc, &promptText<SubsysEnableExecContextProp>, Group::None, bits({0, 2, 4, 22, 26, 32, 33}), nullptr},
    {10, "CheckFcnCallInpInsideContextMsg", nullptr, Kind::Bool, nullptr, Group::None, bits({0, 2, 4, 6, 12, 22, 26}), nullptr},
    {11, "ExecutionMode", "SubsystemExecutionMode", Kind::Enum, &promptText<SubsystemExecutionMode>, Group::Main, bits({0, 2, 4, 6, 12, 22, 26, 32, 33, 36, 54}), &VNFEAT_InitTermSubsystems, &gExecutionMode},
    {12, "ResetIdentifier", nullptr, Kind::Text, &promptText<ResetIdentifier>, Group::Main, bits({0, 2, 4, 6, 12, 22, 26, 32, 33, 36, 54}), &VNFEAT_InitTermSubsystems},
    {15, "SystemEntryPoint", nullptr, Kind::Text, &promptText<AllBlksEntryPoint>, Group::None, bits({0, 2, 4, 22, 26, 30, 32, 33}), &VNFEAT_UserSpecifiedPartitioning},
    {16, "XCGSystemCode", nullptr, Kind::Code, &promptText<SubsysXCGSystemCode>, Group::CodeGeneration, bits({0, 2, 4, 22, 26, 32, 33, 36}), nullptr, &gXCGSystemCode},
    {17, "XCGFcnNameOpts", nullptr, Kind::Enum, &promptText<SubsysXCGFcnNameOpts>, Group::CodeGeneration, bits({0, 2, 4, 22, 26, 32, 33, 36}), nullptr, &gXCGFcnNameOpts},
    {18, "XCGFcnName", nullptr, Kind::Text, &promptText<SubsysXCGFcnName>, Group::CodeGeneration, bits({0, 2, 4, 22, 32, 33}), nullptr},
    {19, "XCGFileNameOpts", nullptr, Kind::Enum, &promptText<SubsysXCGFileNameOpts>, Group::CodeGeneration, bits({0, 2, 4, 22, 32, 33, 36}), nullptr, &gXCGFileNameOpts},
    {20, "XCGFileName", nullptr, Kind::Text, &promptText<SubsysXCGFileName>, Group::CodeGeneration, bits({0, 2, 4, 22, 32, 33}), nullptr},
    {21, "FunctionInterfaceSpec", nullptr, Kind::Enum, &promptText<SubsysXCGInterfaceOptSS>, Group::CodeGeneration, bits({0, 2, 4, 22, 26, 32, 33, 36}), &VNFEAT_SubsysOptIntf, &gFunctionInterfaceSpec},
    {22, "FunctionWithSeparateData", nullptr, Kind::Misc, &promptText<SubsysXCGStandaloneSS>, Group::CodeGeneration, bits({0, 2, 4, 21, 22, 26, 32, 33, 36}), nullptr},
    {28, "IsSubsystemVirtual", nullptr, Kind::BoolAcc, nullptr, Group::None, bits({1, 4, 6, 26, 31, 32, 36}), nullptr, nullptr, nullptr, nullptr, nullptr, &isSubsystemVirtualGetter},
    {29, "SimViewingDevice", nullptr, Kind::Bool, nullptr, Group::None, bits({0, 2, 4, 12, 26, 32, 33}), nullptr},
    {30, "DataTypeOverride", nullptr, Kind::Dto, nullptr, Group::None, bits({0, 2, 4, 12, 22, 32, 33}), nullptr, &gDataTypeOverride},
    {31, "DataTypeOverrideAppliesTo", nullptr, Kind::Dto, nullptr, Group::None, bits({0, 2, 4, 12, 22, 32, 33}), nullptr, &gDataTypeOverrideAppliesTo},
    {32, "MinMaxOverflowLogging", nullptr, Kind::Enum, nullptr, Group::None, bits({0, 2, 4, 12, 22, 32, 33}), nullptr, &gMinMaxOverflowLogging},
    {33, "Opaque", nullptr, Kind::Misc, nullptr, Group::None, bits({0, 2, 4, 12, 26, 32, 33}), nullptr},
    {34, "TestingTag", nullptr, Kind::Text, nullptr, Group::None, bits({0, 2, 4, 12, 26, 32, 33}), nullptr},
    {35, "OutputUpdateCombined", nullptr, Kind::BoolAcc, nullptr, Group::None, bits({1, 2, 4, 6, 12, 26, 32}), nullptr, nullptr, nullptr, nullptr, nullptr, &SubsystemBlock::GetSubsysOutUpdCombined},
    {40, "IsSingleRateSS", nullptr, Kind::BoolAcc, nullptr, Group::None, bits({1, 4, 12, 26, 32}), nullptr, nullptr, nullptr, nullptr, nullptr, &isSingleRateGetter},
    {41, "IsForEachSSOrInside", nullptr, Kind::BoolAcc, nullptr, Group::None, bits({1, 4, 6, 12, 26, 32}), nullptr, nullptr, nullptr, nullptr, nullptr, &forEachGetter},
    {42, "MaskHideContents", nullptr, Kind::Misc, nullptr, Group::None, bits({0, 2, 4, 12, 26, 32, 33}), nullptr},
    {43, "CDXConfigFcn", nullptr, Kind::Text, nullptr, Group::None, bits({0, 2, 12, 22, 26, 32, 33}), nullptr},
    {44, "PropExecContextAcrossSSBoundary", "EnableExecutionContextPropagation", Kind::Bool, &promptText<SubsysEnableExecContextProp>, Group::None, bits({0, 2, 4, 6, 8, 12, 26}), nullptr},
    {45, "CompiledFunctionCallInports", nullptr, Kind::Array, nullptr, Group::None, bits({0, 4, 6, 12, 26, 31, 32}), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &compiledFcnCallInportsGetter},
    {46, "PrintChecksumInfo", nullptr, Kind::Bool, nullptr, Group::None, bits({0, 2, 4, 6, 12, 26, 31, 32, 33}), nullptr},
    {49, "QNBlockType", nullptr, Kind::Enum, nullptr, Group::None, bits({0, 4, 12, 22, 26, 31, 32, 33, 36}), nullptr, &gQNBlockType},
    {52, "DSMNames", nullptr, Kind::TextAcc, nullptr, Group::None, bits({0, 2, 4, 12, 20, 26, 32, 33}), &VNFEAT_SSMaskDataStores, nullptr, &dataStoreNamesSetter, &paramGetter},
    {53, "DSMValues", nullptr, Kind::TextAcc, nullptr, Group::None, bits({0, 2, 4, 12, 20, 26, 31, 32, 33}), &VNFEAT_SSMaskDataStores, nullptr, &dataStoreValuesSetter, &paramGetter},
    {54, "DSMNamesCell", nullptr, Kind::Array, nullptr, Group::None, bits({1, 9, 12, 32}), &VNFEAT_SSMaskDataStores, nullptr, nullptr, nullptr, nullptr, nullptr, &dataStoreNamesCell},
    {55, "DSMValuesCell", nullptr, Kind::Array, nullptr, Group::None, bits({1, 9, 12, 32}), &VNFEAT_SSMaskDataStores, nullptr, nullptr, nullptr, nullptr, nullptr, &dataStoreValuesCell},
    {56, "Variant", nullptr, Kind::BoolAcc, nullptr, Group::None, bits({0, 2, 4, 16, 26, 31, 32, 33, 36}), nullptr, nullptr, nullptr, nullptr, &variantSetter, &variantGetter},
    {57, "VariantControl", "VariantObject", Kind::TextAcc, &promptText<SubsysVariantObject>, Group::None, bits({0, 2, 4, 20, 26, 31, 32, 33, 36}), nullptr, nullptr, &variantControlSetter, &paramGetter},
    {58, "OverrideUsingVariant", nullptr, Kind::TextAcc, &promptText<OverrideUsingVariant>, Group::None, bits({0, 2, 4, 20, 32, 33, 36}), nullptr, nullptr, &overrideSetter, &paramGetter},
    {59, "GeneratePreprocessorConditionals", nullptr, Kind::Bool, &promptText<GeneratePreprocessorConditionals>, Group::None, bits({0, 2, 4, 21, 26, 32, 33}), nullptr},
    {60, "AllowZeroVariantControls", nullptr, Kind::Bool, &promptText<AZVC>, Group::None, bits({0, 2, 4, 22, 26, 32, 33, 36}), &VNFEAT_AZVCForVSS},
    {61, "PropagateVariantConditions", "PropagateConditions", Kind::Bool, &promptText<PropagateConditions>, Group::None, bits({0, 2, 4, 22, 26, 32, 33, 36}), &VNFEAT_PropagateConditionsOutOfVSS},
    {62, "ActiveVariant", nullptr, Kind::TextAcc, nullptr, Group::None, bits({1, 4, 6, 31, 32}), nullptr, nullptr, nullptr, &activeVariantGetter},
    {63, "ActiveVariantBlock", nullptr, Kind::TextAcc, nullptr, Group::None, bits({1, 4, 6, 31, 32}), nullptr, nullptr, nullptr, &activeVariantBlockGetter},
    {64, "Variants", nullptr, Kind::Array, nullptr, Group::None, bits({1, 4, 6, 12, 31, 32}), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &variantsGetter},
    {65, "TreatAsGroupedWhenPropagatingVariantConditions", nullptr, Kind::Bool, &promptText<TreatAsGroupedWhenPropagatingVariantConditions>, Group::None, bits({0, 2, 4, 22, 26, 32, 33, 36}), nullptr},
    {67, "InputPortLabel", nullptr, Kind::TextAcc, nullptr, Group::None, bits({1, 4, 6, 12, 31, 32}), nullptr, nullptr, nullptr, &inputPortLabelGetter},
    {69, "IsVantricFunction", nullptr, Kind::BoolAcc, &promptText<SubsysTreatFunction>, Group::Main, bits({0, 2, 4, 6, 12, 22, 26, 32, 33}), nullptr, nullptr, nullptr, nullptr, &SubsystemBlock::setIsVantricFunction, &SubsystemBlock::getIsVantricFunction},
    {70, "FunctionPrototype", nullptr, Kind::TextAcc, nullptr, Group::None, bits({0, 2, 4, 6, 12, 22, 26, 32, 33}), nullptr, nullptr, &SubsystemBlock::set_function_prototype_string, &SubsystemBlock::get_function_prototype_string},
    {71, "IsWebBlock", nullptr, Kind::Bool, &promptText<IsWebBlock>, Group::None, bits({0, 2, 4, 12, 26, 32, 33}), nullptr},
    {72, "TreatAsComponent", nullptr, Kind::Bool, &promptText<TreatAsComponent>, Group::Main, bits({0, 2, 4, 12, 26, 32, 33}), &VNFEAT_SimulateBlocksThroughCodegen},
};
// clang-format on
static_assert(std::size(kRows) == 55, "the library describes 55 of the subsystem's parameters");

// A plain on/off descriptor on the block bridge (kind bool).
template <class Desc>
std::unique_ptr<VNPrmDesc> onBlockBridge(std::unique_ptr<Desc> desc)
{
    // The link is made in both directions: the descriptor learns its bridge and the bridge is
    // given the descriptor. Ownership stays with the unique_ptr, which is then returned as a
    // pointer to the base class.
    desc->setPrmDescBridge(getBlockPrmDescBridge(), false);
    getBlockPrmDescBridge()->attachPrmDesc(desc.get());
    return desc;
}

std::unique_ptr<VNPrmDesc> makeDescriptor(const Row& row)
{
    // A row without a prompt function gets an empty prompt object, so the constructors below can
    // always be passed one.
    const vnsvStringOrID prompt = row.prompt == nullptr ? vnsvStringOrID() : row.prompt();
    // The id alone cannot tell an ungrouped row from a Main row, as both give 0; the key chosen
    // next makes the difference. Only code generation rows have id 1.
    const int groupId = row.group == Group::CodeGeneration ? 1 : 0;
    const char* groupKey = row.group == Group::Main             ? kMainGroup
                           : row.group == Group::CodeGeneration ? kCodeGenerationGroup
                                                                : nullptr;
    const VNPrmAttribs attribs = VNPrmAttribs::create(row.attribs, 0);
    // Two levels of pointer: a null row.feature means the parameter depends on no switch,
    // otherwise the current handle is fetched through it.
    VnFeature* feature = row.feature == nullptr ? nullptr : *row.feature;
    const char* name = row.name;
    const char* alias = row.alias;

    // Each enumerator returns from its own case, so a new Kind needs a case here; otherwise its
    // rows would reach the null return at the end and leave their table slots empty.
    switch (row.kind) {
    case Kind::Enum:
        return std::make_unique<EnumDesc>(name, alias, groupId, groupKey, prompt, attribs, row.choices, nullptr, feature,
                                          kCategory);
    case Kind::Text:
        return std::make_unique<VNStringPrmDesc>(name, alias, groupId, groupKey, prompt, attribs, nullptr, feature,
                                                 kCategory);
    case Kind::TextAcc: {
        // Either accessor may be missing. ActiveVariant, for example, names only a getter and gets
        // a default-constructed setter.
        const VNStringPrmDesc::Setter setter =
            row.textSetter == nullptr ? VNStringPrmDesc::Setter() : VNStringPrmDesc::Setter(row.textSetter);
        const VNStringPrmDesc::Getter getter =
            row.textGetter == nullptr ? VNStringPrmDesc::Getter() : VNStringPrmDesc::Getter(row.textGetter);
        return std::make_unique<VNStringPrmDesc>(name, alias, groupId, groupKey, prompt, attribs, nullptr, feature,
                                                 kCategory, setter, getter);
    }
    case Kind::BoolAcc: {
        // For on/off descriptors a missing accessor is replaced by an explicit undefined one from
        // prmdesc, not by a default-constructed object as in the text case. IsSingleRateSS gets
        // its setter this way.
        const OnOffDesc::Setter setter = row.boolSetter == nullptr ? prmdesc::UndefinedSetter<VNBlock, bool>()
                                                                   : OnOffDesc::Setter(row.boolSetter);
        const OnOffDesc::Getter getter = row.boolGetter == nullptr ? prmdesc::UndefinedGetter<VNBlock, bool>()
                                                                   : OnOffDesc::Getter(row.boolGetter);
        return std::make_unique<OnOffDesc>(name, alias, groupId, groupKey, prompt, attribs, nullptr, feature, kCategory,
                                           setter, getter, prmdesc::UndefinedDefGetter<VNBlock, bool>());
    }
    // The only kind that passes through onBlockBridge: it has no accessors of its own, while
    // BoolAcc rows carry theirs and skip the bridge.
    case Kind::Bool:
        return onBlockBridge(std::make_unique<OnOffDesc>(name, alias, groupId, groupKey, prompt, attribs, nullptr,
                                                         feature, kCategory));
    case Kind::Misc:
        return std::make_unique<SubSysMiscPrmDesc>(name, alias, groupId, groupKey, prompt, attribs, nullptr, feature,
                                                   kCategory);
    case Kind::Dto:
        return std::make_unique<SubSystemDataTypeOverridePrmDesc>(name, alias, groupId, groupKey, prompt, attribs,
                                                                  row.choices, nullptr, feature, kCategory);
    case Kind::Code:
        return std::make_unique<SubSystemXCGSystemCodePrmDesc>(name, alias, groupId, groupKey, prompt, attribs,
                                                               row.choices, nullptr, feature, kCategory);
    // Array rows name only a getter, and the setter passed is a default-constructed one. A row
    // that needs to accept arrays would need a new field in Row.
    case Kind::Array:
        return std::make_unique<ArrayDesc>(name, alias, groupId, groupKey, prompt, attribs, nullptr, feature, kCategory,
                                           ArrayDesc::Setter(), ArrayDesc::Getter(row.arrayGetter));
    }
    return nullptr;
}

// The two sample-time descriptors, released at unload.
std::shared_ptr<VNSampleTimePrmDesc> gSystemSampleTime;
// Declared after the sample-time descriptor it is built from, so at unload it is destroyed first
// and does not outlive the object it was given.
std::shared_ptr<VNPrmDesc> gSystemSampleTimeType;

// Slots without a row in kRows. The two sets must stay apart: clearing runs after filling, so an
// index found in both would lose the descriptor just built for it.
constexpr int kHostEntriesClearedAtLoad[] = {1, 23, 24, 25, 26, 27, 47, 48, 66, 68};

// Builds the descriptors of this file into the table. A failing step leaves with what it had made
// released; the entries filled before stay.
void buildSubsystemPrmDescTable()
{
    VNPrmDesc** table = SubsystemBlock::GetSubsystemPrmDescTable();
    for (const Row& row : kRows) {
        // The table holds plain pointers, so release gives up ownership once the descriptor
        // exists. If makeDescriptor throws, this slot keeps its former value and the loop ends
        // there.
        table[row.index] = makeDescriptor(row).release(); // kept for the process
    }
    // These two are borrowed with get, unlike the rows above: the shared pointers remain the
    // owners, and the table entries are valid only as long as those are. Both must be set before
    // this function runs.
    table[S::PRM_SYSTEM_SAMPLE_TIME] = gSystemSampleTime.get();
    table[S::PRM_SYSTEM_SAMPLE_TIME_TYPE] = gSystemSampleTimeType.get();
    for (int index : kHostEntriesClearedAtLoad) {
        // Leaves a defined null in these slots until a descriptor is stored in them, so code
        // reading the table before that must expect null.
        table[index] = nullptr;
    }
}

// Exists only for its constructor, which runs the whole build as a side effect of initializing one
// static object. It keeps no state of its own.
struct SubsystemPrmDescTableBuilder {
    SubsystemPrmDescTableBuilder()
    {
        // The attributes are given as three separate masks here, whereas makeDescriptor passes one
        // mask from the row and a zero.
        gSystemSampleTime = std::make_shared<VNSampleTimePrmDesc>(
            "SystemSampleTime", nullptr, 0, nullptr, promptText<AllBlksSampleTime>(),
            VNPrmAttribs::create(bits({0, 2, 4, 21, 26, 30}), bits({32}), bits({33})), nullptr, nullptr, kCategory,
            true, 0x3c);
        // The type descriptor is created from the sample-time descriptor, so the order of these
        // two statements is fixed. The shared pointer takes over the object returned.
        gSystemSampleTimeType.reset(
            VNSampleTimeTypePrmDesc::getSampleTimeTypePrmDesc(gSystemSampleTime.get(), "SystemSampleTimeType"));
        // Has to come last, since it copies the raw pointers out of both shared pointers; called
        // earlier, it would put null into the two sample-time slots.
        buildSubsystemPrmDescTable();
    }
};

// Must stay below the choice tables, kRows and the two shared pointers. Objects in one source file
// are initialized in the order of their definitions, so moving this up would run the build on
// tables that are not ready, and shared pointers initialized later.
const SubsystemPrmDescTableBuilder gTableBuilder;

} // namespace
