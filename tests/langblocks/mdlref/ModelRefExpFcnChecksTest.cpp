// The export-function checks of a model block after propagation, on a built diagram "top": a real
// model block M referencing the export-function model "child" (function-call inputs f1, f2, f3, one
// port group each) is fed by real source blocks A, B, C. The compile stops before its rate step; the
// sources' compiled rates are then set as that step sets them, and the checks read the compiler
// data's active sources. The engine's task ids, initiators and branches are scripted.

#include "langblocks/fcncall/RootIOFcnCallInfo.hpp"
#include "langblocks/fcncall/VnFcnCallInitSig.hpp"
#include "langblocks/mdlref/ModelBlockGraphicalIntrfInfo.hpp"
#include "langblocks/mdlref/ModelRefBlock.hpp"
#include "langblocks/mdlref/ModelRefBlockPrmIndices.hpp"
#include "langblocks/mdlref/VnModelRefXCGTgtInfo.hpp"
#include "platform/blockdiagram/blockcore/BlockSamplingInfo.hpp"
#include "platform/blockdiagram/compileengine/CompareTIDPriority.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/compileengine/VneActSrcs.hpp"
#include "platform/blockdiagram/compileengine/VneCompilerData.hpp"
#include "platform/blockdiagram/configset/BDConfigSetInfo.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramSimParams.hpp"
#include "platform/blockdiagram/modelservices/DiagnosticException.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/sampletime/SampleTime.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "platform/testing/TestBlock.hpp"
#include "tests/langblocks/mdlref/ModelRefTestSupport.hpp"
#include "tests/langblocks/mdlref/XCGTgtInfoRecords.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"
#include "tests/langblocks/support/RaisedMessage.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using vnexec::execspec::sampletime::SampleTime;
using Handle = VNBlock::SampleTimeHandle;
using Group = PortGroupedBlock::FcnCallPortGroup;
using lbtest::Message;
using lbtest::raised;
using Owned = std::unique_ptr<dxArray_tag, TDxArrayDeleter>;

Handle periodic(double period) { return SampleTime::create(period, 0.0); }
Handle constant() { return SampleTime::create(std::numeric_limits<double>::infinity(), 0.0); }

Owned names(const std::vector<const char*>& texts)
{
    static const char* const fields[] = {"p1", "p2", "p3"};
    Owned s(dxCreateStructMatrix(1, 1, static_cast<int>(texts.size()), fields));
    for (std::size_t i = 0; i < texts.size(); ++i) {
        dxSetFieldByNumber(s.get(), 0, static_cast<int>(i), dxCreateString(texts[i]));
    }
    return s;
}

// The identifiers of a thrown diagnostic's items, and the causes of its last item.
struct Thrown {
    std::vector<Message> items;
    std::vector<std::string> causes;
};

template <class F>
Thrown thrown(F&& f)
{
    Thrown out;
    try {
        f();
    } catch (const vnsv::except::DiagnosticException& e) {
        for (const vnsvDiagnosticItem& item : e.diagnostic().items) {
            out.items.push_back(lbtest::messageOf(*item.message));
        }
        if (!e.diagnostic().items.empty()) {
            for (const vnsvDiagnosticImpl& cause : e.diagnostic().items.back().causes) {
                for (const vnsvDiagnosticItem& item : cause.items) {
                    out.causes.push_back(item.identifier() + " " + lbtest::messageOf(*item.message).args.at(0));
                }
            }
        }
    }
    return out;
}

struct StopBeforeRates {};

class ModelRefExpFcnChecksTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        mrtest::scriptCompTgts(ctx.engine);
        m.setGrParamValue(mdlref::prm::ModelName, "child");
        auto info = std::make_unique<mdlref::ModelBlockGraphicalIntrfInfo>(&m);
        info->setInportNames(names({"f1", "f2", "f3"}).get());
        m.setGraphicalIntrfInfo(std::move(info));
        b.connect(a, 0, m, 0);
        b.connect(bb, 0, m, 1);
        b.connect(c, 0, m, 2);
        b.addCompileHook([this](vntest::DiagramBuilder::CompileStep step, vntest::DiagramBuilder& builder) {
            if (step == vntest::DiagramBuilder::CompileStep::Systems) {
                ASSERT_EQ(m.createCompTgt(&builder.diagram()), nullptr);
            } else if (step == vntest::DiagramBuilder::CompileStep::Connections) {
                throw StopBeforeRates{};
            }
        });
        EXPECT_THROW(b.compile(), StopBeforeRates);
        target().rec.answer("getIsExportFcnDiagram", true);
        for (int port = 0; port < 3; ++port) {
            m.mFcnCallPortGroups.emplace_back(port);
        }
        m.mNumFcnCallPortGroups = 3;
        // Task ids by rate: 0.125 is task 1, 0.25 task 2, and so on.
        ctx.engine.rec.answerWith("getTIDForSampleTime", [](const vntest::RecordedCall& call) {
            const Handle& rate = *call.arg<const Handle*>(1);
            return static_cast<int>(std::lround(std::log2(rate->getPeriod() / 0.0625)));
        });
    }
    void TearDown() override { m.destroyCompiledInformation(); }

    mrtest::TestCompTgt& target() { return *static_cast<mrtest::TestCompTgt*>(m.getCompTgt()); }
    VNCompBD& compiled() { return *b.diagram().getCompBD(); }
    void rate(VNBlock& source, int port, const Handle& r) { ASSERT_TRUE(BlockSamplingInfo::setOutputPortRate(&source, port, r)); }
    // A second line into the input: the engine's merge of function calls, as active sources show it.
    void alsoDrives(VNBlock& source, int srcPort, int port)
    {
        m.getCompilerData()->addActSrc(port, VneActSrc(&source, srcPort, 0, 1, 0, 1));
    }
    Message order()
    {
        return raised([&] { m.checkModelingConstraintsForExportFcnModelBlock(); });
    }

    vntest::ScopedEngineContexts ctx;
    lbtest::LangBlocksHost host{u"top"};
    vntest::DiagramBuilder& b = host.builder();
    ModelRefBlock& m = dynamic_cast<ModelRefBlock&>(b.add(MODELREFERENCE_BLOCK, u"M", 3, 0));
    vntest::TestBlock& a = b.block(CONSTANT_BLOCK, u"A", 0, 2);
    vntest::TestBlock& bb = b.block(CONSTANT_BLOCK, u"B", 0, 1);
    vntest::TestBlock& c = b.block(CONSTANT_BLOCK, u"C", 0, 1);
};

TEST_F(ModelRefExpFcnChecksTest, SourcesOfOnePortAtOneRateMustBeOneBlock)
{
    rate(a, 0, periodic(0.25));
    rate(a, 1, periodic(0.25));
    rate(bb, 0, periodic(0.5));
    rate(c, 0, periodic(1.0));

    // Two outputs of A at one rate on f1: one block decides their order.
    alsoDrives(a, 1, 0);
    EXPECT_EQ(order(), Message{});

    // B at the same rate on f1 as well (and on f2, which the check between ports would refuse, but
    // the sources of each port are checked first).
    rate(bb, 0, periodic(0.25));
    alsoDrives(bb, 0, 0);
    EXPECT_EQ(order(), (Message{"Vantric:FcnCall:InvalidExecOrderInTopModelSameTs2", {"f1", "top/M", "top/A", "top/B"}}));
}

TEST_F(ModelRefExpFcnChecksTest, SourcesOfOnePortAtDifferentRatesOrConstantPass)
{
    rate(a, 0, periodic(0.25));
    rate(a, 1, constant());
    rate(bb, 0, periodic(0.5));
    rate(c, 0, constant());
    alsoDrives(bb, 0, 0);
    // Two constant sources on f3: grounded, they call nothing.
    alsoDrives(a, 1, 2);
    EXPECT_EQ(order(), Message{});
}

TEST_F(ModelRefExpFcnChecksTest, EqualRatesOnTwoPortsFromDifferentBlocksFailWithoutStrictChecks)
{
    ASSERT_FALSE(target().getNeedStrictExpFcnMdlSchedulingCheckFlag());
    rate(a, 0, periodic(0.25));
    rate(a, 1, periodic(0.25));
    rate(bb, 0, periodic(0.25));
    rate(c, 0, periodic(1.0));
    EXPECT_EQ(order(),
              (Message{"Vantric:FcnCall:InvalidExecOrderInTopModelSameTs", {"f1", "f2", "top/M", "top/A", "top/B"}}));

    // One block driving both ports orders them itself; differing rates are not compared without
    // strict checks, whatever their priorities.
    rate(bb, 0, periodic(0.5));
    EXPECT_EQ(order(), Message{});
    m.getCompilerData()->addActSrc(1, VneActSrc(&a, 1, 0, 1, 0, 1));
    compiled().setTaskPriority(2, 5);
    compiled().setTaskPriority(3, 1);
    EXPECT_EQ(order(), Message{});
}

TEST_F(ModelRefExpFcnChecksTest, StrictChecksOrderDifferentRatesByTaskPriority)
{
    target().setNeedStrictExpFcnMdlSchedulingCheckFlag(true);
    rate(a, 0, periodic(0.125)); // task 1 on f1
    rate(a, 1, constant());
    rate(bb, 0, periodic(0.25)); // task 2 on f2
    rate(c, 0, constant());      // f3 has no source that calls
    const Message equalOrUnknown{"Vantric:FcnCall:InvalidExecOrderInTopModelPriorityEqualOrUnknown",
                                 {"f1", "f2", "top/M", "top/A", "top/B"}};
    // Task 2 has no priority yet: the order cannot be told.
    compiled().setTaskPriority(1, 1);
    EXPECT_EQ(CompareTIDPriority(&b.diagram(), 1, 2), -1);
    EXPECT_EQ(order(), equalOrUnknown);
    struct Case {
        const char* what;
        int priority1;
        int priority2;
        int compared;
        Message expected;
    };
    const std::vector<Case> cases = {
        {"f1 first", 1, 2, 1, {}},
        {"reverse", 2, 1, 2,
         {"Vantric:FcnCall:InvalidExecOrderInTopModelReversePriority",
          {"top/M", "f1", "f2", "f1", "f2", "top/A", "top/B", "f1"}}},
        {"equal", 3, 3, 0, equalOrUnknown},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        compiled().setTaskPriority(1, k.priority1);
        compiled().setTaskPriority(2, k.priority2);
        EXPECT_EQ(CompareTIDPriority(&b.diagram(), 1, 2), k.compared);
        EXPECT_EQ(order(), k.expected);
    }
    EXPECT_EQ(CompareTIDPriority(nullptr, 1, 2), -1);
}

TEST_F(ModelRefExpFcnChecksTest, ConstantSourcesTakeNoPartInTheOrderBetweenPorts)
{
    target().setNeedStrictExpFcnMdlSchedulingCheckFlag(true);
    rate(a, 0, constant());
    rate(a, 1, constant());
    rate(bb, 0, constant());
    rate(c, 0, periodic(0.25));
    // Priorities that would fail any pair of tasks.
    compiled().setTaskPriority(2, 1);
    EXPECT_EQ(order(), Message{});
    EXPECT_EQ(ctx.engine.rec.count("getTIDForSampleTime"), 0U);
}

TEST_F(ModelRefExpFcnChecksTest, AParentExportFunctionModelOrdersByItsRootGroups)
{
    target().setNeedStrictExpFcnMdlSchedulingCheckFlag(true);
    b.diagram().setIsExportFcnDiagram(true);
    // The parent's root function-call inputs R0..R3, one root group each.
    std::vector<VNBlock*> roots;
    for (const char16_t* name : {u"R0", u"R1", u"R2", u"R3"}) {
        roots.push_back(&b.block(INPORT_BLOCK, name, 0, 1));
    }
    auto& rootGroups = GetRootIOFcnCallInfo(&b.diagram()).mRootFcnCallPortGroups;
    rootGroups.clear();
    for (int port = 0; port < 4; ++port) {
        rootGroups.emplace_back(port);
    }
    rate(a, 0, periodic(0.125));
    rate(a, 1, constant());
    rate(bb, 0, periodic(0.25));
    rate(c, 0, constant());
    // Every group's initiator is the address of its entry; the parent groups each starts are scripted.
    int initiators[3] = {0, 1, 2};
    ctx.engine.rec.answerWith("getFcnCallInitiatorOfPortGroup", [&](const vntest::RecordedCall& call) {
        return static_cast<const void*>(&initiators[call.arg<int>(2)]);
    });
    std::map<const void*, std::vector<unsigned>> startedBy;
    ctx.engine.rec.answerWith("getParentRootFcnCallPortGroupsOfInitiator", [&](const vntest::RecordedCall& call) {
        return startedBy[call.arg<const void*>(0)];
    });
    struct Case {
        const char* what;
        std::vector<unsigned> f1;
        std::vector<unsigned> f2;
        Message expected;
    };
    const std::vector<Case> cases = {
        {"f2 only before f1", {2, 3}, {0, 1},
         {"Vantric:FcnCall:InvalidExecOrderInParentExportFcnModel",
          {"top/M", "f1", "f2", "top/R2", "f1", "top/R1", "f2", "top", "child"}}},
        {"overlapping", {1, 3}, {0, 2}, {}},
        {"f1 first", {0}, {3}, {}},
        {"f1 started by no root group", {}, {0}, {}},
        {"f2 started by no root group", {3}, {}, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        startedBy[&initiators[0]] = k.f1;
        startedBy[&initiators[1]] = k.f2;
        EXPECT_EQ(order(), k.expected);
    }
    // The priorities of the parent's tasks are not asked in an export-function parent.
    compiled().setTaskPriority(1, 9);
    compiled().setTaskPriority(2, 1);
    startedBy[&initiators[0]] = {0};
    startedBy[&initiators[1]] = {1};
    EXPECT_EQ(order(), Message{});
}

TEST_F(ModelRefExpFcnChecksTest, BranchesOfOneSignalMustKeepTheirOrderUnderStrictChecks)
{
    rate(a, 0, periodic(0.25));
    rate(a, 1, constant());
    rate(bb, 0, periodic(0.25)); // equal rates: refused between ports unless the two are branches
    rate(c, 0, constant());
    vntest::TestBlock& split = b.block(CONSTANT_BLOCK, u"Split", 0, 2);
    VnFcnCallMgr::VnFcnCallInitSig branchPoint;
    branchPoint.srcBlock = &split;
    branchPoint.srcPort = 1;
    int initiators[3] = {0, 1, 2};
    ctx.engine.rec.answerWith("getFcnCallInitiatorOfPortGroup", [&](const vntest::RecordedCall& call) {
        return static_cast<const void*>(&initiators[call.arg<int>(2)]);
    });
    int positionF1 = 1;
    int positionF2 = 0;
    ctx.engine.rec.answerWith("areBranchesOfOneFcnCallSignal", [&](const vntest::RecordedCall& call) {
        if (auto* branch = call.arg<FcnCallBranchInfo*>(2)) {
            branch->position = call.arg<const void*>(0) == &initiators[0] ? positionF1 : positionF2;
            branch->initSigs = {&branchPoint};
        }
        return true;
    });

    // Without strict checks the branches are not compared at all.
    EXPECT_EQ(order(), Message{});
    target().setNeedStrictExpFcnMdlSchedulingCheckFlag(true);
    EXPECT_EQ(order(), (Message{"Vantric:FcnCall:ExportFcnCallModelInvalidExecOrderInBranchFcnCall",
                                {"top/M", "f1", "f2", "2", "top/Split"}}));
    positionF1 = 0;
    positionF2 = 1;
    EXPECT_EQ(order(), Message{});
}

TEST_F(ModelRefExpFcnChecksTest, RateTransitionsBetweenGroupsJoinedByDataTransfer)
{
    compiled().setConfigForPureXCG(true);
    vnBlockDiagramSimParams::of(b.diagram()).set("RapidAcceleratorSimStatus", vnRapidAcceleratorSimStatus{0});
    BDConfigSetInfo::getDebugComponent(b.diagram()).multiTaskRateTransMsg = 2;
    // f1 at 0.25 passes data to f2 at 0.5 and to the served function "serve" at 0.125; f2 passes
    // data to f3 at its own rate, and "serve" to "log" at a constant rate.
    BlockSamplingInfo::setInputPortRate(&m, 0, periodic(0.25));
    BlockSamplingInfo::setInputPortRate(&m, 1, periodic(0.5));
    BlockSamplingInfo::setInputPortRate(&m, 2, periodic(0.5));
    Group serve(-1);
    serve.mIsServerFcnCall = true;
    serve.mServerFcnName.fFunctionName = "serve";
    serve.mCompiledTs = periodic(0.125);
    Group log(-1);
    log.mIsServerFcnCall = true;
    log.mServerFcnName.fFunctionName = "log";
    log.mCompiledTs = constant();
    Group tick(-1);
    tick.mIsServerFcnCall = true;
    tick.mServerFcnName.fFunctionName = "tick";
    tick.mCompiledTs = periodic(1.0);
    m.mFcnCallPortGroups.push_back(serve); // 3
    m.mFcnCallPortGroups.push_back(log);   // 4
    m.mFcnCallPortGroups.push_back(tick);  // 5
    m.mFcnCallPortGroups[0].mDataTransferPortGroups = {1, 3};
    m.mFcnCallPortGroups[1].mDataTransferPortGroups = {2, 0};
    m.mFcnCallPortGroups[3].mDataTransferPortGroups = {4, 5};
    const std::vector<Message> expected = {
        {"Vantric:FcnCall:MultitaskRateTransitionBetweenExpFcnMdlPortGroups", {"top/M", "f1", "f2", "0.25", "0.5"}},
        {"Vantric:FcnCall:MultitaskRateTransitionBetweenExpAndVNFcnPortGroups", {"top/M", "f1", "serve", "0.25", "0.125"}},
        {"Vantric:FcnCall:MultitaskRateTransitionBetweenVNFcnPortGroups", {"top/M", "serve", "tick", "0.125", "1"}},
    };

    // Collected and thrown together.
    vnsv::clearRecordedWarnings();
    EXPECT_EQ(thrown([&] { m.checkExpFcnMdlMutiltaskRateTransDiag(); }).items, expected);
    EXPECT_TRUE(vnsv::recordedWarnings().empty());

    // With the warning setting each is a warning and nothing is thrown.
    BDConfigSetInfo::getDebugComponent(b.diagram()).multiTaskRateTransMsg = 1;
    EXPECT_EQ(raised([&] { m.checkExpFcnMdlMutiltaskRateTransDiag(); }), Message{});
    std::vector<Message> warnings;
    for (const vnsvDiagnosticImpl& w : vnsv::recordedWarnings()) {
        for (const vnsvDiagnosticItem& item : w.items) {
            warnings.push_back(lbtest::messageOf(*item.message));
        }
    }
    EXPECT_EQ(warnings, expected);
    vnsv::clearRecordedWarnings();

    // Skipped in a running rapid-accelerator simulation, outside pure code generation, and for a
    // block with a single group.
    BDConfigSetInfo::getDebugComponent(b.diagram()).multiTaskRateTransMsg = 2;
    vnBlockDiagramSimParams::of(b.diagram()).set("RapidAcceleratorSimStatus", vnRapidAcceleratorSimStatus{3});
    EXPECT_EQ(raised([&] { m.checkExpFcnMdlMutiltaskRateTransDiag(); }), Message{});
    vnBlockDiagramSimParams::of(b.diagram()).set("RapidAcceleratorSimStatus", vnRapidAcceleratorSimStatus{0});
    compiled().setConfigForPureXCG(false);
    EXPECT_EQ(raised([&] { m.checkExpFcnMdlMutiltaskRateTransDiag(); }), Message{});
    compiled().setConfigForPureXCG(true);
    m.mFcnCallPortGroups.erase(m.mFcnCallPortGroups.begin() + 1, m.mFcnCallPortGroups.end());
    EXPECT_EQ(raised([&] { m.checkExpFcnMdlMutiltaskRateTransDiag(); }), Message{});
    EXPECT_TRUE(vnsv::recordedWarnings().empty());
}

TEST_F(ModelRefExpFcnChecksTest, FunctionCallSystemsThatInheritTheirStatesAreOneErrorWithACauseEach)
{
    using namespace mrtest::xcg;
    auto system = [](const char* name, bool chart) {
        dxArray* s = newStruct();
        set(s, "FcnCallSystemName", dxCreateString(name));
        set(s, "IsQuillanChart", dxCreateDoubleScalar(chart ? 1.0 : 0.0));
        return s;
    };
    auto import = [&](dxArray* systems) {
        dxArray* child = model("child");
        set(child, "inheritedFcnCallSys", systems);
        dxArray* record = cell({child});
        VnModelRefXCGTgtInfo::getOrCreate(compiled()).importModelRefXCGTgtInfo(record, &b.diagram());
        dxDestroyArray(record);
    };

    // No imported information, or an empty list: nothing to report.
    EXPECT_EQ(raised([&] { m.checkInheritedFcnCallSystemsError(&compiled()); }), Message{});
    EXPECT_EQ(raised([&] { m.checkInheritedFcnCallSystemsError(nullptr); }), Message{});
    import(cell({}));
    EXPECT_EQ(raised([&] { m.checkInheritedFcnCallSystemsError(&compiled()); }), Message{});

    import(cell({system("child/Chart", true), system("child/Sub", false)}));
    const Thrown error = thrown([&] { m.checkInheritedFcnCallSystemsError(&compiled()); });
    EXPECT_EQ(error.items,
              (std::vector<Message>{{"Vantric:modelReference:inheritedStatesWhenResettingError", {"top/M"}}}));
    EXPECT_EQ(error.causes, (std::vector<std::string>{"Vantric:modelReference:inheritedStatesWhenResettingQuillan child/Chart",
                                                      "Vantric:modelReference:inheritedStatesWhenResettingSubsystem child/Sub"}));
}

} // namespace
