#include "platform/testing/RecordingVNContext.hpp"

#include "platform/blockdiagram/blockcore/BlockSamplingInfo.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/diagramgraph/vnPort.hpp"
#include "platform/blockdiagram/sampletime/SampleTime.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"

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

void RecordingVNContext::notifyResetIdentifierChanged(VNRootBD* diagram, const std::u16string& identifier)
{
    rec.call<void>("notifyResetIdentifierChanged", none, diagram, identifier);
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

} // namespace vntest
