// A diagram driven by two root function-call Inports, built with the diagram builder: In1 drives the
// asynchronous task block T1, In2 drives T2 through a Variant Sink that comments through; T1 and T2
// call the function-call subsystems F1 and F2. Beside them the root holds the callable function f
// and a Function Caller of it.
//
// The engine's order: the diagram is classified and its task blocks tied to the inports, the engine
// inserts a generator block for each root function-call inport (the record keeps them) and the
// settings are checked; after propagation the callable functions are checked for the code being
// built.

#include "langblocks/fcncall/AsyncTaskSpecBlock.hpp"
#include "langblocks/subsys/InportBlock.hpp"
#include "langblocks/fcncall/RootIOFcnCallInfo.hpp"
#include "langblocks/fcncall/VnFcnCallMgr.hpp"
#include "langblocks/fcncall/VnFcnCallUtil.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/configset/BDConfigSetInfo.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "tests/langblocks/fcncall/FcnCallTestSupport.hpp"
#include "tests/langblocks/fcncall/RootFcnCallTestSupport.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class RootFcnCallEndToEnd : public fctest::RootFcnCallTest {
protected:
    RootFcnCallEndToEnd()
        : in1(rootFcnCallInport(u"In1", 1)),
          in2(rootFcnCallInport(u"In2", 2)),
          sink(variant(147, u"VSink", 1)),
          t1(taskSpec(u"T1")),
          t2(taskSpec(u"T2")),
          f1(fcnCallSubsystem(u"F1")),
          f2(fcnCallSubsystem(u"F2")),
          f(callable(u"f")),
          caller(b.add(FUNCTIONCALLER_BLOCK, u"Caller", 0, 0, &b.root()))
    {
        sink.setCompiledActiveVariantIndex(0);
        b.connect(in1, 0, t1, 0);
        b.connect(in2, 0, sink, 0);
        b.connect(sink, 0, t2, 0);
        b.connect(t1, 0, *f1.block, 0);
        b.connect(t2, 0, *f2.block, 0);
        generateOnInsertion = true;
    }

    VNBlock& in1;
    VNBlock& in2;
    InlineVariantBlock& sink;
    AsyncTaskSpecBlock& t1;
    AsyncTaskSpecBlock& t2;
    Subsystem f1;
    Subsystem f2;
    Subsystem f;
    VNBlock& caller;
};

TEST_F(RootFcnCallEndToEnd, ClassifiesInsertsAndChecksInTheEnginesOrder)
{
    // Classification: task blocks at the root make it no export-function model, and tie the tasks.
    VnFcnCallMgr::setExportFcnDiagramFlag(&b.diagram());
    EXPECT_FALSE(b.diagram().getIsExportFcnDiagram());
    VnFcnCallMgr::RootIOFcnCallInfo& info = GetRootIOFcnCallInfo(&b.diagram());
    EXPECT_TRUE(info.getHasCallableFunctions());
    EXPECT_EQ(static_cast<const VNBlock*>(t1.getDrivingInport()), &in1);
    EXPECT_EQ(static_cast<const VNBlock*>(t2.getDrivingInport()), &in2);
    EXPECT_EQ(t1.getBaseTaskName(), "In1");
    EXPECT_EQ(t2.getBaseTaskName(), "In2");

    // Insertion: the engine inserts a generator per root function-call inport; the record keeps it.
    VnFcnCallMgr::insertBlocksForFcnCallRootInports(&b.diagram());
    ASSERT_EQ(inserted.size(), 2u);
    ASSERT_NE(info.getRootInportFcnCallGenBlock(&in1), nullptr);
    ASSERT_NE(info.getRootInportFcnCallGenBlock(&in2), nullptr);
    EXPECT_EQ(info.getRootInportFcnCallGenBlock(&in1)->getBlockType(), static_cast<InternalBlockTypeEnum>(113));
    const auto& settings = b.diagram().getRequiredSettings();
    for (const char* name : {"SolverType", "MultiTaskRateTransMsg", "MultiTaskDSMMsg", "MultiTaskCondExecSysMsg",
                             "UnderSpecifiedInitializationDetection", "StrictBusMsg", "InvalidFcnCallConnMsg",
                             "ModelReferenceMinAlgLoopOccurrences"}) {
        EXPECT_EQ(settings.count(name), 1u) << name;
    }
    EXPECT_EQ(settings.count("Solver"), 0u) << "not an export-function model";

    // The compiled diagram, built as a referenced model's code; the engine keeps f's root group.
    b.compile();
    b.diagram().getCompBD()->setModeField(1);
    b.diagram().setModelRefTargetType(2);
    PortGroupedBlock::FcnCallPortGroup group(2);
    group.mIsServerFcnCall = true;
    group.mServerFcnName.fFunctionName = "f";
    group.mDataOutputPorts.push_back(0);
    info.mRootFcnCallPortGroups.push_back(std::move(group));

    // The Function Caller beside f calls across no boundary.
    vnsvDiagnosticImpl* collected = nullptr;
    EXPECT_FALSE(VnFcnCallUtil::IsCallCrossingSubsystemBoundary(&caller, f.block, collected, true));
    EXPECT_EQ(collected, nullptr);

    // After propagation: f's root-level output cannot be generated for a referenced model.
    std::unique_ptr<vnsvDiagnosticImpl> d(VnFcnCallUtil::PostPropCheckVantricFunctions(&b.diagram()));
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->items.size(), 1u);
    EXPECT_EQ(d->items[0].identifier(), "Vantric:FcnCall:VantricFunctionInvalidRootIOForCoder");
    EXPECT_EQ(d->items[0].handles, std::vector<double>{f.block->getHandle()});
}

TEST_F(RootFcnCallEndToEnd, ASettingsProblemReachesTheCallerUnderTheFirstInport)
{
    BDConfigSetInfo::getDebugComponent(b.diagram()).multiTaskDSMMsg = 1;
    VnFcnCallMgr::setExportFcnDiagramFlag(&b.diagram());
    fctest::Raised r = fctest::raised([&] { VnFcnCallMgr::insertBlocksForFcnCallRootInports(&b.diagram()); });
    ASSERT_EQ(r.ids, std::vector<std::string>{"Vantric:FcnCall:FcnCallRootInportInvDiagSettings"});
    EXPECT_NE(ConvertUStringToStdString(r.diagnostic.items[0].text(), true).find("model/In1"), std::string::npos);
    ASSERT_EQ(r.diagnostic.items[0].causes.size(), 1u);
    ASSERT_EQ(r.diagnostic.items[0].causes[0].items.size(), 1u);
    EXPECT_EQ(r.diagnostic.items[0].causes[0].items[0].identifier(), "Vantric:FcnCall:FcnCallRootInvMultiTaskDSMMsg");
}

TEST_F(RootFcnCallEndToEnd, AnUndrivenTaskBlockStopsTheClassificationBeforeTheMixedConnection)
{
    // A third task that nothing drives, and In2 cut from its task: the not-driven error comes first.
    AsyncTaskSpecBlock& t3 = taskSpec(u"T3");
    b.root().deleteSegment(b.root().getSegments()[1].get());
    fctest::Raised r = fctest::raised([&] { VnFcnCallMgr::setExportFcnDiagramFlag(&b.diagram()); });
    ASSERT_FALSE(r.ids.empty());
    EXPECT_EQ(r.ids[0], "Vantric:FcnCall:AsyncTaskSpecBlkNotDrivenByRootInportFcnCall");
    EXPECT_EQ(r.diagnostic.items.back().handles, std::vector<double>{t3.getHandle()});
}

} // namespace
