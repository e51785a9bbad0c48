/*
 * Carries the tasks, rates and task connections of a referenced model's application over to the
 * application of the model that contains the block. copyTaskHierarchyToParent makes the tasks,
 * both in the parent application and under a scheduling task; createRatesInParent later finds them
 * by their prefixed names, so it must run after the copy and with the same prefix.
 * copyConnectionsToParent instead relies on the block's own mapping from child to top tasks. The
 * free function at the end registers a periodic rate for a named task, making the task where it
 * does not exist yet.
 */
#include "langblocks/mdlref/VNModelrefExplicitPartitioningUtils.hpp"

#include "langblocks/common/VNLangBlocksUtil.hpp"
#include "langblocks/mdlref/ModelRefBlock.hpp"
#include "langblocks/mdlref/ModelRefBlockPrmAccessors.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "messages/Vantric/General.hpp"
#include "messages/Vantric/SampleTime.hpp"
#include "messages/Vantric/modelReference.hpp"
#include "platform/blockdiagram/blockcore/VNRootBlockPlatformInfo.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/execplan/Application.hpp"
#include "platform/blockdiagram/execplan/Task.hpp"
#include "platform/blockdiagram/execplan/VntpGraph.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/modelservices/vnsvStringConversions.hpp"
#include "platform/blockdiagram/sampletime/SampleTime.hpp"

#include <limits>
#include <set>
#include <utility>
#include <vector>

using vnexec::execspec::app::Application;
using vnexec::execspec::task::Task;

namespace {

// The parent's name of a child task: the prefix, "_" and the task's own part.
std::u16string prefixed(const std::u16string& prefix, const std::u16string& name)
{
    // Prefix "Ctl" and name "D1" give "Ctl_D1". Creating and finding a task both go through here,
    // which keeps the names equal.
    std::u16string result = prefix;
    result += u'_';
    result += name;
    return result;
}

// The child tasks the hierarchy copy makes a parent task for, in the order it makes them.
std::vector<const Task*> copiedTasks(const Application& child)
{
    std::vector<const Task*> result;
    for (const Task* entry : child.getTopLevelEntries(child.getRootTask())) {
        // A group is replaced by its direct members; the group itself is not in the result. The
        // loop in copyTaskHierarchyToParent has the same shape, and the two must change together.
        if (!entry->isGroup()) {
            result.push_back(entry);
            continue;
        }
        for (const Task* member : entry->getSubTasks()) {
            result.push_back(member);
        }
    }
    return result;
}

// The first child task of the root, or task the child's graph reaches from one, that the copy does
// not make; null when the copy covers them all.
const Task* firstUncoveredTask(const Application& child)
{
    const std::vector<const Task*> copied = copiedTasks(child);
    const std::set<const Task*> covered(copied.begin(), copied.end());
    const auto& graph = child.getTaskGraph();
    // Visits the same tasks that the connection pass of copyTaskHierarchyToParent looks up with
    // at(): the root's children and, for each, its dependent and its non-dependent downstream
    // tasks. A new lookup there needs a check here. If A is copied but its dependent X is not, the
    // answer is X.
    for (const Task* task : child.getChildTasks(child.getRootTask())) {
        if (covered.count(task) == 0) {
            return task;
        }
        for (const Task* reached : graph.getDependentTasks(task)) {
            if (covered.count(reached) == 0) {
                return reached;
            }
        }
        for (const Task* reached : graph.getNonDependentDownstreamTasks(task)) {
            if (covered.count(reached) == 0) {
                return reached;
            }
        }
    }
    return nullptr;
}

} // namespace

namespace mdlref {

// Makes a rate in the parent for each rate of the child root's tasks and answers the new handles
// by the child's rate ids.
VNModelrefExplicitPartitioningUtils::RateMap VNModelrefExplicitPartitioningUtils::createRatesInParent(
    const Application& child, Application& parent, const std::u16string& prefix)
{
    using vnexec::execspec::sampletime::SampleTime;
    RateMap result;
    Task* parentRoot = parent.getRootTask();
    for (const Task* task : child.getChildTasks(child.getRootTask())) {
        // Null when the parent has no task of that name; only the periodic case below depends on
        // it.
        Task* parentTask = parent.findTask(prefixed(prefix, VNLangBlocksUtil::mapExecspecTaskToVntpTaskName(*task)));
        for (const auto& rate : task->getRates()) {
            VNBlock::SampleTimeHandle handle;
            switch (rate.kind) {
            case SampleTime::CONTINUOUS:
                // Continuous and fixed-in-minor-step rates belong to the parent's root task, not
                // to the copied task, so they are made even when that task was not found.
                handle = parent.createContinuousRate(parentRoot);
                break;
            case SampleTime::FIXED_IN_MINOR_STEP:
                handle = parent.createFixedInMinorStepRate(parentRoot);
                break;
            case SampleTime::PERIODIC:
                // The parent task is the one the hierarchy copy made; without it there is no task
                // to hold the rate, and the rate stays empty like one of an unknown kind.
                if (parentTask != nullptr) {
                    handle = parent.createPeriodicRate(parentTask, rate.period, rate.offset);
                }
                break;
            default:
                break;
            }
            // Entered even when the handle is empty, so that an id whose rate could not be made is
            // still present in the map.
            result.emplace(rate.id, std::move(handle));
        }
    }
    return result;
}

// Builds two mirrored hierarchies in one pass, the parent's execution tasks and the scheduling
// tasks, and then copies the child's edges into both graphs.
void VNModelrefExplicitPartitioningUtils::copyTaskHierarchyToParent(const Application& child,
                                                                    vntp::core::Task& schedulingTask,
                                                                    Application& parent,
                                                                    const std::u16string& prefix,
                                                                    const VNBlock* block)
{
    // A lookup of a task the copy does not make would fail half-way, with part of the hierarchy in
    // the parent; such a hierarchy is refused before the parent changes.
    if (const Task* uncovered = firstUncoveredTask(child)) {
        const std::u16string path = block == nullptr ? std::u16string() : block->getFullPath();
        vnsvDiagnosticImpl* diagnostic = vnsvCreateDiagnostic(
            Vantric::modelReference::TaskHierarchyTaskNotCopied(path,
                                                                VNLangBlocksUtil::mapExecspecTaskToVntpTaskName(*uncovered)),
            "");
        // Throws, so nothing below runs for a refused hierarchy.
        vnsvThrowIExceptionFromDiagnostic(diagnostic);
    }

    // Leads from a child task to its execution task and its scheduling task. Groups are not
    // entered, because the edges copied below are looked up by task.
    std::map<const Task*, std::pair<Task*, vntp::core::Task*>> copied;
    Task* parentRoot = parent.getRootTask();
    for (const Task* entry : child.getTopLevelEntries(child.getRootTask())) {
        if (!entry->isGroup()) {
            const std::u16string name = prefixed(prefix, VNLangBlocksUtil::mapExecspecTaskToVntpTaskName(*entry));
            vntp::core::Task* scheduling = schedulingTask.addTask(name, 0, 1);
            scheduling->addSourceBlock(block);
            Task* task = parent.addTask(parentRoot, Application::DEFAULT_ADD_VALUE, parentRoot, name);
            copied[entry] = {task, scheduling};
            continue;
        }
        // A group keeps its own name behind the prefix; only tasks go through the name mapping.
        const std::u16string groupName = prefixed(prefix, entry->getName());
        vntp::core::Task* schedulingGroup = schedulingTask.addTask(groupName, 0, 1);
        schedulingGroup->addSourceBlock(block);
        Task* group = parent.addTaskGroup(parentRoot, groupName);
        for (const Task* member : entry->getSubTasks()) {
            const std::u16string name = prefixed(prefix, VNLangBlocksUtil::mapExecspecTaskToVntpTaskName(*member));
            // The two sides nest differently: in the parent application a member is first a task
            // under the root and then joins the group, while on the scheduling side it is made
            // directly beneath the group's task.
            Task* task = parent.addTask(parentRoot, Application::DEFAULT_ADD_VALUE, parentRoot, name);
            parent.addTaskToGroup(task, group);
            vntp::core::Task* scheduling = schedulingGroup->addTask(name, 0, 1);
            scheduling->addSourceBlock(block);
            copied[member] = {task, scheduling};
        }
    }

    vntp::core::Graph& schedulingGraph = schedulingTask.getGraph();
    auto& parentGraph = parent.getTaskGraph();
    const auto& childGraph = child.getTaskGraph();
    // A second pass, because an edge can lead to a task that comes later in the list; by now all
    // copied tasks exist.
    for (const Task* task : child.getChildTasks(child.getRootTask())) {
        // at() would throw for a task that was not copied, with the parent already changed; the
        // check at the top rules that out.
        const auto& [p, s] = copied.at(task);
        for (const Task* dependent : childGraph.getDependentTasks(task)) {
            const auto& [pd, sd] = copied.at(dependent);
            // The two calls take their ends in opposite order. For a task A with dependent B, the
            // parent graph gets addDependency(B, A) and the scheduling graph addConnection(A, B),
            // which is the same edge.
            parentGraph.addDependency(pd, p);
            schedulingGraph.addConnection(s, sd);
        }
        for (const Task* downstream : childGraph.getNonDependentDownstreamTasks(task)) {
            const auto& [pw, sw] = copied.at(downstream);
            // Here both graphs get a plain connection from the task to its downstream one. The
            // scheduling graph thus does not tell the two kinds of edge apart, while the parent
            // graph does.
            parentGraph.addConnection(p, pw);
            schedulingGraph.addConnection(s, sw);
        }
    }
}

// Copies only dependencies, and only between tasks that the block maps to a top task; it creates
// no tasks.
void VNModelrefExplicitPartitioningUtils::copyConnectionsToParent(const Application& child, Application& parent,
                                                                  const ModelRefBlock* block)
{
    const auto& childGraph = child.getTaskGraph();
    auto& parentGraph = parent.getTaskGraph();
    // A set flag is passed on in place of the single dependencies. An unset one leaves the
    // parent's flag as it is, so a flag set earlier for another block survives.
    if (childGraph.getFlag()) {
        parentGraph.setFlag(true);
        return;
    }
    for (const Task* task : child.getChildTasks(child.getRootTask())) {
        Task* p = block->mapRefTaskToTopTask(*task);
        // A task without a counterpart is skipped with its edges; below, an edge is likewise
        // dropped when its other end has none.
        if (p == nullptr) {
            continue;
        }
        for (const Task* dependent : childGraph.getDependentTasks(task)) {
            if (Task* pd = block->mapRefTaskToTopTask(*dependent)) {
                parentGraph.addDependency(pd, p);
            }
        }
    }
}

} // namespace mdlref

// Answers a periodic rate on the task of the given name. The name is looked up separately in the
// diagram's partitioning graph and in the block's application, and is added to whichever lacks it,
// so a second call with the same name adds only a rate.
VNBlock::SampleTimeHandle RegisterDiscreteSampleTimeWithTaskName(VNBlock* block, double period, double offset,
                                                                 const std::u16string& taskName)
{
    // Written as a negated range so that NaN is refused too, since each comparison with it is
    // false. Zero, negative and infinite periods fail as well.
    if (!(period > 0.0 && period < std::numeric_limits<double>::infinity())) {
        vnsvDiagnosticImpl* diagnostic = vnsvCreateDiagnosticFromMessageID(
            Vantric::SampleTime::InvTsParamSetting_ExplicitSubsystemTaskingNonPeriodic(block->getFullPath()));
        vnsvThrowIExceptionFromDiagnostic(diagnostic);
    }
    Application* application = block->getTTR();
    VNRootBD* diagram = VNRootBlockPlatformInfo::getGrBlockDiagram(block);
    if (application == nullptr || diagram == nullptr) {
        block->CreateDiagnosticAndThrow(
            Vantric::General::InternalError("a rate of a named task is registered for a block outside a diagram"), "");
    }
    vntp::core::Graph& partitioning = diagram->taskConnectivityGraph();
    vntp::core::Task* entryPointTask = nullptr;
    // The entry point matters only for a task new to the graph, because the new task is placed
    // beneath it; for a known name it is not even looked up.
    if (!partitioning.hasTask(taskName)) {
        std::u16string entryPoint;
        if (block->getBlockType() == SUBSYSTEM_BLOCK) {
            if (const auto* subsystem = dynamic_cast<const SubsystemBlock*>(block)) {
                entryPoint = ConvertStdStringToUString(subsystem->GetSubsystemEntryPointParameter(), false);
            }
        } else if (block->getBlockType() == MODELREFERENCE_BLOCK) {
            entryPoint = get_model_blk_entry_point(block);
        }
        entryPointTask = partitioning.getTask(entryPoint);
        // Checked before anything is added, so that a refused registration leaves both as they were.
        if (entryPointTask == nullptr) {
            vnsvDiagnosticImpl* diagnostic = vnsvCreateDiagnostic(
                Vantric::SampleTime::EntryPointTaskNotFound(block->getFullPath(), entryPoint), "");
            vnsvThrowIExceptionFromDiagnostic(diagnostic);
        }
    }
    Task* task = application->findTask(taskName);
    // Application and graph can differ in what they know, so this test does not depend on the one
    // above.
    if (task == nullptr) {
        Task* root = application->getRootTask();
        task = application->addTask(root, Application::DEFAULT_ADD_VALUE, root, taskName);
    }
    // Set only when the graph lacked the task, so the name is not added there twice.
    if (entryPointTask != nullptr) {
        entryPointTask->addTask(taskName, 0, 1);
    }
    return application->createPeriodicRate(task, period, offset);
}
