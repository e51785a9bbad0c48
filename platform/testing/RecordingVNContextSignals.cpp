// The recording engine context: enable and action roles, root function-call records, root-level
// signals and the discrete-event domain helpers.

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
} // namespace vntest
