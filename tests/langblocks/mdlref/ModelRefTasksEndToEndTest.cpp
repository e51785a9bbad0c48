// Rates and tasks of a referenced model end to end: "child" (two root inports, one outport) lies on
// the search path; the built diagram "top" holds a model block M that references it, partitions its
// tasks explicitly and runs in the entry point "M". At each compile the engine has the block create
// its compile target and set up the referenced model's functions, copies the child's execution
// plan (a named task of 10 ms, a group of an implicit 100 ms task that depends on it) into
// the parent and registers a named periodic task of the block. The parent's tasks, rates, task graph,
// task partitioning and function catalogue are read back after each of two compiles.

#include "langblocks/mdlref/ModelRefBlock.hpp"
#include "langblocks/mdlref/ModelRefBlockPrmAccessors.hpp"
#include "langblocks/mdlref/ModelRefQueries.hpp"
#include "langblocks/mdlref/VNModelrefExplicitPartitioningUtils.hpp"
#include "platform/blockdiagram/VnEngineFeatures.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/configset/BDConfigSetInfo.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/execplan/Application.hpp"
#include "platform/blockdiagram/execplan/Task.hpp"
#include "platform/blockdiagram/execplan/VntpGraph.hpp"
#include "platform/blockdiagram/fcncatalog/CompVantricFunctionCatalog.hpp"
#include "platform/blockdiagram/modelfileio/blockDiagramWriter.hpp"
#include "platform/blockdiagram/sampletime/SampleTime.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "platform/testing/RecordingBlockContext.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/mdlref/ModelRefTestSupport.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using vnexec::execspec::app::Application;
using vnexec::execspec::task::Task;
using vnexec::execspec::task::TaskRate;
using vnexec::execspec::sampletime::SampleTime;
using Utils = mdlref::VNModelrefExplicitPartitioningUtils;

std::vector<std::u16string> names(const std::vector<Task*>& tasks)
{
    std::vector<std::u16string> result;
    for (const Task* task : tasks) {
        result.push_back(task->getName());
    }
    return result;
}

std::vector<std::u16string> names(const std::vector<vntp::core::Task*>& tasks)
{
    std::vector<std::u16string> result;
    for (const vntp::core::Task* task : tasks) {
        result.push_back(task->getName());
    }
    return result;
}

TEST(ModelRefTasksEndToEndTest, EachCompileExpressesTheChildsTasksInTheParentOnce)
{
    vntest::ScopedEngineContexts ctx;
    vntest::RecordingBlockContext loadContext; // outlives the loaded blocks
    mrtest::ModelFilesOnSearchPath files;
    vnfeature::ScopedValue partitioning{*VNFEAT_UserSpecifiedPartitioning, 1};
    {
        lbtest::LangBlocksHost child(u"child");
        child.builder().add(INPORT_BLOCK, u"In1", 0, 1);
        child.builder().add(INPORT_BLOCK, u"In2", 0, 1);
        child.builder().add(OUTPORT_BLOCK, u"Out1", 1, 0);
        vnsSaveBlockDiagram(child.builder().diagram(), fl::i18n::to_ustring((files.folder / "child.mdl").string()),
                            true);
    }
    mrtest::scriptCompTgts(ctx.engine);
    // The engine names the functions the block brings in after the block.
    ctx.engine.rec.answer("getNamesModelBlockFunctions", true);
    ctx.engine.rec.answerWith("getModelBlockFunctionName", [](const vntest::RecordedCall& call) {
        return "M_" + call.arg<std::string>(3);
    });

    // The referenced model's execution plan as its own compile left it.
    Application childPlan;
    Task* childRoot = childPlan.getRootTask();
    Task* fast = childPlan.addTask(childRoot, Application::DEFAULT_ADD_VALUE, childRoot, u"Fast");
    childPlan.createPeriodicRate(fast, 0.01, 0.0);
    Task* group = childPlan.addTaskGroup(childRoot, u"G");
    Task* slow = childPlan.addImplicitTask(childRoot);
    childPlan.createPeriodicRate(slow, 0.1, 0.0);
    childPlan.addTaskToGroup(slow, group);
    childPlan.getTaskGraph().addDependency(slow, fast);

    lbtest::LangBlocksHost host(u"top");
    vntest::DiagramBuilder& b = host.builder();
    auto& m = dynamic_cast<ModelRefBlock&>(b.add(MODELREFERENCE_BLOCK, u"M", 2, 1));
    ASSERT_EQ(SetModelRefNameDialog(&m, u"child"), nullptr);
    BDConfigSetInfo::getSolverComponent(b.diagram()).enableExplicitPartitioning = true;
    m.setGrParamValue(mdlref::PRM_ENTRY_POINT, u"M");

    // The block's own rates are not built here, so each compile stops after the systems.
    struct StopAfterSystems {};
    Utils::RateMap rates;
    VNBlock::SampleTimeHandle registered;
    b.addCompileHook([&](vntest::DiagramBuilder::CompileStep step, vntest::DiagramBuilder& builder) {
        if (step != vntest::DiagramBuilder::CompileStep::Systems) {
            return;
        }
        VNRootBD& top = builder.diagram();
        top.resetExecutionPlan(); // a compile starts from an empty execution plan
        EXPECT_EQ(m.createCompTgt(&top), nullptr);
        top.getCompBD()->getCompFunctionCatalog().RegisterFunctionDefinition("step", &m);
        m.SetupVantricFunctionCompTgtInfo();
        vntp::core::Task* entry = top.taskConnectivityGraph().getRootTask().addTask(u"M", 0, 1);
        Utils::copyTaskHierarchyToParent(childPlan, *entry, top.getExecutionPlan(), u"M", &m);
        rates = Utils::createRatesInParent(childPlan, top.getExecutionPlan(), u"M");
        registered = RegisterDiscreteSampleTimeWithTaskName(&m, 0.5, 0.0, u"M_Periodic");
        throw StopAfterSystems{};
    });

    for (int compile = 0; compile < 2; ++compile) {
        SCOPED_TRACE(compile);
        EXPECT_THROW(b.compile(), StopAfterSystems);
        Application& parent = b.diagram().getExecutionPlan();
        Task* root = parent.getRootTask();

        const std::vector<Task*> tasks = parent.getChildTasks(root);
        ASSERT_EQ(names(tasks), (std::vector<std::u16string>{u"M_Fast", u"M_Default_100ms", u"M_Periodic"}));
        EXPECT_EQ(names(parent.getTopLevelEntries(root)), (std::vector<std::u16string>{u"M_Fast", u"M_G", u"M_Periodic"}));
        EXPECT_EQ(parent.getTaskGraph().getDependentTasks(tasks[0]), (std::vector<Task*>{tasks[1]}));

        // The block finds the copied tasks again, and binds the child's rates to them.
        EXPECT_EQ(m.mapRefTaskToTopTask(*fast), tasks[0]);
        EXPECT_EQ(m.mapRefTaskToTopTask(*slow), tasks[1]);
        EXPECT_EQ(m.createRateCorrespondingToRateInRefMdl(fast->getRates().front())->getTaskName(), u"M_Fast");
        EXPECT_EQ(m.createRateCorrespondingToRateInRefMdl(slow->getRates().front())->getTaskName(),
                  u"M_Default_100ms");

        ASSERT_EQ(rates.size(), 2U);
        EXPECT_EQ(rates.at(fast->getRates().front().id)->getTaskName(), u"M_Fast");
        EXPECT_EQ(rates.at(slow->getRates().front().id)->getPeriod(), 0.1);
        ASSERT_EQ(tasks[2]->getRates().size(), 1U);
        EXPECT_EQ(registered->getTaskName(), u"M_Periodic");

        vntp::core::Task* entry = b.diagram().taskConnectivityGraph().getTask(u"M");
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(names(entry->getChildren()), (std::vector<std::u16string>{u"M_Fast", u"M_G", u"M_Periodic"}));
        EXPECT_EQ(b.diagram().taskConnectivityGraph().getConnections().size(), 1U);

        const auto& functions = b.diagram().getCompBD()->getCompFunctionCatalog().getFunctions();
        ASSERT_EQ(functions.size(), 1U);
        EXPECT_EQ(functions.front()->getName(), "M_step");
    }
    EXPECT_EQ(ctx.engine.rec.count("createModelRefCompTgt"), 2U);
    m.destroyCompiledInformation();
}

} // namespace
