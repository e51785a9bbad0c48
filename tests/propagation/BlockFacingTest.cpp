// How propagated lists reach the blocks, and the operations blocks use on their ports.

#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/blockcore/VNCompPortRecord.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/modelservices/DiagnosticException.hpp"
#include "platform/blockdiagram/units/UnitTable.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "propagation/BlocksQ.hpp"
#include "propagation/vnTypeInfo.hpp"
#include "tests/propagation/support/PropTestBlocks.hpp"
#include "tests/propagation/support/PropTestSupport.hpp"

#include <gtest/gtest.h>

using namespace proptest;
using vntest::DiagramBuilder;

namespace {

// A block of one input and one output, in a run of one mode with its lists attached.
struct OneBlock {
    DiagramBuilder b;
    vntest::TestBlock* block;
    std::unique_ptr<ManualRun> m;

    explicit OneBlock(Mode mode, vntest::TestBlock* custom = nullptr)
    {
        if (custom != nullptr) {
            block = &b.adopt(std::unique_ptr<vntest::TestBlock>(custom), u"B");
            block->setGrNumInputPorts(1);
            block->setGrNumOutputPorts(1);
        } else {
            block = &b.block(GROUND_BLOCK, u"B", 1, 1);
        }
        b.setWidth(*block, true, 0, 4);
        b.setWidth(*block, false, 0, 4);
        b.diagram().getUnitTable().addUnit("m", "length");
        m = std::make_unique<ManualRun>(b, mode);
        TypesProp::InitCompTypesAndTypeInfos(m->blocks.data(), 1, mode, m->run);
    }
    vnTypeInfo* input() { return block->getCompInputPortTypeInfo(0); }
    void setInput(const Runs& runs)
    {
        vnTypeInfo* head = input();
        m->state().Recover(head->next);
        head->next = runs.size() > 1 ? makeList(m->run, Runs(runs.begin() + 1, runs.end())) : nullptr;
        head->count = runs[0].first;
        head->value = runs[0].second;
    }
};

} // namespace

TEST(BlockFacing, ABlockWithoutAnOverrideGetsListsStoredByTheDefault)
{
    struct Case {
        const char* name;
        Mode mode;
        Runs list;
        int value;          // the input's compiled value afterwards
        const char* thrown; // the diagnostic's first identifier, or null
        Runs after;
    };
    const Case cases[] = {
        {"all unknown changes nothing", TypesProp::DATA_TYPE, {{4, -1}}, -1, nullptr, {{4, -1}}},
        {"partly known is filled with its value", TypesProp::DATA_TYPE, {{2, 2}, {2, -1}}, 2, nullptr, {{4, 2}}},
        {"mixed is refused", TypesProp::DATA_TYPE, {{2, 2}, {2, 0}}, -1, "Vantric:DataType:InputPortCannotAcceptMixedDataType",
         {{2, 2}, {2, 0}}},
        {"mixed numeric types are refused", TypesProp::COMPLEXITY, {{2, 0}, {2, 1}}, -1,
         "Vantric:DataType:InputPortCannotAcceptMixedSignal", {{2, 0}, {2, 1}}},
        {"a partly known unit is left alone", TypesProp::UNIT, {{2, 1}, {2, -1}}, -1, nullptr, {{2, 1}, {2, -1}}},
        {"a known unit is stored", TypesProp::UNIT, {{4, 1}}, 1, nullptr, {{4, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OneBlock f(c.mode);
        f.setInput(c.list);
        try {
            TypesProp::SetCompInputPortTypePropInfo(f.block, 0, f.input(), c.mode, nullptr, f.m->run);
            EXPECT_EQ(c.thrown, nullptr);
        } catch (const vnsv::except::DiagnosticException& e) {
            ASSERT_NE(c.thrown, nullptr);
            EXPECT_EQ(identifiers(e.diagnostic()).at(0), c.thrown);
            EXPECT_EQ(e.diagnostic().items[0].message->getArguments()[0], resource_core::MsgArgument(std::int64_t{1}));
        }
        const int value = c.mode == TypesProp::UNIT         ? f.block->getCompInputPortUnit(0)
                          : c.mode == TypesProp::COMPLEXITY ? f.block->getCompInputPortComplexSignal(0)
                                                            : f.block->getCompInputPortDataType(0);
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(text(runsOf(f.input())), text(c.after));
    }
}

TEST(BlockFacing, AnOverrideThatChangesAnotherPortReopensItOnlyWithAQueue)
{
    for (const bool withQueue : {true, false}) {
        SCOPED_TRACE(withQueue);
        auto* hooked = new HookedTestBlock(GROUND_BLOCK);
        hooked->onInput = [](VNBlock* self, int, vnTypeInfo*, Mode, PropMgr::BlocksQ*, PropMgr& run) {
            TypesProp::SetCompOutputPortTypeValue(self, 0, VN_DTYPE_INT16, nullptr, run, true);
        };
        OneBlock f(TypesProp::DATA_TYPE, hooked);
        f.block->setCompOutputPortDataType(0, VN_DTYPE_INT8); // a different known value is replaced
        PropMgr& run = f.m->run;
        *run.getOutputPortStates(f.block) = PropMgr::PORT_STATE_DONE;
        *run.getPropState(f.block) = PropMgr::PROP_STATE_FWD_COMPLETE | PropMgr::PROP_STATE_BWD_COMPLETE;
        f.setInput({{4, 2}});

        TypesProp::SetCompInputPortTypePropInfo(f.block, 0, f.input(), TypesProp::DATA_TYPE,
                                                withQueue ? &f.m->queue() : nullptr, run);

        EXPECT_EQ(hooked->inputCalls, 1);
        EXPECT_EQ(f.block->getCompOutputPortDataType(0), VN_DTYPE_INT16);
        EXPECT_EQ(f.m->queue().isQueued(f.block), withQueue);
        EXPECT_EQ(*run.getOutputPortStates(f.block), withQueue ? 0u : PropMgr::PORT_STATE_DONE);
        EXPECT_EQ(*run.getPropState(f.block), withQueue ? PropMgr::PROP_STATE_BWD_COMPLETE
                                                        : PropMgr::PROP_STATE_FWD_COMPLETE | PropMgr::PROP_STATE_BWD_COMPLETE);
        EXPECT_EQ(f.block->getCompOutputPortRecord(0).getAttribChanged(), !withQueue);
    }
}

TEST(BlockFacing, UnknownValuesTakeTheModesDefaultForANegativeValue)
{
    for (const int underspecified : {0, 1}) {
        OneBlock f(TypesProp::DATA_TYPE);
        f.b.diagram().setDefaultUnderspecifiedDT(underspecified);
        f.setInput({{2, -1}, {2, 2}});
        TypesProp::SetUnknownPortTypeValues(f.block, f.input(), -1, f.m->run);
        EXPECT_EQ(text(runsOf(f.input())), text({{2, underspecified}, {2, 2}}));
        TypesProp::SetUnknownPortTypeValues(f.block, f.input(), 5, f.m->run);
        EXPECT_EQ(text(runsOf(f.input())), text({{2, underspecified}, {2, 2}})); // nothing unknown is left
    }
}

TEST(BlockFacing, ListHeadsFollowKnownCompiledValuesOnly)
{
    OneBlock f(TypesProp::DATA_TYPE);
    f.setInput({{2, 2}, {2, -1}});
    TypesProp::UpdateInputPortTypeInfoUsingPortTypeValue(f.block, 0, f.m->run);
    EXPECT_EQ(text(runsOf(f.input())), "[2x2 2x-1]"); // the compiled value is still -1
    const int freeBefore = f.m->state().getNumFreeRecords();
    f.block->setCompInputPortDataType(0, VN_DTYPE_INT8);
    TypesProp::UpdateInputPortTypeInfoUsingPortTypeValue(f.block, 0, f.m->run);
    EXPECT_EQ(text(runsOf(f.input())), "[4x2]");
    EXPECT_EQ(f.m->state().getNumFreeRecords(), freeBefore + 1); // the head covers the port: its tail went back
}

TEST(BlockFacing, DataTypesAreOpenWhileThePreCompiledTypeIsUnset)
{
    vntest::ScopedEngineContexts contexts;
    DiagramBuilder b;
    auto ss = b.subsystem(u"S", 1, 1);
    auto& plain = b.block(GROUND_BLOCK, u"P", 1, 1);
    auto& sfcn = b.block(SFUNCTION_BLOCK, u"F", 1, 1);
    sfcn.setPreCompInputPortDataType(0, VN_DTYPE_INT8);
    sfcn.setPreCompOutputPortDataType(0, VN_DTYPE_INT8);
    EXPECT_FALSE(TypesProp::OkToSetInputPortDataType(&sfcn, 0));
    sfcn.setBlockFlag(VNBlock::BLK_FLAG_SYNTHESIZED, true);
    sfcn.setGrSynthesizedInfo(35, nullptr, -1);
    EXPECT_TRUE(TypesProp::OkToSetInputPortDataType(&sfcn, 0));
    EXPECT_TRUE(TypesProp::OkToSetOutputPortDataType(&sfcn, 0));

    EXPECT_TRUE(TypesProp::OkToSetInputPortDataType(&plain, 0));
    plain.setPreCompOutputPortDataType(0, VN_DTYPE_INT8);
    EXPECT_FALSE(TypesProp::OkToSetOutputPortDataType(&plain, 0));

    // A subsystem output asks the Outport inside, not its own pre-compiled output.
    ss.block->setPreCompOutputPortDataType(0, VN_DTYPE_INT8);
    EXPECT_TRUE(TypesProp::OkToSetOutputPortDataType(ss.block, 0));
    ss.outport(0)->setPreCompInputPortDataType(0, VN_DTYPE_INT16);
    ss.block->setPreCompOutputPortDataType(0, -1);
    EXPECT_FALSE(TypesProp::OkToSetOutputPortDataType(ss.block, 0));
    EXPECT_EQ(contexts.engine.rec.count("getSubsystemOutportBlock"), 2u);
    // An inner port block that does not have exactly one input leaves the subsystem input open.
    ss.inport(0)->setPreCompOutputPortDataType(0, VN_DTYPE_INT16);
    EXPECT_TRUE(TypesProp::OkToSetInputPortDataType(ss.block, 0));
}

TEST(BlockFacing, RoutingAndGroundBlocksCarryKnownValuesBackward)
{
    ScopedPropCtx ctx;
    DiagramBuilder b;
    auto& G = b.adopt(std::make_unique<GroundTestBlock>(), u"G");
    G.setGrNumOutputPorts(1);
    auto& R = b.adopt(std::make_unique<RoutingTestBlock>(FROM_BLOCK), u"R");
    R.setGrNumInputPorts(1);
    R.setGrNumOutputPorts(1);
    auto& D = b.block(TOWORKSPACE_BLOCK, u"D", 1, 0);
    b.connect(G, 0, R, 0);
    b.connect(R, 0, D, 0);
    D.setPreCompInputPortDataType(0, VN_DTYPE_UINT8);
    execute(b);
    EXPECT_EQ(R.getCompOutputPortDataType(0), VN_DTYPE_UINT8);
    EXPECT_EQ(R.getCompInputPortDataType(0), VN_DTYPE_UINT8);
    EXPECT_EQ(G.getCompOutputPortDataType(0), VN_DTYPE_UINT8);
}
