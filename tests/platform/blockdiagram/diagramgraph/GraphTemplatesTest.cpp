#include "messages/VnTest/platform.hpp"
#include "platform/blockdiagram/diagramgraph/GraphTemplateRegistry.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/diagramgraph/vnPort.hpp"
#include "platform/blockdiagram/modelservices/DiagnosticException.hpp"
#include "platform/testing/DiagramBuilder.hpp"
#include "platform/testing/RecordingGraphTemplates.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using vntest::DiagramBuilder;
using vntest::RecordingGraphTemplates;
using Texts = std::vector<std::string>;

namespace {

// A block that refuses every graph but the one it was made in.
class Refusing : public vntest::TestBlock {
public:
    using TestBlock::TestBlock;
    VNBlock* Clone() const override { return new Refusing(*this); }
    void checkCanAddToGraph(bool, const vnGraph*) override
    {
        if (refuse) {
            CreateDiagnosticAndThrow(VnTest::platform::BlockProblem(u"refused"), "");
        }
    }
    bool refuse = false;
};

} // namespace

TEST(GraphTemplates, TheTemplateOfTheBlocksTypeRunsOnAddAndRemoveWhileTheBlockIsInTheGraph)
{
    RecordingGraphTemplates templates;
    templates.registerFor(TRIGGERPORT_BLOCK);
    DiagramBuilder b;
    b.block(GROUND_BLOCK, u"G", 0, 0); // another type: nothing runs
    EXPECT_TRUE(templates.rec.calls().empty());

    auto ss = b.subsystem(u"S", 1, 0);
    bool inGraphWhenSetUp = false;
    templates.rec.answerWith("doSetupAccessToBlock", [&](const vntest::RecordedCall& c) {
        inGraphWhenSetUp = ss.graph->containsBlock(c.arg<VNBlock*>(0));
    });
    VNBlock& trigger = b.addControlPort(ss, CONTROLPORT_TRIGGER);
    EXPECT_TRUE(inGraphWhenSetUp);
    EXPECT_EQ(templates.rec.texts(),
              (Texts{"addTemplate(Trigger, model/S, false, false)", "doSetupAccessToBlock(Trigger)",
                     "doUpdateGraphicalInterface(Trigger)", "doCopyDataFromScratch(Trigger)"}));

    templates.rec.clearCalls();
    bool inGraphWhenCleanedUp = false;
    templates.rec.answerWith("doCleanupAccessToBlock", [&](const vntest::RecordedCall& c) {
        inGraphWhenCleanedUp = ss.graph->containsBlock(c.arg<VNBlock*>(0));
    });
    std::unique_ptr<VNBlock> removed(ss.graph->removeBlock(&trigger));
    ASSERT_EQ(removed.get(), &trigger);
    EXPECT_TRUE(inGraphWhenCleanedUp);
    EXPECT_EQ(templates.rec.texts(), (Texts{"removeTemplate(Trigger, model/S, false)",
                                            "doCleanupAccessToBlock(Trigger)", "doUpdateGraphicalInterface(Trigger)"}));
    EXPECT_EQ(ss.graph->getControlPortBlock(GRAPH_SLOT_TRIGGER), nullptr);
}

TEST(GraphTemplates, ARefusedOrFailedAddLeavesTheGraphsAsTheyWere)
{
    RecordingGraphTemplates templates;
    templates.registerFor(GOTO_BLOCK);
    DiagramBuilder b;
    auto& A = b.block(CONSTANT_BLOCK, u"A", 0, 1);
    auto& R = b.adopt(std::make_unique<Refusing>(GOTO_BLOCK), u"R");
    R.setGrNumInputPorts(1);
    b.connect(A, 0, R, 0);
    auto ss = b.subsystem(u"S", 0, 0);
    templates.rec.clearCalls();

    // Moving R into S: R refuses, so neither graph changes and no template runs.
    R.refuse = true;
    EXPECT_THROW(ss.graph->addBlock(&R), vnsv::except::DiagnosticException);
    EXPECT_EQ(R.getGraph(), &b.root());
    EXPECT_EQ(b.root().getNumBlocks(), 3);
    EXPECT_EQ(b.root().getSegments().size(), 1u);
    EXPECT_TRUE(R.getGrInputPort(0)->isConnected());
    EXPECT_EQ(ss.graph->getNumBlocks(), 0);
    EXPECT_TRUE(templates.rec.calls().empty());

    // A template that fails takes the block out again; the caller keeps it.
    templates.rec.throwOn("doUpdateGraphicalInterface", VnTest::platform::BlockProblem(u"no room"));
    auto goTo = std::make_unique<vntest::TestBlock>(GOTO_BLOCK);
    EXPECT_THROW(ss.graph->addBlock(goTo.get()), vnsv::except::DiagnosticException);
    EXPECT_EQ(goTo->getGraph(), nullptr);
    EXPECT_EQ(ss.graph->getNumBlocks(), 0);
    EXPECT_EQ(templates.rec.ops(), (Texts{"addTemplate", "doSetupAccessToBlock", "doUpdateGraphicalInterface"}));
}

TEST(GraphTemplates, TheDefaultFactoryServesTypesWithoutTheirOwnAndAScopeRestoresTheRegistrations)
{
    vnGraphTemplateRegistry& registry = vnGraphTemplateRegistry::instance();
    EXPECT_EQ(registry.findAddFactory(GROUND_BLOCK), nullptr);
    Texts added;
    {
        vnGraphTemplateRegistry::Scope scope;
        struct Counting {
            Texts* log;
            void doSetupAccessToBlock() { log->push_back("setup"); }
            void doUpdateGraphicalInterface() { log->push_back("update"); }
            void doCopyDataFromScratch() { log->push_back("copy"); }
        };
        registry.setDefaultAddFactory([&added](VNRootBD*, vnGraph*, VNBlock*, bool, bool) {
            return adaptAddTemplate(std::make_shared<Counting>(Counting{&added}));
        });
        registry.setAddFactory(CONSTANT_BLOCK, [](VNRootBD*, vnGraph*, VNBlock*, bool, bool) {
            return adaptAddTemplate(std::shared_ptr<Counting>()); // a null template runs nothing
        });
        {
            RecordingGraphTemplates inner; // a nested scope
            inner.registerFor(GROUND_BLOCK);
        }
        DiagramBuilder b;
        b.block(GROUND_BLOCK, u"G", 0, 0);
        b.block(CONSTANT_BLOCK, u"C", 0, 0);
        EXPECT_EQ(added, (Texts{"setup", "update", "copy"}));
    }
    EXPECT_EQ(registry.findAddFactory(GROUND_BLOCK), nullptr);
    EXPECT_EQ(registry.findAddFactory(CONSTANT_BLOCK), nullptr);
    DiagramBuilder b;
    b.block(GROUND_BLOCK, u"G", 0, 0);
    EXPECT_EQ(added.size(), 3u);
}
