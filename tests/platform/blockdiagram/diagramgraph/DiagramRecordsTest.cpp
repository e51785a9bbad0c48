#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/diagramgraph/BdPropertiesHashTable.hpp"
#include "platform/blockdiagram/diagramgraph/VNBlockPath.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramLoadSave.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramSet.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraphNames.hpp"
#include "platform/testing/DiagramBuilder.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class Note final : public vnGraphPluginData {
public:
    explicit Note(int v) : value(v) {}
    std::unique_ptr<vnGraphPluginData> clone() const override { return std::make_unique<Note>(value); }
    int value;
};

} // namespace

TEST(VNBlockPath, FullPathNamesWithEscapedSlashes)
{
    const VNBlockPath path(u"model/a//b/c");
    EXPECT_TRUE(path.hasModelName());
    EXPECT_EQ(path.getModelName(), u"model");
    EXPECT_EQ(path.getBlockNames(), (std::vector<std::u16string>{u"a/b", u"c"}));
    EXPECT_EQ(path.getFullPath(), u"model/a//b/c");
    EXPECT_TRUE(path.isEqual(VNBlockPath(u"model", {u"a/b", u"c"})));

    const VNBlockPath noModel(u"/S");
    EXPECT_FALSE(noModel.hasModelName());
    EXPECT_EQ(noModel.getBlockNames(), (std::vector<std::u16string>{u"S"}));
    EXPECT_TRUE(VNBlockPath(u"m").getBlockNames().empty());

    VNRootBD diagram(u"model");
    EXPECT_TRUE(path.isSameBlockDiagram(&diagram));
    EXPECT_FALSE(noModel.isSameBlockDiagram(&diagram));
    EXPECT_FALSE(path.isSameBlockDiagram(nullptr));
}

TEST(vnBlockDiagramSet, OpenDiagramsInTheOrderTheyWereMade)
{
    auto first = std::make_unique<VNRootBD>(u"m1");
    auto second = std::make_unique<VNRootBD>(u"m2");
    auto again = std::make_unique<VNRootBD>(u"m1");
    EXPECT_EQ(vnBlockDiagramSet::nameToBlockDiagram(u"m1"), first.get());
    EXPECT_EQ(vnBlockDiagramSet::nameToBlockDiagram(VNBlockPath(u"m2/X")), second.get());
    EXPECT_EQ(vnBlockDiagramSet::nameToBlockDiagram(VNBlockPath(u"/X")), nullptr);
    EXPECT_EQ(vnBlockDiagramSet::next(first.get()), second.get());
    EXPECT_EQ(vnBlockDiagramSet::next(again.get()), nullptr);

    first.reset();
    EXPECT_EQ(vnBlockDiagramSet::nameToBlockDiagram(u"m1"), again.get());
    second.reset();
    again.reset();
    EXPECT_EQ(vnBlockDiagramSet::nameToBlockDiagram(u"m1"), nullptr);
}

TEST(BdPropertiesHashTable, SubsystemGraphsAreRecordedAndDestroyedWithTheirBlocks)
{
    vntest::DiagramBuilder b;
    auto ss = b.subsystem(u"S", 1, 1);
    BdPropertiesHashTable* table = BdPropertiesHashTable::get(&b.diagram());
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->getSSGraphical(ss.block), ss.graph);
    EXPECT_EQ(BdPropertiesHashTable::get(nullptr), nullptr);

    const std::size_t live = VNSVKRObjectBase::numLiveObjects();
    const double handle = ss.graph->getHandle();
    vnGraph::destroy(ss.graph); // with its Inport and Outport blocks (and their ports)
    EXPECT_EQ(vnGraph::getGraphFromHandle(handle), nullptr);
    EXPECT_EQ(table->getSSGraphical(ss.block), nullptr); // the entry finds nothing any more
    EXPECT_LT(VNSVKRObjectBase::numLiveObjects(), live);
    EXPECT_EQ(ss.block->getOwnedGraph(), nullptr);

    vnGraph::destroy(&b.root()); // a root graph stays
    EXPECT_EQ(b.root().getNumBlocks(), 1);
    vnGraph::destroy(nullptr);
}

TEST(vnGraph, PluginDataConfiguratorStoreAndAnnotations)
{
    vntest::DiagramBuilder b;
    auto from = b.subsystem(u"A", 0, 0);
    auto to = b.subsystem(u"B", 0, 0);
    from.graph->setPluginData("n", std::make_unique<Note>(3));
    to.graph->setPluginData("old", std::make_unique<Note>(1));
    to.graph->ClonePluginData(*from.graph);
    EXPECT_EQ(to.graph->getPluginData("old"), nullptr);
    auto* copy = dynamic_cast<Note*>(to.graph->getPluginData("n"));
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, from.graph->getPluginData("n"));
    EXPECT_EQ(copy->value, 3);

    auto* manager = reinterpret_cast<ConfiguratorBlockMgr*>(&b); // only stored, never used
    EXPECT_EQ(from.graph->getConfiguratorBlockMgr(3), nullptr);
    from.graph->setConfiguratorBlockMgr(3, manager);
    EXPECT_EQ(from.graph->getAllConfiguratorBlockMgrs().size(), 4U);
    EXPECT_EQ(from.graph->getConfiguratorBlockMgr(3), manager);
    EXPECT_EQ(from.graph->getConfiguratorBlockMgr(0), nullptr);
    EXPECT_THROW(from.graph->setConfiguratorBlockMgr(-1, manager), std::out_of_range);

    from.graph->addAnnotation(u"note");
    EXPECT_EQ(from.graph->getAnnotations(), (std::vector<std::u16string>{u"note"}));
}

TEST(vnGraphNames, ExactAndWhiteSpaceFreeLookups)
{
    vntest::DiagramBuilder b;
    VNBlock& spaced = b.block(CONSTANT_BLOCK, u"My\nGain", 0, 1);
    EXPECT_EQ(name2blockFcn(&b.root(), u"My\nGain"), &spaced);
    EXPECT_EQ(name2blockFcn(&b.root(), u"MyGain"), nullptr);
    EXPECT_EQ(name_to_block_ignore_white_space(&b.root(), u"My Gain"), &spaced);
    EXPECT_EQ(name_to_block_ignore_white_space(nullptr, u"My Gain"), nullptr);
}

TEST(vnBlockDiagramLoadSave, TheLoadingBit)
{
    VNRootBD diagram(u"model");
    vnBlockDiagramLoadSave* record = vnBlockDiagramLoadSave::get(&diagram);
    ASSERT_NE(record, nullptr);
    EXPECT_FALSE(record->isLoading());
    record->setLoading(true);
    EXPECT_EQ(record->flags, vnBlockDiagramLoadSave::FLAG_LOADING);
    EXPECT_EQ(vnBlockDiagramLoadSave::get(nullptr), nullptr);
}
