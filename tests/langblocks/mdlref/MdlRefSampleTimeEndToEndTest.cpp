// Sample-time propagation through a model block end to end: a built diagram "top" holds a real
// model block "Model" (inputs u, v; outputs y, z) fed by two sources. The engine's recording compile
// target scripts the referenced model's rule (ports depend on each other) and its constraint edges:
// y follows u, z follows u and v. The block's compile target and propagator are made as the
// compile makes them once the compiled diagram exists; the compile stops before its rate step,
// whose model-block part comes with the block's port-rate operations, and the test then hands each
// source's rate to the block as that step does. The ports' compiled sample times and the messages
// are read back.

#include "langblocks/ctrlport/TriggerPortBlock.hpp"
#include "langblocks/mdlref/ModelBlockGraphicalIntrfInfo.hpp"
#include "langblocks/mdlref/ModelRefBlock.hpp"
#include "langblocks/mdlref/vnMdlRefCompTgt.hpp"
#include "langblocks/mdlref/vnMdlRefSampleTimePropagator.hpp"
#include "platform/blockdiagram/VnFeature.hpp"
#include "platform/blockdiagram/VnSharedConstants.hpp"
#include "platform/blockdiagram/blockcore/BlockSamplingInfo.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/sampletime/SampleTime.hpp"
#include "platform/blockdiagram/sampletime/UnionSampleTime.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "platform/testing/TestBlock.hpp"
#include "tests/langblocks/mdlref/ModelRefTestSupport.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"
#include "tests/langblocks/support/RaisedMessage.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using vnexec::execspec::sampletime::SampleTime;
using Handle = vnMdlRefSampleTimePropagator::SampleTimeHandle;
using Owned = std::unique_ptr<dxArray_tag, TDxArrayDeleter>;

Owned textList(const std::vector<const char*>& texts)
{
    static const char* const names[] = {"p1", "p2"};
    Owned s(dxCreateStructMatrix(1, 1, static_cast<int>(texts.size()), names));
    for (std::size_t i = 0; i < texts.size(); ++i) {
        dxSetFieldByNumber(s.get(), 0, static_cast<int>(i), dxCreateString(texts[i]));
    }
    return s;
}

struct StopBeforeRates {};

class MdlRefSampleTimeEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ctx.engine.rec.answerWith("createModelRefCompTgt", [this](const vntest::RecordedCall& call) -> vnMdlRefCompTgt* {
            auto* target =
                new mrtest::TestCompTgt(dynamic_cast<ModelRefBlock*>(call.arg<VNBlock*>(0)), call.arg<VNRootBD*>(1));
            target->rec.answer("isValidTarget", true);
            target->rec.answer("getSampleTimeInheritanceRule", 2);
            target->rec.answer("getIsExportFcnDiagram", childIsExportFcn);
            // u -> y, u -> z, v -> z.
            target->sampleTimeConstraintEdges = {{0, 2}, {0, 3}, {1, 3}};
            return target;
        });
        // The engine's union: the members in one union sample time.
        ctx.engine.rec.answerWith("createUnionSampleTime", [](const vntest::RecordedCall& call) -> Handle {
            return std::make_shared<const vnexec::execspec::sampletime::UnionSampleTime>(
                call.arg<std::vector<Handle>>(1));
        });
        b.connect(u, 0, model, 0);
        b.connect(v, 0, model, 1);
        auto info = std::make_unique<mdlref::ModelBlockGraphicalIntrfInfo>(&model);
        info->setInportNames(textList({"u", "v"}).get());
        info->setOutportNames(textList({"y", "z"}).get());
        model.setGraphicalIntrfInfo(std::move(info));
        b.diagram().setSolverType(2);
        b.addCompileHook([this](vntest::DiagramBuilder::CompileStep step, vntest::DiagramBuilder& builder) {
            if (step == vntest::DiagramBuilder::CompileStep::Systems) {
                ASSERT_EQ(model.createCompTgt(&builder.diagram()), nullptr);
            } else if (step == vntest::DiagramBuilder::CompileStep::Connections) {
                throw StopBeforeRates{};
            }
        });
    }
    void TearDown() override { model.destroyCompiledInformation(); }

    void compile() { EXPECT_THROW(b.compile(), StopBeforeRates); }

    // The rate step for one input of the model block: the source's rate spreads through the
    // propagator and the block takes the port rates it hands back.
    void rateFromSource(VNBlock& source, int port)
    {
        const Handle ts = BlockSamplingInfo::getOutputPortRate(&source, 0);
        model.updateAllPortSampleTime(ts, port, ModelRefBlock::SOURCE_INPUT_PORT);
    }
    // The sources' rates, known once the compile's records exist.
    void sourceRates(double periodU, double periodV)
    {
        BlockSamplingInfo::setOutputPortRate(&u, 0, SampleTime::create(periodU, 0.0));
        BlockSamplingInfo::setOutputPortRate(&v, 0, SampleTime::create(periodV, 0.0));
    }
    Handle inRate(int port) const { return BlockSamplingInfo::getInputPortRate(&model, port); }
    Handle outRate(int port) const { return BlockSamplingInfo::getOutputPortRate(&model, port); }

    vntest::ScopedEngineContexts ctx;
    lbtest::LangBlocksHost host{u"top"};
    vntest::DiagramBuilder& b = host.builder();
    ModelRefBlock& model = dynamic_cast<ModelRefBlock&>(b.add(MODELREFERENCE_BLOCK, u"Model", 2, 2));
    vntest::TestBlock& u = b.block(CONSTANT_BLOCK, u"U", 0, 1);
    vntest::TestBlock& v = b.block(CONSTANT_BLOCK, u"V", 0, 1);
    bool childIsExportFcn = false;
};

TEST_F(MdlRefSampleTimeEndToEndTest, EachSourcesRateReachesThePortsThatFollowIt)
{
    compile();
    ASSERT_NE(model.getSampleTimePropagator(), nullptr);
    sourceRates(0.1, 0.1);

    rateFromSource(u, 0);
    ASSERT_TRUE(inRate(0));
    EXPECT_EQ(inRate(0)->toString(), "0.1");
    ASSERT_TRUE(outRate(0));
    EXPECT_EQ(outRate(0)->toString(), "0.1");
    EXPECT_FALSE(outRate(1)); // z waits for v

    rateFromSource(v, 1);
    ASSERT_TRUE(outRate(1));
    EXPECT_EQ(outRate(1)->toString(), "0.1");
    EXPECT_EQ(ctx.engine.rec.count("createUnionSampleTime"), 0U);

    // A second compile makes a fresh propagator: nothing is set in it yet.
    compile();
    EXPECT_FALSE(model.getSampleTimePropagator()->isNodeSet(0));
}

TEST_F(MdlRefSampleTimeEndToEndTest, DifferingRatesMergeInAnExportFunctionChildAndAreRefusedOtherwise)
{
    vnfeature::ScopedValue periodicSwitch(*VNFEAT_ExportPeriodicFcnCall, 0);

    // A child that is not an export-function model: z may not merge the two rates.
    compile();
    sourceRates(0.1, 0.2);
    rateFromSource(u, 0);
    EXPECT_EQ(lbtest::raised([&] { rateFromSource(v, 1); }),
              (lbtest::Message{"Vantric:FcnCall:DiffSampleTimeForMergedFcnCallPortGroups",
                               {"top/Model", "u", "v", "u", "0.1", "v", "0.2"}}));
    EXPECT_FALSE(outRate(1));

    // An export-function child: z runs at the union of both.
    childIsExportFcn = true;
    compile();
    sourceRates(0.1, 0.2);
    rateFromSource(u, 0);
    rateFromSource(v, 1);
    ASSERT_TRUE(outRate(1));
    EXPECT_EQ(outRate(1)->getKind(), SampleTime::UNION);
    ASSERT_EQ(outRate(1)->getMembers().size(), 2U);
    EXPECT_EQ(outRate(1)->getMembers()[0]->getPeriod(), 0.1);
    EXPECT_EQ(outRate(1)->getMembers()[1]->getPeriod(), 0.2);
    EXPECT_TRUE(ctx.engine.rec.last("createUnionSampleTime")->arg<bool>(3)); // fixed-step parent
}

} // namespace
