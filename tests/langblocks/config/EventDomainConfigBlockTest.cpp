// The event-calendar block: its default parameters and dialog, its icon, its refusals, and a block
// placed, refused, removed, compiled and stepped in a built diagram.

#include "langblocks/config/EventDomainConfigBlock.hpp"
#include "langblocks/config/EventDomainConfigBlockPrmDescs.hpp"
#include "langblocks/domain/DomainBlockBase.hpp"
#include "platform/blockdiagram/VnSharedConstants.hpp"
#include "platform/blockdiagram/blockcore/BlockSamplingInfo.hpp"
#include "platform/blockdiagram/blockcore/VnBlockCapabilities.hpp"
#include "platform/blockdiagram/blockcore/vnDialogInfo.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/graphics/WinRec_tag.hpp"
#include "platform/blockdiagram/modelservices/EnumStrs.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmDesc.hpp"
#include "platform/blockdiagram/sampletime/SampleTime.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "tests/langblocks/config/ConfigTestSupport.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using cfgtest::Message;
using cfgtest::raised;

std::unique_ptr<EventDomainConfigBlock> makeDefault(vntest::DiagramBuilder& b)
{
    return std::unique_ptr<EventDomainConfigBlock>(EventDomainConfigBlock::CreateDefaultBlock(&b.blockContext()));
}

// The shown text of a choice parameter of the block.
std::string shownChoice(const VNBlock& block, int index)
{
    const VNPrmDesc* desc = EventDomainConfigBlockPrmDescs::getInstance()->getPrmDescs()[index];
    const char* text = utEnumStrs_EnumValue_to_string(desc->getEnumStrValues(&block), block.getGrParamIntValue(index));
    return text == nullptr ? std::string("<none>") : std::string(text);
}

std::string promptOf(int index)
{
    const VNPrmDesc* desc = EventDomainConfigBlockPrmDescs::getInstance()->getPrmDescs()[index];
    return fl::i18n::to_string(desc->getPrompt().getDisplayText().ustring());
}

// Points as (x, y).
std::vector<krpoint> xy(std::initializer_list<std::pair<int, int>> points)
{
    std::vector<krpoint> out;
    for (const auto& [x, y] : points) {
        out.push_back(krpoint{static_cast<std::int16_t>(y), static_cast<std::int16_t>(x)});
    }
    return out;
}

class EventDomainConfigBlockTest : public lbtest::LangBlocksTest {};

} // namespace

TEST_F(EventDomainConfigBlockTest, ANewBlockHasItsNameDefaultsAndDialog)
{
    auto block = makeDefault(b);
    EXPECT_EQ(block->getBlockType(), EVENTDOMAINCONFIG_BLOCK);
    EXPECT_EQ(block->getName(), u"Event-Calendar Properties");
    EXPECT_EQ(block->getGrNumInputPorts(), 0);
    EXPECT_EQ(block->getGrNumOutputPorts(), 0);

    EXPECT_EQ(shownChoice(*block, EventDomainConfigBlockPrmDescs::PRM_BLOCKING_MODE), "Block entity from departing");
    EXPECT_EQ(shownChoice(*block, EventDomainConfigBlockPrmDescs::PRM_EXECUTION_ORDER), "FIFO");
    EXPECT_STREQ(block->getGrParamStoredText(EventDomainConfigBlockPrmDescs::PRM_MAX_PER_BLOCK), "1000");
    EXPECT_STREQ(block->getGrParamStoredText(EventDomainConfigBlockPrmDescs::PRM_MAX_PER_SUBSYSTEM), "100000");

    const EventDomainConfigBlockPrmDescs* list = EventDomainConfigBlockPrmDescs::getInstance();
    ASSERT_EQ(list->getNumPrmDescs(), 4);
    const std::vector<std::string> names = {"BlockingMode", "SimultaneousEventsExecutionOrder",
                                            "SimultaneousEventsMaxPerBlock", "SimultaneousEventsMaxPerSubsystem"};
    const std::vector<std::string> prompts = {
        "Handle arriving entity when storage is full:", "Simultaneous events execution order:",
        "Maximum simultaneous events per block:", "Maximum simultaneous events of entire subsystem:"};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const VNPrmDesc* desc = list->getPrmDescs()[i];
        EXPECT_EQ(std::string(desc->getName()), names[static_cast<std::size_t>(i)]);
        EXPECT_EQ(desc->getID(), i);
        EXPECT_EQ(desc->getPrompt().getID(), nullptr); // plain text, not a catalogue identifier
        EXPECT_EQ(promptOf(i), prompts[static_cast<std::size_t>(i)]);
        EXPECT_EQ(desc->getCategory(), PARAM_CATEGORY_BLOCK_DIALOG);
    }
    EXPECT_EQ(list->getPrmDescs()[0]->getAttribs().word(),
              0x1ULL | 0x4 | 0x10 | 0x4000000 | 0x100000000 | 0x200000000 | 0x40000000000000);
    EXPECT_EQ(list->getPrmDescs()[2]->getAttribs().word(),
              0x1ULL | 0x4 | 0x4000000 | 0x100000000 | 0x200000000 | 0x8000000000000 | 0x40000000000000);

    const vnDialogInfo* dialog = block->getDialogInfo();
    ASSERT_NE(dialog->description, nullptr);
    EXPECT_EQ(fl::i18n::to_string(dialog->description->getDisplayText().ustring()),
              "Configure event-calendar of this discrete-event subsystem.");
    EXPECT_EQ(dialog->helpKey, "");
    EXPECT_EQ(dialog->prmDescs.size(), 4U);
    EXPECT_NE(block->getGrDynamicInfo(), nullptr);

    // The engine's flag bits of the kind.
    EXPECT_EQ(block->getAttribWord() & (0x2 | 0x4 | 0x20000), 0U);
    EXPECT_NE(block->getAttribWord() & 0x10000, 0U);
    EXPECT_NE(block->getBlockTypeFlags() & 0x4000U, 0U);
    const VnBlockCapabilities* capabilities = block->getCapabilities();
    ASSERT_NE(capabilities, nullptr);
    EXPECT_EQ(capabilities->set, 2);

    // The count texts are never checked by the block, whatever is entered.
    block->setGrPrmValue(EventDomainConfigBlockPrmDescs::PRM_MAX_PER_BLOCK, "not a number");
    EXPECT_NO_THROW(block->CheckPrmsAndCreateDlgPrmCache(vnEvalParamsSimulationMode{}));
    EXPECT_STREQ(block->getGrParamStoredText(EventDomainConfigBlockPrmDescs::PRM_MAX_PER_BLOCK), "not a number");

    // A copy keeps the parameters.
    std::unique_ptr<VNBlock> copy(block->Clone());
    ASSERT_NE(dynamic_cast<EventDomainConfigBlock*>(copy.get()), nullptr);
    EXPECT_STREQ(copy->getGrParamStoredText(EventDomainConfigBlockPrmDescs::PRM_MAX_PER_BLOCK), "not a number");
    EXPECT_STREQ(copy->getGrParamStoredText(EventDomainConfigBlockPrmDescs::PRM_MAX_PER_SUBSYSTEM), "100000");
}

TEST_F(EventDomainConfigBlockTest, AValuesRecordThatCannotBeMadeIsAWarning)
{
    vnsv::clearRecordedWarnings();
    VNRootBlock::failDynamicInfoCreations(1);
    std::unique_ptr<EventDomainConfigBlock> block;
    EXPECT_NO_THROW(block = makeDefault(b));
    VNRootBlock::failDynamicInfoCreations(0);
    ASSERT_NE(block, nullptr);
    const std::vector<vnsvDiagnosticImpl> warnings = vnsv::recordedWarnings();
    ASSERT_EQ(warnings.size(), 1U);
    EXPECT_TRUE(vnsvIsOutOfMemoryDiagnostic(&warnings.front()));
    // The dialog callback makes it again.
    EventDomainConfigBlockPrmDescs::getInstance()->DialogCallback(block.get(), 0);
    EXPECT_NE(block->getGrDynamicInfo(), nullptr);
    vnsv::clearRecordedWarnings();
}

TEST_F(EventDomainConfigBlockTest, TheIconIsTheNotchedArrowOfTheOrientationWithEC)
{
    auto block = makeDefault(b);
    block->setGrBackgroundColorPtr(vnuGetStandardColor(2));
    block->setGrForegroundColorPtr(vnuGetStandardColor(4));
    const krrect rect{0, 0, 20, 40}; // top, left, bottom, right: 40 wide, 20 high
    WinRec_tag window;
    block->setGrOrientation(0);
    block->Draw(&window, &rect);
    ASSERT_EQ(window.polygons.size(), 1U);
    EXPECT_EQ(window.polygons[0].points, xy({{10, 19}, {39, 19}, {29, 10}, {39, 0}, {10, 0}, {0, 10}}));
    ASSERT_EQ(window.calls.size(), 7U);
    EXPECT_EQ(window.calls[0], "SetFGColor(2)");
    EXPECT_EQ(window.calls[1].rfind("PaintPoly(", 0), 0U);
    const std::vector<std::string> rest(window.calls.begin() + 2, window.calls.end());
    EXPECT_EQ(rest, (std::vector<std::string>{"SetFGColor(4)", "MoveTo(20, 10)", "SetTextAlignment(1, 2)",
                                              "DrawString(EC)", "SetTextAlignment(0, 3)"}));

    struct Case {
        int orientation;
        std::vector<krpoint> points;
    };
    const std::vector<Case> cases = {
        {1, xy({{0, 19}, {0, 5}, {20, 0}, {39, 5}, {39, 19}, {20, 14}})},
        {2, xy({{29, 19}, {0, 19}, {10, 10}, {0, 0}, {29, 0}, {39, 10}})},
        {3, xy({{0, 0}, {0, 14}, {20, 19}, {39, 14}, {39, 0}, {20, 5}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.orientation);
        WinRec_tag w;
        block->paintAndFramePoly(&w, &rect, c.orientation, vnuGetStandardColor(2), vnuGetStandardColor(4));
        ASSERT_EQ(w.polygons.size(), 1U);
        EXPECT_EQ(w.polygons[0].points, c.points);
        EXPECT_EQ(w.calls.size(), 3U); // colour, paint, colour: no outline
    }
    // Another orientation paints the points as the last drawing left them.
    WinRec_tag other;
    block->paintAndFramePoly(&other, &rect, 7, vnuGetStandardColor(2), vnuGetStandardColor(4));
    ASSERT_EQ(other.polygons.size(), 1U);
    EXPECT_EQ(other.polygons[0].points, cases.back().points);

    // An offset rectangle: 40 by 20 at (100, 50).
    const krrect moved{50, 100, 70, 140};
    WinRec_tag m;
    block->paintAndFramePoly(&m, &moved, 0, vnuGetStandardColor(2), vnuGetStandardColor(4));
    EXPECT_EQ(m.polygons[0].points, xy({{110, 69}, {139, 69}, {129, 60}, {139, 50}, {110, 50}, {100, 60}}));
}

TEST_F(EventDomainConfigBlockTest, RefusalsComeInTheirOrder)
{
    auto ss = b.subsystem(u"S", 0, 0);
    auto block = makeDefault(b);
    // The top level comes first, whatever the graph holds.
    b.addControlPort(ss, CONTROLPORT_TRIGGER);
    EXPECT_EQ(raised([&] { block->checkCanAddToGraph(true, ss.graph); }),
              (Message{"Vantric:FcnCall:StubPortBlockNotAllowedInRoot", {}}));
    EXPECT_EQ(raised([&] { block->checkCanAddToGraph(false, ss.graph); }),
              (Message{"Vantric:FcnCall:StubPortBlockMustBeInFcnCallSubsys", {"model/S"}}));

    auto plain = b.subsystem(u"P", 0, 0);
    EXPECT_EQ(raised([&] { block->checkCanAddToGraph(false, plain.graph); }).id, "");
    auto first = makeDefault(b);
    plain.graph->setEventCalendarBlock(first.get());
    EXPECT_EQ(raised([&] { block->checkCanAddToGraph(false, plain.graph); }),
              (Message{"Vantric:FcnCall:BadFcnCallStubStatusNum", {"model/P"}}));
    EXPECT_EQ(raised([&] { block->checkCanAddToGraph(true, plain.graph); }).id,
              "Vantric:FcnCall:StubPortBlockNotAllowedInRoot");
    plain.graph->setEventCalendarBlock(nullptr);

    // addToGraph and deleteFromGraph own the slot; deleting another block's leaves it.
    block->addToGraph(plain.graph);
    EXPECT_EQ(plain.graph->getEventCalendarBlock(), block.get());
    first->deleteFromGraph(plain.graph);
    EXPECT_EQ(plain.graph->getEventCalendarBlock(), block.get());
    block->deleteFromGraph(plain.graph);
    EXPECT_EQ(plain.graph->getEventCalendarBlock(), nullptr);
}

TEST_F(EventDomainConfigBlockTest, EndToEndPlacedRefusedRemovedCompiledAndStepped)
{
    auto ss = b.subsystem(u"S", 0, 0);
    auto& calendar = b.add(EVENTDOMAINCONFIG_BLOCK, u"Calendar", 0, 0, ss.graph);
    ASSERT_NE(dynamic_cast<EventDomainConfigBlock*>(&calendar), nullptr);
    EXPECT_EQ(ss.graph->getEventCalendarBlock(), &calendar);

    // A second is refused and not added.
    const int blocks = ss.graph->getNumBlocks();
    EXPECT_EQ(raised([&] { b.add(EVENTDOMAINCONFIG_BLOCK, u"Second", 0, 0, ss.graph); }),
              (Message{"Vantric:FcnCall:BadFcnCallStubStatusNum", {"model/S"}}));
    EXPECT_EQ(ss.graph->getNumBlocks(), blocks);
    EXPECT_EQ(ss.graph->getEventCalendarBlock(), &calendar);

    // At the root the top-level refusal comes first.
    EXPECT_EQ(raised([&] { b.add(EVENTDOMAINCONFIG_BLOCK, u"AtRoot", 0, 0); }).id,
              "Vantric:FcnCall:StubPortBlockNotAllowedInRoot");
    EXPECT_EQ(b.root().getEventCalendarBlock(), nullptr);

    // A subsystem with a trigger port refuses it.
    auto triggered = b.subsystem(u"T", 0, 0);
    b.addControlPort(triggered, CONTROLPORT_TRIGGER);
    EXPECT_EQ(raised([&] { b.add(EVENTDOMAINCONFIG_BLOCK, u"Triggered", 0, 0, triggered.graph); }),
              (Message{"Vantric:FcnCall:StubPortBlockMustBeInFcnCallSubsys", {"model/T"}}));
    EXPECT_EQ(triggered.graph->getEventCalendarBlock(), nullptr);

    // Removed, the slot is free again and a new one is accepted.
    std::unique_ptr<VNBlock> gone(ss.graph->removeBlock(&calendar));
    EXPECT_EQ(ss.graph->getEventCalendarBlock(), nullptr);
    auto& again = b.add(EVENTDOMAINCONFIG_BLOCK, u"Again", 0, 0, ss.graph);
    EXPECT_EQ(ss.graph->getEventCalendarBlock(), &again);

    // Compiled: direct feedthrough, N-D compliant, the inherited rate.
    b.compile();
    again.InitOrCheckPreCompileData();
    EXPECT_TRUE(again.getPreCompDirectFeedthrough());
    EXPECT_TRUE(again.getPreCompNDSignalCompliant());
    const VNBlock::SampleTimeHandle rate = BlockSamplingInfo::getBlockRate(&again, 0);
    ASSERT_NE(rate, nullptr);
    EXPECT_EQ(rate->getKind(), vnexec::execspec::sampletime::SampleTime::INHERITED);

    // A simulation step through its execution block changes nothing.
    b.createExecutionBlocks();
    VNExecBlock* exec = b.executionBlockOf(again);
    ASSERT_NE(dynamic_cast<EventDomainConfigExecBlock*>(exec), nullptr);
    const std::vector<std::string> before = b.blockContext().rec.texts();
    exec->Output(0);
    exec->Update(0);
    EXPECT_EQ(b.blockContext().rec.texts(), before);
    EXPECT_EQ(ss.graph->getEventCalendarBlock(), &again);
    EXPECT_EQ(again.getGrParamIntValue(EventDomainConfigBlockPrmDescs::PRM_BLOCKING_MODE), 0);
    EXPECT_STREQ(again.getGrParamStoredText(EventDomainConfigBlockPrmDescs::PRM_MAX_PER_SUBSYSTEM), "100000");
}

TEST(EventDomainSwitch, TheAnimationSwitchIsRegisteredOff)
{
    VnFeatureBase* feature = vnfeature::find("NewDESAnimation");
    ASSERT_NE(feature, nullptr);
    EXPECT_EQ(feature, VNFEAT_NewDESAnimation);
    EXPECT_EQ(VNFEAT_NewDESAnimation->value(), 0);
    EXPECT_EQ(VNFEAT_NewDESAnimation->callback(), nullptr);
}
