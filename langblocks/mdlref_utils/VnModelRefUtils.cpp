/*
 * Answers questions about a model block for the engine and the editor: its simulation mode, names,
 * variants, mismatch flags and ports. Most answers combine the block's own parameters with state
 * reached through its diagram and that diagram's compile, and the mode queries let the diagram
 * override the block's setting. Port names, units, bus objects and latch settings come from lists
 * in the block's cached graphical interface, read through a few bounds-checked helpers. Where a
 * block may have been replaced during compile, list lengths can be checked against the original
 * block's ports. Mismatch flags are kept consistent up the chain of enclosing subsystems.
 */
#include "langblocks/mdlref_utils/VnModelRefUtils.hpp"

#include "langblocks/common/VNLangBlocksFreeUtil.hpp"
#include "langblocks/common/VNLangBlocksUtil.hpp"
#include "langblocks/ctrlport/TriggerPortBlock.hpp"
#include "langblocks/mdlref/ModelBlockGraphicalIntrfInfo.hpp"
#include "langblocks/mdlref/ModelRefBlock.hpp"
#include "langblocks/mdlref/ModelRefBlockPrmAccessors.hpp"
#include "langblocks/mdlref/ModelRefBlockPrmIndices.hpp"
#include "langblocks/mdlref/ModelRefVariants.hpp"
#include "langblocks/mdlref/vnMdlRefCompTgt.hpp"
#include "langblocks/mdlref/vnModelBlockPorts.hpp"
#include "langblocks/mdlref_utils/ModelRefFileDispatch.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/General.hpp"
#include "messages/Vantric/Variants.hpp"
#include "messages/Vantric/modelReference.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/blockcore/VNRootBlockPlatformInfo.hpp"
#include "platform/blockdiagram/blockcore/VnBlockContext.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/diagramgraph/BdCompileState.hpp"
#include "platform/blockdiagram/diagramgraph/VNGraphicalClasses.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBDAPI.hpp"
#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramEditParams.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramSet.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/diagramgraph/vnPort.hpp"
#include "platform/blockdiagram/links/LinkInfo.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/modelservices/vnsvStringUtilities.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/dxruntime/dxarray/dxVariableName.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"

#include <memory>
#include <string_view>

namespace mdlref {

namespace {

// The simulation modes as SimulationMode holds them.
constexpr int MODE_NORMAL = 0;
constexpr int MODE_ACCEL = 1;
constexpr int MODE_SIL = 2;
constexpr int MODE_PIL = 3;
// The trigger type of a function-call trigger port.
constexpr int TRIGGER_FUNCTION_CALL = 3;
// The input-port kind of an enable port.
constexpr int PORT_KIND_ENABLE = 1;
// The reason code of a block the engine synthesised while expanding virtual buses at model blocks.
constexpr int SYNTH_REASON_BUS_EXPANSION = 11;

// Gives null for a null block, for a block in no graph and for a graph without an owner. The
// upward walk in UpdateBlockAndParentMismatchFlags relies on that null to end.
VNBlock* enclosingSubsystem(const VNBlock* block) noexcept
{
    const vnGraph* graph = block == nullptr ? nullptr : block->getGraph();
    return graph == nullptr ? nullptr : graph->GraphGetOwner();
}

const VNRootBD* diagramOf(const VNBlock* block)
{
    return block == nullptr ? nullptr : VNRootBlockPlatformInfo::getGrBlockDiagram(block);
}

// Null means that the diagram is missing or holds no compile. Callers use this one test for both
// cases.
const VNCompBD* compiledOf(const VNRootBD* diagram) noexcept
{
    return diagram == nullptr ? nullptr : diagram->getCompBD();
}

// Reads the block's own setting with no regard to context, and needs a non-null block. The
// BasedOnContext queries consult the diagram before they fall back on it.
int simulationMode(const VNBlock* block)
{
    return block->getGrEnumPrmValue(prm::SimulationMode);
}

// The Accelerator-mode simulation target of a model reference (kind 1, sub-kind 2).
bool isAccelModelRefTarget(const VNRootBD* diagram) noexcept
{
    return diagram != nullptr && diagram->getModelRefTargetKind() == 1 && diagram->getModelRefTargetSubKind() == 2;
}

// A compile with the code-generation flag and without the accelerated-simulation flag.
bool generatesTargetCode(const VNCompBD* compiled) noexcept
{
    if (compiled == nullptr) {
        return false;
    }
    // Bit 0 must be set and bit 1 clear: flags 1 give true, while 0, 2 and 3 give false.
    const std::uint32_t flags = compiled->getBuildFlags();
    return (flags & 0x1U) != 0 && (flags & 0x2U) == 0;
}

// Needs a non-null compile, unlike generatesTargetCode; both callers ask it only inside a test
// that has found one.
bool isAccelSimBuild(const VNCompBD* compiled) noexcept
{
    return (compiled->getBuildFlags() & 0x2U) != 0;
}

const ModelBlockGraphicalIntrfInfo* interfaceOf(const VNBlock* block)
{
    // A dynamic_cast of a null pointer gives null, so a null block and a block of another type end
    // the same way, with no interface.
    const auto* modelBlock = dynamic_cast<const ModelRefBlock*>(block);
    return modelBlock == nullptr ? nullptr : modelBlock->getGraphicalIntrfInfo();
}

// The interface lists hold one text per root port: a structure whose fields are the entries in
// order, or a cell row of texts.
int listCount(const dxArray_tag* list)
{
    if (list == nullptr) {
        return 0;
    }
    if (dxIsStruct(list)) {
        // A structure array with no elements can still have field names, but there is no element 0
        // to read them from, so it counts as empty. One with an element and three fields counts 3.
        return dxGetNumberOfElements(list) == 0 ? 0 : dxGetNumberOfFields(list);
    }
    if (dxIsCell(list)) {
        return static_cast<int>(dxGetNumberOfElements(list));
    }
    return 0;
}

// Entry i of a list as text; false when the list has no such entry or it holds no text.
bool listEntry(const dxArray_tag* list, int i, std::u16string& out)
{
    // The range test also covers a null list and a list of an unexpected type, since listCount
    // gives 0 for both and no index is below that. In each case where the answer is false, out is
    // left as the caller set it.
    if (i < 0 || i >= listCount(list)) {
        return false;
    }
    const dxArray_tag* entry = dxIsStruct(list) ? dxGetFieldByNumber(list, 0, i)
                                                : dxGetCell(list, static_cast<std::size_t>(i));
    if (entry == nullptr || !dxIsChar(entry)) {
        return false;
    }
    out = dxArrayToUString(entry);
    return true;
}

std::u16string entryOrEmpty(const dxArray_tag* list, int i)
{
    std::u16string out;
    return listEntry(list, i, out) ? out : std::u16string();
}

// The returned list belongs to the block's cached interface and is only lent to the caller, which
// must not destroy it. Null stands for a block with no interface as well as for whatever null
// getList gives.
const dxArray_tag* interfaceList(const VNBlock* block, ModelBlockGraphicalIntrfInfo::ListKind kind)
{
    const ModelBlockGraphicalIntrfInfo* info = interfaceOf(block);
    return info == nullptr ? nullptr : info->getList(kind);
}

// The block whose ports the interface lists must match: the one the engine replaced, for a
// replacement.
const VNBlock* portOwner(const VNBlock* block)
{
    return VnGrClasses::GetVNContext().isReplacementBlock(block) ? getOriginalBlockIfReplaced(block) : block;
}

// Silently does nothing for a block that is not a model block. The model block's own method is the
// one that reports the problem to the user.
void notifyInconsistent(const VNBlock* block)
{
    if (const auto* modelBlock = dynamic_cast<const ModelRefBlock*>(block)) {
        modelBlock->notifyUserOnceAboutInconsistentInterface();
    }
}

// The model block's model event ports are its last input ports.
const ModelEventPortInterface* eventPortAt(const VNBlock* block, int port)
{
    const auto* modelBlock = dynamic_cast<const ModelRefBlock*>(block);
    if (modelBlock == nullptr) {
        return nullptr;
    }
    const ModelEventPortInfo& events = modelBlock->getMdlEventPortInfo();
    // With 5 input ports of which 2 are event ports, first is 3: ports 3 and 4 map to event
    // entries 0 and 1, and port 2 gives null. With no event ports first equals the port count, so
    // no index gets through the range test.
    const int first = block->getGrNumInputPorts() - events.getNumEventPorts();
    if (port < first || port >= block->getGrNumInputPorts()) {
        return nullptr;
    }
    return events.mEventPorts[static_cast<std::size_t>(port - first)].get();
}

// The complement of eventPortAt: the ports before the first event port. With 5 inputs and 2 event
// ports it gives 3, the length the input latch lists are compared with.
int numDataInputPorts(const VNBlock* block)
{
    const auto* modelBlock = dynamic_cast<const ModelRefBlock*>(block);
    const int events = modelBlock == nullptr ? 0 : modelBlock->getMdlEventPortInfo().getNumEventPorts();
    return block->getGrNumInputPorts() - events;
}

// One latch list entry for input port `port`, as the latch query reads it: false when absent.
bool latchEntry(const VNBlock* block, int port, const dxArray_tag* list, const VNBlock* countOwner, bool& on)
{
    // Direction 1 selects the input side. Position is the root port's index in the list, and a
    // negative element says that the port stands for the whole root port and not for one element
    // of a bus.
    const auto [position, element] = VnGrClasses::GetVNContext().mapModelBlockPort(block, port, 1);
    const int count = listCount(list);
    // A whole port with an empty list is plain absence, so it is answered before the length check
    // and the user is not told of an inconsistency.
    if (element < 0 && count == 0) {
        return false;
    }
    // When the lengths differ, an index can no longer be trusted to name the same port in the list
    // and on the block. The user is told and the entry is treated as absent.
    if (count != numDataInputPorts(countOwner)) {
        notifyInconsistent(countOwner);
        return false;
    }
    std::u16string text;
    if (!listEntry(list, position, text)) {
        return false;
    }
    // An entry with any text other than exactly "on" still counts as present, with the setting
    // off.
    on = text == u"on";
    return true;
}

vnsvDiagnosticImpl* blockDiagnostic(const VNBlock* block, const resource_core::BaseMsgID& message)
{
    // The diagnostic call takes an array of handles, so the handle is put in a local and passed by
    // address with a count of 1.
    const double handle = block->getHandle();
    return vnsvCreateDiagnostic(&handle, 1, message, "");
}

// Looks only at direct children. That is enough for deeper levels because
// UpdateBlockAndParentMismatchFlags marks the enclosing subsystems too, so a marked block further
// down shows up as a marked child subsystem.
bool holdsMarkedBlock(const VNBlock* subsystem, ModelRefDiagnosticsType type)
{
    const vnGraph* graph = subsystem->getOwnedGraph();
    if (graph == nullptr) {
        return false;
    }
    for (const VNBlock* child : graph->getBlocks()) {
        const InternalBlockTypeEnum kind = child->getBlockType();
        if ((kind == MODELREFERENCE_BLOCK || kind == SUBSYSTEM_BLOCK) && GetBlockMismatch(child, type)) {
            return true;
        }
    }
    return false;
}

void showUpdated(VNBlock* subsystem, const VNRootBD* diagram)
{
    // The redraw is skipped only while the simulation status is 3. Without a diagram there is no
    // status to hold it back, so the display is updated.
    if (diagram == nullptr || diagram->getSimulationStatus() != 3) {
        VNGraphicalClasses::getGraphicalClassesContext().updateBlockDisplay(subsystem);
    }
}

// The editor asks these questions of whatever block it draws; only a model block can answer.
const ModelRefBlock& requireModelBlock(const VNBlock* block)
{
    if (const auto* modelBlock = dynamic_cast<const ModelRefBlock*>(block)) {
        return *modelBlock;
    }
    // The path can be read only from a real block, so a null one gets an empty path in the
    // message. It also has no block to throw from, which is why the diagnostic is then created and
    // thrown on its own.
    const Vantric::modelReference::NotAModelBlock message(block == nullptr ? std::u16string() : block->getFullPath());
    if (block != nullptr) {
        block->CreateDiagnosticAndThrow(message, "");
    }
    vnsvThrowIExceptionFromDiagnostic(vnsvCreateDiagnosticFromMessageID(message));
}

} // namespace

// ---- kind and mode ---------------------------------------------------------------------------

bool IsModelRefBlock(const VNBlock* block)
{
    return block != nullptr && block->getBlockType() == MODELREFERENCE_BLOCK;
}

int get_modelref_trigport_trigger_type_enum(const VNBlock* block)
{
    const char* text = block == nullptr ? nullptr : block->getGrParamStoredText(prm::TriggerPortTriggerType);
    // Missing and empty text both mean that there is no trigger port. They have to be caught
    // before the conversion, which is meant for real trigger type names.
    if (text == nullptr || *text == '\0') {
        return NO_TRIGGER_PORT;
    }
    return GetTriggerTypeEnumValue(text);
}

bool IsFcnCallModelRefBlock(const VNBlock* block)
{
    return get_modelref_trigport_trigger_type_enum(block) == TRIGGER_FUNCTION_CALL;
}

// Function-call blocks are left out on purpose of the test: they have a trigger port, yet
// IsFcnCallModelRefBlock answers for them and this query gives false. For a given block at most
// one of the two is true.
bool IsTriggeredModelRefBlock(const VNBlock* block)
{
    const int type = get_modelref_trigport_trigger_type_enum(block);
    return type != TRIGGER_FUNCTION_CALL && type != NO_TRIGGER_PORT;
}

// The enable port is found by its kind and not by a fixed position. Empty port slots are skipped,
// and a block with no input ports gives false.
bool IsEnabledModelRefBlock(const VNBlock* block)
{
    if (block == nullptr) {
        return false;
    }
    for (int i = block->getGrNumInputPorts() - 1; i >= 0; --i) {
        const vnPort* port = block->getGrInputPort(i);
        if (port != nullptr && port->getKind() == PORT_KIND_ENABLE) {
            return true;
        }
    }
    return false;
}

bool vnIsMdlRefBlkSILMode(const VNBlock* block)
{
    return simulationMode(block) == MODE_SIL;
}

bool vnIsMdlRefBlkPILMode(const VNBlock* block)
{
    return simulationMode(block) == MODE_PIL;
}

// The context outranks the block's own setting. In a diagram with a compile and a non-zero rapid
// accelerator status, a block whose SimulationMode is 0 still counts as accelerated. Only when no
// context rule applies does the parameter decide.
bool vnIsMdlRefBlkAcceleratedModeBasedOnContext(const VNBlock* block)
{
    const VNRootBD* diagram = diagramOf(block);
    if (isAccelModelRefTarget(diagram)) {
        return true;
    }
    if (const VNCompBD* compiled = compiledOf(diagram)) {
        // Being an accelerated build is not enough by itself; one of the three further conditions
        // must hold as well. If none does, the rapid accelerator test and then the block's mode
        // still get their say.
        if (isAccelSimBuild(compiled) &&
            (compiled->getAccelCountA() <= 0 || compiled->getAccelWordB() != 0 || diagram->getAccelBuildFlagC())) {
            return true;
        }
        if (diagram->getRapidAccelSimStatus() != 0) {
            return true;
        }
    }
    return simulationMode(block) == MODE_ACCEL;
}

// This is not the negation of the accelerated query. A block in mode 2 with no overriding context
// gets false from both, so callers must not derive one answer from the other.
bool vnIsMdlRefBlkNormalModeBasedOnContext(const VNBlock* block)
{
    const VNRootBD* diagram = diagramOf(block);
    if (isAccelModelRefTarget(diagram)) {
        return false;
    }
    if (const VNCompBD* compiled = compiledOf(diagram)) {
        // Reads a different count from the accelerated query, and getAccelBuildFlagC weighs in
        // only while getNormalModeOptimisedFlagD is clear. Keep these differences in mind when
        // changing either condition.
        if (isAccelSimBuild(compiled) &&
            (compiled->getAccelCountA2() <= 0 || compiled->getAccelWordB() != 0 ||
             (!diagram->getNormalModeOptimisedFlagD() && diagram->getAccelBuildFlagC()))) {
            return false;
        }
        if (diagram->getRapidAccelSimStatus() != 0) {
            return false;
        }
    }
    return simulationMode(block) == MODE_NORMAL;
}

bool vnIsContextSupportedForSILOrPIL(const VNRootBD* root)
{
    // A null root gives a null compile, so this one test also guards the use of root below.
    // Outside a compile the answer is therefore false.
    const VNCompBD* compiled = compiledOf(root);
    if (compiled == nullptr || !root->getEditParams().xilSimulationAllowed) {
        return false;
    }
    return !generatesTargetCode(compiled);
}

// The context is checked first: a block set to mode 2 or 3 still gives false when its diagram has
// no compile, does not allow these modes or is generating target code.
bool vnIsMdlRefBlkSILOrPILModeBasedOnContext(const VNBlock* block)
{
    if (block == nullptr || !vnIsContextSupportedForSILOrPIL(diagramOf(block))) {
        return false;
    }
    const int mode = simulationMode(block);
    return mode == MODE_SIL || mode == MODE_PIL;
}

// The build flags alone do not settle it; an accelerator reference target or a rapid accelerator
// run also makes the answer false. A null root is accepted and then only the compile's flags
// count.
bool isModelGeneratingTargetCode(const VNRootBD* root, const VNCompBD* compiled)
{
    return generatesTargetCode(compiled) && !isAccelModelRefTarget(root) &&
           (root == nullptr || root->getRapidAccelSimStatus() == 0);
}

bool getUseLocalSolver(const VNBlock* block)
{
    // While the feature's value is 0 the block's parameter is not even read, so a block that
    // stores 1 still reports no local solver.
    if (VNFEAT_MultiSolverSimulationSupport->value() == 0) {
        return false;
    }
    return block->getGrParamIntValue(62) == 1; // UseLocalSolver
}

bool didModelBlockReferenceProtectedModelAtLastRefresh(const VNBlock* block)
{
    const char* text = block == nullptr ? nullptr : block->getGrParamStoredText(prm::ProtectedModelFromRefresh);
    return text != nullptr && std::string_view(text) == "on";
}

// Both low bits of the state word must be clear: a word of 4 passes, while 1, 2, 3 and 5 do not.
bool isValidModelBlock(const VNBlock* block) noexcept
{
    return block != nullptr && (block->getGrStateWord() & 0x3U) == 0;
}

bool ModelRefBlockNeedsReplacement(const VNBlock* modelBlock)
{
    // A function-call block needs replacement whether or not it has a compile target, so this test
    // must stay ahead of the target test. Other blocks need it only for virtual bus expansion.
    if (IsFcnCallModelRefBlock(modelBlock)) {
        return true;
    }
    if (getCompTgtFromBlock(modelBlock) == nullptr) {
        return false;
    }
    return ModelBlockNeedsVirtualBusExpansion(modelBlock);
}

bool ModelBlockNeedsVirtualBusExpansion(const VNBlock* modelBlock)
{
    const VNRootBD* diagram = diagramOf(modelBlock);
    const VNCompBD* compiled = compiledOf(diagram);
    if (compiled == nullptr || !compiled->getExpandModelRefRootVirtualBus()) {
        return false;
    }
    // A block with code variants is not expanded when the compile has code variants too. Both
    // halves must hold for this exit.
    if (VnGrClasses::GetVNContext().hasCodeVariants(compiled, diagram) && GetMdlRefHasCodeVariants(modelBlock)) {
        return false;
    }
    // A block that bus expansion itself created must not ask for expansion again, or each pass
    // would find new work in its own result. Blocks synthesised for other reasons go on to the
    // remaining tests.
    if (modelBlock->testBlockFlag(VNBlock::BLK_FLAG_SYNTHESIZED) &&
        VNLangBlocksUtil::getGrSyntBlockReason(modelBlock) == SYNTH_REASON_BUS_EXPANSION) {
        return false;
    }
    // The target is tested again here because this query can also be called directly, without the
    // check in ModelRefBlockNeedsReplacement. The test also precedes hasVirtualBus, so that is
    // asked only of a block with a target.
    const auto* block = dynamic_cast<const ModelRefBlock*>(modelBlock);
    return block != nullptr && block->getCompTgt() != nullptr && block->hasVirtualBus();
}

// ---- names -----------------------------------------------------------------------------------

std::u16string GetModelRefName(const VNBlock* block)
{
    return block == nullptr ? std::u16string() : block->getGrParamUValue(prm::ModelName, false);
}

std::u16string GetModelRefNormalModeModelName(const VNBlock* block)
{
    return block == nullptr ? std::u16string() : block->getGrParamUValue(prm::NormalModeModelName, false);
}

// An empty name skips the check and clears the parameter. A refused name throws before the
// parameter is written, so the old value stays. Evaluation is strict, and what gets stored is the
// trimmed name.
void SetModelRefNormalModeModelName(VNBlock* block, const std::u16string& name)
{
    if (block == nullptr) {
        return;
    }
    vnsvString accepted;
    if (!name.empty()) {
        if (vnsvDiagnosticImpl* refused = StripCheckModelName(block, vnsvString(name), EvalStrict, accepted)) {
            vnsvThrowIExceptionFromDiagnostic(refused);
        }
    }
    block->setGrParamValue(prm::NormalModeModelName, accepted.ustring());
}

// Returns null and sets out when the name is accepted. On refusal it returns a diagnostic and
// leaves out untouched, so callers must look at the result before they use out.
vnsvDiagnosticImpl* StripCheckModelName(const VNBlock* block, const vnsvString& name, ModelRefEvalType type,
                                        vnsvString& out)
{
    const std::u16string trimmed = vnsvTrimUString(name.ustring());
    const VNRootBD* diagram = diagramOf(block);
    // The default placeholder name is tolerated while the diagram's status is outside 1 to 3,
    // unless the evaluation type demands a real model. It has to be handled before the ordinary
    // checks, which would judge it as a model name.
    if (isModelRefDefaultModelName(std::u16string_view(trimmed))) {
        if (diagram != nullptr) {
            const int status = diagram->getSimulationStatus();
            if ((status >= 1 && status <= 3) || ReportErrorIfModelNotFound(type)) {
                return blockDiagnostic(block, Vantric::modelReference::InvalidModelrefName(trimmed, block->getFullPath()));
            }
        }
        out = vnsvString(trimmed);
        return nullptr;
    }
    // The checks below use the name without its extension, but out receives the trimmed text with
    // the extension still on. That way an extension neither causes a refusal nor gets lost.
    const std::u16string stripped = removeMdlExtensionsFromFileName(vnsvString(trimmed)).ustring();
    // A name of exactly the maximum length is accepted. The test comes before the validity test so
    // that a name that is too long gets the message with the limit in it.
    if (stripped.size() > static_cast<std::size_t>(MAX_MODEL_NAME_LENGTH)) {
        return blockDiagnostic(block,
                               Vantric::modelReference::IllegalModelRefName(block->getFullPath(), MAX_MODEL_NAME_LENGTH));
    }
    if (!dxIsValidVariableName(stripped)) {
        return blockDiagnostic(block, Vantric::modelReference::InvalidModelrefName(trimmed, block->getFullPath()));
    }
    // Comparing the stripped name means that a model cannot refer to itself by adding its file
    // extension. Without a diagram there is nothing to compare with and the check is passed over.
    if (diagram != nullptr && stripped == diagram->getName()) {
        return blockDiagnostic(block,
                               Vantric::modelReference::SelfReferenceNotAllowed(block->getFullPath(), diagram->getDisplayName()));
    }
    out = vnsvString(trimmed);
    return nullptr;
}

// ---- variants --------------------------------------------------------------------------------

bool GetModelBlockOverridesVariant(const VNBlock* block)
{
    return !block->getGrParamUValue(prm::OverrideUsingVariant, false).empty();
}

// Gives the model block the subsystem was expanded for, but only if that block has code variants.
// A subsystem with no link information, or one not expanded for any block, gives null, since
// IsModelRefBlock rejects null.
VNBlock* SubsysExpandedForModelVariant(const VNBlock* subsystem)
{
    const LinkInfo* link = getBlockLinkInfo(subsystem);
    VNBlock* expandedFor = link == nullptr ? nullptr : link->expandedForBlock;
    return IsModelRefBlock(expandedFor) && GetMdlRefHasCodeVariants(expandedFor) ? expandedFor : nullptr;
}

// Three sources are tried in turn: the compile target, the block's own variants, and the target
// from before evaluation. The last is consulted only if the caller asked for it through
// includePreEval, which is also passed on to the compile target.
bool GetModelRefIsOrContainsVariants(const VNBlock* block, bool includePreEval)
{
    if (const vnMdlRefCompTgt* target = getCompTgtFromBlock(block); target != nullptr &&
                                                                    target->getIsOrContainsVariants(includePreEval)) {
        return true;
    }
    if (GetMdlRefHasVariants(block)) {
        return true;
    }
    const auto* modelBlock = dynamic_cast<const ModelRefBlock*>(block);
    if (includePreEval && modelBlock != nullptr && modelBlock->getPreEvalCompTgt() != nullptr) {
        return VnGrClasses::GetVNContext().preEvalTargetIsOrContainsVariants(modelBlock->getPreEvalCompTgt());
    }
    return false;
}

vnsvDiagnosticImpl* ValidateOverrideUsingVariantForMdlRefVariant(const VNBlock* block, const std::string& name)
{
    // For "  Fast " first is 2 and the last kept character is at 5, so 5 - 2 + 1 = 4 characters
    // are taken. An all-blank name gives npos, which substr would reject with an exception, so it
    // is turned into an empty string instead.
    const auto first = name.find_first_not_of(" \t\n\r\f\v");
    const std::string trimmed =
        first == std::string::npos ? std::string() : name.substr(first, name.find_last_not_of(" \t\n\r\f\v") - first + 1);
    const auto* modelBlock = dynamic_cast<const ModelRefBlock*>(block);
    // With nothing to override, or no variants to compare with, the name is accepted as it is.
    // Only a real name on a block with variants can be refused.
    if (trimmed.empty() || modelBlock == nullptr || modelBlock->getVariants().numVariants() == 0) {
        return nullptr;
    }
    for (auto it = modelBlock->getVariants().begin(); !it.atEnd(); ++it) {
        if (it.fieldString("Name") == trimmed) {
            return nullptr;
        }
    }
    return vnsvCreateDiagnostic(Vantric::Variants::CannotOverrideVariant(block->getFullPath(), trimmed), "");
}

// The cast to a reference throws std::bad_cast for a block that is not a model block. The const
// variant queries cast to a pointer and answer with a default instead.
ModelRefVariants& GetModelRefVariants(VNBlock* block)
{
    return dynamic_cast<ModelRefBlock&>(*block).getVariants();
}

void ResetMdlRefActiveVariantName(VNBlock* block)
{
    dynamic_cast<ModelRefBlock&>(*block).setActiveVariantName(std::string());
}

bool GetMdlRefIsCodeVariant(const VNBlock* block)
{
    const auto* modelBlock = dynamic_cast<const ModelRefBlock*>(block);
    return modelBlock != nullptr && modelBlock->getCodeVariantFlag();
}

// Stores the index without touching the code variant flag. GetMdlRefCodeVariantIndex gives -1
// while that flag is off, whatever index was stored.
void SetMdlRefCodeVariantIndex(VNBlock* block, int index)
{
    dynamic_cast<ModelRefBlock&>(*block).setCodeVariantIndex(index);
}

int GetMdlRefCodeVariantIndex(const VNBlock* block)
{
    const auto* modelBlock = dynamic_cast<const ModelRefBlock*>(block);
    return modelBlock != nullptr && modelBlock->getCodeVariantFlag() ? modelBlock->getCodeVariantIndex() : -1;
}

// ---- mismatch flags --------------------------------------------------------------------------

bool GetBlockMismatch(const VNBlock* block, ModelRefDiagnosticsType type) noexcept
{
    return block != nullptr && block->getGrMismatchFlag(type);
}

void SetBlockMismatch(VNBlock* block, ModelRefDiagnosticsType type, bool value) noexcept
{
    if (block != nullptr) {
        block->setGrMismatchFlag(type, value);
    }
}

// Marks or clears a block and carries the change up through the subsystems around it. Marking goes
// all the way to the top; clearing goes only as far as no other marked block is found. Each
// subsystem changed is redrawn if the simulation status allows it.
void UpdateBlockAndParentMismatchFlags(VNBlock* block, bool value, ModelRefDiagnosticsType type)
{
    if (block == nullptr) {
        return;
    }
    // The block's own flag must change before the walk, because holdsMarkedBlock reads the
    // children's flags. Left until later, the block would still look marked and clearing would
    // stop at its parent.
    SetBlockMismatch(block, type, value);
    const VNRootBD* diagram = diagramOf(block);
    for (VNBlock* subsystem = enclosingSubsystem(block); subsystem != nullptr;
         subsystem = enclosingSubsystem(subsystem)) {
        // If subsystem A holds a marked block y and a subsystem B whose only marked block is being
        // cleared, B is cleared first, then A is found to hold y and the walk ends. A and its
        // ancestors rightly stay marked.
        if (!value && holdsMarkedBlock(subsystem, type)) {
            break;
        }
        SetBlockMismatch(subsystem, type, value);
        showUpdated(subsystem, diagram);
    }
}

bool SubsystemContainsBlocksWithMismatch(const VNBlock* subsystem, ModelRefDiagnosticsType type)
{
    return subsystem != nullptr && holdsMarkedBlock(subsystem, type);
}

// A null result means success or that there was nothing to do; problems come back as a diagnostic.
vnsvDiagnosticImpl* ModelRefCallSigLoggingDialog(VNBlock* block, const char* command)
{
    VnGrClasses::VNContext& desktop = VnGrClasses::GetVNContext();
    // Without the desktop's interface there is no selector window to pass the command to.
    if (block == nullptr || !desktop.isFullDesktopInterfaceInUse()) {
        return nullptr;
    }
    struct Destroy {
        void operator()(dxArray* a) const noexcept { dxDestroyArray(a); }
    };
    using Array = std::unique_ptr<dxArray, Destroy>;
    // The arrays are owned by unique_ptr so that each exit, including a failed allocation and an
    // exception from the call, destroys them. A null command is sent as empty text.
    const Array commandText(dxCreateString(command == nullptr ? "" : command));
    const Array handle(dxCreateDoubleScalar(block->getHandle()));
    const Array noSignals(dxCreateString(""));
    if (commandText == nullptr || handle == nullptr || noSignals == nullptr) {
        return vnsvCreateOutOfMemoryDiagnostic();
    }
    try {
        // The two selectors take different arguments: the first gets the command and the handle,
        // the other an extra empty text for the signals.
        if (BlockIsQuillan(block)) {
            return desktop.callDravexFunction("modelrefsiglog", {commandText.get(), handle.get()});
        }
        return desktop.callDravexFunction("SigLogSelector.launch", {commandText.get(), handle.get(), noSignals.get()});
    } catch (const fl::except::IException& e) {
        return vnsvCreateDiagnosticFromIException(e, true);
    }
}

// ---- ports, from the cached interface --------------------------------------------------------

std::u16string GetInportNameFromBlockPrmInSubclass(const VNBlock* block, int port)
{
    // Event ports are asked about first because the input lists are laid out for the data ports.
    // Two kinds have fixed names and the others use their own label.
    if (const ModelEventPortInterface* event = eventPortAt(block, port)) {
        switch (event->getKind()) {
        case ModelEventPortKind::Initialize:
            return u"Initialize";
        case ModelEventPortKind::Terminate:
            return u"Terminate";
        default:
            return event->getPortLabel();
        }
    }
    return entryOrEmpty(interfaceList(block, ModelBlockGraphicalIntrfInfo::InportNames), port);
}

std::u16string GetOutportNameFromBlockPrmInSubclass(const VNBlock* block, int port)
{
    return entryOrEmpty(interfaceList(block, ModelBlockGraphicalIntrfInfo::OutportNames), port);
}

std::u16string GetLeftConnportNameFromBlockPrmInSubclass(const VNBlock* block, int port)
{
    return entryOrEmpty(interfaceList(block, ModelBlockGraphicalIntrfInfo::LeftConnportNames), port);
}

std::u16string GetRightConnportNameFromBlockPrmInSubclass(const VNBlock* block, int port)
{
    return entryOrEmpty(interfaceList(block, ModelBlockGraphicalIntrfInfo::RightConnportNames), port);
}

std::u16string GetInportUnitFromBlockPrmInSubclass(const VNBlock* block, int port)
{
    // An event port carries no unit, so it is answered here and the unit list is not searched for
    // it.
    if (eventPortAt(block, port) != nullptr) {
        return std::u16string();
    }
    return entryOrEmpty(interfaceList(block, ModelBlockGraphicalIntrfInfo::InputUnitExprs), port);
}

std::u16string GetOutportUnitFromBlockPrmInSubclass(const VNBlock* block, int port)
{
    return entryOrEmpty(interfaceList(block, ModelBlockGraphicalIntrfInfo::OutputUnitExprs), port);
}

const dxArray_tag* get_modelref_inport_bus_object_names(const VNBlock* block, int)
{
    return interfaceList(block, ModelBlockGraphicalIntrfInfo::InportBusObjectNames);
}

const dxArray_tag* get_modelref_outport_bus_object_names(const VNBlock* block, int)
{
    return interfaceList(block, ModelBlockGraphicalIntrfInfo::OutportBusObjectNames);
}

const dxArray_tag* get_modelref_output_bus_as_structs(const VNBlock* block, int)
{
    return interfaceList(block, ModelBlockGraphicalIntrfInfo::OutputBusAsStruct);
}

const dxArray_tag* get_modelref_input_latch_params(const VNBlock* block, int)
{
    return interfaceList(block, ModelBlockGraphicalIntrfInfo::InputLatchParams);
}

const dxArray_tag* get_modelref_input_latch_outside_params(const VNBlock* block, int)
{
    return interfaceList(block, ModelBlockGraphicalIntrfInfo::InputLatchOutsideParams);
}

namespace {

// Entry o of a list for a whole root port; empty for a bus element or an entry the list lacks.
bool wholePortEntry(const VNBlock* block, const dxArray_tag* list, int port, int direction, std::u16string& out)
{
    // Direction is 1 for an input port and 0 for an output port. The list is read only for a whole
    // port, so a single bus element never picks up the entry of the bus it belongs to.
    const auto [position, element] = VnGrClasses::GetVNContext().mapModelBlockPort(block, port, direction);
    return element < 0 && listEntry(list, position, out);
}

} // namespace

// The result of the lookup can be ignored because name starts empty and stays so if there is no
// entry. An empty string thus means that no bus object name is known.
std::string ModelRefGetInportBusObjectName(const VNBlock* block, int port)
{
    std::u16string name;
    wholePortEntry(block, get_modelref_inport_bus_object_names(block, 0), port, 1, name);
    return fl::i18n::to_string(name);
}

std::string ModelRefGetOutportBusObjectName(const VNBlock* block, int port)
{
    std::u16string name;
    wholePortEntry(block, get_modelref_outport_bus_object_names(block, 0), port, 0, name);
    return fl::i18n::to_string(name);
}

bool ModelRefGetBusOutputAsStruct(const VNBlock* block, int port)
{
    const dxArray_tag* list = get_modelref_output_bus_as_structs(block, 0);
    std::u16string text;
    if (!wholePortEntry(block, list, port, 0, text)) {
        return false;
    }
    // The entry alone is not enough. The list must also match the output port count of the
    // original block, since a replacement can have a different number of ports. On a mismatch the
    // user is told and the answer is false.
    const VNBlock* owner = portOwner(block);
    if (listCount(list) != owner->getGrNumOutputPorts()) {
        notifyInconsistent(owner);
        return false;
    }
    return text == u"on";
}

// Gives 2 when the inside latch is on, 1 when only the outside latch is on and 0 otherwise, so
// inside wins if both are on. A block without a trigger port gives 0 and its lists are not read.
int GetModelRefLatchInputParam(const VNBlock* block, int port)
{
    if (get_modelref_trigport_trigger_type_enum(block) == NO_TRIGGER_PORT) {
        return 0;
    }
    bool inside = false;
    bool outside = false;
    const bool hasInside = latchEntry(block, port, get_modelref_input_latch_params(block, 0), portOwner(block), inside);
    const bool hasOutside = latchEntry(block, port, get_modelref_input_latch_outside_params(block, 0), block, outside);
    if (hasInside && inside) {
        return 2;
    }
    return hasOutside && outside ? 1 : 0;
}

bool ModelRefBlockSyncedFromDirtyModel(const VNBlock* block)
{
    const ModelBlockGraphicalIntrfInfo* info = interfaceOf(block);
    return info != nullptr && info->getSyncedFromDirtyModel();
}

VnBlockPortBasedColorInfo* GetModelRefPortBasedColorInfo(const VNBlock* block)
{
    return requireModelBlock(block).getPortBasedColorInfo();
}

int ModelRefSetPortSampleTimeColorsAndReturnIndex(VNBlock* block)
{
    const vnModelBlockPorts* ports = requireModelBlock(block).getVnModelBlockPorts();
    // The throw has to end the call here, as ports is dereferenced straight after.
    if (ports == nullptr) {
        // The engine gives every model block its port object before it asks for colours.
        block->CreateDiagnosticAndThrow(
            Vantric::General::InternalError("mdlref::ModelRefSetPortSampleTimeColorsAndReturnIndex without a port object"),
            "");
    }
    // The colours must be set before the index is read, so that the index returned belongs to the
    // colours just set.
    ports->setPortSampleTimeColors();
    return ports->getBlockSampleTimeColorIndex();
}

} // namespace mdlref

// Counts the compile's model blocks whose two low state bits are clear. If three are listed and
// one has a state word of 2, the result is 2. Without a compile there is no list and the count is
// 0.
int vnGetNumNonVirtualMdlRefBlocks(const VNRootBD* root)
{
    const VNCompBD* compiled = root == nullptr ? nullptr : root->getCompBD();
    if (compiled == nullptr) {
        return 0;
    }
    int count = 0;
    for (const VNBlock* block : compiled->getModelBlockList()) {
        count += mdlref::isValidModelBlock(block) ? 1 : 0;
    }
    return count;
}

// Falls back to the block it was given when the compile keeps no record of replacements, when the
// block is not a replacement or when no original is found. Callers can use the result without
// first asking whether a replacement took place.
VNBlock* getOriginalBlockIfReplaced(VNBlock* modelBlock)
{
    const VNRootBD* diagram = VNRootBlockPlatformInfo::getGrBlockDiagram(modelBlock);
    const VNCompBD* compiled = diagram == nullptr ? nullptr : diagram->getCompBD();
    if (compiled != nullptr && compiled->getRecordsReplacedBlocks() &&
        VnGrClasses::GetVNContext().isReplacementBlock(modelBlock)) {
        if (VNBlock* original = VnGrClasses::GetVNContext().getBlockReplacedBy(modelBlock)) {
            return original;
        }
    }
    return modelBlock;
}

// The const form shares the lookup above, so the rules live in one place; the cast is needed only
// to call it, and the result is const again.
const VNBlock* getOriginalBlockIfReplaced(const VNBlock* modelBlock)
{
    return getOriginalBlockIfReplaced(const_cast<VNBlock*>(modelBlock));
}

VN_FILE_STATICS();

// getUseLocalSolver reads this feature through VNFEAT_MultiSolverSimulationSupport and ignores the
// block's local solver setting while the value is 0.
VN_DEFINE_FEATURE(MultiSolverSimulationSupport, "Enables Model Reference in normal simulation mode to have different solver",
                  "mdlref_utils/VnModelRefUtils", "Vantric Engine [ModelRef]", 981679, 0, nullptr);
