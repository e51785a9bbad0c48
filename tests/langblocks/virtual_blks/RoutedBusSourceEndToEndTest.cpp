// A bus made before a Goto reaches the blocks behind the Goto's From blocks with its bus-source
// record: a bus-creating block drives a Goto whose two Froms feed a bus-consuming block each. The
// diagram is compiled and the engine links the Froms to the Goto; the test then walks the bus
// source from the creating block's output as the engine's walk does (the project has no such pass):
// at each virtual block it asks the block's busSourcePropWalkThru where to go on, and a non-virtual
// block takes the record on its input. Bus-type propagation marks every port it reaches through a
// Goto or an inline variant block as set.

#include "langblocks/virtual_blks/InlineVariantBlock.hpp"
#include "platform/blockdiagram/VnSharedConstants.hpp"
#include "platform/blockdiagram/buses/VnBusSourceInfo.hpp"
#include "platform/blockdiagram/compileengine/VneCompilerData.hpp"
#include "platform/blockdiagram/diagramgraph/vnPort.hpp"
#include "platform/testing/TestBlock.hpp"
#include "tests/langblocks/virtual_blks/GotoFromTestSupport.hpp"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

namespace {

using vngc::VnBusSourceInfo;

class RoutedBusSourceEndToEndTest : public gftest::GotoFromTest {
protected:
    // What the walk saw: each virtual block's answer, and the inputs of the blocks it ended at.
    std::map<const VNBlock*, std::vector<vnPort*>> answers;
    std::vector<const vnPort*> reached;

    // The engine's walk from an output port along its lines.
    void walk(const VNBlock& block, int port, const VnBusSourceInfo& info)
    {
        for (const VneBlockPort& dst : block.getCompilerData()->getDsts(port)) {
            vnPort* in = dst.block->getGrInputPort(dst.port);
            if (!dst.block->isVirtual()) {
                vngc::CacheBusSourceInfo(in, std::make_shared<const VnBusSourceInfo>(info));
                reached.push_back(in);
                continue;
            }
            const std::vector<vnPort*> onward = dst.block->busSourcePropWalkThru(in, &info, 0);
            answers[dst.block] = onward;
            for (vnPort* next : onward) {
                walk(*next->getOwner(), next->getIndex(), info);
            }
        }
    }
};

} // namespace

TEST_F(RoutedBusSourceEndToEndTest, TheRecordGoesThroughTheGotoToEveryFromsDestination)
{
    auto& creator = b.block(BUSCREATOR_SYNTH_BLOCK, u"BusSrc", 0, 1);
    GotoBlk& g = addGoto(u"G", "bus", TAG_VISIBILITY_LOCAL);
    FromBlk& f1 = addFrom(u"F1", "bus");
    FromBlk& f2 = addFrom(u"F2", "bus");
    auto& c1 = b.block(TOWORKSPACE_BLOCK, u"C1", 1, 0);
    auto& c2 = b.block(TOWORKSPACE_BLOCK, u"C2", 1, 0);
    b.connect(creator, 0, g, 0);
    b.connect(f1, 0, c1, 0);
    b.connect(f2, 0, c2, 0);
    b.compile();
    gftest::linkGotoFromBlocks(b.diagram());

    const VnBusSourceInfo info{creator.getGrOutputPort(0), "BusObj"};
    walk(creator, 0, info);

    // The Goto answers its Froms' outputs in the order of its destination set.
    std::vector<vnPort*> fromOutputs;
    for (VNBlock* from : gftest::elementsOf(GotoBlk::sGetGotoBlockDstSet(&g))) {
        fromOutputs.push_back(from->getGrOutputPort(0));
    }
    ASSERT_EQ(fromOutputs.size(), 2u);
    EXPECT_EQ(answers[&g], fromOutputs);

    // The Goto's input and each From's output hold the record, one copy shared among them.
    const VnBusSourceInfo* atGoto = vngc::GetCachedBusSourceInfo(g.getGrInputPort(0));
    ASSERT_NE(atGoto, nullptr);
    EXPECT_EQ(*atGoto, info);
    for (const FromBlk* f : {&f1, &f2}) {
        EXPECT_EQ(vngc::GetCachedBusSourceInfo(f->getGrOutputPort(0)), atGoto) << (f == &f1 ? "F1" : "F2");
    }
    // Both consumers are reached, each with the record.
    EXPECT_EQ(reached.size(), 2u);
    for (const vntest::TestBlock* c : {&c1, &c2}) {
        const VnBusSourceInfo* got = vngc::GetCachedBusSourceInfo(c->getGrInputPort(0));
        ASSERT_NE(got, nullptr) << (c == &c1 ? "C1" : "C2");
        EXPECT_EQ(*got, info);
    }

    // Walked backwards from a From, the source is the linked Goto's input; an unlinked From has none.
    EXPECT_EQ(f1.busSourcePropWalkThru(f1.getGrOutputPort(0), &info, 0), std::vector<vnPort*>{g.getGrInputPort(0)});
    FromBlk& stray = addFrom(u"Stray", "other");
    EXPECT_TRUE(stray.busSourcePropWalkThru(stray.getGrOutputPort(0), &info, 0).empty());

    // A walk without a record clears what the ports held; one through a Goto without Froms ends there.
    EXPECT_EQ(g.busSourcePropWalkThru(g.getGrInputPort(0), nullptr, 0), fromOutputs);
    EXPECT_EQ(vngc::GetCachedBusSourceInfo(f2.getGrOutputPort(0)), nullptr);
    GotoBlk& lonely = addGoto(u"Lonely", "nobody", TAG_VISIBILITY_LOCAL);
    b.compile();
    gftest::linkGotoFromBlocks(b.diagram());
    EXPECT_TRUE(lonely.busSourcePropWalkThru(lonely.getGrInputPort(0), &info, 0).empty());
    EXPECT_EQ(*vngc::GetCachedBusSourceInfo(lonely.getGrInputPort(0)), info);
}

TEST_F(RoutedBusSourceEndToEndTest, BusTypesReachingGotosAndVariantBlocksAreMarkedSet)
{
    auto& creator = b.block(BUSCREATOR_SYNTH_BLOCK, u"BusSrc", 0, 1);
    GotoBlk& g = addGoto(u"G", "bus", TAG_VISIBILITY_LOCAL);
    FromBlk& f1 = addFrom(u"F1", "bus");
    FromBlk& f2 = addFrom(u"F2", "bus");
    auto& vs = dynamic_cast<InlineVariantBlock&>(b.add(VARIANTSOURCE_BLOCK, u"VS", 2, 1));
    auto& vk = dynamic_cast<InlineVariantBlock&>(b.add(VARIANTSINK_BLOCK, u"VK", 1, 2));
    b.connect(creator, 0, g, 0);
    b.connect(f1, 0, vs, 0);
    b.connect(vs, 0, vk, 0);
    b.compile();
    gftest::linkGotoFromBlocks(b.diagram());
    const auto mark = [](const VNCompPortRecord& record) { return record.busTypeMark; };
    ASSERT_EQ(mark(g.getCompInputPortRecord(0)), 0) << "never set before propagation";

    // A virtual bus (2) through the Goto, then on through the Source to the Sink.
    const auto virtualBus = static_cast<BusType_T>(2);
    g.setInputPortBusTypeFcn(0, virtualBus);
    vs.setInputPortBusTypeFcn(0, virtualBus);
    vk.setInputPortBusTypeFcn(0, virtualBus);
    for (const VNCompPortRecord* record :
         {&g.getCompInputPortRecord(0), &f1.getCompOutputPortRecord(0), &f2.getCompOutputPortRecord(0),
          &vs.getCompInputPortRecord(0), &vs.getCompOutputPortRecord(0), &vk.getCompInputPortRecord(0),
          &vk.getCompOutputPortRecord(0), &vk.getCompOutputPortRecord(1)}) {
        EXPECT_EQ(record->busType, 2);
        EXPECT_EQ(mark(*record), 1);
    }
    // The Source's second input was not reached; set alone it leaves the outputs as they are.
    EXPECT_EQ(mark(vs.getCompInputPortRecord(1)), 0);
    vs.setInputPortBusTypeFcn(1, static_cast<BusType_T>(3));
    EXPECT_EQ(mark(vs.getCompInputPortRecord(1)), 1);
    EXPECT_EQ(vs.getCompOutputPortRecord(0).busType, 2);
}
