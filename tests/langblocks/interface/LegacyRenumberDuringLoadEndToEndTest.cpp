// While a diagram loads, a port block the graph filed under one number is moved to the number its
// file gives (data model off: the graph's own port lists). Three real Inports In1..In3 of a virtual
// subsystem each drive a sink inside, and a source outside drives each subsystem input. A move onto
// another block's number shifts the blocks in between, so that no number is held twice and the
// list follows the numbers; after compile, each sink takes the source at the input its Inport's
// number names. A move onto a free number moves that block alone and leaves its place free.

#include "langblocks/interface/PortInterfaceModifier.hpp"
#include "langblocks/subsys/InportBlock.hpp"
#include "platform/blockdiagram/compileengine/VneCompilerData.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/interface/RoutedInports.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace {

using vn::interfaceModel::PortInterfaceModifier;

class LegacyRenumberDuringLoadEndToEndTest : public lbtest::LangBlocksTest {
protected:
    std::vector<int> numbers() const
    {
        std::vector<int> out;
        for (const InportBlock* in : inports) {
            out.push_back(in->getPortNumber());
        }
        return out;
    }
    // The graph's inport list, each entry by the index of its block in `inports` (-1: a hole).
    std::vector<int> list() const
    {
        std::vector<int> out;
        for (const VNBlock* entry : ss.graph->getPortMap().inportList()) {
            const auto at = std::find(inports.begin(), inports.end(), entry);
            out.push_back(at == inports.end() ? -1 : static_cast<int>(at - inports.begin()));
        }
        return out;
    }
    // Every block sits in the slot of its number, and no two share one.
    void expectNumbersAndListAgree() const
    {
        const std::vector<VNBlock*>& slots = ss.graph->getPortMap().inportList();
        std::vector<int> seen = numbers();
        std::sort(seen.begin(), seen.end());
        EXPECT_EQ(std::adjacent_find(seen.begin(), seen.end()), seen.end()) << "a number held twice";
        for (const InportBlock* in : inports) {
            const int n = in->getPortNumber();
            ASSERT_GE(n, 1);
            ASSERT_LE(static_cast<std::size_t>(n), slots.size());
            EXPECT_EQ(slots[static_cast<std::size_t>(n - 1)], in) << "number " << n;
        }
    }

    vntest::ScopedEngineContexts ctx;
    iftest::RoutedInports<3> routed{b};
    vntest::DiagramBuilder::Subsystem& ss = routed.ss;
    std::array<InportBlock*, 3>& inports = routed.inports;
    std::array<vntest::TestBlock*, 3>& sources = routed.sources;
    std::array<vntest::TestBlock*, 3>& sinks = routed.sinks;
};

} // namespace

TEST_F(LegacyRenumberDuringLoadEndToEndTest, AMoveOntoAHeldNumberShiftsTheBlocksBetween)
{
    struct Case {
        int from;
        int to;
        std::vector<int> numbers; // of In1, In2, In3 afterwards
        std::vector<int> list;    // the blocks in slot order
    };
    // Worked out as an edit's renumbering shifts: 3 -> 1 moves In1 and In2 up by one, 1 -> 3 moves
    // In2 and In3 down by one.
    for (const Case& k : {Case{3, 1, {2, 3, 1}, {2, 0, 1}}, Case{1, 3, {3, 1, 2}, {1, 2, 0}}}) {
        SCOPED_TRACE(testing::Message() << k.from << " to " << k.to);
        for (int i = 0; i < 3; ++i) {
            ASSERT_EQ(inports[i]->getPortNumber(), i + 1);
        }
        PortInterfaceModifier::renumberPortDuringLoad(ss.graph, INTERFACE_ELEMENT_INPORT, k.from, k.to);
        EXPECT_EQ(numbers(), k.numbers);
        EXPECT_EQ(list(), k.list);
        expectNumbersAndListAgree();

        b.compile();
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            const int input = inports[i]->getPortNumber() - 1;
            EXPECT_EQ(sinks[i]->getCompilerData()->getSrc(0), (VneBlockPort{sources[input], 0}))
                << "the line of In" << i + 1 << " still reaches its sink, from the input its number names";
        }
        // Back to In1..In3 in order for the next case (the opposite move).
        PortInterfaceModifier::renumberPortDuringLoad(ss.graph, INTERFACE_ELEMENT_INPORT, k.to, k.from);
        EXPECT_EQ(numbers(), (std::vector<int>{1, 2, 3}));
        expectNumbersAndListAgree();
    }
}

TEST_F(LegacyRenumberDuringLoadEndToEndTest, AMoveOntoAFreeNumberOrItsOwnLeavesTheOthersAlone)
{
    const std::size_t calls = ctx.engine.rec.calls().size();
    PortInterfaceModifier::renumberPortDuringLoad(ss.graph, INTERFACE_ELEMENT_INPORT, 2, 2);
    EXPECT_EQ(numbers(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(list(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(ctx.engine.rec.calls().size(), calls) << "nothing asked of the parent";

    // In1 to 4: its slot stays free for the block loaded with number 1.
    PortInterfaceModifier::renumberPortDuringLoad(ss.graph, INTERFACE_ELEMENT_INPORT, 1, 4);
    EXPECT_EQ(numbers(), (std::vector<int>{4, 2, 3}));
    EXPECT_EQ(list(), (std::vector<int>{-1, 1, 2, 0}));
    expectNumbersAndListAgree();

    // In3 into the hole at 1: it fills it, and the blocks after it keep their slots and numbers.
    PortInterfaceModifier::renumberPortDuringLoad(ss.graph, INTERFACE_ELEMENT_INPORT, 3, 1);
    EXPECT_EQ(numbers(), (std::vector<int>{4, 2, 1}));
    EXPECT_EQ(list(), (std::vector<int>{2, 1, -1, 0}));
    expectNumbersAndListAgree();
}

// In1 moved past the last number (to 4) while loading: the subsystem is asked for a fourth input, and
// once the engine gives it, the sink of In1 takes the source at that input.
TEST_F(LegacyRenumberDuringLoadEndToEndTest, AMovePastTheLastNumberAsksTheParentForTheExtraInput)
{
    ctx.engine.rec.answerWith("bringSubsystemPortsUpTo", [](const vntest::RecordedCall& c) {
        c.arg<VNBlock*>(1)->setGrNumInputPorts(c.arg<int>(3));
        return vntest::none;
    });
    ctx.engine.rec.clearCalls();
    PortInterfaceModifier::renumberPortDuringLoad(ss.graph, INTERFACE_ELEMENT_INPORT, 1, 4);
    ASSERT_EQ(ctx.engine.rec.count("bringSubsystemPortsUpTo"), 1U);
    EXPECT_EQ(ctx.engine.rec.last("bringSubsystemPortsUpTo")->arg<int>(3), 4);
    ASSERT_EQ(ss.block->getGrNumInputPorts(), 4);

    vntest::TestBlock& fourth = b.block(CONSTANT_BLOCK, u"C4", 0, 1);
    b.connect(fourth, 0, *ss.block, 3);
    b.compile();
    EXPECT_EQ(sinks[0]->getCompilerData()->getSrc(0), (VneBlockPort{&fourth, 0}));
    EXPECT_EQ(sinks[1]->getCompilerData()->getSrc(0), (VneBlockPort{sources[1], 0}));
}
