// The legacy form of the port interface (data-model switch off): edits of the graph's own ordered
// port lists, position i holding the block of port number i or a hole.

#include "langblocks/interface/LegacyPortInterfaceModifierImpl.hpp"
#include "langblocks/interface/PortInterfaceModifier.hpp"
#include "langblocks/interface/PortInterfaceModifierFactory.hpp"
#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/archcore/PortInterfaceModifierBridge.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/testing/RecordingObjectFactory.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"
#include "tests/langblocks/support/PortBlockKinds.hpp"
#include "tests/langblocks/support/RaisedMessage.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using lbtest::TestNumberedPort;
using vn::interfaceModel::LegacyPortInterfaceModifierImpl;
using vn::interfaceModel::LegacyPortTraits;
using vn::interfaceModel::PortInterfaceModifier;
using vn::interfaceModel::PortInterfaceModifierImplBase;

using InportLegacy = LegacyPortInterfaceModifierImpl<LegacyPortTraits<INTERFACE_ELEMENT_INPORT>>;
using OutportLegacy = LegacyPortInterfaceModifierImpl<LegacyPortTraits<INTERFACE_ELEMENT_OUTPORT>>;

// Records every number the bridge is told to apply, as "name=number".
class RecordingBridge final : public vn::sysarch::PortInterfaceModifierBridge {
public:
    explicit RecordingBridge(std::vector<std::string>& log) : mLog(log) {}
    void renumberPortBlock(VNBlock* block, vnGraph*, int number) override
    {
        const std::u16string& name = block->getName();
        mLog.push_back(std::string(name.begin(), name.end()) + "=" + std::to_string(number));
    }

private:
    std::vector<std::string>& mLog;
};

class LegacyPortInterfaceTest : public lbtest::LangBlocksTest {
protected:
    LegacyPortInterfaceTest()
    {
        b.factories().set(INPORT_BLOCK, lbtest::numberedPortFactory());
        b.factories().set(OUTPORT_BLOCK, lbtest::numberedPortFactory());
        ss = b.subsystem(u"S", 0, 0);
        objects.rec.answerWith("createObject", [this](const vntest::RecordedCall& c) -> std::shared_ptr<void> {
            if (c.arg<std::string>(0) != vn::sysarch::PortInterfaceModifierBridge::CLASS_NAME) {
                return nullptr;
            }
            ++bridgesMade;
            return std::shared_ptr<vn::sysarch::PortInterfaceModifierBridge>(
                std::make_shared<RecordingBridge>(bridgeLog));
        });
    }

    TestNumberedPort& inport(const std::u16string& name)
    {
        return dynamic_cast<TestNumberedPort&>(b.add(INPORT_BLOCK, name, 0, 1, ss.graph));
    }

    std::vector<VNBlock*>& list() { return ss.graph->getPortMap().inportList(); }

    // Makes the inport list exactly this one (nulls are holes), each block numbered by its place.
    void arrange(const std::vector<TestNumberedPort*>& blocks)
    {
        list().assign(blocks.begin(), blocks.end());
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            if (blocks[i] != nullptr) {
                blocks[i]->setPortNumber(static_cast<int>(i) + 1);
            }
        }
    }

    std::vector<VNBlock*> expected(const std::vector<TestNumberedPort*>& blocks)
    {
        return {blocks.begin(), blocks.end()};
    }

    // The blocks' port numbers agree with their places.
    bool sorted()
    {
        return vn::interfaceModel::LegacyPortInterfaceGPMHelper<LegacyPortTraits<INTERFACE_ELEMENT_INPORT>>().isSorted(
            ss.graph);
    }

    vntest::ScopedEngineContexts ctx;
    vntest::RecordingObjectFactory objects;
    std::vector<std::string> bridgeLog;
    int bridgesMade = 0;
    vntest::DiagramBuilder::Subsystem ss;
};

} // namespace

TEST_F(LegacyPortInterfaceTest, TheLegacyMapServesTheSimpleKindsAndNoCompositeKind)
{
    for (const BlockInterfaceElementType kind :
         {INTERFACE_ELEMENT_INPORT, INTERFACE_ELEMENT_OUTPORT, INTERFACE_ELEMENT_ARG_IN, INTERFACE_ELEMENT_ARG_OUT}) {
        const auto modifier = vn::interfaceModel::PortInterfaceModifierFactory::createModifier(ss.graph, kind);
        EXPECT_NE(dynamic_cast<PortInterfaceModifierImplBase*>(modifier.get()), nullptr) << kind;
    }
    EXPECT_NE(dynamic_cast<InportLegacy*>(
                  vn::interfaceModel::PortInterfaceModifierFactory::createModifier(ss.graph, INTERFACE_ELEMENT_INPORT)
                      .get()),
              nullptr);
    for (const BlockInterfaceElementType kind : {INTERFACE_ELEMENT_COMPOSITE_INPORT, INTERFACE_ELEMENT_COMPOSITE_OUTPORT}) {
        EXPECT_THROW(vn::interfaceModel::PortInterfaceModifierFactory::createModifier(ss.graph, kind),
                     std::bad_function_call)
            << kind;
    }
    EXPECT_EQ(LegacyPortTraits<INTERFACE_ELEMENT_INPORT>::BlockTypeStr, u"InportBlock");
    EXPECT_EQ(LegacyPortTraits<INTERFACE_ELEMENT_ARG_OUT>::BlockTypeStr, u"ArgOutBlock");
}

TEST_F(LegacyPortInterfaceTest, BlocksAddedOneAfterTheOtherTakeTheNextNumbers)
{
    TestNumberedPort& a = inport(u"A");
    TestNumberedPort& c = inport(u"B");
    TestNumberedPort& d = inport(u"C");
    EXPECT_EQ(list(), expected({&a, &c, &d}));
    EXPECT_EQ(d.getPortNumber(), 3);
    EXPECT_TRUE(sorted());
}

TEST_F(LegacyPortInterfaceTest, AnAddAskingBeyondTheCountAppendsHolesUnlessTheFlagAppendsIt)
{
    for (const bool flag : {false, true}) {
        SCOPED_TRACE(flag);
        ss = b.subsystem(flag ? u"T" : u"U", 0, 0);
        TestNumberedPort& a = inport(u"A");
        TestNumberedPort& bb = inport(u"B");
        TestNumberedPort& x = inport(u"X");
        arrange({&a, &bb});
        x.setPortNumber(5);
        InportLegacy(ss.graph).addPart(&x, flag);
        if (flag) {
            EXPECT_EQ(list(), expected({&a, &bb, &x}));
            EXPECT_EQ(x.getPortNumber(), 3);
        } else {
            EXPECT_EQ(list(), expected({&a, &bb, nullptr, nullptr, &x}));
            EXPECT_EQ(x.getPortNumber(), 5);
        }
        EXPECT_TRUE(sorted());
    }
}

TEST_F(LegacyPortInterfaceTest, AnAddFillsTheFirstHoleUnlessItAsksBeyondTheCount)
{
    struct Case {
        int asked;
        bool flag;
        int number;
    };
    for (const Case& k : {Case{1, false, 2}, Case{2, false, 2}, Case{2, true, 2}, Case{4, false, 4}, Case{4, true, 4}}) {
        SCOPED_TRACE(testing::Message() << "asking " << k.asked << " flag " << k.flag);
        TestNumberedPort& a = inport(u"A");
        TestNumberedPort& c = inport(u"C");
        TestNumberedPort& x = inport(u"X");
        arrange({&a, nullptr, &c});
        x.setPortNumber(k.asked);
        InportLegacy(ss.graph).addPart(&x, k.flag);
        EXPECT_EQ(x.getPortNumber(), k.number);
        if (k.number == 2) {
            EXPECT_EQ(list(), expected({&a, &x, &c}));
        } else {
            EXPECT_EQ(list(), expected({&a, nullptr, &c, &x}));
        }
        EXPECT_TRUE(sorted());
        list().clear();
    }
}

TEST_F(LegacyPortInterfaceTest, RemovingAMiddlePortClosesUpDirectlyOrThroughTheBridge)
{
    TestNumberedPort& a = inport(u"A");
    TestNumberedPort& x = inport(u"X");
    TestNumberedPort& bb = inport(u"B");

    arrange({&a, &x, nullptr, &bb});
    EXPECT_EQ(InportLegacy(ss.graph).removePart(&x, true), (PortInterfaceModifierImplBase::RemoveResult{1, 1}));
    EXPECT_EQ(list(), expected({&a, &x, nullptr, &bb})) << "the bridge applies the numbers";
    EXPECT_EQ(bridgeLog, (std::vector<std::string>{"B=3"}));
    EXPECT_EQ(bridgesMade, 1);

    EXPECT_EQ(InportLegacy(ss.graph).removePart(&x, false), (PortInterfaceModifierImplBase::RemoveResult{1, 1}));
    EXPECT_EQ(list(), expected({&a, nullptr, &bb}));
    EXPECT_EQ(bb.getPortNumber(), 3);
    EXPECT_TRUE(sorted());
}

TEST_F(LegacyPortInterfaceTest, RemovingTheLastPortTakesTheHolesBeforeItAlong)
{
    for (const bool flag : {false, true}) {
        SCOPED_TRACE(flag);
        TestNumberedPort& a = inport(u"A");
        TestNumberedPort& x = inport(u"X");
        arrange({&a, nullptr, &x});
        EXPECT_EQ(InportLegacy(ss.graph).removePart(&x, flag), (PortInterfaceModifierImplBase::RemoveResult{1, 2}));
        EXPECT_EQ(list(), flag ? expected({&a, nullptr, &x}) : expected({&a}));
        list().clear();
    }
    EXPECT_TRUE(bridgeLog.empty());
    EXPECT_EQ(bridgesMade, 1) << "made and deleted also for an empty range";
}

TEST_F(LegacyPortInterfaceTest, AShadowOrAScratchGraphTakesNoPartInARemove)
{
    TestNumberedPort& a = inport(u"A");
    vnGraph scratch(nullptr, vnGraph::OWNER_SCRATCH);
    EXPECT_EQ(InportLegacy(&scratch).removePart(&a, false), (PortInterfaceModifierImplBase::RemoveResult{-1, 0}));
    EXPECT_EQ(list(), expected({&a}));
}

TEST_F(LegacyPortInterfaceTest, RenumberingMovesTheBlockAndShiftsThePortsBetween)
{
    struct Case {
        int from;
        int to;
        std::vector<int> order; // indices into A, B, C; -1 a hole
    };
    for (const Case& k : {Case{3, 1, {2, 0, 1}}, Case{1, 3, {1, 2, 0}}}) {
        SCOPED_TRACE(testing::Message() << k.from << " to " << k.to);
        std::vector<TestNumberedPort*> blocks{&inport(u"A"), &inport(u"B"), &inport(u"C")};
        arrange(blocks);
        const std::size_t moves = ctx.engine.rec.count("moveSubsystemInputPort");
        InportLegacy(ss.graph).renumberPort(k.from, k.to, false);
        std::vector<VNBlock*> want;
        for (const int i : k.order) {
            want.push_back(blocks[static_cast<std::size_t>(i)]);
        }
        EXPECT_EQ(list(), want);
        EXPECT_TRUE(sorted());
        EXPECT_EQ(ctx.engine.rec.count("moveSubsystemInputPort"), moves + 1);
        list().clear();
    }
}

TEST_F(LegacyPortInterfaceTest, RenumberingBeyondTheCountLeavesHolesAndEqualNumbersChangeNothing)
{
    TestNumberedPort& a = inport(u"A");
    TestNumberedPort& bb = inport(u"B");
    arrange({&a, &bb});
    InportLegacy(ss.graph).renumberPort(1, 4, false);
    EXPECT_EQ(list(), expected({&bb, nullptr, nullptr, &a}));
    EXPECT_EQ(a.getPortNumber(), 4);
    EXPECT_EQ(bb.getPortNumber(), 1);

    const std::size_t calls = ctx.engine.rec.calls().size();
    InportLegacy(ss.graph).renumberPort(4, 4, false);
    EXPECT_EQ(list(), expected({&bb, nullptr, nullptr, &a}));
    EXPECT_EQ(ctx.engine.rec.calls().size(), calls) << "the parent is not touched";
}

TEST_F(LegacyPortInterfaceTest, RenumberingAHoleOrAMissingPortIsRefusedBeforeAnythingMoves)
{
    TestNumberedPort& a = inport(u"A");
    TestNumberedPort& c = inport(u"C");
    arrange({&a, nullptr, &c});
    for (const int from : {2, 7}) {
        EXPECT_EQ(lbtest::raised([&] { InportLegacy(ss.graph).renumberPort(from, 1, false); }).id,
                  "Vantric:General:InternalError");
        EXPECT_EQ(list(), expected({&a, nullptr, &c}));
    }
}

TEST_F(LegacyPortInterfaceTest, ARenumberDuringLoadMovesOnlyThatBlockAndLeavesAHole)
{
    TestNumberedPort& a = inport(u"A");
    TestNumberedPort& bb = inport(u"B");
    arrange({&a, &bb});
    InportLegacy(ss.graph).renumberPortDuringLoad(1, 3);
    EXPECT_EQ(list(), expected({nullptr, &bb, &a}));
    EXPECT_EQ(bb.getPortNumber(), 2);
    EXPECT_TRUE(sorted());
}

TEST_F(LegacyPortInterfaceTest, MastershipPassesForInportsOnlyWithTheName)
{
    TestNumberedPort& a = inport(u"A");
    TestNumberedPort& n = inport(u"N");
    arrange({&a});
    n.setPortNumber(1);
    InportLegacy(ss.graph).transferMastershipTo(&a, &n);
    EXPECT_EQ(list(), expected({&n}));
    EXPECT_EQ(n.getName(), u"A");

    auto& out = dynamic_cast<TestNumberedPort&>(b.add(OUTPORT_BLOCK, u"O", 1, 0, ss.graph));
    auto& other = dynamic_cast<TestNumberedPort&>(b.add(OUTPORT_BLOCK, u"P", 1, 0, ss.graph));
    const std::vector<VNBlock*> outports = ss.graph->getPortMap().outportList();
    OutportLegacy(ss.graph).transferMastershipTo(&out, &other);
    EXPECT_EQ(ss.graph->getPortMap().outportList(), outports);
    EXPECT_EQ(other.getName(), u"P");
}

TEST_F(LegacyPortInterfaceTest, TheFrontEndRenumbersThroughTheLegacyFormWhileTheDataModelIsOff)
{
    TestNumberedPort& a = inport(u"A");
    TestNumberedPort& bb = inport(u"B");
    TestNumberedPort& c = inport(u"C");
    PortInterfaceModifier::renumberPort(ss.graph, INTERFACE_ELEMENT_INPORT, 3, 1, true);
    EXPECT_EQ(list(), expected({&c, &a, &bb}));
    const vntest::RecordedCall* move = ctx.engine.rec.last("moveSubsystemInputPort");
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(move->args.at(1), "2");
    EXPECT_EQ(move->args.at(2), "0");
}
