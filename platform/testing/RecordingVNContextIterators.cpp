// The recording engine context: For Each, For Iterator and While Iterator roles (hidden slice
// blocks, mask-parameter partitions, per-iteration evaluation).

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
