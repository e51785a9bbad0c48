// The model block's share in expressing the referenced model's rates and tasks in the parent's
// execution plan, and the set-up of the referenced model's callable functions.

#include "langblocks/mdlref/ModelRefBlock.hpp"

#include "langblocks/common/VNLangBlocksUtil.hpp"
#include "langblocks/mdlref/vnMdlRefCompTgt.hpp"
#include "platform/blockdiagram/blockcore/VNRootBlockPlatformInfo.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/configset/BDConfigSetInfo.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"
#include "platform/blockdiagram/execplan/Application.hpp"
#include "platform/blockdiagram/execplan/Task.hpp"
#include "platform/blockdiagram/fcncatalog/CompVantricFunctionCatalog.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/sampletime/RateSpec.hpp"
#include "platform/blockdiagram/sampletime/SampleTime.hpp"

using vnexec::execspec::task::Task;
using vnexec::execspec::task::TaskRate;

// Turns a rate of the referenced model into a rate handle of this block. A model-wide event keeps
// its type and name. A periodic rate carries a task name only when explicit partitioning is on and
// a name can be found. Every other case falls through to the plain period and offset at the end.
VNBlock::SampleTimeHandle ModelRefBlock::createRateCorrespondingToRateInRefMdl(const TaskRate& refRate) const
{
    using vnexec::execspec::sampletime::SampleTime;
    if (refRate.kind == SampleTime::MODEL_WIDE_EVENT) {
        return createModelWideEventRate(refRate.eventType, refRate.eventName);
    }
    if (refRate.kind == SampleTime::PERIODIC &&
        gbd_EnableExplicitPartitioning(VNRootBlockPlatformInfo::getGrBlockDiagram(this), -1)) {
        std::u16string name;
        if (refRate.task != nullptr) {
            // An explicit task name is taken as it stands. An implicit task gets a generated name
            // only when the block has a direct entry point parameter; otherwise the name stays
            // empty and the rate is created without a task.
            if (refRate.task->hasExplicitName()) {
                name = refRate.task->getName();
            } else if (!VNLangBlocksUtil::GetBlockDirectEntryPointParameter(this).empty()) {
                name = VNLangBlocksUtil::mapExecspecTaskToVntpTaskName(*refRate.task);
            }
        }
        if (!name.empty()) {
            return createRate(vnexec::execspec::rate::RateSpec(refRate.period, refRate.offset, refRate.kind),
                              mapRefTaskToTopTaskName(name));
        }
    }
    return createRate(refRate.period, refRate.offset);
}

// Prefixes the name with the direct entry point parameter and an underscore: parameter "Ctl" and
// task "Fast" give "Ctl_Fast". With an empty parameter the name is unchanged. Rate creation and
// task lookup both go through here, so a change to the format reaches both.
std::u16string ModelRefBlock::mapRefTaskToTopTaskName(const std::u16string& name) const
{
    std::u16string mapped = VNLangBlocksUtil::GetBlockDirectEntryPointParameter(this);
    if (mapped.empty()) {
        return name;
    }
    mapped += u'_';
    mapped += name;
    return mapped;
}

// Finds the parent's task that stands for a task of the referenced model, looking only at the
// children of the parent's root task. Returns null when there is no parent application or no
// match, so callers must test the result.
Task* ModelRefBlock::mapRefTaskToTopTask(const Task& refTask) const
{
    vnexec::execspec::app::Application* parent = getTTR();
    if (parent == nullptr) {
        return nullptr;
    }
    const std::vector<Task*> candidates = parent->getChildTasks(parent->getRootTask());
    // An implicit task without a prefix is matched by its base rate, and only against tasks that
    // are implicit too. If that finds nothing, control goes on to the name search below.
    if (!refTask.hasExplicitName() && VNLangBlocksUtil::GetBlockDirectEntryPointParameter(this).empty()) {
        if (const TaskRate* base = refTask.legacyBaseRate()) {
            const vnexec::execspec::rate::RateSpec baseRate(base->period, base->offset, base->kind);
            for (Task* task : candidates) {
                if (!task->hasExplicitName() && task->findRateWithRateSpec(baseRate) != nullptr) {
                    return task;
                }
            }
        }
    }
    const std::u16string name = mapRefTaskToTopTaskName(VNLangBlocksUtil::mapExecspecTaskToVntpTaskName(refTask));
    for (Task* task : candidates) {
        if (task->hasExplicitName() && task->getName() == name) {
            return task;
        }
    }
    return nullptr;
}

// Event types 7 and 8 are held back while the block shows its initialize port, 9 and 10 while it
// shows its reset ports. Any other type, such as 11, gives true whatever ports are shown.
bool ModelRefBlock::registerModelWideEventRateFromRefMdl(vnexec::execspec::clock::EventType eventType) const
{
    if ((eventType == 7 || eventType == 8) && showMdlInitializePort()) {
        return false;
    }
    if ((eventType == 9 || eventType == 10) && showMdlResetPorts()) {
        return false;
    }
    return true;
}

std::pair<std::int32_t, std::int32_t> ModelRefBlock::compTgtGetCompRateInRefMdl(const SampleTimeHandle& rate) const
{
    const vnMdlRefCompTgt* target = getCompTgt();
    return target == nullptr ? vnMdlRefCompTgt::CompRate{} : target->getCompRateInRefMdl(rate);
}

vnsvDiagnosticImpl* ModelRefBlock::updateImplicitTaskDependencies()
{
    vnMdlRefCompTgt* target = getCompTgt();
    return target == nullptr ? nullptr : target->updateImplicitTaskDependencies();
}

// Has the target set up its function information, then renames the catalog functions this block
// defines. A diagnostic from the first step is thrown, so no renaming happens after a failure. A
// missing target, diagram or compiled diagram ends the work silently.
void ModelRefBlock::SetupVantricFunctionCompTgtInfo()
{
    vnMdlRefCompTgt* target = getCompTgt();
    if (target == nullptr) {
        return;
    }
    if (vnsvDiagnosticImpl* diagnostic = target->setupVantricFunctionInfo()) {
        vnsvThrowIExceptionFromDiagnostic(diagnostic);
    }
    VNRootBD* diagram = target->getBlockDiagram();
    VNCompBD* compiled = diagram == nullptr ? nullptr : diagram->getCompBD();
    if (compiled == nullptr) {
        return;
    }
    VnGrClasses::VNContext& engine = VnGrClasses::GetVNContext();
    if (!engine.getNamesModelBlockFunctions(diagram)) {
        return;
    }
    for (const auto& function : compiled->getCompFunctionCatalog().getFunctions()) {
        // The catalog belongs to the whole parent diagram, so functions defined by other blocks
        // must be passed over.
        if (function->getDefiningBlock() != this) {
            continue;
        }
        std::string name = engine.getModelBlockFunctionName(this, diagram, function->getScopeName(), function->getName());
        // An empty answer from the engine leaves the function's present name in place.
        if (!name.empty()) {
            function->setName(std::move(name));
        }
    }
}
