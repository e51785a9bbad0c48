#include "langblocks/state_rw/StateAccessorMgr.hpp"

#include "langblocks/state_rw/StateReadBlock.hpp"
#include "platform/blockdiagram/blockaccess/AccessStateInterface.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "propagation/StateOwnerAndAccessorInfo.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace {

using BlockAccess::StateOwnerAndAccessorInfo;

// A state owner and the State Readers that name it, all in one subsystem, entered through their
// add templates.
class StateAccessorMgrTest : public lbtest::LangBlocksTest {
protected:
    StateReadBlock& addReader(const char16_t* name, const VNBlock* owner)
    {
        auto reader = std::unique_ptr<StateReadBlock>(static_cast<StateReadBlock*>(StateReadBlock::CreateDefaultBlock(&b.blockContext())));
        reader->getAccessStateInterface(u"")->setStateOwnerBlock(owner);
        return b.adopt(std::move(reader), name, ss.graph);
    }
    static BlockAccess::AccessStateInterface& state(StateReadBlock& accessor)
    {
        return *accessor.getAccessStateInterface(u"");
    }
    // The readers of the entry under the handle (none when there is no entry).
    std::set<const VNBlock*> readersUnder(double handle)
    {
        std::set<const VNBlock*> readers;
        const auto& map = b.diagram().getStateOwnerMap();
        if (const auto it = map.find(handle); it != map.end()) {
            it->second.forEachStateReaderBlock([&readers](VNBlock* r) { readers.insert(r); });
        }
        return readers;
    }
    std::size_t entries() { return b.diagram().getStateOwnerMap().size(); }
    bool backedUp(double handle) { return b.diagram().getStateOwnerBackupArea().count(handle) == 1; }

    vntest::DiagramBuilder::Subsystem ss = b.subsystem(u"S", 0, 0);
};

} // namespace

TEST_F(StateAccessorMgrTest, AnOwnerThatLeavesLeavesItsReadersWaitingAndGetsThemBackWhenItReturns)
{
    auto& owner = b.block(CONSTANT_BLOCK, u"Owner", 0, 1, ss.graph);
    owner.answers.isStateOwner = true;
    auto& r1 = addReader(u"R1", &owner);
    auto& r2 = addReader(u"R2", &owner);
    const double h = owner.getHandle();
    EXPECT_EQ(readersUnder(h), (std::set<const VNBlock*>{&r1, &r2}));

    std::unique_ptr<VNBlock> gone(ss.graph->removeBlock(&owner));
    EXPECT_EQ(entries(), 1U);
    EXPECT_EQ(readersUnder(0.0), (std::set<const VNBlock*>{&r1, &r2}));
    for (auto* r : {&r1, &r2}) {
        EXPECT_EQ(state(*r).getStateOwnerBlockHandle(), 0.0);
        EXPECT_EQ(state(*r).getPreviousStateOwnerBlockHandle(), h);
    }
    EXPECT_TRUE(backedUp(h));

    // The owner comes back (undo): the same handle, both readers rebound, nothing left waiting.
    ss.graph->addBlock(gone.release());
    EXPECT_EQ(readersUnder(h), (std::set<const VNBlock*>{&r1, &r2}));
    EXPECT_EQ(entries(), 1U);
    EXPECT_FALSE(backedUp(h));
    EXPECT_EQ(state(r1).getStateOwnerBlockHandle(), h);

    // Readers that leave take themselves out; the emptied entry goes.
    std::unique_ptr<VNBlock> a(ss.graph->removeBlock(&r1));
    std::unique_ptr<VNBlock> c(ss.graph->removeBlock(&r2));
    EXPECT_EQ(entries(), 0U);
}

TEST_F(StateAccessorMgrTest, AReaderWithoutAnOwnerInTheDiagramWaitsInTheUnownedEntry)
{
    // Naming none, and never having lost one.
    auto& lonely = addReader(u"Lonely", nullptr);
    EXPECT_EQ(readersUnder(0.0), (std::set<const VNBlock*>{&lonely}));
    EXPECT_EQ(state(lonely).getStateOwnerBlockHandle(), 0.0);

    // Naming an owner of another diagram: unowned, the lost owner left alone.
    lbtest::LangBlocksHost other(u"other");
    auto& foreign = other.builder().block(CONSTANT_BLOCK, u"Foreign", 0, 1);
    auto& far = addReader(u"Far", &foreign);
    EXPECT_EQ(readersUnder(0.0), (std::set<const VNBlock*>{&lonely, &far}));
    EXPECT_EQ(state(far).getStateOwnerBlockHandle(), 0.0);
    EXPECT_EQ(state(far).getPreviousStateOwnerBlockHandle(), 0.0);

    // Naming an owner in no diagram: that owner becomes the one it lost.
    vntest::TestBlock loose(CONSTANT_BLOCK);
    auto& stray = addReader(u"Stray", &loose);
    EXPECT_EQ(state(stray).getPreviousStateOwnerBlockHandle(), loose.getHandle());
    EXPECT_TRUE(readersUnder(0.0).count(&stray) == 1);
    EXPECT_EQ(BlockAccess::BlockGetStateAccessorMgr(&stray), &b.diagram().getStateAccessorMgr());
    EXPECT_EQ(BlockAccess::BlockGetStateAccessorMgr(&loose), nullptr);
}
