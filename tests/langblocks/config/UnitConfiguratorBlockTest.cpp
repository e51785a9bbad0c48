/*
 * Checks how a unit configurator block keeps its list of names, its allow-all flag and its text in
 * step, whichever of them is set. Each test puts a block into subsystem S, applies a setter and
 * reads back the list, the text, the warnings, the engine notices or the icon members. The static
 * setters hand back a diagnostic, while the member setter for the flag raises it. Recorded
 * warnings live outside the fixture, so they are cleared around each test and again before a
 * setter whose warnings are compared.
 */
#include "langblocks/config/UnitConfiguratorBlock.hpp"

#include "langblocks/config/UnitConfiguratorBlockPrmDescs.hpp"
#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/blockcore/VnBlockCapabilities.hpp"
#include "platform/blockdiagram/blockcore/vnDialogInfo.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/graphics/VNBlockIcon.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/config/ConfigTestSupport.hpp"
#include "tests/langblocks/config/UnitConfigTestSupport.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <gtest/gtest.h>

namespace {

using cfgtest::Message;
using unittest::Element;
using Names = std::vector<std::string>;

// Two systems the database knows, and names it lacks.
constexpr const char* A = "SI";
constexpr const char* B = "English";
constexpr const char* X = "Metric2";
constexpr const char* Y = "Imperial2";

class UnitConfiguratorBlockTest : public lbtest::LangBlocksTest {
protected:
    // Clearing before and after keeps warnings of earlier tests out of this one, and its own out
    // of later ones.
    void SetUp() override { vnsv::clearRecordedWarnings(); }
    void TearDown() override { vnsv::clearRecordedWarnings(); }

    // The name is fixed, so tests that make several blocks remove each one before making the next.
    // That keeps the path in the messages the same.
    UnitConfiguratorBlock& make()
    {
        return b.adopt(std::unique_ptr<UnitConfiguratorBlock>(
                           UnitConfiguratorBlock::CreateCoreDefaultUnitConfiguratorBlock(&b.blockContext())),
                       u"Units", s.graph);
    }
    static std::string text(const UnitConfiguratorBlock& block)
    {
        return fl::i18n::to_string(UnitConfiguratorBlock::getUnitSystemsStr(&block));
    }
    static std::string path(const VNBlock& block) { return fl::i18n::to_string(block.getFullPath(false)); }
    // Takes the first item of each diagnostic and skips those without an item or a message. An
    // empty result therefore means that no warning carried a leading message, not that the record
    // is empty.
    static std::vector<Message> warnings()
    {
        std::vector<Message> v;
        for (const vnsvDiagnosticImpl& d : vnsv::recordedWarnings()) {
            if (!d.items.empty() && d.items.front().message != nullptr) {
                v.push_back(cfgtest::messageOf(*d.items.front().message));
            }
        }
        return v;
    }

    vntest::ScopedEngineContexts ctx;
    vntest::DiagramBuilder::Subsystem s = b.subsystem(u"S", 0, 0);
};

TEST_F(UnitConfiguratorBlockTest, TheDefaultBlockAllowsEverySystem)
{
    UnitConfiguratorBlock& u = make();
    EXPECT_EQ(fl::i18n::to_string(u.getName()), "Units");
    EXPECT_EQ(text(u), "all");
    // The flag alone carries "every system" in a new block: the list stays empty and the text
    // reads "all".
    EXPECT_TRUE(u.getAllUnitSystemsAllowed());
    EXPECT_TRUE(u.getAllowedUnitSys().empty());
    EXPECT_EQ(u.getDialogInfo()->helpKey, "UNITSYSTEMCONFIGURATION");
    EXPECT_EQ(UnitConfiguratorBlockPrmDescs::getInstance()->getNumPrmDescs(), 3);
    EXPECT_EQ(u.getConfiguratorBlockIndex(), CONFIGURATOR_UNIT_CONFIGURATION);
    EXPECT_TRUE(u.isVirtual(VNBlkVirtualQueryType{}));
    EXPECT_EQ(u.CreateExecutionBlock(), nullptr);
    EXPECT_STREQ(u.getDialogController(), "Vantric.UIFSource_UnitConfigurator");
    EXPECT_EQ(u.getBlockIconKey(), "BlockIcon.UnitConfiguration");
    ASSERT_NE(VNBlockIcon::findBlockIcon("BlockIcon.UnitConfiguration"), nullptr);
    EXPECT_TRUE(fl::i18n::to_string(VNBlockIcon::findBlockIcon("BlockIcon.UnitConfiguration")->path)
                    .ends_with("/toolbox/vantric/vantric/resources/UnitConfiguration.svg"));
    const VnBlockCapabilities* caps = u.getCapabilities();
    ASSERT_NE(caps, nullptr);
    EXPECT_EQ(caps->set, 9);
    EXPECT_EQ(caps->entries,
              (std::vector<VnBlockCapabilities::Entry>{{11, 1, ""}, {12, 1, ""}}));

    // The list parameter lists every database system, one per row.
    unittest::Array value(UnitConfiguratorBlock::getUnitSystemsValue(&u, 0));
    // ASSERT, because the cell reads further down make sense for a cell array alone.
    ASSERT_TRUE(dxIsCell(value.get()));
    EXPECT_EQ(dxGetM(value.get()), 4U);
    EXPECT_EQ(dxGetN(value.get()), 1U);
    EXPECT_TRUE(dxIsTemporaryArray(value.get()));
    EXPECT_EQ(fl::i18n::to_string(dxArrayToUString(dxGetCell(value.get(), 0))), "SI");
    EXPECT_EQ(fl::i18n::to_string(dxArrayToUString(dxGetCell(value.get(), 3))), "CGS");

    // iconMembers reports a member that was not written as "<unset>", so the empty texts show that
    // all four members are set, three of them to nothing.
    EXPECT_EQ(unittest::iconMembers(u), (Names{"all", "", "", ""}));
}

TEST_F(UnitConfiguratorBlockTest, TheListSetterKeepsNamesWarnsOfUnknownOnesAndWritesTheText)
{
    struct Case {
        std::vector<Element> elements;
        bool allowAll;
        Names list;
        std::string text;
        std::vector<Message> warned;
    };
    const std::string p = "model/S/Units";
    // Empty and missing elements are dropped: SI, "", English leaves two names. With allow-all on,
    // the names are still stored while the text stays "all". Unknown names are stored as well, and
    // two of them share one warning, joined by a comma and a blank, unlike the bare comma in the
    // block's text.
    const Case cases[] = {
        {{A, "", B}, false, {A, B}, "SI,English", {}},
        {{A, std::nullopt, B}, true, {A, B}, "all", {}},
        {{A, X}, false, {A, X}, "SI,Metric2", {Message{"Vantric:Unit:UnitSystemNotInDatabase", {X, p}}}},
        {{X, Y}, false, {X, Y}, "Metric2,Imperial2",
         {Message{"Vantric:Unit:UnitSystemNotInDatabase", {"Metric2, Imperial2", p}}}},
    };
    for (const Case& c : cases) {
        UnitConfiguratorBlock& u = make();
        ASSERT_EQ(path(u), p);
        // The list setter leaves the flag as it finds it, so the flag is set first. The warnings
        // are cleared and the notices counted after this call, which keeps its effects out of the
        // comparison.
        ASSERT_EQ(cfgtest::returned(UnitConfiguratorBlock::setAllowAllUnitSystems(&u, c.allowAll)), Message{});
        vnsv::clearRecordedWarnings();
        const std::size_t notices = ctx.engine.rec.count("unitConfigurationChanged");
        // The temporary cell array lives until the end of the full expression, so the raw pointer
        // stays valid throughout the call.
        EXPECT_EQ(cfgtest::returned(UnitConfiguratorBlock::setUnitSystemsValue(&u, unittest::cellOf(c.elements).get(), 0)),
                  Message{});
        EXPECT_EQ(unittest::names(u), c.list);
        EXPECT_EQ(text(u), c.text);
        EXPECT_EQ(u.getAllUnitSystemsAllowed(), c.allowAll);
        EXPECT_EQ(warnings(), c.warned);
        // One list change gives exactly one engine notice, however many names it brings.
        EXPECT_EQ(ctx.engine.rec.count("unitConfigurationChanged"), notices + 1);
        // removeBlock hands the block back, and the smart pointer deletes it at the end of the
        // pass. The next block can then take the same name and path.
        std::unique_ptr<VNBlock> gone(s.graph->removeBlock(&u));
    }
}

TEST_F(UnitConfiguratorBlockTest, TheListSetterRefusesBadValuesAndChangesNothing)
{
    UnitConfiguratorBlock& u = make();
    // A known content of two names, against which the end of the test can tell whether a refused
    // value left a trace.
    ASSERT_EQ(cfgtest::returned(UnitConfiguratorBlock::setUnitSystemsStr(&u, u"SI,CGS")), Message{});
    const std::string p = path(u);

    // Both elements are dropped, which leaves no name at all. The cell itself is well formed, so
    // the message is about the empty list and not about the type.
    EXPECT_EQ(cfgtest::returned(UnitConfiguratorBlock::setUnitSystemsValue(&u, unittest::cellOf({"", std::nullopt}).get(), 0)),
              (Message{"Vantric:Unit:AllowedUnitSystemsCannotBeEmpty", {p}}));
    unittest::Array plain(dxCreateString("SI"));
    EXPECT_EQ(cfgtest::returned(UnitConfiguratorBlock::setUnitSystemsValue(&u, plain.get(), 0)),
              (Message{"Vantric:blocks:InvalidDxArrayParam", {"Allowed unit systems:", p}}));
    // A cell array without elements is refused as an invalid parameter, unlike the cell above
    // whose elements merely turn out blank.
    unittest::Array empty(dxCreateCellMatrix(0, 0));
    EXPECT_EQ(cfgtest::returned(UnitConfiguratorBlock::setUnitSystemsValue(&u, empty.get(), 0)).id,
              "Vantric:blocks:InvalidDxArrayParam");
    EXPECT_EQ(unittest::names(u), (Names{"SI", "CGS"}));
    EXPECT_EQ(text(u), "SI,CGS");

    // What the engine answers after a stored change is the setter's result; the throwing form
    // raises it.
    ctx.engine.rec.answerOnce<vnsvDiagnosticImpl*>(
        "unitConfigurationChanged", vnsvCreateDiagnostic(Vantric::General::InternalError("refused"), ""));
    EXPECT_EQ(cfgtest::raised([&] { u.setAllUnitSystemsAllowed(true); }),
              (Message{"Vantric:General:InternalError", {"refused"}}));
}

TEST_F(UnitConfiguratorBlockTest, TheTextSetterSplitsTrimsAndKeepsTheTextAsGiven)
{
    struct Case {
        std::u16string text;
        Names list;
        bool allowAll;
    };
    // " SI , English " gives two trimmed names but keeps its blanks in the text. In "all,SI" the
    // keyword turns the flag on and does not enter the list. Between two commas an empty name is
    // kept, so "SI,,English" gives three entries, where the list setter would drop the blank one.
    const Case cases[] = {
        {u" SI , English ", {"SI", "English"}, false},
        {u"all,SI", {"SI"}, true},
        {u"SI,,English", {"SI", "", "English"}, false},
        {u"Metric2", {"Metric2"}, false},
        // Any text is taken: an empty one leaves a list of one empty name with allow-all off,
        // which the list setter would refuse (kept as it is until that is decided).
        {u"", {""}, false},
        {u" , ", {"", ""}, false},
    };
    for (const Case& c : cases) {
        UnitConfiguratorBlock& u = make();
        vnsv::clearRecordedWarnings();
        EXPECT_EQ(cfgtest::returned(UnitConfiguratorBlock::setUnitSystemsStr(&u, c.text)), Message{});
        EXPECT_EQ(unittest::names(u), c.list);
        EXPECT_EQ(u.getAllUnitSystemsAllowed(), c.allowAll);
        EXPECT_EQ(UnitConfiguratorBlock::getUnitSystemsStr(&u), c.text);
        // Metric2 passes without a warning here, though the list setter warns of the same name.
        EXPECT_TRUE(warnings().empty());
        std::unique_ptr<VNBlock> gone(s.graph->removeBlock(&u));
    }
}

TEST_F(UnitConfiguratorBlockTest, TheFlagRewritesTheTextFromTheList)
{
    UnitConfiguratorBlock& u = make();
    ASSERT_EQ(cfgtest::returned(UnitConfiguratorBlock::setUnitSystemsValue(&u, unittest::cellOf({A, B}).get(), 0)),
              Message{});
    // The new block still has allow-all on, so the stored names do not show in the text yet.
    EXPECT_EQ(text(u), "all");
    u.setAllUnitSystemsAllowed(false);
    EXPECT_EQ(text(u), "SI,English");
    u.setAllUnitSystemsAllowed(true);
    EXPECT_EQ(text(u), "all");
    // Switching the flag rewrites the text and leaves the names alone, which is why turning it off
    // can bring them back.
    EXPECT_EQ(unittest::names(u), (Names{A, B}));
}

TEST_F(UnitConfiguratorBlockTest, TheIconShowsTheFirstNames)
{
    struct Case {
        std::u16string text;
        Names members;
    };
    // The icon has four places. Four names fill them all; with five, the first three are shown and
    // the fourth place becomes "...", so both X and Y disappear.
    const Case cases[] = {
        {u"all", {"all", "", "", ""}},
        {u"SI", {"SI", "", "", ""}},
        {u"SI,English,CGS,X", {"SI", "English", "CGS", "X"}},
        {u"SI,English,CGS,X,Y", {"SI", "English", "CGS", "..."}},
    };
    // One block serves all cases in turn, so each text also has to replace what the one before it
    // left on the icon.
    UnitConfiguratorBlock& u = make();
    for (const Case& c : cases) {
        ASSERT_EQ(cfgtest::returned(UnitConfiguratorBlock::setUnitSystemsStr(&u, c.text)), Message{});
        EXPECT_EQ(unittest::iconMembers(u), c.members) << fl::i18n::to_string(c.text);
    }
    // Off with an empty list: nothing shown.
    u.setAllowedUnitSys({});
    // An empty text would leave one empty name, so the list is emptied directly and the flag then
    // switched off.
    u.setAllUnitSystemsAllowed(false);
    EXPECT_EQ(unittest::iconMembers(u), (Names{"", "", "", ""}));
}

TEST_F(UnitConfiguratorBlockTest, ACopyHasTheListAndNoManager)
{
    UnitConfiguratorBlock& u = make();
    // Shows that the original has a manager in S; without this the null at the end would prove
    // nothing about copying.
    ASSERT_NE(u.getConfiguratorBlockMgr(), nullptr);
    ASSERT_EQ(cfgtest::returned(UnitConfiguratorBlock::setUnitSystemsStr(&u, u"SI,CGS")), Message{});
    std::unique_ptr<VNBlock> copy(u.Clone());
    auto* c = dynamic_cast<UnitConfiguratorBlock*>(copy.get());
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(unittest::names(*c), (Names{"SI", "CGS"}));
    // The clone has been put into no graph, so it carries the settings but belongs to no manager.
    EXPECT_EQ(c->getConfiguratorBlockMgr(), nullptr);
}

} // namespace
