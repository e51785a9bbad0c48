/*
 * Tests which port blocks take part in partitioning and how one evaluated integer setting is read.
 * The fixture builds a subsystem whose graph has a For Each block registered in its iterator slot,
 * and the tests compare Inports in such a graph with Inports elsewhere. Two conditions meet in the
 * answer: the partition setting stored on the port, and the iterator slot of the graph that
 * directly holds it.
 */
#include "langblocks/foreach/VNImplicitIOUtil.hpp"

#include "langblocks/subsys/InportBlockPrmDescs.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/modelservices/DiagnosticException.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/foreach/ForEachTestSupport.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <gtest/gtest.h>

namespace {

class VNImplicitIOUtilTest : public lbtest::LangBlocksTest {
protected:
    vntest::ScopedEngineContexts contexts;

    // A subsystem whose iterator slot holds a For Each block (an implicit-iterator subsystem).
    vntest::DiagramBuilder::Subsystem forEachSubsystem(int numInputs)
    {
        auto ss = b.subsystem(u"FE", numInputs, 0);
        // The block is created in the subsystem's own graph before it is registered in that
        // graph's slot; emptying the slot later takes the effect away while the block stays.
        ss.graph->setControlPortBlock(GRAPH_SLOT_ITERATOR, &b.block(FOREACH_BLOCK, u"For Each", 0, 0, ss.graph));
        return ss;
    }
};

TEST_F(VNImplicitIOUtilTest, OnlyPortsDirectlyInAnImplicitIteratorSubsystemPartition)
{
    auto plain = b.subsystem(u"Plain", 1, 0);
    auto fe = forEachSubsystem(1);
    VNBlock& shadow = b.add(INPORTSHADOW_BLOCK, u"Sh", 0, 1, fe.graph);
    VNBlock& rootInport = b.add(INPORT_BLOCK, u"RootIn", 0, 1);

    EXPECT_FALSE(VNImplicitIOUtil::IsImplicitIterSSIO(plain.inport(0)));
    EXPECT_TRUE(VNImplicitIOUtil::IsImplicitIterSSIO(fe.inport(0)));
    EXPECT_TRUE(VNImplicitIOUtil::IsImplicitIterSSIO(&shadow));
    EXPECT_FALSE(VNImplicitIOUtil::IsImplicitIterSSIO(&rootInport));
    EXPECT_FALSE(VNImplicitIOUtil::IsImplicitIterSSIO(nullptr));

    // All four ports accept and return the setting, so the false answers below come from where a
    // port sits, not from a value that failed to be stored.
    for (VNBlock* port : {plain.inport(0), fe.inport(0), &shadow, &rootInport}) {
        VNImplicitIOUtil::SetInputIterPrmVal(port, IMPLICIT_INP_ITER_ON);
        EXPECT_EQ(VNImplicitIOUtil::GetInputIterPrmVal(port), IMPLICIT_INP_ITER_ON);
    }
    EXPECT_FALSE(VNImplicitIOUtil::IterateInput(plain.inport(0)));
    EXPECT_TRUE(VNImplicitIOUtil::IterateInput(fe.inport(0)));
    // A shadow Inport partitions as its Inport does.
    EXPECT_TRUE(VNImplicitIOUtil::IterateInput(&shadow));
    EXPECT_FALSE(VNImplicitIOUtil::IterateInput(&rootInport));

    // The slot is still filled here, which isolates the other condition: the setting alone turns
    // the answer to false.
    VNImplicitIOUtil::SetInputIterPrmVal(fe.inport(0), IMPLICIT_INP_ITER_OFF);
    EXPECT_FALSE(VNImplicitIOUtil::IterateInput(fe.inport(0)));
    // The iterator slot, not the block kind of the contents, makes the subsystem implicit-iterator.
    fe.graph->setControlPortBlock(GRAPH_SLOT_ITERATOR, nullptr);
    EXPECT_FALSE(VNImplicitIOUtil::IterateInput(&shadow));
}

TEST_F(VNImplicitIOUtilTest, EvaluatedIntegerParametersMustHoldOneElement)
{
    auto fe = forEachSubsystem(1);
    VNBlock* inport = fe.inport(0);
    // A second block is the one named in the message, so the expected path ends in Reporter and
    // not in the Inport's name.
    VNBlock& reporter = b.block(FOREACH_BLOCK, u"Reporter", 0, 0, fe.graph);
    const int index = InportBlockPrmDescs::PARTITION;
    const std::string name = inport->getGrPrmDesc(index)->getName();

    // Turns the outcome into text. A call that throws nothing yields the marker string, so the
    // comparison fails readably.
    auto thrown = [&] {
        try {
            VNImplicitIOUtil::GetEvaluatedIntParam(inport, index, "PartitionDimension", &reporter);
        } catch (const vnsv::except::DiagnosticException& e) {
            return fetest::describe(&e.diagnostic());
        }
        return std::string("<nothing thrown>");
    };
    const std::string expected = "Vantric:blocks:InvalidIntParam(PartitionDimension, model/FE/Reporter)";
    EXPECT_EQ(thrown(), expected) << "no evaluated value";

    // A matrix of 1 by 2 exists but holds two elements, and gives the same message as no value at
    // all.
    inport->setEvaledDlgPrmValue(name, dxCreateDoubleMatrix(1, 2));
    EXPECT_EQ(thrown(), expected) << "two elements";

    inport->setEvaledDlgPrmValue(name, dxCreateDoubleScalar(3));
    EXPECT_EQ(VNImplicitIOUtil::GetEvaluatedIntParam(inport, index, "PartitionDimension", &reporter), 3);
}

} // namespace
