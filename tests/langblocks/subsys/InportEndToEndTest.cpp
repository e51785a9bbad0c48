// An Inport and two shadows in a triggered subsystem, built, evaluated, compiled and edited as the
// engine would: the master's parameter check evaluates its shadows through the engine context, a
// shadow's edit reaches the master, a shadow's port answers for the master once compiled, and
// deleting the master promotes a shadow.

#include "langblocks/ctrlport/TriggerPortBlock.hpp"
#include "langblocks/ctrlport/TriggerPortBlockPrmDescs.hpp"
#include "langblocks/portutil/PositionControlPorts.hpp"
#include "langblocks/subsys/InportBlock.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/diagramgraph/vnPort.hpp"
#include "platform/blockdiagram/graphics/WinRec_tag.hpp"
#include "platform/dxruntime/baseutil/utSet.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using P = InportBlockPrmDescs;

class InportEndToEndTest : public lbtest::LangBlocksTest {
protected:
    InportEndToEndTest()
    {
        b.factories().set(TRIGGERPORT_BLOCK, [](const vntest::BlockRequest& r) -> std::unique_ptr<VNBlock> {
            return std::make_unique<TriggerPortBlock>(r.context);
        });
        ss = b.subsystem(u"S", 1, 0);
        master = dynamic_cast<InportBlock*>(ss.inport(0));
        trigger = dynamic_cast<TriggerPortBlock*>(&b.addControlPort(ss, CONTROLPORT_TRIGGER));
        trigger->setGrEnumParamValue(TriggerPortBlockPrmDescs::TRIGGER_TYPE, 3);
        shadowA = dynamic_cast<InportBlock*>(&b.add(INPORTSHADOW_BLOCK, u"ShA", 0, 1, ss.graph));
        shadowB = dynamic_cast<InportBlock*>(&b.add(INPORTSHADOW_BLOCK, u"ShB", 0, 1, ss.graph));
        source = &b.block(CONSTANT_BLOCK, u"C", 0, 1);
        b.connect(*source, 0, *ss.block, 0);
    }

    int evaluationsOf(const VNBlock* block) const
    {
        int n = 0;
        for (const vntest::RecordedCall& call : contexts.engine.rec.calls()) {
            if (call.op == "evalBlockParams" && call.arg<VNBlock*>(0) == block) {
                ++n;
            }
        }
        return n;
    }

    vntest::ScopedEngineContexts contexts;
    vntest::DiagramBuilder::Subsystem ss;
    InportBlock* master = nullptr;
    InportBlock* shadowA = nullptr;
    InportBlock* shadowB = nullptr;
    TriggerPortBlock* trigger = nullptr;
    VNBlock* source = nullptr;
};

TEST_F(InportEndToEndTest, MasterAndShadowsStayInStepFromEditToCompileToDelete)
{
    ASSERT_NE(master, nullptr);
    ASSERT_NE(shadowA, nullptr);
    ASSERT_NE(shadowB, nullptr);
    ASSERT_EQ(GetMasterInport(shadowA), master);
    ASSERT_EQ(GetMasterInport(shadowB), master);

    // The engine evaluates the master: its check copies its values into both shadows and evaluates
    // each once (their checks ask for the master again, which its being-evaluated mark refuses).
    master->setGrBooleanPrmValue(P::LATCH_INPUT_FOR_FEEDBACK_SIGNALS, true);
    EXPECT_EQ(contexts.engine.evalBlockParams(master, true), nullptr);
    EXPECT_FALSE(master->getBeingEvaluated());
    EXPECT_EQ(evaluationsOf(shadowA), 1);
    EXPECT_EQ(evaluationsOf(shadowB), 1);
    EXPECT_EQ(master->getLatchInput(), VN_INPORT_LATCH_INSIDE_COPY);
    EXPECT_EQ(shadowA->getGrParamIntValue(P::LATCH_INPUT_FOR_FEEDBACK_SIGNALS), 1);
    EXPECT_EQ(shadowB->getLatchInput(), VN_INPORT_LATCH_INSIDE_COPY);

    // The icon of a function-call subsystem's Inport latching inside shows "<Li>"; in a callable
    // function no mark.
    WinRec_tag window;
    const krrect rect{0, 0, 20, 30};
    master->Draw(&window, &rect);
    ASSERT_FALSE(window.calls.empty());
    EXPECT_NE(window.calls.back().find("1<Li>"), std::string::npos) << window.calls.back();
    trigger->setGrBooleanParamValue(TriggerPortBlockPrmDescs::IS_VANTRIC_FUNCTION, true);
    window.calls.clear();
    master->Draw(&window, &rect);
    ASSERT_FALSE(window.calls.empty());
    EXPECT_EQ(window.calls.back().find("<L"), std::string::npos) << window.calls.back();
    trigger->setGrBooleanParamValue(TriggerPortBlockPrmDescs::IS_VANTRIC_FUNCTION, false);

    // A shadow's SampleTime edit reaches the master (and through it the other shadow); the Port
    // text stays the master's.
    shadowA->setGrParamValue(P::SAMPLE_TIME, "0.5");
    shadowA->setGrParamValue(P::PORT, "3");
    contexts.engine.evalBlockParams(shadowA, true);
    EXPECT_EQ(std::string(master->getGrParamValue(P::SAMPLE_TIME, false)), "0.5");
    EXPECT_EQ(std::string(shadowB->getGrParamValue(P::SAMPLE_TIME, false)), "0.5");
    EXPECT_EQ(master->getPortNumber(), 1);
    EXPECT_EQ(std::string(master->getGrParamValue(P::PORT, false)), "1");

    // Compiled: a shadow's port answers the master's.
    b.compile();
    vnPort* out = nullptr;
    EXPECT_EQ(GetCompiledBlockOwnerForPort(shadowB->getGrOutputPort(0), &out), master);
    EXPECT_EQ(out, master->getGrOutputPort(0));

    // The control port of the subsystem goes on its top edge.
    ss.block->setGrLocation(krrect{10, 0, 40, 100});
    PositionControlPorts(ss.block);
    EXPECT_EQ(ss.block->getGrInputPort(1)->getRotationAngle(), 270.0);

    // Deleting the master: the last shadow becomes the Inport, the other its shadow.
    master->setGrName(u"In1");
    master->handleShadow_DeleteBlock(ss.graph, master->findParentSegment(ss.graph));
    std::unique_ptr<VNBlock> gone(master);
    EXPECT_EQ(shadowB->getBlockType(), INPORT_BLOCK);
    EXPECT_EQ(shadowB->getName(), u"In1");
    EXPECT_EQ(GetMasterInport(shadowA), shadowB);
    EXPECT_EQ(GetMasterInportGivenPortNum(1, ss.graph), shadowB);
    EXPECT_EQ(ss.graph->getPortMap().inport(0), shadowB);
}

} // namespace
