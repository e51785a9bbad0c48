// The recording engine context: the code-generation call graph, root function-call inputs,
// message code generation, assertion blocks and the model-block queries behind them.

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
} // namespace vntest
