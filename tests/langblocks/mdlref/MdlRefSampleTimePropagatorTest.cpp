// The model block's sample-time propagator over a block in a built diagram whose engine hands out
// recording compile targets: the constraint map from the target, single inheritance, dependent
// ports reached breadth first, unions of differing sources and when they are refused, the base
// rate for a constant in an export-function model, and the continuous-in-minor-steps replacement.

#include "langblocks/ctrlport/TriggerPortBlock.hpp"
#include "langblocks/mdlref/ModelBlockGraphicalIntrfInfo.hpp"
#include "langblocks/mdlref/ModelRefBlock.hpp"
#include "langblocks/mdlref/vnMdlRefCompTgt.hpp"
#include "langblocks/mdlref/vnMdlRefSampleTimePropagator.hpp"
#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/VnFeature.hpp"
#include "platform/blockdiagram/blockcore/BlockSamplingInfo.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/modelservices/DiagnosticException.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticImpl.hpp"
#include "platform/blockdiagram/sampletime/InheritedSampleTime.hpp"
#include "platform/blockdiagram/sampletime/ModelWideEventSampleTime.hpp"
#include "platform/blockdiagram/sampletime/SampleTime.hpp"
#include "platform/blockdiagram/sampletime/UnionSampleTime.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/mdlref/ModelRefTestSupport.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"
#include "tests/langblocks/support/RaisedMessage.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using vnexec::execspec::sampletime::SampleTime;
using Handle = vnMdlRefSampleTimePropagator::SampleTimeHandle;
using Updates = vnMdlRefSampleTimePropagator::PortUpdates;
using Owned = std::unique_ptr<dxArray_tag, TDxArrayDeleter>;

Handle periodic(double period, double offset = 0.0)
{
    return std::make_shared<const SampleTime>(offset == 0.0 ? SampleTime::PERIODIC : SampleTime::PERIODIC_WITH_OFFSET,
                                              period, offset);
}
Handle ofKind(std::uint8_t kind, double period = -1.0, double offset = 0.0)
{
    return std::make_shared<const SampleTime>(kind, period, offset);
}

// A list of texts as the interface keeps it: a structure with one field per root port.
Owned textList(const std::vector<const char*>& texts)
{
    static const char* const names[] = {"p1", "p2", "p3", "p4", "p5", "p6"};
    Owned s(dxCreateStructMatrix(1, 1, static_cast<int>(texts.size()), names));
    for (std::size_t i = 0; i < texts.size(); ++i) {
        dxSetFieldByNumber(s.get(), 0, static_cast<int>(i), dxCreateString(texts[i]));
    }
    return s;
}

// The port numbers of the entries, in order.
std::vector<int> portsOf(const Updates& updates)
{
    std::vector<int> ports;
    for (const auto& entry : updates) {
        ports.push_back(entry.first);
    }
    return ports;
}

// A node list of the constraint map, to compare.
std::vector<std::size_t> nodesOf(vnSampleTimeConstraintsMap::NodeSpan nodes)
{
    return {nodes.begin(), nodes.end()};
}

class MdlRefSampleTimePropagatorTest : public lbtest::LangBlocksTest {
protected:
    void SetUp() override
    {
        ctx.engine.rec.answerWith("createModelRefCompTgt", [this](const vntest::RecordedCall& call) -> vnMdlRefCompTgt* {
            auto* target =
                new mrtest::TestCompTgt(dynamic_cast<ModelRefBlock*>(call.arg<VNBlock*>(0)), call.arg<VNRootBD*>(1));
            target->rec.answer("isValidTarget", true);
            target->rec.answer("getSampleTimeInheritanceRule", rule);
            target->rec.answer("getIsExportFcnDiagram", exportFcn);
            target->sampleTimeConstraintEdges = edges;
            for (int i = 0; i < numFcns; ++i) {
                target->fcnCallPortGroups.emplace_back(i);
            }
            made = target;
            return target;
        });
        b.diagram().setCompBD(std::make_unique<VNCompBD>(&b.diagram()));
        b.diagram().setSolverType(2);
    }
    void TearDown() override { block.destroyCompiledInformation(); }

    // The block with its ports named u, v, w, x (inputs) and y, z, q (outputs), and its propagator.
    vnMdlRefSampleTimePropagator& make(int numInputs, int numOutputs)
    {
        block.setGrNumInputPorts(numInputs);
        block.setGrNumOutputPorts(numOutputs);
        auto info = std::make_unique<mdlref::ModelBlockGraphicalIntrfInfo>(&block);
        info->setInportNames(textList({"u", "v", "w", "x"}).get());
        info->setOutportNames(textList({"y", "z", "q"}).get());
        block.setGraphicalIntrfInfo(std::move(info));
        EXPECT_EQ(block.createCompTgt(&b.diagram()), nullptr);
        EXPECT_NE(block.getSampleTimePropagator(), nullptr);
        return *block.getSampleTimePropagator();
    }

    vntest::ScopedEngineContexts ctx;
    ModelRefBlock& block = b.adopt(std::unique_ptr<ModelRefBlock>(static_cast<ModelRefBlock*>(
                                       ModelRefBlock::CreateDefaultBlock(&b.blockContext()))),
                                   u"M");
    int rule = 1;
    bool exportFcn = false;
    int numFcns = 0;
    vnMdlRefCompTgt::SampleTimeConstraintEdges edges;
    mrtest::TestCompTgt* made = nullptr;
    Updates in{{7, nullptr}};
    Updates out{{7, nullptr}};
};

TEST_F(MdlRefSampleTimePropagatorTest, TheCompileTargetsRuleDecidesBetweenOneRateAndItsEdges)
{
    vnMdlRefSampleTimePropagator& single = make(2, 1);
    EXPECT_TRUE(single.getSingleInheritance());
    EXPECT_FALSE(single.getExportFunction());
    EXPECT_EQ(made->rec.count("getSampleTimeInheritanceRule"), 1U);
    EXPECT_EQ(made->rec.count("getSampleTimeConstraintEdges"), 0U);
    EXPECT_EQ(single.getConstraintsMap().getNumEdges(), 0U);

    rule = 2;
    exportFcn = true;
    numFcns = 1;
    edges = {{0, 2}, {3, 2}, {0, 1}};
    vnMdlRefSampleTimePropagator& dependent = make(2, 1); // the first propagator is gone with its target
    EXPECT_EQ(made->rec.count("getSampleTimeConstraintEdges"), 1U);
    EXPECT_FALSE(dependent.getSingleInheritance());
    EXPECT_TRUE(dependent.getExportFunction());
    EXPECT_EQ(dependent.getNumNodes(), 4U);
    EXPECT_EQ(dependent.getNumPortGroups(), 1);
    EXPECT_EQ(nodesOf(dependent.getConstraintsMap().getAllDstIdx(0)), (std::vector<std::size_t>{2, 1}));
    EXPECT_EQ(nodesOf(dependent.getConstraintsMap().getAllSrcIdx(2)), (std::vector<std::size_t>{0, 3}));
    EXPECT_TRUE(dependent.getConstraintsMap().getAllSrcIdx(0).empty());

    std::vector<vnMdlRefSampleTimePropagator::Edge> gathered{{9, 9}};
    dependent.gatherSampleTimeMapEdges(gathered);
    EXPECT_EQ(gathered, (std::vector<vnMdlRefSampleTimePropagator::Edge>{{9, 9}, {0, 2}, {3, 2}, {0, 1}}));

    // Every node starts unset with the inherited sample time.
    for (std::size_t node = 0; node < dependent.getNumNodes(); ++node) {
        EXPECT_FALSE(dependent.isNodeSet(node));
        EXPECT_EQ(dependent.getNodeSampleTime(node), vnexec::execspec::sampletime::InheritedSampleTime::getInstance());
    }
    EXPECT_TRUE(dependent.isNodeReadyToSetFromOutside(0, nullptr));
    EXPECT_FALSE(dependent.isNodeReadyToSetFromOutside(2, nullptr));
    EXPECT_TRUE(dependent.areAllSrcsSet(0));
    EXPECT_FALSE(dependent.areAllSrcsSet(2));
}

TEST_F(MdlRefSampleTimePropagatorTest, AnEdgeOutsideTheBlocksNodesIsReportedByTheCompileTarget)
{
    rule = 2;
    edges = {{0, 1}, {1, 3}};
    block.setGrNumInputPorts(2);
    block.setGrNumOutputPorts(1);
    vnsvDiagnosticImpl* diagnostic = block.createCompTgt(&b.diagram());
    ASSERT_NE(diagnostic, nullptr);
    EXPECT_EQ(lbtest::messageOf(*diagnostic->items.at(0).message),
              (lbtest::Message{"Vantric:General:InternalError",
                               {"sample-time constraint edge (1, 3) names a node the model block does not have"}}));
    VNBlock::DiscardDiagnostic(diagnostic);
}

TEST_F(MdlRefSampleTimePropagatorTest, SingleInheritanceReachesEveryNodeButEventPortsKeepTheirEvent)
{
    numFcns = 1;
    vnMdlRefSampleTimePropagator& p = make(3, 2);
    const Handle init = vnexec::execspec::sampletime::ModelWideEventSampleTime::create(7, u"init");
    const Handle term = vnexec::execspec::sampletime::ModelWideEventSampleTime::create(8, u"term");
    BlockSamplingInfo::setInputPortRate(&block, 1, init);
    BlockSamplingInfo::setOutputPortRate(&block, 1, term);
    const Handle ts = periodic(0.1);

    p.propagateSampleTimeToInport(2, ts, in, out);
    EXPECT_EQ(portsOf(in), (std::vector<int>{2, 0, 2}));
    EXPECT_EQ(portsOf(out), (std::vector<int>{0}));
    for (const auto& entry : in) {
        EXPECT_EQ(entry.second, ts);
    }
    for (std::size_t node = 0; node < p.getNumNodes(); ++node) {
        EXPECT_TRUE(p.isNodeSet(node)) << node;
    }
    EXPECT_EQ(p.getNodeSampleTime(0), ts);
    EXPECT_EQ(p.getNodeSampleTime(1), init);
    EXPECT_EQ(p.getNodeSampleTime(4), term);
    EXPECT_EQ(p.getNodeSampleTime(5), ts); // the function node

    // A node that is set already gives nothing, whatever the lists held.
    for (std::size_t node : {0U, 3U, 5U}) {
        in.assign(1, {9, ts});
        out.assign(1, {9, ts});
        p.propagateSampleTimeToNode(node, periodic(0.2), in, out);
        EXPECT_TRUE(in.empty()) << node;
        EXPECT_TRUE(out.empty()) << node;
        EXPECT_EQ(p.getNodeSampleTime(node), node == 5 ? ts : p.getNodeSampleTime(node));
    }
    EXPECT_EQ(p.getNodeSampleTime(0), ts);
}

TEST_F(MdlRefSampleTimePropagatorTest, DependentNodesWaitForAllTheirSourcesAndAreReachedBreadthFirst)
{
    // u -> w, v -> w, w -> y, u -> z: w has two sources, y follows w, z follows u alone.
    rule = 2;
    edges = {{0, 2}, {1, 2}, {2, 3}, {0, 4}};
    vnMdlRefSampleTimePropagator& p = make(3, 2);
    const Handle ts = periodic(0.1);

    // A node with sources takes its rate only from them.
    p.propagateSampleTimeToInport(2, ts, in, out);
    EXPECT_TRUE(in.empty());
    EXPECT_TRUE(out.empty());
    EXPECT_FALSE(p.isNodeSet(2));

    p.propagateSampleTimeToInport(0, ts, in, out);
    EXPECT_EQ(portsOf(in), (std::vector<int>{0}));
    EXPECT_EQ(portsOf(out), (std::vector<int>{1}));
    EXPECT_FALSE(p.isNodeSet(2));
    EXPECT_FALSE(p.isNodeSet(3));

    // The last source: w takes the one rate both give (the first source's; no union is made), then
    // y, with one source, takes the rate being propagated.
    const Handle equal = periodic(0.1);
    p.propagateSampleTimeToInport(1, equal, in, out);
    EXPECT_EQ(portsOf(in), (std::vector<int>{1, 2}));
    EXPECT_EQ(portsOf(out), (std::vector<int>{0}));
    EXPECT_EQ(p.getNodeSampleTime(2), ts);
    EXPECT_EQ(p.getNodeSampleTime(3), equal);
    EXPECT_EQ(ctx.engine.rec.count("createUnionSampleTime"), 0U);
}

TEST_F(MdlRefSampleTimePropagatorTest, AWalkSetsEachReachedNodeOnceAndLeavesEventPortsTheirEvent)
{
    // u -> v, u -> w, v -> y, w -> y (y joins two equal sources), u -> x, x -> z -> q; x is an
    // initialize event port, q has a registered rate that is not an event.
    rule = 2;
    edges = {{0, 1}, {0, 2}, {1, 4}, {2, 4}, {0, 3}, {3, 5}, {5, 6}};
    vnMdlRefSampleTimePropagator& p = make(4, 3);
    const Handle init = vnexec::execspec::sampletime::ModelWideEventSampleTime::create(7, u"init");
    BlockSamplingInfo::setInputPortRate(&block, 3, init);
    BlockSamplingInfo::setOutputPortRate(&block, 2, periodic(0.5));
    const Handle ts = periodic(0.1);

    p.propagateSampleTimeToInport(0, ts, in, out);
    // Breadth first; y is queued by both its sources but set once; x keeps its event and gives no
    // entry, yet what follows it takes the propagated rate.
    EXPECT_EQ(portsOf(in), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(portsOf(out), (std::vector<int>{0, 1, 2}));
    for (const auto& entry : out) {
        EXPECT_EQ(entry.second, ts);
    }
    EXPECT_EQ(p.getNodeSampleTime(3), init);
    for (const std::size_t node : {1U, 2U, 4U, 5U, 6U}) {
        EXPECT_EQ(p.getNodeSampleTime(node), ts) << node;
    }
    for (std::size_t node = 0; node < p.getNumNodes(); ++node) {
        EXPECT_TRUE(p.isNodeSet(node)) << node;
    }
    EXPECT_EQ(ctx.engine.rec.count("createUnionSampleTime"), 0U);
}

struct UnionCase {
    const char* name;
    bool exportFcn;
    int exportPeriodic;
    bool unionMade;
};

class MdlRefSampleTimeUnionTest : public MdlRefSampleTimePropagatorTest,
                                  public ::testing::WithParamInterface<UnionCase> {};

TEST_P(MdlRefSampleTimeUnionTest, DifferingSourcesMakeAUnionWhenTheModelAllowsIt)
{
    const UnionCase c = GetParam();
    vnfeature::ScopedValue periodicSwitch(*VNFEAT_ExportPeriodicFcnCall, c.exportPeriodic);
    rule = 2;
    exportFcn = c.exportFcn;
    edges = {{0, 2}, {1, 2}};
    vnMdlRefSampleTimePropagator& p = make(3, 1);
    const Handle joined = std::make_shared<const vnexec::execspec::sampletime::UnionSampleTime>(
        SampleTime::Members{periodic(0.1), periodic(0.2)});
    ctx.engine.rec.answer("createUnionSampleTime", joined);

    p.propagateSampleTimeToInport(0, periodic(0.1), in, out);
    const lbtest::Message m = lbtest::raised([&] { p.propagateSampleTimeToInport(1, periodic(0.2), in, out); });
    if (c.unionMade) {
        EXPECT_EQ(m, lbtest::Message{});
        EXPECT_EQ(p.getNodeSampleTime(2), joined);
        ASSERT_EQ(ctx.engine.rec.count("createUnionSampleTime"), 1U);
        const vntest::RecordedCall* call = ctx.engine.rec.last("createUnionSampleTime");
        EXPECT_EQ(call->arg<const VNBlock*>(0), &block);
        const auto members = call->arg<std::vector<Handle>>(1);
        ASSERT_EQ(members.size(), 2U);
        EXPECT_EQ(members[0]->getPeriod(), 0.1);
        EXPECT_EQ(members[1]->getPeriod(), 0.2);
        EXPECT_EQ(call->arg<int>(2), 0);
        EXPECT_TRUE(call->arg<bool>(3)); // the parent's solver is fixed-step
        EXPECT_EQ(portsOf(in), (std::vector<int>{1, 2}));
    } else {
        EXPECT_EQ(m, (lbtest::Message{"Vantric:FcnCall:DiffSampleTimeForInputFeedingMultiFcnCallPortGroups",
                                      {"model/M", "u", "v", "3", "u", "0.1", "v", "0.2"}}));
        EXPECT_EQ(ctx.engine.rec.count("createUnionSampleTime"), 0U);
        // What was set before the throw stays set.
        EXPECT_TRUE(p.isNodeSet(0));
        EXPECT_TRUE(p.isNodeSet(1));
        EXPECT_FALSE(p.isNodeSet(2));
    }
}

INSTANTIATE_TEST_SUITE_P(Models, MdlRefSampleTimeUnionTest,
                         ::testing::Values(UnionCase{"ExportFunction", true, 0, true},
                                           UnionCase{"PeriodicSwitchOn", false, 1, true},
                                           UnionCase{"ExportFunctionAndSwitch", true, 2, true},
                                           UnionCase{"NeitherSwitchOff", false, 0, false}),
                         [](const ::testing::TestParamInfo<UnionCase>& info) { return std::string(info.param.name); });

TEST_F(MdlRefSampleTimePropagatorTest, WithoutUnionsAMergedOutputOrFunctionNameTheMergedGroupsMessage)
{
    vnfeature::ScopedValue periodicSwitch(*VNFEAT_ExportPeriodicFcnCall, 0);
    rule = 2;
    edges = {{0, 2}, {1, 2}};
    vnMdlRefSampleTimePropagator& p = make(2, 1);
    p.propagateSampleTimeToInport(0, periodic(0.1), in, out);
    EXPECT_EQ(lbtest::raised([&] { p.propagateSampleTimeToInport(1, periodic(0.2, 0.05), in, out); }),
              (lbtest::Message{"Vantric:FcnCall:DiffSampleTimeForMergedFcnCallPortGroups",
                               {"model/M", "u", "v", "u", "0.1", "v", "[0.2, 0.05]"}}));
    EXPECT_FALSE(p.isNodeSet(2));
}

TEST_F(MdlRefSampleTimePropagatorTest, WithoutUnionsADifferingOutputOrFunctionSourceIsSkipped)
{
    vnfeature::ScopedValue periodicSwitch(*VNFEAT_ExportPeriodicFcnCall, 0);
    rule = 2;
    numFcns = 1;
    // Input node 1 is fed by input u, output y (node 2) and the function (node 3).
    edges = {{0, 1}, {2, 1}, {3, 1}};
    vnMdlRefSampleTimePropagator& p = make(2, 1);
    p.propagateSampleTimeToOutport(0, periodic(0.2), in, out);
    p.propagateSampleTimeToFcn(0, periodic(0.3), in, out);
    const Handle ts = periodic(0.1);
    p.propagateSampleTimeToInport(0, ts, in, out);
    EXPECT_EQ(portsOf(in), (std::vector<int>{0, 1}));
    EXPECT_EQ(p.getNodeSampleTime(1), ts);
    EXPECT_EQ(ctx.engine.rec.count("createUnionSampleTime"), 0U);
}

TEST_F(MdlRefSampleTimePropagatorTest, AnAsynchronousSourceAlwaysJoinsTheUnion)
{
    vnfeature::ScopedValue periodicSwitch(*VNFEAT_ExportPeriodicFcnCall, 0);
    rule = 2;
    edges = {{0, 2}, {1, 2}};
    vnMdlRefSampleTimePropagator& p = make(3, 0);
    const Handle async = ofKind(SampleTime::ASYNC);
    const Handle joined = ofKind(SampleTime::UNION);
    ctx.engine.rec.answer("createUnionSampleTime", joined);
    p.propagateSampleTimeToInport(0, async, in, out);
    // The same object again: equal, yet it enters the union, and no switch is needed.
    p.propagateSampleTimeToInport(1, async, in, out);
    ASSERT_EQ(ctx.engine.rec.count("createUnionSampleTime"), 1U);
    EXPECT_EQ(ctx.engine.rec.last("createUnionSampleTime")->arg<std::vector<Handle>>(1),
              (std::vector<Handle>{async, async}));
    EXPECT_EQ(p.getNodeSampleTime(2), joined);
}

TEST_F(MdlRefSampleTimePropagatorTest, AUnionTheEngineRefusesNamesEveryMemberAsACause)
{
    rule = 2;
    exportFcn = true;
    numFcns = 1;
    // Output y (node 3) is fed by inputs u and v and by the function (node 4), whose group is called
    // through input w.
    edges = {{0, 3}, {1, 3}, {4, 3}};
    vnMdlRefSampleTimePropagator& p = make(3, 1);
    block.mFcnCallPortGroups.clear();
    block.mFcnCallPortGroups.emplace_back(2);
    ctx.engine.rec.throwOn("createUnionSampleTime", Vantric::General::InternalError("no union"));

    p.propagateSampleTimeToInport(0, periodic(0.1), in, out);
    p.propagateSampleTimeToInport(1, periodic(0.1), in, out);
    try {
        p.propagateSampleTimeToFcn(0, periodic(0.2), in, out);
        FAIL() << "no exception";
    } catch (const vnsv::except::DiagnosticException& e) {
        const vnsvDiagnosticImpl& d = e.diagnostic();
        ASSERT_EQ(d.size(), 1U);
        EXPECT_EQ(d.items[0].identifier(), "Vantric:General:InternalError");
        // The equal second input adds no member; the function's rate does.
        ASSERT_EQ(d.items[0].causes.size(), 2U);
        EXPECT_EQ(lbtest::messageOf(*d.items[0].causes[0].items.at(0).message),
                  (lbtest::Message{"Vantric:FcnCall:InportSampleTimeMsg", {"u", "0.1"}}));
        EXPECT_EQ(lbtest::messageOf(*d.items[0].causes[1].items.at(0).message),
                  (lbtest::Message{"Vantric:FcnCall:FunctionSampleTimeMsg", {"w", "0.2"}}));
    }
    EXPECT_FALSE(p.isNodeSet(3));
}

TEST_F(MdlRefSampleTimePropagatorTest, AConstantOnAnExportFunctionPortBecomesTheBaseRate)
{
    exportFcn = true;
    numFcns = 1;
    b.diagram().setFixedStepSize(0.01);
    const Handle constant = ofKind(SampleTime::CONSTANT, std::numeric_limits<double>::infinity());

    // Under a parent that is not an export-function model: the parent's own base rate.
    vnMdlRefSampleTimePropagator& p = make(1, 1);
    p.propagateSampleTimeToInport(0, constant, in, out);
    // The input twice: set from outside, then again by single inheritance.
    ASSERT_EQ(portsOf(in), (std::vector<int>{0, 0}));
    for (const auto& entry : in) {
        EXPECT_EQ(entry.second->getKind(), SampleTime::PERIODIC);
        EXPECT_EQ(entry.second->getPeriod(), 0.01);
    }
    EXPECT_EQ(out.at(0).second->getPeriod(), 0.01);
    EXPECT_EQ(p.getNodeSampleTime(2), constant); // a function node keeps the constant
    EXPECT_EQ(ctx.engine.rec.count("getModelBlockBaseRate"), 0U);

    // Under an export-function parent: the engine's base rate for the block.
    b.diagram().setIsExportFcnDiagram(true);
    const Handle base = periodic(0.5);
    ctx.engine.rec.answer("getModelBlockBaseRate", base);
    vnMdlRefSampleTimePropagator& q = make(1, 1);
    q.propagateSampleTimeToOutport(0, constant, in, out);
    EXPECT_EQ(in.at(0).second, base);
    EXPECT_EQ(out.at(0).second, base);
    EXPECT_EQ(ctx.engine.rec.last("getModelBlockBaseRate")->arg<int>(1), 0);
    b.diagram().setIsExportFcnDiagram(false);

    // Not an export-function model: the constant stays.
    exportFcn = false;
    vnMdlRefSampleTimePropagator& r = make(1, 1);
    r.propagateSampleTimeToInport(0, constant, in, out);
    EXPECT_EQ(in.at(0).second, constant);
}

TEST_F(MdlRefSampleTimePropagatorTest, APeriodicRateMeetingASetMinorStepNodeMovesEveryMinorStepNode)
{
    rule = 2; // no edges: each node is set on its own
    const Handle minorStep = ofKind(SampleTime::FIXED_IN_MINOR_STEP, 0.0, 1.0);
    const Handle other = periodic(0.3);
    for (const Handle& ts : {periodic(0.1, 0.05), periodic(0.2)}) {
        SCOPED_TRACE(ts->toString());
        vnMdlRefSampleTimePropagator& p = make(3, 1);
        p.propagateSampleTimeToInport(0, minorStep, in, out);
        p.propagateSampleTimeToOutport(0, minorStep, in, out);
        p.propagateSampleTimeToInport(1, other, in, out);

        // A rate of another kind meets the set node as any set node: nothing changes.
        p.propagateSampleTimeToOutport(0, ofKind(SampleTime::CONTINUOUS, 0.0, 0.0), in, out);
        EXPECT_TRUE(in.empty());
        EXPECT_TRUE(out.empty());

        // Addressed through output y, both minor-step nodes move; v keeps its rate, w stays unset.
        p.propagateSampleTimeToOutport(0, ts, in, out);
        EXPECT_EQ(portsOf(in), (std::vector<int>{0}));
        EXPECT_EQ(portsOf(out), (std::vector<int>{0}));
        EXPECT_EQ(p.getNodeSampleTime(0), ts);
        EXPECT_EQ(p.getNodeSampleTime(3), ts);
        EXPECT_EQ(p.getNodeSampleTime(1), other);
        EXPECT_FALSE(p.isNodeSet(2));
    }
}

} // namespace
