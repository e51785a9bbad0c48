/*
 * Tests what happens to a subsystem when it is cut, pasted or carried through a scratch graph:
 * which state-control manager it takes over, whether the state reader inside it is registered with
 * its owner, and what becomes of its interface component and ports. The fixture builds the nested
 * subsystems, the owner and the reader; the tests then move blocks with removeBlock and addBlock
 * and read back graphs, caches and the diagram's state owner map. A cut block belongs to a
 * unique_ptr until it is released into a graph again. Port factories are set before the subsystems
 * whose ports they make.
 */
#include "langblocks/config/ConfiguratorBlock.hpp"
#include "langblocks/config/ConfiguratorBlockMgr.hpp"
#include "langblocks/interface/CopyHandler.hpp"
#include "platform/modeling/interfacemodel/Component.hpp"
#include "langblocks/interface/PortBlockCopyInfo.hpp"
#include "langblocks/state_rw/StateReadBlock.hpp"
#include "langblocks/subsys/GraphAddBlockTemplate.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"

#include "platform/blockdiagram/archcore/ArchFeatures.hpp"
#include "platform/blockdiagram/blockaccess/AccessStateInterface.hpp"
#include "platform/blockdiagram/blockcore/SubsystemInfoRecord.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramLoadSave.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "platform/modeling/mdf/Model.hpp"
#include "propagation/StateOwnerAndAccessorInfo.hpp"
#include "tests/langblocks/subsys/SubsystemTestSupport.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"
#include "tests/langblocks/support/PortBlockKinds.hpp"

#include <boost/uuid/nil_generator.hpp>

#include "langblocks/subsys/NumberedPortBlock.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A state-control manager that logs its incompatibility checks with what the subsystem's cache
// held at the time.
class CheckingManager final : public ConfiguratorBlockMgr {
public:
    std::vector<std::string> log;
    // Must be set before the manager is put on a graph: the check looks up the cache entry of this
    // block, whichever graph is being checked.
    const VNBlock* subsystem = nullptr;

    void GrCheckIncompatibleBlocks(const vnGraph* graph, const ConfiguratorBlock* block) const override
    {
        const bool cached = getSubsystemCacheEntry(subsystem, CONFIGURATOR_STATE_CONTROL) == this;
        // The hook is const, so the log is written through a const_cast. That is well defined here
        // because the test declares its manager as a non-const object.
        const_cast<CheckingManager*>(this)->log.push_back(
            "check(" + fl::i18n::to_string(graph->getFullPath()) + (block == nullptr ? ", null" : ", block") +
            (cached ? ", cached)" : ", not cached)"));
    }
    void GrCheckBlockCanAddToGraph(const VNBlock*, const vnGraph*) override {}
    void GrCheckBlockCanUncommentInGraph(const VNBlock*) override {}
    ConfiguratorBlockIndex getConfiguratorBlockIndex() const override { return CONFIGURATOR_STATE_CONTROL; }
    bool configuratorBlockTypeMatchesMgr(const VNBlock*) const override { return false; }
};

class GraphSubsystemTemplatesTest : public lbtest::LangBlocksTest {
protected:
    // A subsystem S with a nested subsystem T, a state owner and a State Reader bound to it inside S.
    GraphSubsystemTemplatesTest()
    {
        // Owner and reader both live in S's graph, so cutting S carries the two away together with
        // their binding intact.
        owner = &b.block(CONSTANT_BLOCK, u"Owner", 0, 1, s.graph);
        owner->answers.isStateOwner = true;
        auto accessor = std::unique_ptr<StateReadBlock>(static_cast<StateReadBlock*>(StateReadBlock::CreateDefaultBlock(&b.blockContext())));
        // The reader is bound before adopt, so it already knows its owner when it joins the graph.
        accessor->getAccessStateInterface(u"")->setStateOwnerBlock(owner);
        reader = &b.adopt(std::move(accessor), u"Reader", s.graph);
    }
    SubsystemBlock& S() { return sstest::subsystemOf(s); }
    // The readers registered under the owner, by name.
    std::vector<std::string> readersOfOwner()
    {
        // The result is empty both when the owner has no entry in the map and when its entry holds
        // no readers; the tests treat the two alike.
        std::vector<std::string> names;
        const auto it = b.diagram().getStateOwnerMap().find(owner->getHandle());
        if (it != b.diagram().getStateOwnerMap().end()) {
            it->second.forEachStateReaderBlock(
                [&names](VNBlock* r) { names.push_back(fl::i18n::to_string(r->getName())); });
        }
        return names;
    }

    // These initializers run before the constructor body, which needs s.graph. The order of s and
    // t matters too, because T is built inside S's graph.
    vntest::DiagramBuilder::Subsystem s = b.subsystem(u"S", 0, 0);
    vntest::DiagramBuilder::Subsystem t = b.subsystem(u"T", 0, 0, s.graph);
    vntest::TestBlock* owner = nullptr;
    StateReadBlock* reader = nullptr;
};

} // namespace

TEST_F(GraphSubsystemTemplatesTest, APastedSubsystemGetsTheEnclosingManagerAfterTheCheckAndItsStateAccessRegistered)
{
    CheckingManager manager;
    manager.subsystem = s.block;
    // Cut: S leaves the root graph; the root graph gets a state-control manager; paste.
    std::unique_ptr<VNBlock> cut(b.root().removeBlock(s.block));
    // Nothing touched the reader itself: removing the subsystem around it is enough to take it out
    // of the owner's entry.
    EXPECT_TRUE(readersOfOwner().empty());
    b.root().setConfiguratorBlockMgr(CONFIGURATOR_STATE_CONTROL, &manager);
    b.root().addBlock(cut.release());

    // The single entry shows three things: the check ran for S's graph and not separately for T's,
    // it was given no particular block, and it came before the manager was written to S's cache.
    EXPECT_EQ(manager.log, (std::vector<std::string>{"check(model/S, null, not cached)"}));
    EXPECT_EQ(ConfiguratorBlockMgr::getSubsystemCacheEntry(s.block, CONFIGURATOR_STATE_CONTROL), &manager);
    EXPECT_EQ(s.graph->getConfiguratorBlockMgr(CONFIGURATOR_STATE_CONTROL), &manager);
    // T was not added by itself; it receives the manager through S, in its own cache entry as well
    // as in its graph.
    EXPECT_EQ(ConfiguratorBlockMgr::getSubsystemCacheEntry(t.block, CONFIGURATOR_STATE_CONTROL), &manager);
    EXPECT_EQ(t.graph->getConfiguratorBlockMgr(CONFIGURATOR_STATE_CONTROL), &manager);
    EXPECT_EQ(readersOfOwner(), (std::vector<std::string>{"Reader"}));
    EXPECT_EQ(reader->getAccessStateInterface(u"")->getStateOwnerBlock(), owner);

    // Cut again: the subsystem gives the manager back, down to the graphs that inherited it.
    cut.reset(b.root().removeBlock(s.block));
    EXPECT_EQ(ConfiguratorBlockMgr::getSubsystemCacheEntry(s.block, CONFIGURATOR_STATE_CONTROL), nullptr);
    EXPECT_EQ(t.graph->getConfiguratorBlockMgr(CONFIGURATOR_STATE_CONTROL), nullptr);
    EXPECT_TRUE(readersOfOwner().empty());

    // An exempt subsystem is not checked, but gets the manager all the same.
    b.blockContext().rec.answer("isExemptFromConfiguratorCheck", true);
    b.root().addBlock(cut.release());
    // Still the one entry from the first paste, so the second paste added no check.
    EXPECT_EQ(manager.log.size(), 1U);
    EXPECT_EQ(s.graph->getConfiguratorBlockMgr(CONFIGURATOR_STATE_CONTROL), &manager);
    // The manager is a local object while the diagram belongs to the fixture, so the root graph
    // must drop its pointer before the test body ends.
    b.root().setConfiguratorBlockMgr(CONFIGURATOR_STATE_CONTROL, nullptr);
}

TEST_F(GraphSubsystemTemplatesTest, StateAccessIsNotRegisteredWhileLoadingOrWithFlagTwo)
{
    struct Case {
        bool loading;
        bool flagTwo;
        bool registered;
    };
    // Registration needs both flags off. Setting either one is enough to suppress it, which is why
    // the second and third cases differ from the first in one flag each.
    for (const Case c : {Case{false, false, true}, Case{true, false, false}, Case{false, true, false}}) {
        // The trace prints the flags as digits: loading off with flag two on reads "01".
        SCOPED_TRACE(std::to_string(c.loading) + std::to_string(c.flagTwo));
        // Each pass starts by cutting S, which clears the reader registered by the fixture or by
        // an earlier pass. Without this a leftover entry could pass for a new registration.
        std::unique_ptr<VNBlock> cut(b.root().removeBlock(s.block));
        ASSERT_TRUE(readersOfOwner().empty());
        vnBlockDiagramLoadSave::get(&b.diagram())->setLoading(c.loading);
        b.root().addBlock_internal(cut.release());
        // The template is created and run by hand so that the case can choose flag two; the fourth
        // argument, flag one, stays false throughout.
        const auto add = GraphAddBlockTemplate::create(&b.diagram(), &b.root(), s.block, false, c.flagTwo);
        add->doSetupAccessToBlock();
        // Loading is switched off again before the next pass cuts S, so it affects just the add
        // under test.
        vnBlockDiagramLoadSave::get(&b.diagram())->setLoading(false);
        EXPECT_EQ(!readersOfOwner().empty(), c.registered);
    }
}

TEST_F(GraphSubsystemTemplatesTest, ThroughAScratchGraphTheInterfaceComponentsTravelAndThePortsComeBack)
{
    const vnfeature::ScopedValue dataModel(*VNFEAT_DataModel, 1);
    // Has to come before X is built, so that its inport is a NumberedPortBlock; the dynamic_cast
    // to a reference further down would throw for another type.
    b.factories().set(INPORT_BLOCK, lbtest::numberedPortFactory());
    auto x = b.subsystem(u"X", 1, 0);
    auto y = b.subsystem(u"Y", 0, 0, x.graph);
    VNBlock* in = x.inport(0);
    vnGraph clipboard(nullptr, vnGraph::OWNER_SCRATCH);

    clipboard.addBlock(x.block);
    EXPECT_TRUE(x.graph->getComponent()->isScratch());
    EXPECT_TRUE(y.graph->getComponent()->isScratch());
    EXPECT_EQ(x.graph->getComponent()->getScratchParent(), clipboard.getComponent());
    // Y follows X into scratch, but its scratch parent is X's component and not the clipboard's,
    // so the nesting is kept.
    EXPECT_EQ(y.graph->getComponent()->getScratchParent(), x.graph->getComponent()); // parent first

    b.root().addBlock(x.block);
    EXPECT_FALSE(x.graph->getComponent()->isScratch());
    EXPECT_EQ(x.graph->getComponent()->getModelDiagram(), &b.diagram());
    EXPECT_EQ(y.graph->getComponent()->getModelDiagram(), &b.diagram());
    // Re-entered its interface: bound anew to port 1 of the graph's component, named as before.
    const auto& port = dynamic_cast<NumberedPortBlock&>(*in);
    ASSERT_TRUE(port.hasValidModeledBlock());
    EXPECT_EQ(port.getModeledBlock()->getPort(), x.graph->getComponent()->getInputPort(0));
    // Port numbers count from 1 while getInputPort and inport count from 0, so number 1 and index
    // 0 mean the same port.
    EXPECT_EQ(port.getPortNumber(), 1);
    EXPECT_EQ(x.graph->getPortMap().inport(0), in);
}

TEST_F(GraphSubsystemTemplatesTest, CompositePortBlocksKeepTheirPlacesThroughTheClipboard)
{
    const vnfeature::ScopedValue dataModel(*VNFEAT_DataModel, 1);
    const vnfeature::ScopedValue composite(*VNFEAT_CompositePorts, 1);
    b.factories().set(INPORT_BLOCK, lbtest::numberedPortFactory());
    auto x = b.subsystem(u"X", 1, 0);
    auto& in = dynamic_cast<NumberedPortBlock&>(*x.inport(0));
    const mdf::core::Model model = mdf::core::Model::create(boost::uuids::nil_uuid());
    auto modeled = vn::mdfcore::interfaceModel::PortBlock::create(model, boost::uuids::nil_uuid());
    modeled->setIsComposite(true);
    // This index is what the copy info is expected to report below as the port block index, 2.
    modeled->setIndex(2);
    in.setIsComposite(true);
    in.setModeledBlock(modeled); // the element is the modeled block's
    in.setPortName(u"bus");      // kept by the block while its modeled block is in no port
    in.setElement(u"bus.a");
    vnGraph clipboard(nullptr, vnGraph::OWNER_SCRATCH);

    clipboard.addBlock(x.block);
    // A plain pointer into the copy info held by the block. It is read before the paste and not
    // afterwards, because the paste clears that info.
    const auto* info = dynamic_cast<const vn::interfaceModel::PortBlockCopyInfo*>(in.getCopyInfo().get());
    ASSERT_NE(info, nullptr);
    // Made while the copy of the subsystem's graph was announced, with its option.
    EXPECT_EQ(info->getUniquificationOption(), PortInterface::UniquificationOption::KeepNames);
    EXPECT_EQ(info->getPortBlockIndex(), 2);
    // The announcement of the copy lasts no longer than the addBlock call that made it.
    EXPECT_FALSE(PortInterface::CopyHandler::isCopyActiveForAnyGraph());

    // The block is taken out of the port map and given another element, so a final value of
    // "bus.a" can have come from the copy info and not from what the block still held.
    x.graph->getPortMap().removeBlock(&in);
    in.setElement(u"changed");
    b.root().addBlock(x.block);
    EXPECT_EQ(in.getCopyInfo(), nullptr); // used up by the paste
    EXPECT_EQ(in.getElement(), u"bus.a");
    // The paste adds the block under the stored name and element: it is bound to the port block
    // that add made in the graph's interface.
    ASSERT_TRUE(in.getModeledBlock().isValid());
    EXPECT_EQ(in.getPortName(), u"bus");
}
