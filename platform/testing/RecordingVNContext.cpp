/*
 * Implements the engine context that tests put behind block and graph code, logging each operation
 * before handing back an answer. Most overrides are a single call to the shared recorder with the
 * operation's name, a default and the arguments. Defaults that need the block or graph are passed
 * as lambdas, and the port lookups among them rest on two free functions that can also be used
 * without a context. Reported diagnostics are the exception to plain logging, since the context
 * takes ownership of them. Out-arguments are handed over as addresses, so a script can fill them
 * while the call is running.
 */
#include "platform/testing/RecordingVNContext.hpp"

#include "platform/blockdiagram/blockcore/BlockSamplingInfo.hpp"
#include "platform/blockdiagram/blockcore/SubsystemTask.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/checksums/vnChecksumInfoValue.hpp"
#include "platform/blockdiagram/compileengine/VneCompilerData.hpp"

#include "platform/blockdiagram/blockcore/VNExecBlock.hpp"
#include "platform/blockdiagram/blockcore/vnModel.hpp"
#include "platform/blockdiagram/sampletime/RateSpec.hpp"
#include "platform/blockdiagram/typesystem/VnDims.hpp"
#include "platform/testing/TestBlock.hpp"
#include "platform/testing/RecordingBlockContext.hpp"
#include "platform/blockdiagram/graphics/WinRec_tag.hpp"
#include "platform/blockdiagram/modelfileio/vnsBlockDiagramLoader.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/diagramgraph/vnPort.hpp"
#include "platform/blockdiagram/sampletime/SampleTime.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/modelservices/vnsvString.hpp"
#include "platform/blockdiagram/modelservices/vnsvStringConversions.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramSet.hpp"
#include "platform/blockdiagram/diagramgraph/VNBlockPathList.hpp"
#include "platform/blockdiagram/modelfileio/vnsPackageReader.hpp"
#include "platform/blockdiagram/modelservices/DiagnosticException.hpp"
#include "platform/blockdiagram/links/VNMaskInterface.hpp"
#include "platform/dxruntime/foundation/IException.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <utility>
#include <vector>

namespace vntest {

namespace {

// Translates the kind of a control input port into the slot under which the graph keeps the
// matching control-port block. For example, INPUT_PORT_RESET gives GRAPH_SLOT_RESET.
int slotOfKind(int kind)
{
    switch (kind) {
    case INPUT_PORT_ENABLE:
        return GRAPH_SLOT_ENABLE;
    case INPUT_PORT_TRIGGER:
        return GRAPH_SLOT_TRIGGER;
    case INPUT_PORT_ACTION:
        return GRAPH_SLOT_ACTION;
    case INPUT_PORT_RESET:
        return GRAPH_SLOT_RESET;
    default:
        // -1 marks a kind without a control slot. subsystemInportBlock passes it on unchanged, so
        // the graph's slot lookup has to accept it.
        return -1;
    }
}

} // namespace

// Relies on data ports being numbered before control ports. With two data inputs and an enable
// port, ports 0 and 1 go to the port map as Inport indexes 0 and 1, while port 2 is looked up as a
// port, found to be of kind INPUT_PORT_ENABLE and answered with the block in GRAPH_SLOT_ENABLE.
VNBlock* subsystemInportBlock(const VNBlock* subsystem, int port)
{
    // The null test has to come before getOwnedGraph. A null subsystem and one that owns no graph
    // both end up as a null `g`, so one check below covers them.
    const vnGraph* g = subsystem == nullptr ? nullptr : subsystem->getOwnedGraph();
    if (g == nullptr || port < 0) {
        return nullptr;
    }
    // `subsystem` cannot be null here, because a null one would have left `g` null and returned
    // above.
    if (port < subsystem->getGrNumDataInputPorts()) {
        return g->getPortMap().inport(port);
    }
    // The port number stays that of the whole subsystem and is not reduced by the data-port count,
    // because getGrInputPort is asked with the same numbering as the caller's.
    const vnPort* p = subsystem->getGrInputPort(port);
    return p == nullptr ? nullptr : g->getControlPortBlock(slotOfKind(p->getKind()));
}

// Unlike the input side there are no control ports to tell apart, so the port number goes to the
// port map as it is, without a range check here.
VNBlock* subsystemOutportBlock(const VNBlock* subsystem, int port)
{
    const vnGraph* g = subsystem == nullptr ? nullptr : subsystem->getOwnedGraph();
    return g == nullptr ? nullptr : g->getPortMap().outport(port);
}

// The default is a lambda that captures the parameters by reference, so it has to run before
// rec.call returns. The arguments after it are the logged ones: subsystem at position 0, port at
// position 1.
VNBlock* RecordingVNContext::getSubsystemInportBlock(const VNBlock* subsystem, int port)
{
    // The operation name is plain text that the compiler does not tie to the method, so renaming
    // the method means changing this string and the tests that use it.
    return rec.call<VNBlock*>("getSubsystemInportBlock", [&] { return subsystemInportBlock(subsystem, port); }, subsystem, port);
}

VNBlock* RecordingVNContext::getSubsystemOutportBlock(const VNBlock* subsystem, int port)
{
    return rec.call<VNBlock*>("getSubsystemOutportBlock", [&] { return subsystemOutportBlock(subsystem, port); }, subsystem, port);
}

// False by default, and the children are not evaluated; a test that depends on the effects of
// evaluation has to script them.
bool RecordingVNContext::evalSubsystemChildren(VNBlock* subsystem)
{
    return rec.call<bool>("evalSubsystemChildren", false, subsystem);
}

// The return type is written with its full scope because it stands before the class name; inside
// the body the short SampleTimeHandle is enough.
VnGrClasses::VNContext::SampleTimeHandle RecordingVNContext::getOutputPortRate(const VNBlock* block, int port)
{
    return rec.call<SampleTimeHandle>(
        "getOutputPortRate",
        [&] {
            // A port without a registered rate gives an empty handle, which tests false and leads
            // to the block's rate at index 0. That one can be empty too, so callers may still
            // receive an empty handle.
            SampleTimeHandle rate = BlockSamplingInfo::getOutputPortRate(block, port);
            return rate ? rate : BlockSamplingInfo::getBlockRate(block, 0);
        },
        block, port);
}

// The default differs from the usual zero because a size of 0 would tell the caller that the port
// has no rates at all. The rate record is argument 0, ahead of the block and the port.
int RecordingVNContext::getCompiledRateListSize(const void* rateRecord, const VNBlock* block, int port)
{
    return rec.call<int>("getCompiledRateListSize", 1, rateRecord, block, port);
}

bool RecordingVNContext::getInputPortSignalForm(const VNBlock* block, int port, int a, int b)
{
    return rec.call<bool>("getInputPortSignalForm", false, block, port, a, b);
}

// Turns the block array into a list of handles and builds the diagnostic from that. `flag` is
// logged but has no influence on the default diagnostic.
vnsvDiagnosticImpl* RecordingVNContext::createDiagnosticForBlocks(VNBlock* const* blocks, int count,
                                                                  const resource_core::BaseMsgID& message, int flag)
{
    return rec.call<vnsvDiagnosticImpl*>(
        "createDiagnosticForBlocks",
        [&] {
            std::vector<double> handles;
            // A null array stops the loop before its first step whatever `count` says, and a zero
            // or negative count does the same.
            for (int i = 0; blocks != nullptr && i < count; ++i) {
                // A null entry becomes handle 0.0 instead of being skipped, so positions are kept:
                // blocks {A, null, B} give {handle of A, 0.0, handle of B}.
                handles.push_back(blocks[i] == nullptr ? 0.0 : blocks[i]->getHandle());
            }
            // The length comes from the vector and not from `count`: a null array with count 3
            // must be passed on as 0 handles, not 3.
            return vnsvCreateDiagnostic(handles.data(), static_cast<int>(handles.size()), message, "");
        },
        blocks, count, message, flag);
}

bool RecordingVNContext::isModelRefInport(const VNBlock* inport)
{
    return rec.call<bool>("isModelRefInport", false, inport);
}

bool RecordingVNContext::isStrictOutport(const VNBlock* outport)
{
    return rec.call<bool>("isStrictOutport", false, outport);
}

// This default changes the block it is given, so later name lookups in a test see the new name. A
// script that replaces it has to do the renaming itself if the test relies on it.
vnsvDiagnosticImpl* RecordingVNContext::renameBlock(VNBlock* block, const std::u16string& newName)
{
    return rec.call<vnsvDiagnosticImpl*>(
        "renameBlock",
        [&]() -> vnsvDiagnosticImpl* {
            // A null block is still logged; only the renaming is skipped. The lambda spells out
            // its return type because a bare nullptr would otherwise make it std::nullptr_t.
            if (block != nullptr) {
                block->setGrName(newName);
            }
            return nullptr;
        },
        block, newName);
}

// The subsystem is passed twice on purpose: first as the default answer, then as the logged
// argument. Dropping one of them would lose either the answer or the log entry.
VNBlock* RecordingVNContext::getVariantMapping(VNBlock* subsystem)
{
    return rec.call<VNBlock*>("getVariantMapping", subsystem, subsystem);
}

bool RecordingVNContext::isGraphExcludedFromPortNamePropagation(const vnGraph* graph)
{
    return rec.call<bool>("isGraphExcludedFromPortNamePropagation", false, graph);
}

bool RecordingVNContext::isPhysicalModellingBlock(const VNBlock* block)
{
    return rec.call<bool>("isPhysicalModellingBlock", false, block);
}

bool RecordingVNContext::projectionMethodExists(const VNBlock* block)
{
    return rec.call<bool>("projectionMethodExists", false, block);
}

bool RecordingVNContext::getDiagramCodeOption(const VNRootBD* diagram)
{
    return rec.call<bool>("getDiagramCodeOption", false, diagram);
}

// The default is a value-initialised ResetSpecs, made afresh for each call, so nothing carries
// over between calls.
VnGrClasses::VNContext::ResetSpecs RecordingVNContext::getRefModelResetSpecs(const VNBlock* modelBlock)
{
    return rec.call<ResetSpecs>("getRefModelResetSpecs", ResetSpecs(), modelBlock);
}

bool RecordingVNContext::refModelHasStates(const VNBlock* modelBlock)
{
    return rec.call<bool>("refModelHasStates", false, modelBlock);
}

bool RecordingVNContext::refModelUsesSynchronousSemantics(const VNBlock* modelBlock)
{
    return rec.call<bool>("refModelUsesSynchronousSemantics", false, modelBlock);
}

// An empty list means that the action block drives no subsystems, so a loop over the answer simply
// does nothing.
std::vector<VNBlock*> RecordingVNContext::getActionSubsystemsOfActionBlock(const VNBlock* actionBlock)
{
    return rec.call<std::vector<VNBlock*>>("getActionSubsystemsOfActionBlock", std::vector<VNBlock*>{}, actionBlock);
}

// The cast gives the null default the pointer type of the answer. Other operations in this class
// pass a bare nullptr for the same purpose.
vnMdlRefCompTgt* RecordingVNContext::createModelRefCompTgt(VNBlock* modelBlock, VNRootBD* root)
{
    return rec.call<vnMdlRefCompTgt*>("createModelRefCompTgt", static_cast<vnMdlRefCompTgt*>(nullptr), modelBlock,
                                      root);
}

// `compiled` is logged as an untyped address, so a script sees a const void* at position 1 and not
// a VNCompBD*.
PreEvalCompTgt* RecordingVNContext::createModelRefPreEvalCompTgt(VNBlock* modelBlock, VNCompBD* compiled)
{
    return rec.call<PreEvalCompTgt*>("createModelRefPreEvalCompTgt", static_cast<PreEvalCompTgt*>(nullptr),
                                     modelBlock, static_cast<const void*>(compiled));
}

VNExecBlock* RecordingVNContext::createModelRefExecutionBlock(VNBlock* modelBlock, vnMdlRefCompTgt* target)
{
    return rec.call<VNExecBlock*>("createModelRefExecutionBlock", static_cast<VNExecBlock*>(nullptr), modelBlock,
                                  static_cast<const void*>(target));
}

// `none` fills the place of the default, since a void operation has no answer. The rectangle is
// argument 1 and the window argument 2, the reverse of drawFcnCallSplit, and both are logged here
// as untyped addresses.
void RecordingVNContext::drawModelRefBlock(const VNBlock* modelBlock, const krrect* rect, WinRec_tag* window)
{
    rec.call<void>("drawModelRefBlock", none, modelBlock, static_cast<const void*>(rect),
                   static_cast<const void*>(window));
}

const VnBlockCapabilities* RecordingVNContext::getModelRefBlockCapabilities(const VNBlock* modelBlock)
{
    return rec.call<const VnBlockCapabilities*>("getModelRefBlockCapabilities",
                                                static_cast<const VnBlockCapabilities*>(nullptr), modelBlock);
}

void RecordingVNContext::showEditorNotification(double diagramHandle, const std::string& name,
                                                const std::u16string& text)
{
    rec.call<void>("showEditorNotification", none, diagramHandle, name, text);
}

void RecordingVNContext::notifyResetIdentifierChanged(VNRootBD* diagram, const std::u16string& identifier)
{
    rec.call<void>("notifyResetIdentifierChanged", none, diagram, identifier);
}

void RecordingVNContext::addControlPortToStructuralChecksum(const VNBlock* controlPort, vnChecksumInfoRec* info)
{
    rec.call<void>("addControlPortToStructuralChecksum", none, controlPort, static_cast<const void*>(info));
}

// The command is logged by address and nothing is added to it, so undo data is missing from it
// unless a script supplies some.
void RecordingVNContext::pushControlPortInfoToUndoSetCommand(const VNBlock* controlPort, vnCommand* command,
                                                             VNBlock* subsystem)
{
    rec.call<void>("pushControlPortInfoToUndoSetCommand", none, controlPort, static_cast<const void*>(command),
                   subsystem);
}

bool RecordingVNContext::subsystemTsPolicyAllowsSrcTsInChecksum(const VNBlock* subsystem, const VNBlock* compiledParent)
{
    return rec.call<bool>("subsystemTsPolicyAllowsSrcTsInChecksum", false, subsystem, compiledParent);
}

// Opening, registering and closing are logged as separate calls, and these methods do not check
// that they pair up. A test that cares about the nesting has to compare their order in `rec`.
void RecordingVNContext::openUndoPreservingScope(vnGraph* graph)
{
    rec.call<void>("openUndoPreservingScope", none, graph);
}

void RecordingVNContext::registerBlockWithUndoScope(VNBlock* block)
{
    rec.call<void>("registerBlockWithUndoScope", none, block);
}

void RecordingVNContext::closeUndoPreservingScope(vnGraph* graph)
{
    rec.call<void>("closeUndoPreservingScope", none, graph);
}

// A null block gives empty text, so the caller cannot tell it from a block whose name is empty.
std::u16string RecordingVNContext::getBlockNameText(const VNBlock* block)
{
    return rec.call<std::u16string>(
        "getBlockNameText", [&] { return block == nullptr ? std::u16string() : block->getName(); }, block);
}

// Null stands for success here, as with the other operations that answer a diagnostic; the ports
// are not moved.
vnsvDiagnosticImpl* RecordingVNContext::positionFcnCallSplitPorts(VNBlock* split)
{
    return rec.call<vnsvDiagnosticImpl*>("positionFcnCallSplitPorts", nullptr, split);
}

// Takes the window before the rectangle and passes both on with their own types, unlike
// drawModelRefBlock.
void RecordingVNContext::drawFcnCallSplit(const VNBlock* split, WinRec_tag* window, const krrect* rect)
{
    rec.call<void>("drawFcnCallSplit", none, split, window, rect);
}

// The token goes to the recorder as the caller's pointer and is left as it was, so the walk finds
// nothing unless a script fills the token in.
void RecordingVNContext::walkThroughFcnCallSplitToInput(const VNBlock* split, int port, VNConnectionInfoToken* token,
                                                        bool flag)
{
    rec.call<void>("walkThroughFcnCallSplitToInput", none, split, port, token, flag);
}

void RecordingVNContext::walkThroughFcnCallSplitToOutput(const VNBlock* split, int port, VNConnectionInfoToken* token,
                                                         bool flag)
{
    rec.call<void>("walkThroughFcnCallSplitToOutput", none, split, port, token, flag);
}

// The context becomes the owner of the diagnostic. The caller must not delete it afterwards or
// report the same pointer twice, because each entry in `reported` deletes its pointer when it
// goes.
void RecordingVNContext::reportDiagnostic(vnsvDiagnosticImpl* diagnostic)
{
    // Logging comes first, while the diagnostic is still held by the caller's raw pointer. A
    // script that answers this call must not delete it, since it is stored right after.
    rec.call<void>("reportDiagnostic", none, diagnostic);
    // A null report shows up in the log but adds no entry, so `reported` can hold fewer items than
    // there were calls.
    if (diagnostic != nullptr) {
        reported.emplace_back(diagnostic);
    }
}

// clang-format off
vnsvDiagnosticImpl* RecordingVNContext::copyBlockIntoGraph(const VNBlock* block, vnGraph* graph, const std::u16string& name, int a, int b, int c, int option, int opt, VNBlock** copy) { return rec.call<vnsvDiagnosticImpl*>("copyBlockIntoGraph", nullptr, block, graph, name, a, b, c, option, opt, copy); }
// Returning the result of a void call is legal in a void function, which lets these one-line
// overrides share one shape whether or not they answer something.
void RecordingVNContext::noteBlockReplaces(VNBlock* block, VNBlock* old) { return rec.call<void>("noteBlockReplaces", none, block, old); }
void RecordingVNContext::recordCopyOrigin(VNBlock* copy, const VNBlock* origin) { return rec.call<void>("recordCopyOrigin", none, copy, origin); }
void RecordingVNContext::discardCopy(VNBlock* copy) { return rec.call<void>("discardCopy", none, copy); }
// Only logs: `old` is neither taken out of its graph nor destroyed, so it remains usable after the
// call.
vnsvDiagnosticImpl* RecordingVNContext::removeReplacedBlock(VNBlock* old, VNBlock* replacement) { return rec.call<vnsvDiagnosticImpl*>("removeReplacedBlock", nullptr, old, replacement); }
vnsvDiagnosticImpl* RecordingVNContext::finishReplacement(VNBlock* old, VNBlock* replacement) { return rec.call<vnsvDiagnosticImpl*>("finishReplacement", nullptr, old, replacement); }
vnsvDiagnosticImpl* RecordingVNContext::runDeleteCallback(VNBlock* block) { return rec.call<vnsvDiagnosticImpl*>("runDeleteCallback", nullptr, block); }
void RecordingVNContext::prepareUserData(VNBlock* block) { return rec.call<void>("prepareUserData", none, block); }
// `to` keeps the properties it had, and null tells the caller that the copy went well.
vnsvDiagnosticImpl* RecordingVNContext::copyPortProperties(const vnPort* from, vnPort* to) { return rec.call<vnsvDiagnosticImpl*>("copyPortProperties", nullptr, from, to); }
// Both lists are outputs and go in as addresses, at positions 1 and 2. They stay as the caller
// passed them unless a script writes to them during the call; the logged addresses may no longer
// be valid afterwards.
vnsvDiagnosticImpl* RecordingVNContext::saveDiagramState(VNRootBD* diagram, std::vector<std::u16string>& first, std::vector<std::u16string>& second) { return rec.call<vnsvDiagnosticImpl*>("saveDiagramState", nullptr, diagram, &first, &second); }
// Here the lists are inputs and are passed as lists, not as addresses, so a script written for
// saveDiagramState cannot read them in the same way.
vnsvDiagnosticImpl* RecordingVNContext::restoreDiagramState(VNRootBD* diagram, const std::vector<std::u16string>& first, const std::vector<std::u16string>& second) { return rec.call<vnsvDiagnosticImpl*>("restoreDiagramState", nullptr, diagram, first, second); }
vnsvDiagnosticImpl* RecordingVNContext::initMask(VNBlock* block) { return rec.call<vnsvDiagnosticImpl*>("initMask", nullptr, block); }
vnsvDiagnosticImpl* RecordingVNContext::initAfterInstantiation(VNBlock* block) { return rec.call<vnsvDiagnosticImpl*>("initAfterInstantiation", nullptr, block); }
vnsvDiagnosticImpl* RecordingVNContext::updateIOBlock(VNBlock* block) { return rec.call<vnsvDiagnosticImpl*>("updateIOBlock", nullptr, block); }
vnsvDiagnosticImpl* RecordingVNContext::createMaskFromLibraryMask(VNBlock* block, const VNBlock* library) { return rec.call<vnsvDiagnosticImpl*>("createMaskFromLibraryMask", nullptr, block, library); }
void RecordingVNContext::releaseMaskParamNodes(VNBlock* block) { return rec.call<void>("releaseMaskParamNodes", none, block); }
void RecordingVNContext::registerMaskParamNodes(VNBlock* block, int flagA, int flagB) { return rec.call<void>("registerMaskParamNodes", none, block, flagA, flagB); }
vnsvDiagnosticImpl* RecordingVNContext::setParamByName(VNBlock* block, const std::u16string& name, const std::u16string& value) { return rec.call<vnsvDiagnosticImpl*>("setParamByName", nullptr, block, name, value); }
// The three output lists are arguments 1 to 3, by address. Without a script nothing is appended,
// and entries already in them are not cleared.
void RecordingVNContext::getBlockPropertyDescriptors(const VNBlock* block, std::vector<VNPrmDesc*>& first, std::vector<VNPrmDesc*>& second, std::vector<VNPrmDesc*>& third) { return rec.call<void>("getBlockPropertyDescriptors", none, block, &first, &second, &third); }
bool RecordingVNContext::isIOBlock(const VNBlock* block) { return rec.call<bool>("isIOBlock", false, block); }
vnsvDiagnosticImpl* RecordingVNContext::copyIOProperties(const VNBlock* from, VNBlock* to) { return rec.call<vnsvDiagnosticImpl*>("copyIOProperties", nullptr, from, to); }
// The value is passed as the caller's pointer, and nothing here takes ownership of the array.
vnsvDiagnosticImpl* RecordingVNContext::setParamFromArray(VNBlock* block, const vnDialogInfo* list, const std::u16string& name, const dxArray_tag* value) { return rec.call<vnsvDiagnosticImpl*>("setParamFromArray", nullptr, block, list, name, value); }
vnsvDiagnosticImpl* RecordingVNContext::openGraphWindow(vnGraph* graph) { return rec.call<vnsvDiagnosticImpl*>("openGraphWindow", nullptr, graph); }
bool RecordingVNContext::stopsLinkUpdateOfInstance(const VNBlock* instance) { return rec.call<bool>("stopsLinkUpdateOfInstance", false, instance); }
bool RecordingVNContext::stopsLinkUpdateOfGraph(const vnGraph* graph) { return rec.call<bool>("stopsLinkUpdateOfGraph", false, graph); }
// The default answers null and does not touch *diagnostic, so the caller has to set that pointer
// before the call if it reads it afterwards. A script reaches it as argument 2.
VNBlock* RecordingVNContext::findObjectByPath(const std::u16string& path, int typeFilter, vnsvDiagnosticImpl** diagnostic) { return rec.call<VNBlock*>("findObjectByPath", nullptr, path, typeFilter, diagnostic); }
vnsvDiagnosticImpl* RecordingVNContext::updateConfigurableSubsystem(VNBlock* subsystem, int flag) { return rec.call<vnsvDiagnosticImpl*>("updateConfigurableSubsystem", nullptr, subsystem, flag); }
vnsvDiagnosticImpl* RecordingVNContext::selectConfigurableChoice(VNBlock* subsystem, const std::u16string& choice) { return rec.call<vnsvDiagnosticImpl*>("selectConfigurableChoice", nullptr, subsystem, choice); }
// A null answer does not mean that a library was loaded: without a script *library, argument 4, is
// left as it was. A script that plays a successful load has to set it.
vnsvDiagnosticImpl* RecordingVNContext::loadLibraryByFileName(VNRootBD* diagram, const vnsvString& fileName, const VNBlockPathList& blocks, int flag, VNRootBD** library) { return rec.call<vnsvDiagnosticImpl*>("loadLibraryByFileName", nullptr, diagram, fileName.ustring(), &blocks, flag, library); }
// The reader is passed as the address of the caller's unique_ptr, because a unique_ptr cannot be
// copied. A script may move the reader out through it; by default the caller keeps it. The extra
// table argument puts `library` at position 5, one further than in loadLibraryByFileName.
vnsvDiagnosticImpl* RecordingVNContext::loadLibraryFromPackage(VNRootBD* diagram, std::unique_ptr<vnsPackageReader>& reader, const VNBlockPathList& blocks, int flag, const vnsForwardingTable* table, VNRootBD** library) { return rec.call<vnsvDiagnosticImpl*>("loadLibraryFromPackage", nullptr, diagram, &reader, &blocks, flag, table, library); }
bool RecordingVNContext::isExemptFromOldMaskWarning(const VNBlock* block) { return rec.call<bool>("isExemptFromOldMaskWarning", false, block); }
// No ports are created, so the subsystem can have fewer than `count` of them afterwards; a test
// that needs them adds them in a script.
void RecordingVNContext::bringSubsystemPortsUpTo(VNBlock* portBlock, VNBlock* subsystem, vnGraph* graph, int count) { return rec.call<void>("bringSubsystemPortsUpTo", none, portBlock, subsystem, graph, count); }
VNBlock* RecordingVNContext::getGotoFcnCallLatch(const VNBlock* gotoBlock) { return rec.call<VNBlock*>("getGotoFcnCallLatch", nullptr, gotoBlock); }
// The default is empty text even when the port has a name, because the port is not consulted. This
// differs from getBlockNameText, which reads the real block.
std::u16string RecordingVNContext::getPortSignalName(const vnPort* port) { return rec.call<std::u16string>("getPortSignalName", std::u16string(), port); }
std::u16string RecordingVNContext::getPortSignalLabel(const vnPort* port) { return rec.call<std::u16string>("getPortSignalLabel", std::u16string(), port); }
// Null accepts any control text, including malformed text, so a test of the rejecting path has to
// script a diagnostic.
vnsvDiagnosticImpl* RecordingVNContext::checkVariantControl(const VNBlock* block, const std::string& control) { return rec.call<vnsvDiagnosticImpl*>("checkVariantControl", nullptr, block, control); }
vnsvDiagnosticImpl* RecordingVNContext::variantControlsChanged(VNBlock* block) { return rec.call<vnsvDiagnosticImpl*>("variantControlsChanged", nullptr, block); }
void RecordingVNContext::registerConfiguredDefaultBlock(VNBlock* block) { return rec.call<void>("registerConfiguredDefaultBlock", none, block); }
vnsvDiagnosticImpl* RecordingVNContext::variantWalkThrough(VNBlock* block) { return rec.call<vnsvDiagnosticImpl*>("variantWalkThrough", nullptr, block); }
// An empty list says that no source ports were found. `sourceInfo` is passed as a pointer, so a
// script may look at it only during the call unless the test keeps it alive.
std::vector<vnPort*> RecordingVNContext::busSourceWalkThrough(VNBlock* block, int port, const vngc::VnBusSourceInfo* sourceInfo, int flag) { return rec.call<std::vector<vnPort*>>("busSourceWalkThrough", std::vector<vnPort*>(), block, port, sourceInfo, flag); }
// clang-format on

} // namespace vntest
