#pragma once
// Explicit partitioning of a referenced model: its rates, task hierarchy and task connections copied
// into the parent's execution plan and task partitioning; and the named periodic rate a
// subsystem or model block registers for its task.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"

#include <cstdint>
#include <map>
#include <string>

class ModelRefBlock;
namespace vnexec::execspec::app {
class Application;
}
namespace vntp::core {
class Task;
}

namespace mdlref {

class VN_EXPORT VNModelrefExplicitPartitioningUtils {
public:
    using RateMap = std::map<std::int32_t, VNBlock::SampleTimeHandle>;

    // The parent rate of each rate of the child's tasks by the rate's identifier (the first rate of
    // an identifier wins): continuous and fixed-in-minor-step rates of the parent's root task,
    // periodic rates in the parent task named prefix + "_" + the task's scheduling name, an empty
    // handle for any other kind.
    static RateMap createRatesInParent(const vnexec::execspec::app::Application& child,
                                       vnexec::execspec::app::Application& parent, const std::u16string& prefix);
    // Copies the child's tasks and groups (named prefix + "_" + ...) under the scheduling task and the
    // parent's root task, with the block as their source, then the child's dependencies and
    // connections between them. Every task the child's connections reach must be part of the copied
    // hierarchy; otherwise Vantric:modelReference:TaskHierarchyTaskNotCopied is thrown before anything
    // is added.
    static void copyTaskHierarchyToParent(const vnexec::execspec::app::Application& child,
                                          vntp::core::Task& schedulingTask,
                                          vnexec::execspec::app::Application& parent, const std::u16string& prefix,
                                          const VNBlock* block);
    // Copies the child's task graph flag when it is set (and nothing else); otherwise the child's
    // dependencies between tasks the block finds in the parent (mapRefTaskToTopTask).
    static void copyConnectionsToParent(const vnexec::execspec::app::Application& child,
                                        vnexec::execspec::app::Application& parent, const ModelRefBlock* block);
};

} // namespace mdlref

// Registers the periodic rate (period, offset) of a subsystem or model block in the task of the name,
// adding the task to the block's execution plan and to the diagram's task partitioning
// (under the block's entry point) when they lack it. A period that is not positive and finite throws
// Vantric:SampleTime:InvTsParamSetting_ExplicitSubsystemTaskingNonPeriodic and adds nothing.
VN_EXPORT VNBlock::SampleTimeHandle RegisterDiscreteSampleTimeWithTaskName(VNBlock* block, double period,
                                                                          double offset,
                                                                          const std::u16string& taskName);
