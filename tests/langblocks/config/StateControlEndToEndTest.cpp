// End to end through the test host: root > S (enabled) > T with a factory-made state control block
// in the root set to Synchronous through its descriptor. The manager reaches every graph, a refused
// kind is refused while editing, the compliance walk runs when the diagram is compiled and marks
// it, and the enable port of S tests its enable signal by the synchronous rule at run time.

#include "langblocks/ctrlport/EnablePortBlock.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "platform/blockdiagram/blockcore/SubsystemTask.hpp"
#include "platform/blockdiagram/blockcore/SubsystemInfoRecord.hpp"
#include "platform/blockdiagram/blockcore/vnSimBlock_tag.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/graphics/WinRec_tag.hpp"
#include "platform/blockdiagram/typesystem/VnDims.hpp"
#include "tests/langblocks/config/StateControlTestSupport.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using cfgtest::Message;
using sctest::msg;
using sctest::path;
using vntest::TestBlock;

class CountingTask final : public SubsystemTask {
public:
    explicit CountingTask(int& runs) : mRuns(runs) {}
    void doWork(SubsystemBlock*, vnSimBlock_tag*) override { ++mRuns; }

private:
    int& mRuns;
};

class StateControlEndToEndTest : public sctest::StateControlTest {};

TEST_F(StateControlEndToEndTest, ASynchronousRootThroughEditingCompilingAndRunning)
{
    auto& enable = dynamic_cast<EnablePortBlock&>(b.addControlPort(s, CONTROLPORT_ENABLE));
    auto& inT = b.block(CONSTANT_BLOCK, u"X", 0, 1, t.graph);
    StateConfiguratorBlock& control = stateControl();

    // Editing: Synchronous through the descriptor; the manager reaches root, S and T.
    const ConfiguratorEnumMsgIdPrmDesc& desc = sctest::stateControlDesc();
    EXPECT_EQ(cfgtest::returned(desc.setEnumValue(&control, desc.getID(), 1, false)), Message{});
    EXPECT_EQ(desc.getEnumValue(&control, desc.getID(), false), 1);
    ConfiguratorBlockMgr* manager = control.getConfiguratorBlockMgr();
    ASSERT_NE(manager, nullptr);
    for (const vnGraph* graph : {&b.root(), s.graph, t.graph}) {
        EXPECT_EQ(managerOf(graph), manager);
    }
    WinRec_tag window;
    const krrect rect{0, 0, 40, 80};
    control.Draw(&window, &rect);
    EXPECT_NE(std::find(window.calls.begin(), window.calls.end(), "DrawString(Synchronous)"), window.calls.end());
    EXPECT_TRUE(StateConfiguratorBlockMgr::BlockIsInHardwareEnvironment(&inT));
    {
        vnfeature::ScopedValue off(*VNFEAT_StateControl, 0);
        EXPECT_FALSE(StateConfiguratorBlockMgr::BlockIsInHardwareEnvironment(&inT));
    }
    // The graph library asks the manager in effect before it adds a block to T.
    TestBlock trigger(TRIGGERPORT_BLOCK, &b.blockContext());
    trigger.setGrName(u"Trigger");
    EXPECT_EQ(cfgtest::raised([&] { manager->GrCheckBlockCanAddToGraph(&trigger, t.graph); }).id,
              "Vantric:StateConfigurator:TriggerPortBlockNotCompliant");

    // Compiling: the engine runs the walk on the root graph once rates are known.
    Message walked{"(not run)", {}};
    VNBlock* stateful = nullptr;
    b.addCompileHook([&](vntest::DiagramBuilder::CompileStep step, vntest::DiagramBuilder& builder) {
        if (step == vntest::DiagramBuilder::CompileStep::BlockOrder && stateful != nullptr) {
            stateful->setAttribWord(0x20);
            stateful->setCompNumDWork(1);
            stateful->setCompDWorkUsageFlag(0, 1);
        }
        if (step == vntest::DiagramBuilder::CompileStep::Rates) {
            walked = cfgtest::raised(
                [&] { StateConfiguratorBlockMgr::CompCheckHardwareSemanticCompliance(&builder.root()); });
        }
    });
    EXPECT_EQ(b.compile().getAttribWord(), 0x20000U);
    EXPECT_EQ(walked, Message{});
    stateful = &b.block(CONSTANT_BLOCK, u"Stateful", 0, 1);
    EXPECT_EQ(b.compile().getAttribWord(), 0x30000U);
    EXPECT_EQ(walked, Message{});

    // Inside T, below the enabled S: the same block passes, but one that supports only classic
    // semantics stops the compilation.
    std::unique_ptr<VNBlock> moved(b.root().removeBlock(stateful));
    stateful = &b.block(CONSTANT_BLOCK, u"Inner", 0, 1, t.graph);
    EXPECT_EQ(b.compile().getAttribWord(), 0x30000U);
    EXPECT_EQ(walked, Message{});
    stateful->setPreCompStateExecSemantics(0);
    b.compile();
    EXPECT_EQ(walked, msg("OnlyClassicStateSemantics", {path(*stateful)}));
    std::unique_ptr<VNBlock> gone(t.graph->removeBlock(stateful));
    stateful = nullptr;
    b.compile();
    ASSERT_EQ(walked, Message{});

    // Running: S's enable port works in hardware mode and runs the update only on a high enable.
    SubsystemBlock& S = dynamic_cast<SubsystemBlock&>(*s.block);
    S.getDecoratorList().PostEvalParams(&S);
    ASSERT_TRUE(enable.isInHardwareEnableMode());
    VnCompCtrlPortRecord ports;
    ports.blocks[GRAPH_SLOT_ENABLE] = &enable;
    S.setCompCtrlPortRecord(&ports);
    const VnDims one(1);
    enable.postSubsysSetCompInputPortDimsFcn(&S, 0, &one);
    int runs = 0;
    std::unique_ptr<SubsystemTask> update(S.getDecoratorList().DecorateUpdateTask(new CountingTask(runs), &S, false));
    const double values[] = {-0.0, 0.0, std::numeric_limits<double>::quiet_NaN(), 1e-300, -1.0, 2.0};
    int expected = 0;
    for (double value : values) {
        double data = value;
        vnSimPortSignal signal;
        signal.address = &data;
        signal.elementSize = sizeof data;
        signal.dataType = VN_DTYPE_DOUBLE;
        vnSimBlock_tag record;
        record.block = &S;
        record.inputs = &signal;
        record.numInputs = 1;
        update->doWork(&S, &record);
        expected += value > 0.0 ? 1 : 0;
        EXPECT_EQ(runs, expected) << value;
    }
    EXPECT_EQ(runs, 2);
    S.setCompCtrlPortRecord(nullptr);
}

} // namespace
