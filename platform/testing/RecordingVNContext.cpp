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
        return -1;
    }
}

} // namespace

VNBlock* subsystemInportBlock(const VNBlock* subsystem, int port)
{
    const vnGraph* g = subsystem == nullptr ? nullptr : subsystem->getOwnedGraph();
    if (g == nullptr || port < 0) {
        return nullptr;
    }
    if (port < subsystem->getGrNumDataInputPorts()) {
        return g->getPortMap().inport(port);
    }
    const vnPort* p = subsystem->getGrInputPort(port);
    return p == nullptr ? nullptr : g->getControlPortBlock(slotOfKind(p->getKind()));
}

VNBlock* subsystemOutportBlock(const VNBlock* subsystem, int port)
{
    const vnGraph* g = subsystem == nullptr ? nullptr : subsystem->getOwnedGraph();
    return g == nullptr ? nullptr : g->getPortMap().outport(port);
}

VNBlock* RecordingVNContext::getSubsystemInportBlock(const VNBlock* subsystem, int port)
{
    return rec.call<VNBlock*>("getSubsystemInportBlock", [&] { return subsystemInportBlock(subsystem, port); }, subsystem, port);
}

VNBlock* RecordingVNContext::getSubsystemOutportBlock(const VNBlock* subsystem, int port)
{
    return rec.call<VNBlock*>("getSubsystemOutportBlock", [&] { return subsystemOutportBlock(subsystem, port); }, subsystem, port);
}

bool RecordingVNContext::evalSubsystemChildren(VNBlock* subsystem)
{
    return rec.call<bool>("evalSubsystemChildren", false, subsystem);
}

VnGrClasses::VNContext::SampleTimeHandle RecordingVNContext::getOutputPortRate(const VNBlock* block, int port)
{
    return rec.call<SampleTimeHandle>(
        "getOutputPortRate",
        [&] {
            SampleTimeHandle rate = BlockSamplingInfo::getOutputPortRate(block, port);
            return rate ? rate : BlockSamplingInfo::getBlockRate(block, 0);
        },
        block, port);
}

int RecordingVNContext::getCompiledRateListSize(const void* rateRecord, const VNBlock* block, int port)
{
    return rec.call<int>("getCompiledRateListSize", 1, rateRecord, block, port);
}

bool RecordingVNContext::getInputPortSignalForm(const VNBlock* block, int port, int a, int b)
{
    return rec.call<bool>("getInputPortSignalForm", false, block, port, a, b);
}

vnsvDiagnosticImpl* RecordingVNContext::createDiagnosticForBlocks(VNBlock* const* blocks, int count,
                                                                  const resource_core::BaseMsgID& message, int flag)
{
    return rec.call<vnsvDiagnosticImpl*>(
        "createDiagnosticForBlocks",
        [&] {
            std::vector<double> handles;
            for (int i = 0; blocks != nullptr && i < count; ++i) {
                handles.push_back(blocks[i] == nullptr ? 0.0 : blocks[i]->getHandle());
            }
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

vnsvDiagnosticImpl* RecordingVNContext::renameBlock(VNBlock* block, const std::u16string& newName)
{
    return rec.call<vnsvDiagnosticImpl*>(
        "renameBlock",
        [&]() -> vnsvDiagnosticImpl* {
            if (block != nullptr) {
                block->setGrName(newName);
            }
            return nullptr;
        },
        block, newName);
}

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

std::vector<VNBlock*> RecordingVNContext::getActionSubsystemsOfActionBlock(const VNBlock* actionBlock)
{
    return rec.call<std::vector<VNBlock*>>("getActionSubsystemsOfActionBlock", std::vector<VNBlock*>{}, actionBlock);
}

vnMdlRefCompTgt* RecordingVNContext::createModelRefCompTgt(VNBlock* modelBlock, VNRootBD* root)
{
    return rec.call<vnMdlRefCompTgt*>("createModelRefCompTgt", static_cast<vnMdlRefCompTgt*>(nullptr), modelBlock,
                                      root);
}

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

std::u16string RecordingVNContext::getBlockNameText(const VNBlock* block)
{
    return rec.call<std::u16string>(
        "getBlockNameText", [&] { return block == nullptr ? std::u16string() : block->getName(); }, block);
}

vnsvDiagnosticImpl* RecordingVNContext::positionFcnCallSplitPorts(VNBlock* split)
{
    return rec.call<vnsvDiagnosticImpl*>("positionFcnCallSplitPorts", nullptr, split);
}

void RecordingVNContext::drawFcnCallSplit(const VNBlock* split, WinRec_tag* window, const krrect* rect)
{
    rec.call<void>("drawFcnCallSplit", none, split, window, rect);
}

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

void RecordingVNContext::reportDiagnostic(vnsvDiagnosticImpl* diagnostic)
{
    rec.call<void>("reportDiagnostic", none, diagnostic);
    if (diagnostic != nullptr) {
        reported.emplace_back(diagnostic);
    }
}

// clang-format off
vnsvDiagnosticImpl* RecordingVNContext::copyBlockIntoGraph(const VNBlock* block, vnGraph* graph, const std::u16string& name, int a, int b, int c, int option, int opt, VNBlock** copy) { return rec.call<vnsvDiagnosticImpl*>("copyBlockIntoGraph", nullptr, block, graph, name, a, b, c, option, opt, copy); }
void RecordingVNContext::noteBlockReplaces(VNBlock* block, VNBlock* old) { return rec.call<void>("noteBlockReplaces", none, block, old); }
void RecordingVNContext::recordCopyOrigin(VNBlock* copy, const VNBlock* origin) { return rec.call<void>("recordCopyOrigin", none, copy, origin); }
void RecordingVNContext::discardCopy(VNBlock* copy) { return rec.call<void>("discardCopy", none, copy); }
vnsvDiagnosticImpl* RecordingVNContext::removeReplacedBlock(VNBlock* old, VNBlock* replacement) { return rec.call<vnsvDiagnosticImpl*>("removeReplacedBlock", nullptr, old, replacement); }
vnsvDiagnosticImpl* RecordingVNContext::finishReplacement(VNBlock* old, VNBlock* replacement) { return rec.call<vnsvDiagnosticImpl*>("finishReplacement", nullptr, old, replacement); }
vnsvDiagnosticImpl* RecordingVNContext::runDeleteCallback(VNBlock* block) { return rec.call<vnsvDiagnosticImpl*>("runDeleteCallback", nullptr, block); }
void RecordingVNContext::prepareUserData(VNBlock* block) { return rec.call<void>("prepareUserData", none, block); }
vnsvDiagnosticImpl* RecordingVNContext::copyPortProperties(const vnPort* from, vnPort* to) { return rec.call<vnsvDiagnosticImpl*>("copyPortProperties", nullptr, from, to); }
vnsvDiagnosticImpl* RecordingVNContext::saveDiagramState(VNRootBD* diagram, std::vector<std::u16string>& first, std::vector<std::u16string>& second) { return rec.call<vnsvDiagnosticImpl*>("saveDiagramState", nullptr, diagram, &first, &second); }
vnsvDiagnosticImpl* RecordingVNContext::restoreDiagramState(VNRootBD* diagram, const std::vector<std::u16string>& first, const std::vector<std::u16string>& second) { return rec.call<vnsvDiagnosticImpl*>("restoreDiagramState", nullptr, diagram, first, second); }
vnsvDiagnosticImpl* RecordingVNContext::initMask(VNBlock* block) { return rec.call<vnsvDiagnosticImpl*>("initMask", nullptr, block); }
vnsvDiagnosticImpl* RecordingVNContext::initAfterInstantiation(VNBlock* block) { return rec.call<vnsvDiagnosticImpl*>("initAfterInstantiation", nullptr, block); }
vnsvDiagnosticImpl* RecordingVNContext::updateIOBlock(VNBlock* block) { return rec.call<vnsvDiagnosticImpl*>("updateIOBlock", nullptr, block); }
vnsvDiagnosticImpl* RecordingVNContext::createMaskFromLibraryMask(VNBlock* block, const VNBlock* library) { return rec.call<vnsvDiagnosticImpl*>("createMaskFromLibraryMask", nullptr, block, library); }
void RecordingVNContext::releaseMaskParamNodes(VNBlock* block) { return rec.call<void>("releaseMaskParamNodes", none, block); }
void RecordingVNContext::registerMaskParamNodes(VNBlock* block, int flagA, int flagB) { return rec.call<void>("registerMaskParamNodes", none, block, flagA, flagB); }
vnsvDiagnosticImpl* RecordingVNContext::setParamByName(VNBlock* block, const std::u16string& name, const std::u16string& value) { return rec.call<vnsvDiagnosticImpl*>("setParamByName", nullptr, block, name, value); }
void RecordingVNContext::getBlockPropertyDescriptors(const VNBlock* block, std::vector<VNPrmDesc*>& first, std::vector<VNPrmDesc*>& second, std::vector<VNPrmDesc*>& third) { return rec.call<void>("getBlockPropertyDescriptors", none, block, &first, &second, &third); }
bool RecordingVNContext::isIOBlock(const VNBlock* block) { return rec.call<bool>("isIOBlock", false, block); }
vnsvDiagnosticImpl* RecordingVNContext::copyIOProperties(const VNBlock* from, VNBlock* to) { return rec.call<vnsvDiagnosticImpl*>("copyIOProperties", nullptr, from, to); }
vnsvDiagnosticImpl* RecordingVNContext::setParamFromArray(VNBlock* block, const vnDialogInfo* list, const std::u16string& name, const dxArray_tag* value) { return rec.call<vnsvDiagnosticImpl*>("setParamFromArray", nullptr, block, list, name, value); }
vnsvDiagnosticImpl* RecordingVNContext::openGraphWindow(vnGraph* graph) { return rec.call<vnsvDiagnosticImpl*>("openGraphWindow", nullptr, graph); }
bool RecordingVNContext::stopsLinkUpdateOfInstance(const VNBlock* instance) { return rec.call<bool>("stopsLinkUpdateOfInstance", false, instance); }
bool RecordingVNContext::stopsLinkUpdateOfGraph(const vnGraph* graph) { return rec.call<bool>("stopsLinkUpdateOfGraph", false, graph); }
VNBlock* RecordingVNContext::findObjectByPath(const std::u16string& path, int typeFilter, vnsvDiagnosticImpl** diagnostic) { return rec.call<VNBlock*>("findObjectByPath", nullptr, path, typeFilter, diagnostic); }
vnsvDiagnosticImpl* RecordingVNContext::updateConfigurableSubsystem(VNBlock* subsystem, int flag) { return rec.call<vnsvDiagnosticImpl*>("updateConfigurableSubsystem", nullptr, subsystem, flag); }
vnsvDiagnosticImpl* RecordingVNContext::selectConfigurableChoice(VNBlock* subsystem, const std::u16string& choice) { return rec.call<vnsvDiagnosticImpl*>("selectConfigurableChoice", nullptr, subsystem, choice); }
vnsvDiagnosticImpl* RecordingVNContext::loadLibraryByFileName(VNRootBD* diagram, const vnsvString& fileName, const VNBlockPathList& blocks, int flag, VNRootBD** library) { return rec.call<vnsvDiagnosticImpl*>("loadLibraryByFileName", nullptr, diagram, fileName.ustring(), &blocks, flag, library); }
vnsvDiagnosticImpl* RecordingVNContext::loadLibraryFromPackage(VNRootBD* diagram, std::unique_ptr<vnsPackageReader>& reader, const VNBlockPathList& blocks, int flag, const vnsForwardingTable* table, VNRootBD** library) { return rec.call<vnsvDiagnosticImpl*>("loadLibraryFromPackage", nullptr, diagram, &reader, &blocks, flag, table, library); }
bool RecordingVNContext::isExemptFromOldMaskWarning(const VNBlock* block) { return rec.call<bool>("isExemptFromOldMaskWarning", false, block); }
void RecordingVNContext::bringSubsystemPortsUpTo(VNBlock* portBlock, VNBlock* subsystem, vnGraph* graph, int count) { return rec.call<void>("bringSubsystemPortsUpTo", none, portBlock, subsystem, graph, count); }
VNBlock* RecordingVNContext::getGotoFcnCallLatch(const VNBlock* gotoBlock) { return rec.call<VNBlock*>("getGotoFcnCallLatch", nullptr, gotoBlock); }
std::u16string RecordingVNContext::getPortSignalName(const vnPort* port) { return rec.call<std::u16string>("getPortSignalName", std::u16string(), port); }
std::u16string RecordingVNContext::getPortSignalLabel(const vnPort* port) { return rec.call<std::u16string>("getPortSignalLabel", std::u16string(), port); }
vnsvDiagnosticImpl* RecordingVNContext::checkVariantControl(const VNBlock* block, const std::string& control) { return rec.call<vnsvDiagnosticImpl*>("checkVariantControl", nullptr, block, control); }
vnsvDiagnosticImpl* RecordingVNContext::variantControlsChanged(VNBlock* block) { return rec.call<vnsvDiagnosticImpl*>("variantControlsChanged", nullptr, block); }
void RecordingVNContext::registerConfiguredDefaultBlock(VNBlock* block) { return rec.call<void>("registerConfiguredDefaultBlock", none, block); }
vnsvDiagnosticImpl* RecordingVNContext::variantWalkThrough(VNBlock* block) { return rec.call<vnsvDiagnosticImpl*>("variantWalkThrough", nullptr, block); }
std::vector<vnPort*> RecordingVNContext::busSourceWalkThrough(VNBlock* block, int port, const vngc::VnBusSourceInfo* sourceInfo, int flag) { return rec.call<std::vector<vnPort*>>("busSourceWalkThrough", std::vector<vnPort*>(), block, port, sourceInfo, flag); }
// clang-format on


vnsvDiagnosticImpl* RecordingVNContext::evalBlockParams(VNBlock* block, bool flag)
{
    return rec.call<vnsvDiagnosticImpl*>(
        "evalBlockParams",
        [&]() -> vnsvDiagnosticImpl* {
            if (block == nullptr || block->getBeingEvaluated()) {
                return nullptr;
            }
            block->setBeingEvaluated(true);
            vnsvDiagnosticImpl* result = nullptr;
            try {
                block->CheckPrmsAndCreateDlgPrmCache(vnEvalParamsSimulationMode{});
            } catch (const fl::except::IException& e) {
                result = vnsvCreateDiagnosticFromIException(e, true);
            }
            block->setBeingEvaluated(false);
            return result;
        },
        block, flag);
}
// clang-format off
void RecordingVNContext::refreshBlock(VNBlock* block) { return rec.call<void>("refreshBlock", none, block); }
vnsvDiagnosticImpl* RecordingVNContext::checkPortNumberChange(VNBlock* block, int oldNumber, int newNumber) { return rec.call<vnsvDiagnosticImpl*>("checkPortNumberChange", nullptr, block, oldNumber, newNumber); }
void* RecordingVNContext::openPortNumberChangeRecord(VNBlock* block, int oldNumber, int newNumber) { return rec.call<void*>("openPortNumberChangeRecord", static_cast<void*>(block), block, oldNumber, newNumber); }
void RecordingVNContext::commitPortNumberChangeRecord(void* record) { return rec.call<void>("commitPortNumberChangeRecord", none, static_cast<const VNBlock*>(record)); }
void RecordingVNContext::releasePortNumberChangeRecord(void* record) { return rec.call<void>("releasePortNumberChangeRecord", none, static_cast<const VNBlock*>(record)); }
void RecordingVNContext::setPortSignalLabel(vnPort* port, const std::u16string& label) { return rec.call<void>("setPortSignalLabel", none, port, label); }
void RecordingVNContext::updateBlock(VNBlock* block, int flag) { return rec.call<void>("updateBlock", none, block, flag); }
void RecordingVNContext::paramUndoHook(VNBlock* block, const std::string& parameterName) { return rec.call<void>("paramUndoHook", none, block, parameterName); }
void RecordingVNContext::drawLabelWithParentDims(const VNBlock* block, WinRec_tag* window, const krrect* rect, const std::u16string& label) { (void)window; (void)rect; return rec.call<void>("drawLabelWithParentDims", none, block, label); }
VNBlock* RecordingVNContext::copySelectorBlock(const VNBlock* selector, bool flag) { return rec.call<VNBlock*>("copySelectorBlock", nullptr, selector, flag); }
void RecordingVNContext::attachSelectorBlock(VNBlock* owner, VNBlock* selector) { return rec.call<void>("attachSelectorBlock", none, owner, selector); }
void RecordingVNContext::detachAndDestroySelectorBlock(VNBlock* owner, VNBlock* selector) { return rec.call<void>("detachAndDestroySelectorBlock", none, owner, selector); }
// clang-format on

bool RecordingVNContext::isRootLevelPortBlock(const VNBlock* block)
{
    return rec.call<bool>(
        "isRootLevelPortBlock",
        [&] {
            const vnGraph* graph = block == nullptr ? nullptr : block->getGraph();
            return graph != nullptr && (graph->getOwnerKind() == vnGraph::OWNER_ROOT || graph->GraphGetOwner() == nullptr);
        },
        block);
}

std::string RecordingVNContext::getBusObjectNameFromDataType(const std::string& dataTypeText)
{
    return rec.call<std::string>(
        "getBusObjectNameFromDataType",
        [&] {
            const std::string prefix = "Bus: ";
            return dataTypeText.rfind(prefix, 0) == 0 ? dataTypeText.substr(prefix.size()) : std::string();
        },
        dataTypeText);
}

bool RecordingVNContext::isPortUnconnected(const VNBlock* block, int port)
{
    return rec.call<bool>(
        "isPortUnconnected",
        [&] {
            const vnPort* p = block == nullptr ? nullptr : block->getGrInputPort(port);
            return p == nullptr || !p->isConnected();
        },
        block, port);
}

void RecordingVNContext::setPortSignalName(vnPort* port, const std::u16string& name)
{
    return rec.call<void>(
        "setPortSignalName",
        [&] {
            if (port != nullptr) {
                port->setSignalName(name);
            }
        },
        port, name);
}

vnsvDiagnosticImpl* RecordingVNContext::copyBlockMask(VNBlock* to, const VNBlock* from)
{
    return rec.call<vnsvDiagnosticImpl*>(
        "copyBlockMask",
        [&]() -> vnsvDiagnosticImpl* {
            if (to != nullptr && from != nullptr && from->getGrMask() != nullptr) {
                to->setGrMask(std::make_unique<VNMaskInterface>(*from->getGrMask()));
            }
            return nullptr;
        },
        to, from);
}

vnsvDiagnosticImpl* RecordingVNContext::getPortIconSignalName(const VNBlock* block, vnsvString& name, bool* propagated)
{
    return rec.call<vnsvDiagnosticImpl*>(
        "getPortIconSignalName",
        [&]() -> vnsvDiagnosticImpl* {
            const vnPort* port = block == nullptr ? nullptr : block->getGrOutputPort(0);
            name = vnsvString(port == nullptr ? std::u16string() : port->getSignalName());
            if (propagated != nullptr) {
                *propagated = false;
            }
            return nullptr;
        },
        block, &name, propagated);
}

void RecordingVNContext::triggerPortXCGCG(const VNBlock* triggerPort, void* codeGenerationBlock)
{
    rec.call<void>("triggerPortXCGCG", none, triggerPort, codeGenerationBlock);
}

void* RecordingVNContext::getRootInputBuffer(vnModel* model, const VNBlock* inport, int offset, int task, int flag,
                                             int dataType, int mode)
{
    return rec.call<void*>(
        "getRootInputBuffer", [&]() -> void* { return model == nullptr ? nullptr : model->getRootInputBuffer(inport); },
        inport, offset, task, flag, dataType, mode);
}
// clang-format off
vnsvDiagnosticImpl* RecordingVNContext::checkBusObjectSampleTime(const std::string& busName, const VNBlock* block, int dataType, bool virtualOutput, vnexec::execspec::rate::RateSpec* rate) { return rec.call<vnsvDiagnosticImpl*>("checkBusObjectSampleTime", nullptr, busName, block, dataType, virtualOutput, rate); }
bool RecordingVNContext::busObjectHasMultipleSampleTimes(const std::string& busName, const VNBlock* block, int dataType) { return rec.call<bool>("busObjectHasMultipleSampleTimes", false, busName, block, dataType); }
bool RecordingVNContext::busTypeHasVarSizeElements(const VNTypeSys::DataTypeTable* table, int dataType) { (void)table; return rec.call<bool>("busTypeHasVarSizeElements", false, dataType); }
vnsvDiagnosticImpl* RecordingVNContext::checkArrayOfBusesDims(const VNBlock* block, const VnDims& dims, int dataType) { return rec.call<vnsvDiagnosticImpl*>("checkArrayOfBusesDims", nullptr, block, dims, dataType); }
vnsvDiagnosticImpl* RecordingVNContext::checkSignalAgainstBusObject(const VNBlock* block, int port, const std::string& busName, int dataType, bool muxAsBusCreatorError) { return rec.call<vnsvDiagnosticImpl*>("checkSignalAgainstBusObject", nullptr, block, port, busName, dataType, muxAsBusCreatorError); }
bool RecordingVNContext::busKindQuery(const VNBlock* block, int port, int kind, int flag) { return rec.call<bool>("busKindQuery", false, block, port, kind, flag); }
VnGrClasses::VNContext::SampleTimeHandle RecordingVNContext::getCompiledBlockSampleTime(const VNBlock* block) { return rec.call<SampleTimeHandle>("getCompiledBlockSampleTime", SampleTimeHandle{}, block); }
VnGrClasses::VNContext::SampleTimeHandle RecordingVNContext::getFcnCallSourceSampleTime(const VNBlock* source, int port) { return rec.call<SampleTimeHandle>("getFcnCallSourceSampleTime", SampleTimeHandle{}, source, port); }
vnsvDiagnosticImpl* RecordingVNContext::checkModelRefRestriction(int reason, const VNRootBD* diagram, const VNBlock* block) { return rec.call<vnsvDiagnosticImpl*>("checkModelRefRestriction", nullptr, reason, diagram, block); }
std::vector<VarDimsSourceRegion> RecordingVNContext::getActSrcsOfInputPortWithVarDimsInfo(const VNBlock* subsystem, int port) { return rec.call<std::vector<VarDimsSourceRegion>>("getActSrcsOfInputPortWithVarDimsInfo", std::vector<VarDimsSourceRegion>{}, subsystem, port); }
// clang-format on

bool RecordingVNContext::isOutputPortVarSize(const VNBlock* block, int port)
{
    return rec.call<bool>(
        "isOutputPortVarSize",
        [&] { return block != nullptr && port < block->getGrNumOutputPorts() && block->getCompOutputPortDimensionsMode(port) == 1; },
        block, port);
}

VNBlock* RecordingVNContext::createHiddenSelectorBlock(VNBlock* inport, vnsvDiagnosticImpl** diagnostic)
{
    return rec.call<VNBlock*>(
        "createHiddenSelectorBlock",
        [&]() -> VNBlock* {
            if (diagnostic != nullptr) {
                *diagnostic = nullptr;
            }
            vnGraph* graph = inport == nullptr ? nullptr : inport->getGraph();
            if (graph == nullptr) {
                return nullptr;
            }
            auto* selector = new TestBlock(IMPLICITSELECTOR_BLOCK, inport->getBlockContext());
            selector->setGrName(u"Selector");
            selector->setGrNumInputPorts(1);
            selector->setGrNumOutputPorts(1);
            graph->addBlock(selector);
            selectorInports[selector] = inport;
            return selector;
        },
        inport, diagnostic);
}

// clang-format off
// By default: no structure, no latch, no storage-class record; the structure check and the
// hand-over only record.
bool RecordingVNContext::isStructParamValue(const dxArray_tag* value) { return rec.call<bool>("isStructParamValue", false, value); }
void RecordingVNContext::checkStructInitialOutput(const VNRootBD* diagram, VNBlock* block, int position) { rec.call<void>("checkStructInitialOutput", none, diagram, block, position); }
void RecordingVNContext::setDialogInitialOutput(VNBlock* block, const dxArray_tag* evaluated, const void* data, int dataType, bool complex) { rec.call<void>("setDialogInitialOutput", none, block, evaluated, data, dataType, complex); }
bool RecordingVNContext::isDrivenThroughFcnCallLatch(const VNBlock* block, const void* extra) { return rec.call<bool>("isDrivenThroughFcnCallLatch", false, block, extra); }
vnsvDiagnosticImpl* RecordingVNContext::registerRunTimeICParam(VNBlock* block) { return rec.call<vnsvDiagnosticImpl*>("registerRunTimeICParam", nullptr, block); }
const void* RecordingVNContext::getStorageClassSpec(const dxArray_tag* signalObject) { return rec.call<const void*>("getStorageClassSpec", nullptr, signalObject); }
bool RecordingVNContext::isStorageClassSpecified(const void* storageClass, const VNRootBD* diagram) { return rec.call<bool>("isStorageClassSpecified", false, storageClass, diagram); }
std::string RecordingVNContext::getInitialValueText(const void* storageClass) { return rec.call<std::string>("getInitialValueText", std::string(), storageClass); }
bool RecordingVNContext::isExemptFromInheritedICCheck(const VNRootBD* diagram) { return rec.call<bool>("isExemptFromInheritedICCheck", false, diagram); }
// clang-format on

} // namespace vntest

namespace vntest {

void RecordingVNContext::runClassicEnabledSubsystemOutput(SubsystemBlock* subsystem, vnSimBlock_tag* simBlock,
                                                          SubsystemTask* task)
{
    rec.call<void>(
        "runClassicEnabledSubsystemOutput",
        [&] {
            if (task != nullptr) {
                task->doWork(subsystem, simBlock);
            }
        },
        static_cast<const void*>(subsystem), static_cast<const void*>(simBlock), static_cast<const void*>(task));
}

vnsvDiagnosticImpl* RecordingVNContext::findSourceOfInputPort(const VNBlock* block, int port, VNBlock** source,
                                                              int* sourcePort)
{
    return rec.call<vnsvDiagnosticImpl*>(
        "findSourceOfInputPort",
        [&]() -> vnsvDiagnosticImpl* {
            VneBlockPort found;
            const VneCompilerData* data = block == nullptr ? nullptr : block->getCompilerData();
            if (data != nullptr && port >= 0) {
                found = data->getSrc(port);
            }
            if (source != nullptr) {
                *source = found.block;
            }
            if (sourcePort != nullptr) {
                *sourcePort = found.block == nullptr ? -1 : found.port;
            }
            return nullptr;
        },
        block, port, static_cast<void*>(source), static_cast<void*>(sourcePort));
}

int RecordingVNContext::getActionTypeOfOutputPort(const VNBlock* block, int port)
{
    return rec.call<int>(
        "getActionTypeOfOutputPort",
        [&] {
            const int last = block == nullptr ? 0 : block->getGrNumOutputPorts() - 1;
            if (block != nullptr && block->getBlockType() == IF_BLOCK) {
                return port == 0 ? 0 : (port == last ? 2 : 1);
            }
            return port == last ? 4 : 3;
        },
        block, port);
}

int RecordingVNContext::getRateIdOfPort(const VNBlock* block, int port)
{
    return rec.call<int>("getRateIdOfPort", 0, block, port);
}

bool RecordingVNContext::acceptsSourceSampleTimeForStateEnable(const VNBlock* subsystem, const VNBlock* source,
                                                               int port)
{
    return rec.call<bool>("acceptsSourceSampleTimeForStateEnable", true, subsystem, source, port);
}

vnsvDiagnosticImpl* RecordingVNContext::runBlockUpdateMethod(vnSimBlock_tag* record)
{
    return rec.call<vnsvDiagnosticImpl*>(
        "runBlockUpdateMethod",
        [&]() -> vnsvDiagnosticImpl* {
            if (record != nullptr && record->execBlock != nullptr) {
                record->execBlock->Update(0);
            }
            return nullptr;
        },
        record);
}

const VNBlock* RecordingVNContext::getFcnCallModelRefCounterpart(const VNBlock* modelBlock, const VNRootBD* diagram)
{
    return rec.call<const VNBlock*>("getFcnCallModelRefCounterpart", nullptr, modelBlock, diagram);
}

vnsvDiagnosticImpl* RecordingVNContext::evalBlockParamValue(VNBlock* block, const std::string& paramName,
                                                            dxArray_tag** value)
{
    return rec.call<vnsvDiagnosticImpl*>(
        "evalBlockParamValue",
        [&]() -> vnsvDiagnosticImpl* {
            if (value != nullptr) {
                *value = nullptr;
            }
            return nullptr;
        },
        block, paramName, value);
}

void RecordingVNContext::fillGotoTargets(const vnGraph* graph, GotoTargets& targets)
{
    rec.call<void>("fillGotoTargets", none, graph, &targets);
}

const VNBlock* RecordingVNContext::getRootInportCounterpart(const VNBlock* inport)
{
    return rec.call<const VNBlock*>("getRootInportCounterpart", inport, inport);
}

void RecordingVNContext::sortRootInports(const VNRootBD* diagram, std::vector<VNBlock*>& inports)
{
    rec.call<void>("sortRootInports", none, diagram, static_cast<void*>(&inports));
}

void RecordingVNContext::replaceMuxBlocksByConcat(VNRootBD* diagram, const std::vector<VNBlock*>& muxBlocks)
{
    rec.call<void>("replaceMuxBlocksByConcat", none, diagram, static_cast<const void*>(&muxBlocks));
}

namespace {

void collectBlocksDepthFirst(const vnGraph* graph, std::vector<VNBlock*>& blocks)
{
    if (graph == nullptr) {
        return;
    }
    for (VNBlock* block : graph->getBlocks()) {
        blocks.push_back(block);
        collectBlocksDepthFirst(block->getOwnedGraph(), blocks);
    }
}

} // namespace

bool RecordingVNContext::simulationTypeSupportsDatasetLogging(const VNRootBD* diagram)
{
    return rec.call<bool>("simulationTypeSupportsDatasetLogging", true, diagram);
}

std::vector<VNBlock*> RecordingVNContext::getRootLvlSigObserverCandidates(const VNRootBD* diagram)
{
    return rec.call<std::vector<VNBlock*>>(
        "getRootLvlSigObserverCandidates",
        [&] {
            std::vector<VNBlock*> blocks;
            collectBlocksDepthFirst(diagram == nullptr ? nullptr : diagram->getRootGraph(), blocks);
            return blocks;
        },
        diagram);
}

VNBlock* RecordingVNContext::insertVantricFunctionAtRoot(VNRootBD* diagram, const std::u16string& name, int reason)
{
    return rec.call<VNBlock*>("insertVantricFunctionAtRoot", nullptr, diagram, name, reason);
}

VNBlock* RecordingVNContext::insertBlockNextToOutport(vnGraph* graph, const std::string& typeName,
                                                      const std::u16string& name, int reason, const VNBlock* outport)
{
    return rec.call<VNBlock*>("insertBlockNextToOutport", nullptr, graph, typeName, name, reason, outport);
}

void RecordingVNContext::refreshDiagramAfterInsertion(VNRootBD* diagram)
{
    rec.call<void>("refreshDiagramAfterInsertion", none, diagram);
}

std::vector<int> RecordingVNContext::getSubsystemRootFcnCallPortGroupIndices(const VNBlock* subsystem)
{
    return rec.call<std::vector<int>>("getSubsystemRootFcnCallPortGroupIndices", std::vector<int>{-1}, subsystem);
}

void RecordingVNContext::moveObserverBlocksIntoTarget(VNBlock* target, const std::vector<VNBlock*>& observers,
                                                      const std::vector<VNBlock*>& sources)
{
    rec.call<void>("moveObserverBlocksIntoTarget", none, target, static_cast<const void*>(&observers),
                   static_cast<const void*>(&sources));
}

std::string RecordingVNContext::getBlockSIDText(const VNBlock* block)
{
    return rec.call<std::string>(
        "getBlockSIDText",
        [&] {
            const vnGraph* graph = block == nullptr ? nullptr : block->getGraph();
            const VNRootBD* diagram = graph == nullptr ? nullptr : graph->getBlockDiagram();
            const std::string name = diagram == nullptr ? std::string() : ConvertUStringToStdString(diagram->getName(), true);
            return name + ":" + std::to_string(block == nullptr ? 0U : block->getSID());
        },
        block);
}

std::vector<VNBlock*>* RecordingVNContext::getSubsystemExecOrderBlockList(VNBlock* subsystem)
{
    return rec.call<std::vector<VNBlock*>*>(
        "getSubsystemExecOrderBlockList",
        [&]() -> std::vector<VNBlock*>* {
            const auto it = execOrderLists.find(subsystem);
            return it == execOrderLists.end() ? nullptr : &it->second;
        },
        subsystem);
}

std::pair<int, int> RecordingVNContext::getCompiledBlockOrderingNumbers(const VNBlock* block)
{
    return rec.call<std::pair<int, int>>(
        "getCompiledBlockOrderingNumbers",
        [&] {
            const auto it = orderingNumbers.find(block);
            return it == orderingNumbers.end() ? std::pair<int, int>{0, 0} : it->second;
        },
        block);
}

bool RecordingVNContext::isBlockHiddenFromObserverMove(const VNBlock* block)
{
    return rec.call<bool>("isBlockHiddenFromObserverMove", false, block);
}

vnsvDiagnosticImpl* RecordingVNContext::fillFixptBlockPropertiesFromRoot(const VNRootBD* root, fxpBlockProperties* properties)
{
    return rec.call<vnsvDiagnosticImpl*>("fillFixptBlockPropertiesFromRoot", nullptr, root, static_cast<const void*>(properties));
}

vnsvDiagnosticImpl* RecordingVNContext::translateDataTypeIdIntoTopModel(const VNBlock* modelBlock, const VNRootBD* root, const VNBlock* block, const bdCompInfo* system, int dataTypeId, int* topModelId)
{
    return rec.call<vnsvDiagnosticImpl*>("translateDataTypeIdIntoTopModel", nullptr, modelBlock, root, block, static_cast<const void*>(system), dataTypeId, topModelId);
}

vnsvDiagnosticImpl* RecordingVNContext::resolveBusTypeNameForModelBlock(const VNBlock* modelBlock, const std::string& typeName, int* dataTypeId, const void* a, const void* b, int flag)
{
    return rec.call<vnsvDiagnosticImpl*>("resolveBusTypeNameForModelBlock", nullptr, modelBlock, typeName, dataTypeId, a, b, flag);
}

vnsvDiagnosticImpl* RecordingVNContext::getInlinedWorkspaceVariable(const std::string& name, const VNRootBD* root, const vnMdlRefCompTgt* target, VnVariable** variable)
{
    return rec.call<vnsvDiagnosticImpl*>(
        "getInlinedWorkspaceVariable",
        [&]() -> vnsvDiagnosticImpl* {
            if (variable != nullptr) {
                *variable = nullptr;
            }
            return nullptr;
        },
        name, root, static_cast<const void*>(target), static_cast<void*>(variable));
}

vnsvDiagnosticImpl* RecordingVNContext::registerGlobalDataStoreAccess(VNCompBD* compiled, const VNBlock* modelBlock, const std::string& identifier, const std::string& f1, const std::string& f2, const std::string& f5, const vnexec::execspec::rate::RateSpec& rate, int flag)
{
    return rec.call<vnsvDiagnosticImpl*>("registerGlobalDataStoreAccess", nullptr, static_cast<const void*>(compiled), modelBlock, identifier, f1, f2, f5, rate, flag);
}

bool RecordingVNContext::modelBlockUsesConcurrentTaskCode(const VNBlock* modelBlock)
{
    return rec.call<bool>("modelBlockUsesConcurrentTaskCode", false, modelBlock);
}

bool RecordingVNContext::hasCodeVariants(const VNCompBD* compiled, const VNRootBD* root)
{
    return rec.call<bool>("hasCodeVariants", false, static_cast<const void*>(compiled), root);
}

int RecordingVNContext::getParentTaskIndexOfSampleTime(const VNRootBD* root, const SampleTimeHandle& sampleTime)
{
    return rec.call<int>("getParentTaskIndexOfSampleTime", 0, root, sampleTime);
}

VNBlock* RecordingVNContext::getBlockStoodFor(const VNBlock* block)
{
    return rec.call<VNBlock*>("getBlockStoodFor", nullptr, block);
}

vnsvDiagnosticImpl* RecordingVNContext::checkModelRefBlockWithCode(int code, const VNRootBD* root, const VNBlock* modelBlock)
{
    return rec.call<vnsvDiagnosticImpl*>("checkModelRefBlockWithCode", nullptr, code, root, modelBlock);
}

RecordingVNContext::SampleTimeHandle RecordingVNContext::createUnionSampleTime(const VNBlock* modelBlock, const std::vector<SampleTimeHandle>& members, int flag, bool fixedStep)
{
    return rec.call<SampleTimeHandle>("createUnionSampleTime", SampleTimeHandle(), modelBlock, members, flag, fixedStep);
}

RecordingVNContext::SampleTimeHandle RecordingVNContext::getModelBlockBaseRate(const VNBlock* modelBlock, int flag)
{
    return rec.call<SampleTimeHandle>("getModelBlockBaseRate", SampleTimeHandle(), modelBlock, flag);
}

int RecordingVNContext::getSampleTimeColorOfBlock(const VNBlock* block)
{
    return rec.call<int>("getSampleTimeColorOfBlock", 0, block);
}

int RecordingVNContext::getSampleTimeColorOfPort(const vnPort* port)
{
    return rec.call<int>("getSampleTimeColorOfPort", 0, port);
}

const VNBlock* RecordingVNContext::getFcnCallModelRefColorCounterpart(const VNBlock* modelBlock, const VNRootBD* root)
{
    return rec.call<const VNBlock*>("getFcnCallModelRefColorCounterpart", nullptr, modelBlock, root);
}

const VNBlock* RecordingVNContext::getFcnCallModelRefPortCounterpart(const VNBlock* modelBlock, const VNRootBD* root)
{
    return rec.call<const VNBlock*>("getFcnCallModelRefPortCounterpart", nullptr, modelBlock, root);
}

bool RecordingVNContext::isResolvedParameterTunable(const VNRootBD* parent, const vnMdlRefCompTgt* target, const std::string& name, int flag)
{
    return rec.call<bool>("isResolvedParameterTunable", true, parent, static_cast<const void*>(target), name, flag);
}

dxArray_tag* RecordingVNContext::getAvailableSignals(const VNBlock* block, bool a, bool b, bool c)
{
    return rec.call<dxArray_tag*>("getAvailableSignals", nullptr, block, a, b, c);
}

void RecordingVNContext::addInstanceSignals(vng::ModelLoggingInfo& spec, const std::vector<std::u16string>& paths, const dxArray_tag* first)
{
    rec.call<void>("addInstanceSignals", [] {}, static_cast<void*>(&spec), paths, static_cast<const void*>(first));
}

void RecordingVNContext::loadSaveSignals(vng::ModelLoggingInfo& spec, const std::vector<std::u16string>& paths, const std::vector<const dxArray_tag*>& values)
{
    rec.call<void>("loadSaveSignals", [] {}, static_cast<void*>(&spec), paths, values.size());
}

vnsvDiagnosticImpl* RecordingVNContext::updateBlockLoggingInfo(VNBlock* block)
{
    return rec.call<vnsvDiagnosticImpl*>("updateBlockLoggingInfo", nullptr, block);
}

bool RecordingVNContext::isBlockInactive(const VNBlock* block)
{
    return rec.call<bool>("isBlockInactive", false, block);
}

VNBlock* RecordingVNContext::getBlockByPathInDiagram(const std::u16string& path, const VNRootBD* diagram)
{
    return rec.call<VNBlock*>("getBlockByPathInDiagram", nullptr, path, diagram);
}

void RecordingVNContext::setupReferencedNormalModeModel(VNRootBD* diagram, VNRootBD* top, int simulationType, void** slot1, void** slot2, bool flag, bool zeroCrossing)
{
    rec.call<void>("setupReferencedNormalModeModel", [] {}, diagram, top, simulationType, slot1, slot2, flag, zeroCrossing);
}

void RecordingVNContext::teardownReferencedNormalModeModel(VNRootBD* diagram, void** slot1, void** slot2)
{
    rec.call<void>("teardownReferencedNormalModeModel", [] {}, diagram, slot1, slot2);
}

void RecordingVNContext::appendConnectionPorts(const VNRootBD* diagram, vnsGraphicalInterface* record)
{
    rec.call<void>("appendConnectionPorts", [] {}, diagram, static_cast<void*>(record));
}

vnsvDiagnosticImpl* RecordingVNContext::getTestPointRecords(const vnGraph* rootGraph, std::vector<ModelRefSigInfo>& records)
{
    return rec.call<vnsvDiagnosticImpl*>("getTestPointRecords", nullptr, rootGraph, static_cast<void*>(&records));
}

std::u16string RecordingVNContext::getOutportSignalName(const VNBlock* outport)
{
    return rec.call<std::u16string>("getOutportSignalName", std::u16string(), outport);
}

int RecordingVNContext::getOutportIconDisplay(const VNBlock* outport)
{
    return rec.call<int>("getOutportIconDisplay", 0, outport);
}

vnsvDiagnosticImpl* RecordingVNContext::getInportDisplayedSignalName(const VNBlock* inport, std::u16string& name, bool* bracketed)
{
    return rec.call<vnsvDiagnosticImpl*>("getInportDisplayedSignalName", nullptr, inport, &name, bracketed);
}

vnsvDiagnosticImpl* RecordingVNContext::getOutportDisplayedSignalName(const VNBlock* outport, std::u16string& name, bool* bracketed)
{
    return rec.call<vnsvDiagnosticImpl*>("getOutportDisplayedSignalName", nullptr, outport, &name, bracketed);
}

std::vector<std::u16string> RecordingVNContext::getFunctionTextList(const std::string& functionName, double handle)
{
    return rec.call<std::vector<std::u16string>>("getFunctionTextList", std::vector<std::u16string>(), functionName, handle);
}

std::vector<std::pair<double, double>> RecordingVNContext::getPeriodicRates(const VNRootBD* diagram)
{
    return rec.call<std::vector<std::pair<double, double>>>("getPeriodicRates", std::vector<std::pair<double, double>>(), diagram);
}

void RecordingVNContext::getModelBlockEvents(const VNBlock* modelBlock, bool* hasInitialize, bool* hasTerminate, ResetSpecs& resetEvents)
{
    rec.call<void>("getModelBlockEvents", [] {}, modelBlock, hasInitialize, hasTerminate, &resetEvents);
}

VNBlock* RecordingVNContext::getBlockByPath(const std::u16string& path)
{
    return rec.call<VNBlock*>("getBlockByPath", nullptr, path);
}

bool RecordingVNContext::mayReportErrorsForEvalType(int evalType)
{
    return rec.call<bool>("mayReportErrorsForEvalType", true, evalType);
}

vnsvDiagnosticImpl* RecordingVNContext::loadModelByName(const std::u16string& name, int flag, VNRootBD** diagram)
{
    return rec.call<vnsvDiagnosticImpl*>(
        "loadModelByName", [&] { return loadFromSearchPath(name, diagram); },
        name, flag, diagram);
}

void RecordingVNContext::noticeAutosave(const std::string& action, const vnsMDLInfo* info)
{
    rec.call<void>("noticeAutosave", [] {}, action, static_cast<const void*>(info));
}
// clang-format off
vnsvDiagnosticImpl* RecordingVNContext::getVirtualBusAtInput(const VNBlock* block, int port, void** handle, int flag) { return rec.call<vnsvDiagnosticImpl*>("getVirtualBusAtInput", nullptr, block, port, handle, flag); }
void RecordingVNContext::releaseVirtualBusAtInput(void* handle) { rec.call<void>("releaseVirtualBusAtInput", none, handle); }
bool RecordingVNContext::hasVarSizeFromBlockContext(const VNBlock* block, int port) { return rec.call<bool>("hasVarSizeFromBlockContext", false, block, port); }
void RecordingVNContext::prepareParamDataTypes(VNBlock* block, const VNRootBD* diagram) { rec.call<void>("prepareParamDataTypes", none, block, diagram); }
bool RecordingVNContext::structParamBusTypesOn(const VNRootBD* diagram) { return rec.call<bool>("structParamBusTypesOn", false, diagram); }
void RecordingVNContext::getParamBusDataTypes(const VNBlock* block, std::map<int, int>& types) { rec.call<void>("getParamBusDataTypes", none, block, &types); }
bool RecordingVNContext::isBusObjectOverriddenInAccel(const VNBlock* block, const std::string& busName) { return rec.call<bool>("isBusObjectOverriddenInAccel", false, block, busName); }
void* RecordingVNContext::getRootOutputBuffer(vnModel* model, const VNBlock* outport) { return rec.call<void*>("getRootOutputBuffer", [&]() -> void* { return model == nullptr ? nullptr : model->getRootOutputBuffer(outport); }, outport); }
const void* RecordingVNContext::getSimStateOfExecBlock(const VNExecBlock* exec) { return rec.call<const void*>("getSimStateOfExecBlock", nullptr, exec); }
void RecordingVNContext::setSimStateOfExecBlock(VNExecBlock* exec, const void* state) { rec.call<void>("setSimStateOfExecBlock", none, exec, state); }
bool RecordingVNContext::keepsRootIONonVirtual(const VNRootBD* diagram, int flag) { return rec.call<bool>("keepsRootIONonVirtual", false, diagram, flag); }
int RecordingVNContext::sourceAllowsVirtualRootOutput(const VNBlock* source, int port) { return rec.call<int>("sourceAllowsVirtualRootOutput", 1, source, port); }
std::u16string RecordingVNContext::getPropagatedSignalLabel(const VNBlock* block, int port) { return rec.call<std::u16string>("getPropagatedSignalLabel", std::u16string(), block, port); }
void RecordingVNContext::writeOutportXCG(VNBlock* outport, BdWriteInfo* info) { rec.call<void>("writeOutportXCG", none, outport, info); }
void RecordingVNContext::writeOutportXCGCG(VNBlock* outport, void* codeGenerationContext) { rec.call<void>("writeOutportXCGCG", none, outport, codeGenerationContext); }
VNBlock* RecordingVNContext::createAssignmentBlock(VNBlock* outport) { return rec.call<VNBlock*>("createAssignmentBlock", nullptr, outport); }
void RecordingVNContext::attachAssignmentBlock(VNBlock* assignment, VNBlock* outport) { rec.call<void>("attachAssignmentBlock", none, assignment, outport); }
void RecordingVNContext::addAssignmentBlockToGraph(VNBlock* assignment, vnGraph* graph) { rec.call<void>("addAssignmentBlockToGraph", none, assignment, graph); }
void RecordingVNContext::destroyBlock(VNBlock* block) { rec.call<void>("destroyBlock", none, block); }
void RecordingVNContext::newBlockHook(VNBlock* block) { rec.call<void>("newBlockHook", none, block); }
// clang-format on

VnGrClasses::VNContext::SampleTimeHandle RecordingVNContext::getSubsystemRateSampleTime(const VNBlock* subsystem,
                                                                                        int rate)
{
    return rec.call<SampleTimeHandle>("getSubsystemRateSampleTime", SampleTimeHandle(), subsystem, rate);
}

int RecordingVNContext::getModelTaskOfSampleTime(const VNBlock* block, const SampleTimeHandle&)
{
    return rec.call<int>("getModelTaskOfSampleTime", 0, block);
}

bool RecordingVNContext::acceptsResettableRatePair(const VNBlock* subsystem, const SampleTimeHandle&,
                                                   const SampleTimeHandle&)
{
    return rec.call<bool>("acceptsResettableRatePair", true, subsystem);
}

bool RecordingVNContext::acceptsResettableSampleTime(const VNBlock* subsystem, const SampleTimeHandle&)
{
    return rec.call<bool>("acceptsResettableSampleTime", true, subsystem);
}

vnsvDiagnosticImpl* RecordingVNContext::requestSolverReset(vnSimBlock_tag* simBlock)
{
    return rec.call<vnsvDiagnosticImpl*>("requestSolverReset", nullptr, simBlock);
}

// --- code-generation call graph
void* RecordingVNContext::getCallGraphNodeOfBlock(vnCallGraph* graph, const VNBlock* block, int portGroupIdx)
{
    return rec.call<void*>(
        "getCallGraphNodeOfBlock",
        [this, block, portGroupIdx]() -> void* {
            const auto it = callGraphNodes.find({block, portGroupIdx});
            return it == callGraphNodes.end() ? nullptr : it->second;
        },
        graph, block, portGroupIdx);
}

bool RecordingVNContext::isIgnoredByEngine(const VNBlock* block)
{
    return rec.call<bool>("isIgnoredByEngine", false, block);
}

bool RecordingVNContext::hasLocalPreprocessorConditionOrDefaultVariant(const VNBlock* block)
{
    return rec.call<bool>("hasLocalPreprocessorConditionOrDefaultVariant", false, block);
}

int RecordingVNContext::getParentBlockIdx(const VNBlock* block)
{
    return rec.call<int>("getParentBlockIdx", 0, block);
}

std::string RecordingVNContext::getNetPreprocessorCondition(const VNRootBD* diagram, const void* node)
{
    return rec.call<std::string>(
        "getNetPreprocessorCondition",
        [this, diagram, node]() -> std::string {
            const auto it = netPreprocessorConditions.find({diagram, node});
            return it == netPreprocessorConditions.end() ? std::string() : it->second;
        },
        diagram, node);
}

void RecordingVNContext::setNetPreprocessorCondition(const VNRootBD* diagram, const void* node, const char* text)
{
    const std::string kept = text == nullptr ? std::string() : std::string(text);
    netPreprocessorConditions[{diagram, node}] = kept;
    rec.call<void>("setNetPreprocessorCondition", vntest::none, diagram, node, kept);
}

std::string RecordingVNContext::getNetInlineVariantPreprocessorCondition(const VNRootBD* diagram, const void* node)
{
    return rec.call<std::string>("getNetInlineVariantPreprocessorCondition", std::string(), diagram, node);
}

std::string RecordingVNContext::getNetInlineVariantSymbolicExpr(const VNRootBD* diagram, const void* node)
{
    return rec.call<std::string>("getNetInlineVariantSymbolicExpr", std::string(), diagram, node);
}

std::string RecordingVNContext::getRelativeInlineVariantSymbolicExpr(const VNRootBD* diagram, const void* node)
{
    return rec.call<std::string>("getRelativeInlineVariantSymbolicExpr", std::string(), diagram, node);
}

bool RecordingVNContext::isLatchedFcnCallDestination(const VNBlock* called, VNBlock** latch)
{
    return rec.call<bool>("isLatchedFcnCallDestination", false, called, latch);
}

dxo::COSClass* RecordingVNContext::getFcnCallInitSigDxoClass()
{
    return rec.call<dxo::COSClass*>("getFcnCallInitSigDxoClass", nullptr);
}

dxo::COSClass* RecordingVNContext::getFcnCallCalledInfoDxoClass()
{
    return rec.call<dxo::COSClass*>("getFcnCallCalledInfoDxoClass", nullptr);
}

bool RecordingVNContext::isScopedSystemByEngine(const VNBlock* block, int which)
{
    return rec.call<bool>("isScopedSystemByEngine", false, block, which);
}

bool RecordingVNContext::isLocalScopeSystem(const VNBlock* block)
{
    return rec.call<bool>("isLocalScopeSystem", false, block);
}

bool RecordingVNContext::areFunctionInputsLocal(const void* node)
{
    return rec.call<bool>("areFunctionInputsLocal", false, node);
}

bool RecordingVNContext::generatesNoArgumentFunctions(const VNRootBD* diagram)
{
    return rec.call<bool>("generatesNoArgumentFunctions", false, diagram);
}

void RecordingVNContext::releaseCanonicalParams(void* node)
{
    rec.call<void>("releaseCanonicalParams", vntest::none, node);
}

const std::string& RecordingVNContext::hiddenText(const VNBlock* block, int setting)
{
    return hiddenTexts.try_emplace({block, setting}, "1").first->second;
}

VNBlock* RecordingVNContext::getOutportSliceAssignment(const VNBlock* outport)
{
    return rec.call<VNBlock*>(
        "getOutportSliceAssignment",
        [&]() -> VNBlock* {
            if (const auto it = outportAssignments.find(outport); it != outportAssignments.end()) {
                return it->second;
            }
            vnGraph* graph = outport == nullptr ? nullptr : outport->getGraph();
            if (graph == nullptr) {
                return nullptr;
            }
            auto* assignment = new TestBlock(IMPLICITASSIGNMENT_BLOCK, outport->getBlockContext());
            assignment->setGrName(u"Assignment");
            assignment->setGrNumInputPorts(1);
            assignment->setGrNumOutputPorts(1);
            graph->addBlock(assignment);
            outportAssignments[outport] = assignment;
            return assignment;
        },
        outport);
}

VNBlock* RecordingVNContext::getOutportMatchingAssignment(const VNBlock* outport)
{
    return rec.call<VNBlock*>("getOutportMatchingAssignment", nullptr, outport);
}

int RecordingVNContext::getOutportConcatenation(const VNBlock* outport)
{
    constexpr int CONCATENATION = 37;
    return rec.call<int>(
        "getOutportConcatenation",
        [&] { return outport == nullptr ? 0 : outport->getGrEnumPrmValue(CONCATENATION); }, outport);
}

int RecordingVNContext::getSelectorDimension(const VNBlock* selector)
{
    return rec.call<int>("getSelectorDimension", [&] { return std::atoi(hiddenText(selector, 0).c_str()); },
                         selector);
}

int RecordingVNContext::getSelectorWidth(const VNBlock* selector)
{
    return rec.call<int>("getSelectorWidth", [&] { return std::atoi(hiddenText(selector, 1).c_str()); }, selector);
}

int RecordingVNContext::getAssignmentDimension(const VNBlock* assignment)
{
    return rec.call<int>("getAssignmentDimension", [&] { return std::atoi(hiddenText(assignment, 2).c_str()); },
                         assignment);
}

const char* RecordingVNContext::getSelectorDimensionText(const VNBlock* selector)
{
    return rec.call<const char*>("getSelectorDimensionText", [&] { return hiddenText(selector, 0).c_str(); },
                                 selector);
}

const char* RecordingVNContext::getSelectorWidthText(const VNBlock* selector)
{
    return rec.call<const char*>("getSelectorWidthText", [&] { return hiddenText(selector, 1).c_str(); }, selector);
}

const char* RecordingVNContext::getAssignmentDimensionText(const VNBlock* assignment)
{
    return rec.call<const char*>("getAssignmentDimensionText", [&] { return hiddenText(assignment, 2).c_str(); },
                                 assignment);
}

void RecordingVNContext::setSelectorDimensionText(VNBlock* selector, const char* text)
{
    rec.call<void>("setSelectorDimensionText", [&] { hiddenTexts[{selector, 0}] = text == nullptr ? "" : text; },
                   selector, std::string(text == nullptr ? "" : text));
}

void RecordingVNContext::setSelectorWidthText(VNBlock* selector, const char* text)
{
    rec.call<void>("setSelectorWidthText", [&] { hiddenTexts[{selector, 1}] = text == nullptr ? "" : text; },
                   selector, std::string(text == nullptr ? "" : text));
}

void RecordingVNContext::setAssignmentDimensionText(VNBlock* assignment, const char* text)
{
    rec.call<void>("setAssignmentDimensionText", [&] { hiddenTexts[{assignment, 2}] = text == nullptr ? "" : text; },
                   assignment, std::string(text == nullptr ? "" : text));
}

bool RecordingVNContext::isMaskPrmPartitionable(const VNBlock* subsystem, int i)
{
    return rec.call<bool>("isMaskPrmPartitionable", true, subsystem, i);
}

bool RecordingVNContext::isBlockUnsupportedWithPartitionedMaskVar(const VNBlock* block)
{
    return rec.call<bool>("isBlockUnsupportedWithPartitionedMaskVar", false, block);
}

VNBlock* RecordingVNContext::getInportOfHiddenSelector(const VNBlock* selector)
{
    return rec.call<VNBlock*>(
        "getInportOfHiddenSelector",
        [&]() -> VNBlock* {
            const auto it = selectorInports.find(selector);
            return it == selectorInports.end() ? nullptr : it->second;
        },
        selector);
}

bool RecordingVNContext::isHiddenBlockExcluded(const VNBlock* hidden)
{
    return rec.call<bool>("isHiddenBlockExcluded", false, hidden);
}

int RecordingVNContext::getMaskPrmNumDims(const VNBlock* block, int i)
{
    return rec.call<int>("getMaskPrmNumDims", 2, block, i);
}

vnsvDiagnosticImpl* RecordingVNContext::getMaskPrmDims(const VNBlock* block, int i, std::vector<int>* dims)
{
    return rec.call<vnsvDiagnosticImpl*>(
        "getMaskPrmDims",
        [&]() -> vnsvDiagnosticImpl* {
            if (dims != nullptr) {
                *dims = {1, 1};
            }
            return nullptr;
        },
        block, i, dims);
}

// --- root function-call inputs and callable-function checks
VNBlock* RecordingVNContext::getNextDstThroughVirtualConnections(const VNBlock* source, const VNBlock* previous,
                                                                 int variantChoice)
{
    return rec.call<VNBlock*>("getNextDstThroughVirtualConnections", nullptr, source, previous, variantChoice);
}

void RecordingVNContext::insertBlocksForFcnCallRootInport(VNBlock* inport, VNRootBD* diagram, int index)
{
    rec.call<void>("insertBlocksForFcnCallRootInport", none, inport, diagram, index);
}

int RecordingVNContext::getBlockIndexInWrapperBlock(const VNBlock* block, const VNBlock* wrapper)
{
    return rec.call<int>("getBlockIndexInWrapperBlock", 0, block, wrapper);
}

bool RecordingVNContext::isSubsystemOpenToOutsideCallers(const VNBlock* subsystem)
{
    return rec.call<bool>("isSubsystemOpenToOutsideCallers", false, subsystem);
}

vnsvDiagnosticImpl* RecordingVNContext::checkVantricFunctionsForCodeGen(const VNRootBD* diagram)
{
    return rec.call<vnsvDiagnosticImpl*>("checkVantricFunctionsForCodeGen", nullptr, diagram);
}

// --- message code generation
bool RecordingVNContext::isBuiltForMdlRefSimTarget(const VNBlock* block)
{
    return rec.call<bool>("isBuiltForMdlRefSimTarget", false, block);
}

// --- assertion blocks

vnsvDiagnosticImpl* RecordingVNContext::onAssertionSettingChanged(VNRootBD* diagram)
{
    return rec.call<vnsvDiagnosticImpl*>("onAssertionSettingChanged", nullptr, diagram);
}

std::shared_ptr<void> RecordingVNContext::createAssertionObject(VNBlock* block)
{
    return rec.call<std::shared_ptr<void>>("createAssertionObject", std::shared_ptr<void>(), block);
}

std::shared_ptr<VNPrmDesc> RecordingVNContext::getAssertionExtraPrmDesc1()
{
    return rec.call<std::shared_ptr<VNPrmDesc>>("getAssertionExtraPrmDesc1", std::shared_ptr<VNPrmDesc>());
}

std::shared_ptr<VNPrmDesc> RecordingVNContext::getAssertionExtraPrmDesc2()
{
    return rec.call<std::shared_ptr<VNPrmDesc>>("getAssertionExtraPrmDesc2", std::shared_ptr<VNPrmDesc>());
}

vnsvDiagnosticImpl* RecordingVNContext::evalAssertionCallback(VNBlock* shadow, const std::string& callback, int a,
                                                              int b, int c,
                                                              const std::shared_ptr<void>& assertionObject)
{
    return rec.call<vnsvDiagnosticImpl*>("evalAssertionCallback", nullptr, shadow, callback, a, b, c,
                                         assertionObject);
}

bool RecordingVNContext::isReplacementBlock(const VNBlock* block)
{
    return rec.call<bool>("isReplacementBlock", false, block);
}

VNBlock* RecordingVNContext::getBlockReplacedBy(const VNBlock* block)
{
    return rec.call<VNBlock*>("getBlockReplacedBy", nullptr, block);
}

std::pair<int, int> RecordingVNContext::mapModelBlockPort(const VNBlock* modelBlock, int port, int direction)
{
    return rec.call<std::pair<int, int>>("mapModelBlockPort", std::pair<int, int>(port, -1), modelBlock, port, direction);
}

bool RecordingVNContext::preEvalTargetIsOrContainsVariants(const PreEvalCompTgt* target)
{
    return rec.call<bool>("preEvalTargetIsOrContainsVariants", false, static_cast<const void*>(target));
}

bool RecordingVNContext::isHarnessComponentUnderTest(const VNBlock* block, const VNRootBD* diagram)
{
    return rec.call<bool>("isHarnessComponentUnderTest", false, block, diagram);
}

bool RecordingVNContext::harnessAllowsModelChange(const VNBlock* block, const VNRootBD* diagram)
{
    return rec.call<bool>("harnessAllowsModelChange", true, block, diagram);
}

// --- For Each mask-parameter partition settings
const char* RecordingVNContext::getMaskPrmName(const VNBlock* subsystem, int i)
{
    return rec.call<const char*>(
        "getMaskPrmName",
        [&]() -> const char* {
            const VNMaskInterface* mask = subsystem == nullptr ? nullptr : subsystem->getGrMask();
            while (mask != nullptr && mask->getBaseMask() != nullptr) {
                mask = mask->getBaseMask();
            }
            if (mask == nullptr || i < 0 || i >= mask->getNumParams()) {
                return nullptr;
            }
            std::string& name = mMaskPrmNames[{subsystem, i}];
            name = fl::i18n::to_string(mask->getParameterNames()[static_cast<std::size_t>(i)]);
            return name.c_str();
        },
        subsystem, i);
}

void RecordingVNContext::forEachSubsystemAdded(VNBlock* subsystem)
{
    rec.call<void>("forEachSubsystemAdded", none, subsystem);
}

VnWorkspace* RecordingVNContext::getMaskWorkspace(const VNMaskInterface* mask)
{
    return rec.call<VnWorkspace*>(
        "getMaskWorkspace",
        [&]() -> VnWorkspace* {
            const auto it = maskWorkspaces.find(mask);
            return it == maskWorkspaces.end() ? nullptr : it->second;
        },
        mask);
}

bool RecordingVNContext::isMaskPrmValueComplex(const VNBlock* block, int i)
{
    return rec.call<bool>("isMaskPrmValueComplex", false, block, i);
}

// --- model event ports, bus types and labels

bool RecordingVNContext::isModelBlockAtBusBoundary(const VNBlock* modelBlock, const VNCompBD* compiled)
{
    return rec.call<bool>("isModelBlockAtBusBoundary", false, modelBlock, compiled);
}

std::u16string RecordingVNContext::getOutputPortLabel(const VNBlock* block, int port)
{
    const auto it = outputPortLabels.find({block, port});
    return rec.call<std::u16string>("getOutputPortLabel", it == outputPortLabels.end() ? std::u16string() : it->second,
                                    block, port);
}

std::u16string RecordingVNContext::getOutputPortSecondLabel(const VNBlock* block, int port)
{
    return rec.call<std::u16string>("getOutputPortSecondLabel", std::u16string(), block, port);
}

vnsvDiagnosticImpl* RecordingVNContext::checkOutputPortLabel(const VNBlock* block, int port,
                                                             const std::u16string& label, bool flag)
{
    return rec.call<vnsvDiagnosticImpl*>("checkOutputPortLabel", static_cast<vnsvDiagnosticImpl*>(nullptr), block,
                                         port, label, flag);
}

void RecordingVNContext::setOutputPortLabel(VNBlock* block, int port, const std::u16string& label)
{
    rec.call<void>("setOutputPortLabel", none, block, port, label);
    outputPortLabels[{block, port}] = label;
}

// --- discrete-event domain helpers

int RecordingVNContext::getActPortsConnectedToConnPort(const VNBlock* block, vnPort* connPort,
                                                       std::vector<vnPort*>* ports)
{
    return rec.call<int>("getActPortsConnectedToConnPort", 0, block, connPort, ports);
}

int RecordingVNContext::registerValidBusObject(const VNBlock* block, const std::string& busName, int* status, int a,
                                               int b, int c)
{
    return rec.call<int>("registerValidBusObject", 0, block, busName, status, a, b, c);
}

int RecordingVNContext::getDTypeIdFromNumericDxArray(const VNRootBD* diagram, const dxArray_tag* array, int* dataType)
{
    return rec.call<int>("getDTypeIdFromNumericDxArray", 0, diagram, array, dataType);
}

void* RecordingVNContext::getBlockImage(const std::string& name, int imageContext)
{
    return rec.call<void*>("getBlockImage", nullptr, name, imageContext);
}

int RecordingVNContext::drawImageOnBlock(const VNBlock* block, const krrect* rect, void* image, bool flag,
                                         int location, WinRec_tag* window)
{
    return rec.call<int>("drawImageOnBlock", 0, block, rect, image, flag, location, window);
}

RecordingVNContext::SampleTimeHandle RecordingVNContext::getCompiledInputPortSampleTime(const VNBlock* block, int port)
{
    return rec.call<SampleTimeHandle>("getCompiledInputPortSampleTime", SampleTimeHandle(), block, port);
}

RecordingVNContext::SampleTimeHandle RecordingVNContext::getCompiledOutputPortSampleTime(const VNBlock* block, int port,
                                                                                         int flag)
{
    return rec.call<SampleTimeHandle>("getCompiledOutputPortSampleTime", SampleTimeHandle(), block, port, flag);
}

int RecordingVNContext::getTIDForSampleTime(const VNRootBD* diagram, const SampleTimeHandle& sampleTime)
{
    return rec.call<int>("getTIDForSampleTime", 0, diagram, &sampleTime);
}

void* RecordingVNContext::getSignalElementAddress(const VNRootBD* diagram, const VNBlock* srcBlock, int srcPort,
                                                  std::int16_t regionValue, int regionAttribute, int offset,
                                                  int dataType, int flag)
{
    return rec.call<void*>("getSignalElementAddress", nullptr, diagram, srcBlock, srcPort, regionValue,
                           regionAttribute, offset, dataType, flag);
}

// --- port interface edits: the parent subsystem's ports

namespace {

template <class Swap>
void movePort(int from, int to, int count, Swap swap)
{
    if (from < 0 || to < 0 || from >= count || to >= count) {
        return;
    }
    for (int i = from; i < to; ++i) {
        swap(i, i + 1);
    }
    for (int i = from; i > to; --i) {
        swap(i, i - 1);
    }
}

} // namespace

void RecordingVNContext::moveSubsystemInputPort(VNBlock* subsystem, int from, int to)
{
    rec.call<void>(
        "moveSubsystemInputPort",
        [&] {
            if (subsystem != nullptr) {
                movePort(from, to, subsystem->getGrNumInputPorts(),
                         [&](int a, int b) { subsystem->swapGrInputPorts(a, b); });
            }
        },
        subsystem, from, to);
}

void RecordingVNContext::moveSubsystemOutputPort(VNBlock* subsystem, int from, int to)
{
    rec.call<void>(
        "moveSubsystemOutputPort",
        [&] {
            if (subsystem != nullptr) {
                movePort(from, to, subsystem->getGrNumOutputPorts(),
                         [&](int a, int b) { subsystem->swapGrOutputPorts(a, b); });
            }
        },
        subsystem, from, to);
}

void RecordingVNContext::subsystemPortsRenumbered(VNBlock* subsystem)
{
    rec.call<void>("subsystemPortsRenumbered", none, subsystem);
}

vnsvDiagnosticImpl* RecordingVNContext::unitConfigurationChanged(VNBlock* block)
{
    return rec.call<vnsvDiagnosticImpl*>("unitConfigurationChanged", nullptr, block);
}

vnsvDiagnosticImpl* RecordingVNContext::checkIterationNumberOutput(VNBlock* block)
{
    return rec.call<vnsvDiagnosticImpl*>("checkIterationNumberOutput", nullptr, block);
}

// --- For and While Iterator blocks

VNBlock* RecordingVNContext::getUpstreamSourceBlock(const VNBlock* block)
{
    return rec.call<VNBlock*>(
        "getUpstreamSourceBlock",
        [&]() -> VNBlock* {
            const VneCompilerData* data = block == nullptr ? nullptr : block->getCompilerData();
            return data == nullptr || block->getGrNumInputPorts() < 1 ? nullptr : data->getSrc(0).block;
        },
        block);
}

bool RecordingVNContext::getInputPortConstantValue(const VNBlock* block, int port, double* value)
{
    return rec.call<bool>("getInputPortConstantValue", false, block, port, static_cast<void*>(value));
}

void RecordingVNContext::runForIteratorSubsystemOutput(SubsystemBlock* subsystem, vnSimBlock_tag* simBlock,
                                                       SubsystemTask* task)
{
    rec.call<void>(
        "runForIteratorSubsystemOutput",
        [&] {
            if (task != nullptr) {
                task->doWork(subsystem, simBlock);
            }
        },
        static_cast<const void*>(subsystem), static_cast<const void*>(simBlock), static_cast<const void*>(task));
}

void RecordingVNContext::runWhileIteratorSubsystemOutput(SubsystemBlock* subsystem, vnSimBlock_tag* simBlock,
                                                         SubsystemTask* task)
{
    rec.call<void>(
        "runWhileIteratorSubsystemOutput",
        [&] {
            if (task != nullptr) {
                task->doWork(subsystem, simBlock);
            }
        },
        static_cast<const void*>(subsystem), static_cast<const void*>(simBlock), static_cast<const void*>(task));
}

// --- For Each per-iteration evaluation and caches

void RecordingVNContext::forEachSubsystemDeleted(VNBlock* subsystem)
{
    rec.call<void>("forEachSubsystemDeleted", none, subsystem);
}

void RecordingVNContext::beginIteration(VNBlock* forEachBlock, int iteration)
{
    rec.call<void>("beginIteration", none, forEachBlock, iteration);
}

void RecordingVNContext::endIteration(VNBlock* forEachBlock, int iteration)
{
    rec.call<void>("endIteration", none, forEachBlock, iteration);
}

void RecordingVNContext::setMaskPrmIteration(VNBlock* subsystem, int iteration)
{
    rec.call<void>("setMaskPrmIteration", none, subsystem, iteration);
}

VnArray* RecordingVNContext::getVnArrayForBlockMaskPrm(const VNBlock* block, int i)
{
    return rec.call<VnArray*>("getVnArrayForBlockMaskPrm", nullptr, block, i);
}

char* RecordingVNContext::getDWorkBaseAddress(const VNCompBD* compiled)
{
    return rec.call<char*>("getDWorkBaseAddress", dworkBase, compiled);
}

char* RecordingVNContext::getBlockIOBaseAddress(const VNCompBD* compiled)
{
    return rec.call<char*>("getBlockIOBaseAddress", blockIOBase, compiled);
}

vnsvDiagnosticImpl* RecordingVNContext::determineModelBlockActiveVariant(VNBlock* modelBlock, bool flag)
{
    return rec.call<vnsvDiagnosticImpl*>("determineModelBlockActiveVariant", nullptr, modelBlock, flag);
}

} // namespace vntest

// ---- model blocks: parameter evaluation, refresh, opening and port layout ---------------------------

namespace vntest {

namespace {

// --- graphical interface loaders
// The key of the holder through which vnBlockDiagramSet::destroyBlockDiagram closes a diagram that
// a context loaded, per context.
std::map<const RecordingVNContext*, int>& holderKeys()
{
    static std::map<const RecordingVNContext*, int> keys;
    return keys;
}

} // namespace

RecordingVNContext::RecordingVNContext()
{
    // A diagram this context loaded is closed by letting it go here.
    holderKeys()[this] = vnBlockDiagramSet::installHolder([this](VNRootBD* diagram) {
        const auto it = std::find_if(mLoadedDiagrams.begin(), mLoadedDiagrams.end(),
                                     [diagram](const std::unique_ptr<VNRootBD>& d) { return d.get() == diagram; });
        if (it == mLoadedDiagrams.end()) {
            return false;
        }
        mLoadedDiagrams.erase(it);
        return true;
    });
}

RecordingVNContext::~RecordingVNContext()
{
    if (const auto it = holderKeys().find(this); it != holderKeys().end()) {
        vnBlockDiagramSet::removeHolder(it->second);
        holderKeys().erase(it);
    }
    releaseLoadedDiagrams();
}

void RecordingVNContext::releaseLoadedDiagrams() noexcept
{
    while (!mLoadedDiagrams.empty()) {
        mLoadedDiagrams.pop_back();
    }
}

vnsvDiagnosticImpl* RecordingVNContext::loadFromSearchPath(const std::u16string& name, VNRootBD** diagram)
{
    if (diagram != nullptr) {
        *diagram = nullptr;
    }
    try {
        if (mLoadContext == nullptr) {
            mLoadContext = std::make_unique<RecordingBlockContext>();
        }
        std::unique_ptr<VNRootBD> loaded = vnsBlockDiagramLoader::loadByName(name, mLoadContext.get());
        if (diagram != nullptr) {
            *diagram = loaded.get();
        }
        mLoadedDiagrams.push_back(std::move(loaded));
        return nullptr;
    } catch (const fl::except::IException& e) {
        return vnsvCreateDiagnosticFromIException(e, true);
    }
}

vnsvDiagnosticImpl* RecordingVNContext::evalBlockOfUncompiledDiagram(VNBlock* block, int flag)
{
    return rec.call<vnsvDiagnosticImpl*>("evalBlockOfUncompiledDiagram", nullptr, block, flag);
}

void RecordingVNContext::updateModelBlockStoredValues(VNBlock* modelBlock, VNRootBD* diagram, int evalType,
                                                      bool isProtected, const vnsvString& modelFile)
{
    rec.call<void>("updateModelBlockStoredValues", none, modelBlock, diagram, evalType, isProtected,
                   modelFile.ustring());
}

VNBlock* RecordingVNContext::getModelBlockReplacement(const VNBlock* modelBlock, VNRootBD* diagram)
{
    return rec.call<VNBlock*>("getModelBlockReplacement", nullptr, modelBlock, diagram);
}

namespace {

RecordingVNContext::ModelBlockRefreshStep& modelBlockRefreshStep()
{
    static RecordingVNContext::ModelBlockRefreshStep step;
    return step;
}

} // namespace

RecordingVNContext::ModelBlockRefreshStep RecordingVNContext::setModelBlockRefreshStep(ModelBlockRefreshStep step)
{
    std::swap(modelBlockRefreshStep(), step);
    return step;
}

void RecordingVNContext::notifyModelBlockRefreshed(VNBlock* modelBlock)
{
    rec.call<void>(
        "notifyModelBlockRefreshed",
        [modelBlock] {
            if (const ModelBlockRefreshStep& step = modelBlockRefreshStep()) {
                step(modelBlock);
            }
        },
        modelBlock);
}

void RecordingVNContext::updateBlockFromEngineObject(VNBlock* block)
{
    rec.call<void>("updateBlockFromEngineObject", none, block);
}

std::u16string RecordingVNContext::getEngineObjectText(const VNBlock* block)
{
    return rec.call<std::u16string>(
        "getEngineObjectText", [&] { return block == nullptr ? std::u16string() : block->getFullPath(); }, block);
}

vnsvDiagnosticImpl* RecordingVNContext::openDiagramInEditor(VNRootBD* diagram)
{
    return rec.call<vnsvDiagnosticImpl*>("openDiagramInEditor", nullptr, diagram);
}

vnsvDiagnosticImpl* RecordingVNContext::loadAndOpenModelByName(const std::u16string& name, int flag, VNRootBD** diagram)
{
    return rec.call<vnsvDiagnosticImpl*>(
        "loadAndOpenModelByName", [&] { return loadFromSearchPath(name, diagram); }, name, flag, diagram);
}

void RecordingVNContext::windowCommand(const std::string& command, const std::u16string& argument)
{
    rec.call<void>("windowCommand", none, command, argument);
}

bool RecordingVNContext::isFullDesktopInterfaceInUse()
{
    return rec.call<bool>("isFullDesktopInterfaceInUse", false);
}

bool RecordingVNContext::getBooleanPreference(const std::string& name, bool whenAbsent)
{
    return rec.call<bool>("getBooleanPreference", whenAbsent, name, whenAbsent);
}

void RecordingVNContext::showWarningDialogWithPreference(const std::u16string& text, const std::u16string& title,
                                                         const std::string& tag, const std::string& preference,
                                                         const std::u16string& button, const dxArray_tag* action)
{
    rec.call<void>("showWarningDialogWithPreference", none, text, title, tag, preference, button, action);
}

vnsvDiagnosticImpl* RecordingVNContext::callDravexFunction(const std::string& name,
                                                           const std::vector<const dxArray_tag*>& arguments)
{
    return rec.call<vnsvDiagnosticImpl*>("callDravexFunction", nullptr, name, arguments);
}

void RecordingVNContext::openBlockDialog(VNBlock* block)
{
    rec.call<void>("openBlockDialog", none, block);
}

int RecordingVNContext::layoutPortsWithControlPorts(VNBlock* block)
{
    return rec.call<int>("layoutPortsWithControlPorts", 0, block);
}

int RecordingVNContext::layoutPortsByDefault(VNBlock* block)
{
    return rec.call<int>("layoutPortsByDefault", 0, block);
}

namespace {

std::string describeRect(const krrect& r)
{
    return std::to_string(r.top) + " " + std::to_string(r.left) + " " + std::to_string(r.bottom) + " " +
           std::to_string(r.right);
}

// Position i of n spread evenly along the side from `from` to `to` (each port in the middle of its
// share).
std::int16_t spread(std::int32_t from, std::int32_t to, int i, int n)
{
    return static_cast<std::int16_t>(from + (to - from) * (2 * i + 1) / (2 * n));
}

void placeOnSide(const krrect& r, int side, int n, std::vector<krpoint>& out)
{
    out.clear();
    for (int i = 0; i < n; ++i) {
        switch (side) {
        case 0: // left edge
            out.push_back(krpoint{spread(r.top, r.bottom, i, n), static_cast<std::int16_t>(r.left)});
            break;
        case 1: // top edge
            out.push_back(krpoint{static_cast<std::int16_t>(r.top), spread(r.left, r.right, i, n)});
            break;
        case 2: // right edge
            out.push_back(krpoint{spread(r.top, r.bottom, i, n), static_cast<std::int16_t>(r.right)});
            break;
        default: // bottom edge
            out.push_back(krpoint{static_cast<std::int16_t>(r.bottom), spread(r.left, r.right, i, n)});
            break;
        }
    }
}

} // namespace

int RecordingVNContext::computePortPositions(const VNBlock* block, int numInputs, int numOutputs,
                                             std::vector<krpoint>& inputs, std::vector<krpoint>& outputs)
{
    return rec.call<int>(
        "computePortPositions",
        [&] {
            const krrect r = block->getGrLocation();
            // Orientation 0 (right) has its inputs on the left edge, 1 (down) on the top, 2 on the
            // right, 3 on the bottom; the outputs sit on the opposite edge.
            const int inputSide = block->getGrOrientation() % 4;
            placeOnSide(r, inputSide, numInputs, inputs);
            placeOnSide(r, (inputSide + 2) % 4, numOutputs, outputs);
            return 0;
        },
        block, numInputs, numOutputs, &inputs, &outputs);
}

void RecordingVNContext::setPortPosition(VNBlock* block, int port, bool input, const krpoint& position)
{
    rec.call<void>(
        "setPortPosition",
        [&] {
            vnPort* p = input ? block->getGrInputPort(port) : block->getGrOutputPort(port);
            if (p != nullptr) {
                p->setLocationPoints(position, position);
            }
        },
        block, port, input, static_cast<int>(position.v), static_cast<int>(position.h));
}

int RecordingVNContext::drawPortLabel(const VNBlock* block, int port, WinRec_tag* window, const krrect* rect,
                                      const std::u16string& label, int flagA, int flagB)
{
    return rec.call<int>(
        "drawPortLabel",
        [&] {
            if (window != nullptr && rect != nullptr) {
                blk_wm_MoveTo(window, static_cast<std::int16_t>(rect->left), static_cast<std::int16_t>(rect->top));
                blk_DrawPortLabel(block, window, label);
            }
            return 0;
        },
        block, port, window, rect == nullptr ? std::string("null") : describeRect(*rect), label, flagA, flagB);
}

void RecordingVNContext::setBlockAttributesString(VNBlock* block)
{
    rec.call<void>("setBlockAttributesString", none, block);
}

void RecordingVNContext::connectGraphicalFunctions(vnGraph* graph, bool flag)
{
    rec.call<void>("connectGraphicalFunctions", none, graph, flag);
}

// --- model blocks: pre-compile step
vnsvDiagnosticImpl* RecordingVNContext::checkModelBlockPreCompile(const VNBlock* modelBlock)
{
    return rec.call<vnsvDiagnosticImpl*>("checkModelBlockPreCompile", nullptr, modelBlock);
}

bool RecordingVNContext::isModelBlockInputPortUnconnected(const VNBlock* modelBlock, int port)
{
    return rec.call<bool>("isModelBlockInputPortUnconnected", false, modelBlock, port);
}

vnsvDiagnosticImpl* RecordingVNContext::checkFcnCallDiagSettingsForModelRef(const VNRootBD* root, bool exportFcnModel)
{
    return rec.call<vnsvDiagnosticImpl*>("checkFcnCallDiagSettingsForModelRef", nullptr, root, exportFcnModel);
}

// --- model blocks: callable functions brought in from the referenced model

bool RecordingVNContext::getNamesModelBlockFunctions(const VNRootBD* diagram)
{
    return rec.call<bool>("getNamesModelBlockFunctions", false, diagram);
}

std::string RecordingVNContext::getModelBlockFunctionName(const VNBlock* modelBlock, const VNRootBD* diagram,
                                                          const std::string& scope, const std::string& name)
{
    return rec.call<std::string>("getModelBlockFunctionName", std::string(), modelBlock, diagram, scope, name);
}

std::u16string RecordingVNContext::getLibraryBlockFullPath(const VNBlock* libraryBlock)
{
    return rec.call<std::u16string>(
        "getLibraryBlockFullPath",
        [&] { return libraryBlock == nullptr ? std::u16string() : libraryBlock->getFullPath(); }, libraryBlock);
}

// --- library links: block swap
vnsvDiagnosticImpl* RecordingVNContext::updatePortAfterSwap(vnPort* port, const vnPort* oldPort)
{
    return rec.call<vnsvDiagnosticImpl*>("updatePortAfterSwap", nullptr, port, oldPort);
}

// --- model blocks: code-generation record and checksums

std::optional<std::string> RecordingVNContext::getBlockLocalVariantCondition(const VNBlock* block)
{
    return rec.call<std::optional<std::string>>("getBlockLocalVariantCondition", std::optional<std::string>(), block);
}

std::optional<std::string> RecordingVNContext::getBlockDerivedVariantCondition(const VNBlock* block)
{
    return rec.call<std::optional<std::string>>("getBlockDerivedVariantCondition", std::optional<std::string>(),
                                                block);
}

VnVariantConditionConverter* RecordingVNContext::getVariantConditionConverter(const VNCompBD* compiled)
{
    return rec.call<VnVariantConditionConverter*>("getVariantConditionConverter", nullptr, compiled);
}

bool RecordingVNContext::isVariantConditionConverterActive(const VnVariantConditionConverter* converter)
{
    return rec.call<bool>("isVariantConditionConverterActive", false, converter);
}

std::optional<std::string> RecordingVNContext::convertVariantCondition(VnVariantConditionConverter* converter,
                                                                       const std::string& condition)
{
    return rec.call<std::optional<std::string>>("convertVariantCondition", std::optional<std::string>(), converter,
                                                condition);
}

vns::writer::blockDiagram* RecordingVNContext::getBdWriter(BdWriteInfo* info)
{
    return rec.call<vns::writer::blockDiagram*>("getBdWriter", nullptr, info);
}

void RecordingVNContext::writeEngineBlockFieldsXCG(VNRootBD* diagram, VNBlock* block,
                                                   vns::writer::blockDiagram* writer)
{
    rec.call<void>("writeEngineBlockFieldsXCG", none, diagram, block, writer);
}

std::string RecordingVNContext::getIsDefaultVariantText(const VNBlock* block)
{
    return rec.call<std::string>("getIsDefaultVariantText", std::string(), block);
}

SimStateChecksumAnswer RecordingVNContext::computeSimStateChecksum(VNRootBD* root, VNBlock* const* blocks, int count)
{
    return rec.call<SimStateChecksumAnswer>(
        "computeSimStateChecksum",
        [] {
            SimStateChecksumAnswer answer;
            answer.value = std::make_shared<vnChecksumInfoValue>();
            return answer;
        },
        root, blocks, count);
}

const VNBlock* RecordingVNContext::getAsyncRateDefiningBlock(const SampleTimeHandle& rate)
{
    return rec.call<const VNBlock*>("getAsyncRateDefiningBlock", static_cast<const VNBlock*>(nullptr), rate);
}

void RecordingVNContext::collectConnectionLessRates(const VNBlock* block, int locType, int index,
                                                    std::vector<std::pair<VNRateLoc, SampleTimeHandle>>& out)
{
    rec.call<void>("collectConnectionLessRates", 0, block, locType, index, &out);
}

std::int64_t RecordingVNContext::getRunTimeTaskCount(const VNRootBD* root, int tid)
{
    return rec.call<std::int64_t>("getRunTimeTaskCount", std::int64_t{0}, root, tid);
}

bool RecordingVNContext::isRunTimeStartHit(const VNRootBD* root, int tid)
{
    return rec.call<bool>("isRunTimeStartHit", false, root, tid);
}

VnGrClasses::VNContext::SampleTimeHandle RecordingVNContext::getSampleTimeOfTask(const VNRootBD* root, int tid)
{
    return rec.call<SampleTimeHandle>("getSampleTimeOfTask", SampleTimeHandle{}, root, tid);
}

const void* RecordingVNContext::getFcnCallInitiatorOfPortGroup(vnCallGraph* callGraph, const VNBlock* block,
                                                                int portGroupIdx)
{
    return rec.call<const void*>("getFcnCallInitiatorOfPortGroup", static_cast<const void*>(nullptr), callGraph,
                                 block, portGroupIdx);
}

bool RecordingVNContext::areBranchesOfOneFcnCallSignal(const void* first, const void* second,
                                                        FcnCallBranchInfo* branchOfFirst)
{
    return rec.call<bool>("areBranchesOfOneFcnCallSignal", false, first, second, branchOfFirst);
}

std::vector<unsigned> RecordingVNContext::getParentRootFcnCallPortGroupsOfInitiator(const void* initiator)
{
    return rec.call<std::vector<unsigned>>("getParentRootFcnCallPortGroupsOfInitiator", std::vector<unsigned>(),
                                           initiator);
}

vnsvDiagnosticImpl* RecordingVNContext::checkModelBlockPostPropagation(VNBlock* modelBlock, int stage)
{
    return rec.call<vnsvDiagnosticImpl*>("checkModelBlockPostPropagation", static_cast<vnsvDiagnosticImpl*>(nullptr),
                                         modelBlock, stage);
}

int RecordingVNContext::getModelBlockPostPropagationValue(const VNBlock* modelBlock)
{
    return rec.call<int>("getModelBlockPostPropagationValue", 0, modelBlock);
}

bool RecordingVNContext::doModelBlockGlobalParamsAgree(const void* parameter, const VNBlock* modelBlock,
                                                       const void* otherParameter, const VNBlock* otherModelBlock)
{
    return rec.call<bool>("doModelBlockGlobalParamsAgree", true, parameter, modelBlock, otherParameter,
                          otherModelBlock);
}

} // namespace vntest
