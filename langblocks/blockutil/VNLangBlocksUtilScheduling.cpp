// The scheduling side of the block utilities: entry points for explicit partitioning, the names of
// execution tasks, and the step size derived from the fastest source block.

#include "langblocks/common/VNLangBlocksUtil.hpp"

#include "langblocks/ctrlport/TriggerPortBlockPrmDescs.hpp"
#include "langblocks/mdlref/ModelRefQueries.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/Engine.hpp"
#include "platform/blockdiagram/VnEngineFeatures.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/blockcore/VNRootBlockPlatformInfo.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/configset/BDConfigSetInfo.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/execplan/Task.hpp"
#include "platform/blockdiagram/execplan/VntpGraph.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/modelservices/vnsvStringConversions.hpp"

#include <cmath>
#include <cstdio>
#include <limits>
#include <set>

namespace {

// The block an entry point is read for: the one a synthesized block stands for, else the block.
const VNBlock* entryPointBlock(const VNBlock* block)
{
    if (block->getGrSynthesizedBlockReason() != 0 && block->getGrOriginalBlock() != nullptr) {
        return block->getGrOriginalBlock();
    }
    return block;
}

bool explicitPartitioningOn(const VNBlock* block)
{
    if (VNFEAT_UserSpecifiedPartitioning->value() <= 0) {
        return false;
    }
    return get_configset_solver_EnableExplicitPartitioning(VNRootBlockPlatformInfo::getGrBlockDiagram(block));
}

std::u16string graphEntryPoint(const vnGraph* graph)
{
    return graph == nullptr ? std::u16string() : graph->getEntryPointName();
}

void expandInto(const VneCompilerDataMem& compilerData, SrcBlkMaxFreqMap& result,
                std::set<const VneCompilerDataMem*>& entered)
{
    // A model cannot reference itself; should a broken hierarchy do so, it is not entered twice.
    if (!entered.insert(&compilerData).second) {
        return;
    }
    for (const VNBlock* block : compilerData.blocks()) {
        if (block == nullptr) {
            continue;
        }
        if (block->getBlockType() == MODELREFERENCE_BLOCK) {
            if (mdlref::isNormalModeModelRef(block)) {
                const VNRootBD* referenced = mdlref::GetModelRefBlockDiagram(block);
                const VNCompBD* compiled = referenced == nullptr ? nullptr : referenced->getCompBD();
                if (compiled == nullptr) {
                    continue;
                }
                SrcBlkMaxFreqMap inner = compiled->getSrcBlkMaxFreqMap();
                if (inner.empty()) {
                    expandInto(compiled->getCompilerDataMem(), inner, entered);
                }
                result.insert(inner.begin(), inner.end()); // entries already present are kept
            } else if (mdlref::isAccelModeModelRef(block)) {
                const double hz = mdlref::GetModelRefMaxFreqHz(block);
                result[block] = hz > std::numeric_limits<double>::epsilon() ? hz : -1.0;
            }
            continue;
        }
        if (block->isSrcBlockForAutoCalculation()) {
            result[block] = block->getGrBlkMaxFreqHz();
        }
    }
    entered.erase(&compilerData);
}

} // namespace

// ---- entry points ------------------------------------------------------------------------------------

std::u16string VNLangBlocksUtil::GetBlockDirectEntryPointParameter(const VNBlock* block)
{
    if (block == nullptr) {
        return {};
    }
    block = entryPointBlock(block);
    if (!explicitPartitioningOn(block)) {
        return {};
    }
    if (block->getBlockType() == MODELREFERENCE_BLOCK) {
        return block->getGrParamUValue(mdlref::PRM_ENTRY_POINT, false);
    }
    const auto* subsystem = dynamic_cast<const SubsystemBlock*>(block);
    if (subsystem == nullptr) {
        return {};
    }
    const VNBlock* trigger = subsystem->getTriggerPortBlock();
    if (trigger != nullptr &&
        trigger->getGrParamIntValue(TriggerPortBlockPrmDescs::TRIGGER_TYPE) == TRIGGER_FUNCTION_CALL) {
        return graphEntryPoint(subsystem->get_subsystem_graph());
    }
    return ConvertStdStringToUString(subsystem->GetSubsystemEntryPointParameter(), false);
}

std::u16string VNLangBlocksUtil::GetBlockEntryPointParameter(const VNBlock* block)
{
    if (block == nullptr) {
        return {};
    }
    std::u16string direct = GetBlockDirectEntryPointParameter(block);
    if (!direct.empty()) {
        return direct;
    }
    block = entryPointBlock(block);
    if (!explicitPartitioningOn(block)) {
        return {};
    }
    return graphEntryPoint(block->getGraph());
}

// ---- task names --------------------------------------------------------------------------------------

std::u16string VNLangBlocksUtil::mapExecspecTaskToVntpTaskName(const vnexec::execspec::task::Task& task)
{
    if (task.hasExplicitName()) {
        return task.getName();
    }
    const auto& rates = task.getRates();
    std::u16string name = vntp::core::Graph::defaultName_ + u"_";
    if (rates.empty()) {
        return name; // a task without an explicit name always has a rate
    }
    const vnexec::execspec::task::TaskRate* representative = &rates.back();
    for (const auto& rate : rates) {
        if (rate.kind == 3 || rate.kind == 4) {
            representative = &rate;
            break;
        }
    }
    const double p = representative->period;
    double value = 0.0;
    const char16_t* unit = u"s";
    if (p < 1e-6) {
        value = std::round(p * 1e9);
        unit = u"ns";
    } else if (p < 0.001) {
        value = std::round(p * 1e6);
        unit = u"us";
    } else if (p < 1) {
        value = std::round(p * 1000);
        unit = u"ms";
    } else {
        value = std::round(p);
    }
    // A stream's default notation: six significant digits, exponent form from a million on.
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return name + ConvertStdStringToUString(text, false) + unit;
}

// ---- step size ---------------------------------------------------------------------------------------

SrcBlkMaxFreqMap getExpandedSrcBlkMaxFreqMap(const VneCompilerDataMem& compilerData)
{
    SrcBlkMaxFreqMap result;
    std::set<const VneCompilerDataMem*> entered;
    expandInto(compilerData, result, entered);
    return result;
}

double getStepSizeBasedOnFreqOfSrcBlks(VNCompBD* compiled, const VNBlock* block)
{
    if (compiled == nullptr) {
        return -1.0;
    }
    SrcBlkMaxFreqMap map = compiled->getSrcBlkMaxFreqMap();
    if (block == nullptr || block->getBlockType() == SFUNCTION_BLOCK) {
        SrcBlkMaxFreqMap expanded = getExpandedSrcBlkMaxFreqMap(compiled->getCompilerDataMem());
        expanded.insert(map.begin(), map.end()); // cached entries it lacks
        map = std::move(expanded);
    } else {
        map[block] = block->getGrBlkMaxFreqHz();
    }
    double fmax = -1.0;
    for (const auto& [b, hz] : map) {
        if (hz > 0 && hz > fmax) {
            fmax = hz;
        }
    }
    if (!map.empty()) {
        compiled->setSrcBlkMaxFreqMap(map);
    }
    if (fmax <= 0) {
        return -1.0;
    }
    const double base = (1.0 / fmax) * 0.3333333333333333;
    const double stop = compiled->getCompTFinal();
    if (std::isinf(stop) && stop > 0) {
        return base;
    }
    const double span = stop - compiled->getCompTStart();
    const double n = std::floor(span / base);
    return n > 0 ? span / n : -1.0;
}

void checkStepSizeAndWarnIfNeeded(const VNCompBD* compiled, double step)
{
    const VNRootBD* diagram = compiled == nullptr ? nullptr : compiled->getRootBD();
    if (diagram == nullptr || (BDConfigSetInfo::getSolverComponent(*diagram).autoSolverStatusFlags & 8) == 0) {
        return;
    }
    const double stop = compiled->getCompTFinal();
    if (std::isinf(stop) && stop > 0) {
        return;
    }
    const double n = std::floor((stop - compiled->getCompTStart()) / step);
    if (!(n > 10000000.0)) {
        return;
    }
    const std::string model = ConvertUStringToStdString(diagram->getName(), false);
    const std::string stepText = vnsv_dtoa(step, false);
    const std::string countText = vnsv_dtoa(n, false);
    vnsvDiagnosticImpl* warning =
        compiled->getCompSolverIsVariableStep()
            ? vnsvCreateDiagnostic(Vantric::Engine::VerySmallMaxStepSize(model, stepText, countText), "")
            : vnsvCreateDiagnostic(Vantric::Engine::VerySmallFixedStepSize(model, stepText, countText), "");
    vnsvReportAsWarning(warning);
}

VN_FILE_STATICS();
