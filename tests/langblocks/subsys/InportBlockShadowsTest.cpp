// Shadow Inports: linking through the graph-add path, promotion when the master is deleted, the
// delete hook without promotion, turning a master into a shadow, renaming, and the icon label.

#include "langblocks/common/VNEnumPrmDesc.hpp"
#include "langblocks/subsys/InportBlock.hpp"
#include "langblocks/subsys/InportBlockPrmDescs.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "messages/Vantric/General.hpp"
#include "messages/Vantric/blocks.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/diagramgraph/vnPort.hpp"
#include "platform/blockdiagram/diagramgraph/vnSegment.hpp"
#include "platform/blockdiagram/graphics/WinRec_tag.hpp"
#include "platform/blockdiagram/links/LinkInfo.hpp"
#include "platform/blockdiagram/links/VNMaskInterface.hpp"
#include "platform/blockdiagram/modelservices/DiagnosticException.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticImpl.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/modelservices/vnsvString.hpp"
#include "platform/dxruntime/baseutil/utSet.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using P = InportBlockPrmDescs;

// Passing nullptr starts the walk, and passing the element just returned gets the next one until
// nullptr ends it. The vector keeps the set's iteration order, so comparing it with a list such as
// {&a, &c} checks order as well as membership.
std::vector<VNBlock*> shadowsOf(const VNBlock* master)
{
    std::vector<VNBlock*> out;
    const utSet* set = GetShadowedInports(master);
    for (void* e = utGetNextSetElement(set, nullptr); e != nullptr; e = utGetNextSetElement(set, e)) {
        out.push_back(static_cast<VNBlock*>(e));
    }
    return out;
}

// The scene shared by these tests is a Constant feeding the single input of subsystem S, whose own
// Inport is the master. Shadows go into the graph of S, and line is the segment outside it that
// must survive a promotion.
class InportShadowsTest : public lbtest::LangBlocksTest {
protected:
    InportShadowsTest()
    {
        ss = b.subsystem(u"S", 1, 0);
        master = dynamic_cast<InportBlock*>(ss.inport(0));
        feeder = &b.block(CONSTANT_BLOCK, u"C", 0, 1);
        line = b.connect(*feeder, 0, *ss.block, 0);
    }
    // Adding through the builder puts the block into the subsystem's graph, and that step alone
    // makes the link, so no test has to call AddShadowedInport first. The reference cast throws
    // std::bad_cast if the builder makes another kind of block.
    InportBlock& addShadow(const std::u16string& name)
    {
        return dynamic_cast<InportBlock&>(b.add(INPORTSHADOW_BLOCK, name, 0, 1, ss.graph));
    }
    vntest::ScopedEngineContexts contexts;
    vntest::DiagramBuilder::Subsystem ss;
    InportBlock* master = nullptr;
    VNBlock* feeder = nullptr;
    vnSegment* line = nullptr;
};

TEST_F(InportShadowsTest, AShadowAddedToTheGraphLinksToItsMasterOnceAndTakesItsSignalLabel)
{
    ASSERT_NE(master, nullptr);
    // The signal name has to be scripted before the shadow is added, because the label is taken
    // over during the add.
    contexts.engine.rec.answer<std::u16string>("getPortSignalName", u"speed");
    InportBlock& shadow = addShadow(u"Sh");
    EXPECT_EQ(GetMasterInport(&shadow), master);
    EXPECT_EQ(shadowsOf(master), (std::vector<VNBlock*>{&shadow}));
    EXPECT_EQ(shadow.getGrOutputPort(0)->getSignalName(), u"speed");
    // Linking a second time is harmless: no diagnostic comes back, and the set still holds one
    // entry instead of a duplicate.
    EXPECT_EQ(AddShadowedInport(&shadow), nullptr);
    EXPECT_EQ(shadowsOf(master).size(), 1u);
    // The lookup by number finds the master although its shadow sits in the same graph. Number 5
    // belongs to no Inport there and gives null.
    EXPECT_EQ(GetMasterInportGivenPortNum(1, ss.graph), master);
    EXPECT_EQ(GetMasterInportGivenPortNum(5, ss.graph), nullptr);
    EXPECT_EQ(shadow.getPortBlockInfo().kind, 4);
    EXPECT_FALSE(shadow.isOnGraphPortMap());
}

TEST_F(InportShadowsTest, AShadowWithoutAnInportOfItsNumberReportsTheMissingMaster)
{
    auto lone = std::unique_ptr<InportBlock>(
        static_cast<InportBlock*>(InportBlock::CreateDefaultInportShadowBlock(&b.blockContext())));
    // The block is in no graph and carries number 4, so there is no master it could be linked to.
    lone->setPortNumber(4);
    lone->setGrName(u"Lone");
    vnsvDiagnosticImpl* diagnostic = AddShadowedInport(lone.get());
    ASSERT_NE(diagnostic, nullptr);
    EXPECT_EQ(*diagnostic->items.at(0).message, Vantric::blocks::InportMissingMasterInport(u"Lone"));
    // The diagnostic comes back as a raw pointer that the caller must discard, so the message is
    // compared before this call.
    vnsvDiscardDiagnostic(diagnostic);
    // The parameter check meets the same unlinked shadow but reports it by throwing instead of
    // returning a diagnostic.
    EXPECT_THROW(lone->CheckPrmsAndCreateDlgPrmCache(vnEvalParamsSimulationMode{}), vnsv::except::DiagnosticException);
}

// Three shadows are the smallest number that tells "the last" from "the first" and still leaves
// two whose master pointer has to move to the promoted block.
TEST_F(InportShadowsTest, DeletingAnInportWithThreeShadowsPromotesTheLast)
{
    InportBlock& a = addShadow(u"ShA");
    InportBlock& c = addShadow(u"ShB");
    InportBlock& last = addShadow(u"ShC");
    // Mask, library link and name are given to the master after the shadows exist. Finding them on
    // the promoted block therefore proves that the promotion carried them over, not the earlier
    // linking.
    master->setGrMask(std::make_unique<VNMaskInterface>(u"MyMask", std::vector<std::u16string>{}));
    getBlockLinkInfo(master, true)->linkData = {u"lib/In", u""};
    master->setGrName(u"Speed");

    // The segment is looked up while the master is still in the graph. It is the outer line into
    // S, which the hook receives along with the graph.
    vnSegment* segment = master->findParentSegment(ss.graph);
    EXPECT_EQ(segment, line);
    master->handleShadow_DeleteBlock(ss.graph, segment);
    // The hook takes the master out of the graph but does not destroy it. Holding it here keeps
    // the pointer usable for the containsBlock check below and frees it at the end of the test.
    std::unique_ptr<VNBlock> gone(master); // the engine destroys the deleted block

    EXPECT_EQ(last.getBlockType(), INPORT_BLOCK);
    EXPECT_EQ(last.getPortNumber(), 1);
    EXPECT_EQ(last.getName(), u"Speed");
    ASSERT_NE(last.getGrMask(), nullptr);
    EXPECT_TRUE(last.getGrMask()->isMaskOfType(u"MyMask"));
    ASSERT_NE(last.getGrLinkInfo(), nullptr);
    EXPECT_EQ(last.getGrLinkInfo()->linkData.first, u"lib/In");
    // The promoted block must not be listed as its own shadow: {a, c, last} under the old master
    // becomes {a, c} under last, in the same order.
    EXPECT_EQ(shadowsOf(&last), (std::vector<VNBlock*>{&a, &c}));
    EXPECT_EQ(GetMasterInport(&a), &last);
    EXPECT_EQ(GetMasterInport(&c), &last);
    EXPECT_TRUE(ss.graph->containsBlock(&last));
    EXPECT_FALSE(ss.graph->containsBlock(master));
    // The outer line still ends at input 0 of S, so replacing the Inport inside did not disconnect
    // the subsystem.
    EXPECT_EQ(line->getDestPort(), ss.block->getGrInputPort(0));
}

TEST_F(InportShadowsTest, ADeleteThatDoesNotPromoteLeavesNoShadowPointingAtTheDeletedMaster)
{
    InportBlock& a = addShadow(u"ShA");
    InportBlock& c = addShadow(u"ShB");
    // Compared with the promoting delete above, this one differs in bit 0x10 of the master's flag
    // word and in the null segment. Both shadows must then stay shadows with a null master, not
    // keep a pointer to a block about to go.
    master->setGrFlagWord(master->getGrFlagWord() | 0x10);
    master->handleShadow_DeleteBlock(ss.graph, nullptr);
    EXPECT_EQ(GetMasterInport(&a), nullptr);
    EXPECT_EQ(GetMasterInport(&c), nullptr);
    EXPECT_EQ(a.getBlockType(), INPORTSHADOW_BLOCK);
    // The query answers null here, not an empty set, so a caller has to allow for both forms of
    // "no shadows".
    EXPECT_EQ(GetShadowedInports(static_cast<const VNBlock*>(master)), nullptr);
}

// Deleting a shadow unlinks both directions, the master's set and the shadow's pointer, and
// promotes nothing. The sibling c stays linked.
TEST_F(InportShadowsTest, DeletingAShadowOnlyLeavesItsMastersSet)
{
    InportBlock& a = addShadow(u"ShA");
    InportBlock& c = addShadow(u"ShB");
    a.handleShadow_DeleteBlock(ss.graph, nullptr);
    EXPECT_EQ(shadowsOf(master), (std::vector<VNBlock*>{&c}));
    EXPECT_EQ(GetMasterInport(&a), nullptr);
    EXPECT_EQ(master->getBlockType(), INPORT_BLOCK);
}

// The three attempts run on the same blocks, so each one depends on the attempt before it having
// left the master and its shadow as they were.
TEST_F(InportShadowsTest, RevertingAMasterValidatesFirstAndPutsEverythingBackOnALaterFailure)
{
    InportBlock& a = addShadow(u"ShA");
    // A new master that is no Inport: refused before anything changes.
    vnsvDiagnosticImpl* refused = RevertMasterToShadowedInport(master, u"X", feeder);
    ASSERT_NE(refused, nullptr);
    vnsvDiscardDiagnostic(refused);
    EXPECT_TRUE(ss.graph->containsBlock(master));
    EXPECT_EQ(master->getBlockType(), INPORT_BLOCK);
    EXPECT_EQ(shadowsOf(master), (std::vector<VNBlock*>{&a}));

    // A rename that fails after the block left its graph: the block and its shadow come back.
    auto& other = dynamic_cast<InportBlock&>(b.add(INPORT_BLOCK, u"Other", 0, 1, ss.graph));
    // This scripted failure stays in force until clearScripts below; without that call the last
    // attempt would be refused too.
    contexts.engine.rec.failWith("renameBlock", Vantric::General::InternalError("rename"));
    vnsvDiagnosticImpl* failed = RevertMasterToShadowedInport(master, u"X", &other);
    ASSERT_NE(failed, nullptr);
    vnsvDiscardDiagnostic(failed);
    EXPECT_TRUE(ss.graph->containsBlock(master));
    EXPECT_EQ(master->getBlockType(), INPORT_BLOCK);
    EXPECT_EQ(GetMasterInport(&a), master);
    EXPECT_EQ(shadowsOf(master), (std::vector<VNBlock*>{&a}));
    // The shadow must not remain in the set of the intended new master, or it would be listed
    // under two masters after the rollback.
    EXPECT_TRUE(shadowsOf(&other).empty());

    // Without failure: the block is a shadow of the new master, as is its shadow.
    contexts.engine.rec.clearScripts();
    EXPECT_EQ(RevertMasterToShadowedInport(master, u"X", &other), nullptr);
    EXPECT_EQ(master->getBlockType(), INPORTSHADOW_BLOCK);
    EXPECT_EQ(master->getName(), u"X");
    EXPECT_EQ(GetMasterInport(master), &other);
    // The former master cannot keep shadows once it is one itself, so a moves on to the new master
    // and no chain of shadows arises.
    EXPECT_EQ(GetMasterInport(&a), &other);
}

TEST(InportRename, ARefusedRenameRestoresTheOldNameAndAnswersThePortsDiagnostic)
{
    // A choice A of the variant subsystem V: renaming A's Inport renames V's, which the engine
    // refuses here.
    lbtest::LangBlocksHost host;
    vntest::ScopedEngineContexts contexts;
    vntest::DiagramBuilder& b = host.builder();
    auto V = b.subsystem(u"V", 1, 0);
    auto A = b.subsystem(u"A", 1, 0, V.graph);
    V.inport(0)->setGrName(u"u");
    A.inport(0)->setGrName(u"u");
    V.block->setGrBooleanParamValue(SubsystemBlock::PRM_VARIANT, true);
    contexts.engine.rec.failWith("renameBlock", Vantric::General::InternalError("rename refused"));
    auto* inport = dynamic_cast<InportBlock*>(A.inport(0));
    ASSERT_NE(inport, nullptr);
    vnsvDiagnosticImpl* refused = inport->NameChange(vnsvString(u"v"));
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(*refused->items.at(0).message, Vantric::General::InternalError("rename refused"));
    vnsvDiscardDiagnostic(refused);
    EXPECT_EQ(inport->getName(), u"u");
    // The refusal has not been cleared, so a null answer shows that an unchanged name returns
    // before the engine is asked to rename.
    EXPECT_EQ(inport->NameChange(vnsvString(u"u")), nullptr); // the same name: nothing happens
}

// One row of the label table. Display 0 shows the port number, 1 the signal name and 2 both,
// joined by a dot; a propagated name is put in angle brackets. With port 2, display 2 and
// propagated "s" the label is "2.<s>". A blank or empty name falls back to the number alone.
struct LabelCase {
    int display;
    std::u16string name;
    bool propagated;
    std::string label;
};

TEST_F(InportShadowsTest, TheLabelShowsPortNumberSignalNameOrBoth)
{
    master->setPortNumber(2);
    const LabelCase cases[] = {
        {0, u"s", true, "2"},  {1, u"s", true, "<s>"}, {2, u"s", true, "2.<s>"},
        {2, u"s", false, "2.s"}, {2, u"  ", false, "2"}, {1, u"", false, "2"},
    };
    for (const LabelCase& c : cases) {
        SCOPED_TRACE(c.label);
        master->setGrEnumParamValue(P::ICON_DISPLAY, c.display);
        // The scripted engine call fills two output arguments, the name and the propagated flag,
        // and returns null for "no diagnostic". It is scripted anew for every row because it reads
        // that row's values.
        contexts.engine.rec.answerWith("getPortIconSignalName", [&](const vntest::RecordedCall& call) {
            *call.arg<vnsvString*>(1) = vnsvString(c.name);
            *call.arg<bool*>(2) = c.propagated;
            return static_cast<vnsvDiagnosticImpl*>(nullptr);
        });
        WinRec_tag window;
        const krrect rect{0, 0, 20, 30};
        master->Draw(&window, &rect);
        // This must be a fatal check, since calling back() on an empty list is undefined.
        ASSERT_FALSE(window.calls.empty());
        // Just the end of the last drawing call is compared, for example "; 2.<s>)", so the test
        // does not depend on the coordinates recorded before it.
        const std::string expected = "; " + c.label + ")";
        EXPECT_TRUE(window.calls.back().ends_with(expected)) << window.calls.back();
    }
}

TEST_F(InportShadowsTest, SignalNameDisplayHidesTheNamesOfTheInportAndItsShadowsPortNumberShowsThem)
{
    InportBlock& a = addShadow(u"ShA");
    InportBlock& c = addShadow(u"ShB");
    // The name flag is switched on for all three blocks first; otherwise finding it off later
    // would prove nothing.
    for (VNBlock* block : {static_cast<VNBlock*>(master), static_cast<VNBlock*>(&a), static_cast<VNBlock*>(&c)}) {
        block->setGrFlagWord(block->getGrFlagWord() | VNRootBlock::GR_FLAG_NAME_SHOWN);
    }
    // The value is set through the parameter's descriptor, because the descriptor is what adjusts
    // the names of the master and its shadows.
    auto* desc = dynamic_cast<VNEnumPrmDesc<VNBlock, int, VNBlock>*>(P::getInstance()->getPrmDesc(P::ICON_DISPLAY));
    ASSERT_NE(desc, nullptr);
    // Recorded calls from building the scene are dropped, so an empty list after the next step
    // means that this step did nothing.
    b.blockContext().rec.clearCalls();
    desc->setEnumValue(master, P::ICON_DISPLAY, 0, false); // unchanged: no name change, no redraw
    EXPECT_TRUE(b.blockContext().rec.texts().empty());
    EXPECT_NE(master->getGrFlagWord() & VNRootBlock::GR_FLAG_NAME_SHOWN, 0u);
    // The value is set on the master alone, yet the flag must go from its shadows too, and come
    // back on them when the display returns to 0.
    desc->setEnumValue(master, P::ICON_DISPLAY, 1, false);
    EXPECT_EQ(InportIconDisplayOpt(master), 1);
    for (VNBlock* block : {static_cast<VNBlock*>(master), static_cast<VNBlock*>(&a), static_cast<VNBlock*>(&c)}) {
        EXPECT_EQ(block->getGrFlagWord() & VNRootBlock::GR_FLAG_NAME_SHOWN, 0u);
    }
    desc->setEnumValue(master, P::ICON_DISPLAY, 0, false);
    for (VNBlock* block : {static_cast<VNBlock*>(master), static_cast<VNBlock*>(&a), static_cast<VNBlock*>(&c)}) {
        EXPECT_NE(block->getGrFlagWord() & VNRootBlock::GR_FLAG_NAME_SHOWN, 0u);
    }
}

} // namespace
