/*
 * Exercises the event listener block alone and in small diagrams: its defaults, parameter
 * descriptors, setters, placement rules and the static queries that subsystems rely on. The
 * fixture installs recording engine contexts, turns on two feature switches and puts subsystem S1
 * at the root. A listener is created by the factory, handed to the diagram builder and placed in a
 * subsystem's graph, and only then configured. Diagnostics arrive in two ways: setters return
 * them, read through cfgtest::returned, while refused placements raise them, caught by
 * cfgtest::raised.
 */
#include "langblocks/config/EventListenerBlock.hpp"

#include "langblocks/common/VNEnumPrmDesc.hpp"
#include "langblocks/config/EventListenerBlockMgr.hpp"
#include "langblocks/config/EventListenerBlockPrmDescs.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/VnEngineFeatures.hpp"
#include "platform/blockdiagram/blockcore/VnBlockCapabilities.hpp"
#include "platform/blockdiagram/blockcore/vnDialogInfo.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/graphics/VNBlockIcon.hpp"
#include "platform/blockdiagram/modelservices/EnumMsgIds.hpp"
#include "platform/blockdiagram/paramdesc/VNStringPrmDesc.hpp"
#include "platform/dxruntime/i18n/InstallPath.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/config/ConfigTestSupport.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using cfgtest::Message;
using L = EventListenerBlock;

// Reads the message key behind a descriptor's prompt. The ID is reached through two dereferences,
// so a null outer pointer is turned into an empty string and shows up as a mismatch instead of a
// crash.
std::string promptOf(const VNPrmDesc& desc)
{
    const auto* id = desc.getPrompt().getID();
    return id == nullptr ? std::string() : (*id)->getName();
}

// Members are built in declaration order and after the base class, so the builder b exists first,
// then the contexts and switches, and S1 last. Destruction runs in reverse, which keeps the
// contexts installed until the switches are back.
class EventListenerTest : public lbtest::LangBlocksTest {
protected:
    // The raw pointer from the factory is owned at once, then moved into adopt, which does the
    // placement. A refusal raises out of this helper, and the placement tests depend on that. The
    // two-listener case passes its own name so that the names do not clash.
    EventListenerBlock& listener(vnGraph* graph, const std::u16string& name = u"Listener")
    {
        std::unique_ptr<EventListenerBlock> block(
            EventListenerBlock::CreateCoreDefaultEventListenerBlock(&b.blockContext()));
        return b.adopt(std::move(block), name, graph);
    }
    // A reset listener of the identifier.
    EventListenerBlock& reset(vnGraph* graph, const std::u16string& id, bool withInitialize,
                              const std::u16string& name = u"Listener")
    {
        EventListenerBlock& l = listener(graph, name);
        // The stored type is plain reset. Whether getEventType later reports EVENT_RESET or
        // EVENT_RESET_WITH_INITIALIZE is worked out on reading, from the implicit-initialize
        // setting, the feature switch and the listener's place in the diagram.
        l.setEventType(L::EVENT_RESET);
        // EXPECT is needed here because gtest's ASSERT macros return without a value and cannot be
        // used in a function that returns a reference.
        EXPECT_EQ(l.setResetIdentifier(id), nullptr);
        l.setIncludeImplicitInitialize(withInitialize);
        return l;
    }
    // The cast is unchecked, so pass only handles whose block really is a SubsystemBlock, as those
    // from b.subsystem are.
    static SubsystemBlock& ss(const vntest::DiagramBuilder::Subsystem& s)
    {
        return static_cast<SubsystemBlock&>(*s.block);
    }

    vntest::ScopedEngineContexts ctx;
    vnfeature::ScopedValue initTerm{*VNFEAT_InitTermSubsystems, 1};
    // With this switch at 0 a listener that asks for the implicit initialize still reports a plain
    // reset, so the reset tests need it on.
    vnfeature::ScopedValue resetWithInit{*VNFEAT_SupportResetWithInit, 1};
    vntest::DiagramBuilder::Subsystem s1 = b.subsystem(u"S1", 0, 0);
};

} // namespace

// Looks at a listener straight from the factory, before any graph holds it, so the values seen
// here are the defaults that the other tests start from.
TEST_F(EventListenerTest, TheFactoryMakesAPortlessInitializeListenerAndRegistersItsFourIcons)
{
    // The table holds paths relative to the installation. The registered path must be this root
    // followed by the suffix, so the test does not depend on where the product is installed.
    const std::u16string root = fl::filesystem::get_install_path();
    const std::vector<std::pair<std::string, std::u16string>> icons = {
        {"BlockIcon.InitIcon", u"/toolbox/shared/uistudio/resources/indicators/startupIcon.svg"},
        {"BlockIcon.ResetIcon", u"/toolbox/shared/uistudio/resources/indicators/resetSubsysIcon.svg"},
        {"BlockIcon.TermIcon", u"/toolbox/shared/uistudio/resources/indicators/shutdownIcon.svg"},
        {"BlockIcon.ResetWithInitIcon", u"/toolbox/shared/uistudio/resources/indicators/resetWithInitIcon.svg"},
    };
    // Registration counts are read through static calls and other tests create listeners too, so
    // absolute numbers would depend on test order. Each count is compared with its own baseline: 3
    // before means 4 after.
    std::vector<int> before;
    for (const auto& icon : icons) {
        before.push_back(VNBlockIcon::getBlockIconRegistrationCount(icon.first));
    }
    std::unique_ptr<EventListenerBlock> block(
        EventListenerBlock::CreateCoreDefaultEventListenerBlock(&b.blockContext()));

    for (std::size_t i = 0; i < icons.size(); ++i) {
        EXPECT_EQ(VNBlockIcon::getBlockIconRegistrationCount(icons[i].first), before[i] + 1) << icons[i].first;
        const VNBlockIcon::IconResource* resource = VNBlockIcon::findBlockIcon(icons[i].first);
        // Stops the test before the next lines dereference a null resource.
        ASSERT_NE(resource, nullptr);
        EXPECT_EQ(resource->path, root + icons[i].second);
        EXPECT_TRUE(resource->options.empty());
    }
    EXPECT_EQ(block->getName(), u"Event Listener");
    EXPECT_EQ(block->getBlockType(), NAMED_BLOCK);
    EXPECT_EQ(block->getBlockTypeName().ustring(), u"EventListener");
    EXPECT_TRUE(EventListenerBlockMgr::IsEventListenerBlock(block.get()));
    EXPECT_EQ(block->getGrNumInputPorts(), 0);
    EXPECT_EQ(block->getGrNumOutputPorts(), 0);
    // Only this bit is tested, so other flags of the block type can change without failing here.
    EXPECT_NE(block->getBlockTypeFlags() & 0x4000, 0u);
    EXPECT_EQ(block->getConfiguratorBlockIndex(), CONFIGURATOR_EVENT_LISTENER);
    // The manager comes with placement in a subsystem's graph. A block that only has been created
    // knows its configurator index but has no manager yet.
    EXPECT_EQ(block->getConfiguratorBlockMgr(), nullptr);
    EXPECT_STREQ(block->getDialogController(), "Vantric.UIFSource_EventListener");
    ASSERT_NE(block->getCapabilities(), nullptr);
    EXPECT_EQ(block->getCapabilities()->set, 9);

    EXPECT_EQ(block->getEventType(), L::EVENT_INITIALIZE);
    // The identifier has a value even while the type is initialize. It is lower case, unlike the
    // "Reset" that a subsystem reports when no listener is in effect.
    EXPECT_STREQ(block->getResetIdentifier(), "reset");
    EXPECT_FALSE(block->getIncludeImplicitInitialize());
    EXPECT_FALSE(block->getIsVariantEventListener());
    EXPECT_EQ(block->getVariantControl(), "Variant");
    EXPECT_FALSE(block->getEventListenerGeneratePreprocessorConditionals());
    EXPECT_EQ(block->getBlockIconKey(), "BlockIcon.InitIcon");

    const vnDialogInfo* dialog = block->getDialogInfo();
    EXPECT_EQ(dialog->helpKey, "EVENTLISTENER");
    ASSERT_NE(dialog->description, nullptr);
    // Both levels of the pointer must be non-null before the double dereference that follows.
    ASSERT_NE(dialog->description->getID(), nullptr);
    EXPECT_EQ((*dialog->description->getID())->getName(), "Vantric:dialog:VN_DSCPT_IRTCONFIG");
    EXPECT_TRUE(dialog->groupNames.empty());
    ASSERT_EQ(dialog->prmDescs.size(), 6u);
}

// Checks the descriptor list as a whole, in order. A parameter that is moved, added or given
// another attribute bit has to be changed here as well.
TEST_F(EventListenerTest, SixDescriptorsInDialogOrderWithTheirPromptsSwitchesAndAttributes)
{
    struct Row {
        const char* name;
        const char* prompt;
        VnFeature* feature;
        // Bits set on top of the seven that all six descriptors share. An empty list means the
        // shared bits are the complete word.
        std::vector<int> extraBits;
    };
    // The position of a row is also the expected descriptor ID, so the rows must stay in dialog
    // order. IncludeImplicitInitialize is the one row tied to the reset-with-initialize switch.
    const Row rows[] = {
        {"EventType", "Vantric:blkprm_prompts:EventType", VNFEAT_InitTermSubsystems, {22, 54}},
        {"EventName", "Vantric:blkprm_prompts:EventName", VNFEAT_InitTermSubsystems, {22, 54}},
        {"IncludeImplicitInitialize",
         "Vantric:blkprm_prompts:IncludeImplicitInitialize",
         VNFEAT_SupportResetWithInit,
         {22}},
        {"Variant", "Vantric:blkprm_prompts:EnableVariant", VNFEAT_InitTermSubsystems, {}},
        {"VariantControl", "Vantric:blkprm_prompts:SubsysVariantObject", VNFEAT_InitTermSubsystems, {31}},
        {"GeneratePreprocessorConditionals",
         "Vantric:blkprm_prompts:GeneratePreprocessorConditionals",
         VNFEAT_InitTermSubsystems,
         {21}},
    };
    EventListenerBlockPrmDescs* list = EventListenerBlockPrmDescs::getInstance();
    // The list is one shared instance, and later tests fetch their descriptors from it by
    // parameter index.
    EXPECT_EQ(list, EventListenerBlockPrmDescs::mpEventListenerBlockPrmDescs);
    ASSERT_EQ(list->getNumPrmDescs(), 6);
    for (int i = 0; i < 6; ++i) {
        const Row& row = rows[i];
        const VNPrmDesc& desc = *list->getPrmDesc(i);
        std::uint64_t word = 0;
        // Builds the expected word from bit numbers. The shared bits give 0x1304000015, which is
        // the whole word for Variant; GeneratePreprocessorConditionals adds bit 21 and gives
        // 0x1304200015.
        for (int bit : {0, 2, 4, 26, 32, 33, 36}) {
            // The one is widened to 64 bits before the shift, because bits such as 36 and 54 do
            // not fit in an int and shifting that far would be undefined.
            word |= std::uint64_t{1} << bit;
        }
        for (int bit : row.extraBits) {
            word |= std::uint64_t{1} << bit;
        }
        EXPECT_EQ(desc.getName(), row.name);
        EXPECT_EQ(desc.getID(), i);
        EXPECT_EQ(promptOf(desc), row.prompt) << row.name;
        EXPECT_EQ(desc.getFeature(), row.feature) << row.name;
        // Compares the complete word, so a surplus bit fails just as a missing one does.
        EXPECT_EQ(desc.getAttribs().word(), word) << row.name;
        EXPECT_STREQ(desc.getGroupStr(), "Vantric:dialog:Main");
        EXPECT_EQ(desc.getCategory(), PARAM_CATEGORY_BLOCK_DIALOG);
    }
    const EnumMsgIds* choices = list->getPrmDesc(L::PRM_EVENT_TYPE)->getEnumMsgIdValues();
    // Compares addresses, so the descriptor must hand out the shared choice table itself and not
    // an equal copy.
    ASSERT_EQ(choices, &EventListenerBlockPrmDescs::getEventTypeChoices());
    ASSERT_EQ(choices->numEntries(), 3);
    const char* keys[] = {"Vantric:dialog:Startup_Exec_CB", "Vantric:dialog:Shutdown_Exec_CB",
                          "Vantric:dialog:Reset_Exec_CB"};
    for (int i = 0; i < 3; ++i) {
        const EnumMsgIdPairs& entry = choices->entries()[i];
        // Values are consecutive in the order of the keys: startup 7, shutdown 8, reset 9.
        // Reordering the choices would change what a selection means.
        EXPECT_EQ(entry.value(), 7 + i);
        EXPECT_EQ(entry.visibility(), ENUM_STR_VISIBLE);
        EXPECT_EQ((*entry.text().getID())->getName(), keys[i]);
    }
}

// Runs each identifier through the setter and checks both the diagnostic and the value left
// behind, then looks at who is told about a successful change.
TEST_F(EventListenerTest, ResetIdentifiersAreCheckedAndARefusedOneLeavesTheOldValue)
{
    EventListenerBlock& l = listener(s1.graph);
    const std::string invalid = "Vantric:blocks:InvalidResetIdentifierName";
    const std::string reserved = "Vantric:blocks:InvalidResetIdentifierNameReserved";
    // An empty second field means accepted. Accepted names start with an ASCII letter and go on
    // with letters, digits or underscores. Reserved words are matched whole and without regard to
    // case, so "TERM" is refused while "terminator" passes.
    const std::vector<std::pair<std::u16string, std::string>> cases = {
        {u"reset", ""},       {u"Reset2", ""},           {u"a_b", ""},
        {u"initial", ""},     {u"terminator", ""},       {u"", invalid},
        {u"2reset", invalid}, {u"_reset", invalid},      {u"re-set", invalid},
        {u"re set", invalid}, {u"r\u00e9set", invalid},  {u"Init", reserved},
        {u"TERM", reserved},  {u"initialize", reserved}, {u"Terminate", reserved},
    };
    for (const auto& [id, expected] : cases) {
        // Puts a known value back before each case, so that a refusal can be told from a partial
        // write and no case depends on the one before it.
        ASSERT_EQ(l.setResetIdentifier(u"before"), nullptr);
        const Message got = cfgtest::returned(l.setResetIdentifier(id));
        const std::string text = fl::i18n::to_string(id);
        if (expected.empty()) {
            EXPECT_EQ(got, Message{}) << text;
            EXPECT_EQ(l.getResetIdentifier(), text);
        } else {
            // The diagnostic carries the refused text as its one argument: "2reset" gives the
            // invalid-name ID with {"2reset"}.
            EXPECT_EQ(got, (Message{expected, {text}})) << text;
            EXPECT_STREQ(l.getResetIdentifier(), "before") << text;
        }
    }
    // A stored identifier is announced to the engine and to the graphical classes with the
    // subsystem that holds the listener.
    ctx.engine.rec.clearCalls();
    // The loop above has already stored many identifiers, so both recorders are emptied first. The
    // exact comparison below then proves one notification to each side and no more.
    ctx.graphical.rec.clearCalls();
    ASSERT_EQ(l.setResetIdentifier(u"r1"), nullptr);
    EXPECT_EQ(ctx.engine.rec.texts(), (std::vector<std::string>{"notifyResetIdentifierChanged(model, r1)"}));
    EXPECT_EQ(ctx.graphical.rec.texts(), (std::vector<std::string>{"updateResetSubsystem(S1)"}));
}

// Writes parameters both through the dialog's descriptors and through the block's own setters, and
// shows where the two paths differ.
TEST_F(EventListenerTest, TheSettersReturnTheirDiagnosticsAndTheDialogsEventTypeAlsoSetsTheExecutionMode)
{
    EventListenerBlock& l = listener(s1.graph);
    EventListenerBlockPrmDescs* list = EventListenerBlockPrmDescs::getInstance();
    // The static casts in this test hold only while the parameter at that index keeps its
    // descriptor class; a changed type needs a changed cast.
    auto* eventType = static_cast<VNEnumPrmDesc<VNBlock, int, VNBlock>*>(list->getPrmDesc(L::PRM_EVENT_TYPE));
    EXPECT_EQ(eventType->setEnumValue(&l, L::PRM_EVENT_TYPE, L::EVENT_TERMINATE, false), nullptr);
    EXPECT_EQ(l.getEventType(), L::EVENT_TERMINATE);
    EXPECT_EQ(s1.block->getGrParamIntValue(SubsystemBlock::PRM_EXECUTION_MODE), L::EVENT_TERMINATE);
    EXPECT_EQ(l.getBlockIconKey(), "BlockIcon.TermIcon");
    // The direct setter touches the listener alone. The subsystem's execution mode stays at
    // terminate from the descriptor call above, so code that needs both in step must go through
    // the descriptor.
    l.setEventType(L::EVENT_INITIALIZE);
    EXPECT_EQ(l.getEventType(), L::EVENT_INITIALIZE);
    EXPECT_EQ(s1.block->getGrParamIntValue(SubsystemBlock::PRM_EXECUTION_MODE), L::EVENT_TERMINATE);

    auto* variantControl = static_cast<VNStringPrmDesc*>(list->getPrmDesc(L::PRM_VARIANT_CONTROL));
    EXPECT_EQ(variantControl->setUStringValue(&l, L::PRM_VARIANT_CONTROL, u"V1", false), nullptr);
    EXPECT_EQ(l.getVariantControl(), "V1");
    EXPECT_EQ(b.blockContext().rec.count("checkVariantControl"), 1u);
    // Makes the context refuse the next name. V1 surviving the attempt shows that the check comes
    // before the store.
    b.blockContext().rec.failWith("checkVariantControl", Vantric::General::InternalError("refused"));
    EXPECT_EQ(cfgtest::returned(variantControl->setUStringValue(&l, L::PRM_VARIANT_CONTROL, u"V2", false)).id,
              "Vantric:General:InternalError");
    EXPECT_EQ(l.getVariantControl(), "V1");
    EXPECT_EQ(EventListenerBlockMgr::getVariantControlForEventListenerBlock(&l), "V1");

    auto* name = static_cast<VNStringPrmDesc*>(list->getPrmDesc(L::PRM_EVENT_NAME));
    // The dialog path applies the same identifier rules as setResetIdentifier: "9lives" starts
    // with a digit and is refused, "lives9" is stored.
    EXPECT_EQ(cfgtest::returned(name->setUStringValue(&l, L::PRM_EVENT_NAME, u"9lives", false)).id,
              "Vantric:blocks:InvalidResetIdentifierName");
    EXPECT_EQ(name->setUStringValue(&l, L::PRM_EVENT_NAME, u"lives9", false), nullptr);
    EXPECT_STREQ(l.getResetIdentifier(), "lives9");

    // Without an engine context the identifier is stored, and the missing context comes back as
    // the setter's diagnostic instead of a throw.
    {
        // The installed context is kept and put back before the scope ends, since the fixture
        // still uses it. The check between is an EXPECT because a failing ASSERT would return
        // early and leave the context null.
        VnGrClasses::VNContext* installed = VnGrClasses::setVNContext(nullptr);
        EXPECT_EQ(cfgtest::returned(l.setResetIdentifier(u"alone")).id, "Vantric:General:NoEngineContext");
        VnGrClasses::setVNContext(installed);
    }
}

// A listener directly below the root goes by its own setting. One further down takes the setting
// of the top-level reset listener with the same identifier, and plain reset if none matches.
TEST_F(EventListenerTest, AResetIncludesTheInitializeAtTheTopLevelAndFollowsTheTopLevelNameFurtherDown)
{
    EventListenerBlock& top = reset(s1.graph, u"r1", true);
    // Clears the use counter after the setup, so the count of 1 below belongs to the single getter
    // call in between.
    VNFEAT_SupportResetWithInit->resetUses();
    EXPECT_TRUE(top.getIncludeImplicitInitialize());
    EXPECT_EQ(VNFEAT_SupportResetWithInit->uses(), 1); // each read of the switch counts
    EXPECT_EQ(top.getEventType(), L::EVENT_RESET_WITH_INITIALIZE);
    EXPECT_EQ(top.getBlockIconKey(), "BlockIcon.ResetWithInitIcon");
    EXPECT_TRUE(ss(s1).IsCustomResetWithInitializeSubsystem());
    {
        // The switch hides the setting without erasing it: once this scope ends, the listener in
        // S1 again counts as a reset with initialize, which the nested case below needs.
        vnfeature::ScopedValue off(*VNFEAT_SupportResetWithInit, 0);
        EXPECT_EQ(top.getEventType(), L::EVENT_RESET);
        EXPECT_EQ(top.getBlockIconKey(), "BlockIcon.ResetIcon");
    }

    // root ⊃ A ⊃ B: B's listener ignores its own setting.
    auto a = b.subsystem(u"A", 0, 0);
    auto inner = b.subsystem(u"B", 0, 0, a.graph);
    // Its own setting is false, yet it reports reset with initialize because S1's listener is also
    // "r1" and has the setting on. Turning S1's off below changes the answer here too.
    EventListenerBlock& nested = reset(inner.graph, u"r1", false);
    EXPECT_EQ(nested.getEventType(), L::EVENT_RESET_WITH_INITIALIZE);
    top.setIncludeImplicitInitialize(false);
    EXPECT_EQ(nested.getEventType(), L::EVENT_RESET);
    top.setIncludeImplicitInitialize(true);
    // Now the nested setting is true but S1 holds "R1" against "r1" here. No top-level match is
    // found, and the nested listener falls back to plain reset.
    nested.setIncludeImplicitInitialize(true);
    ASSERT_EQ(top.setResetIdentifier(u"R1"), nullptr); // names match case-sensitively
    EXPECT_EQ(nested.getEventType(), L::EVENT_RESET);
    EXPECT_EQ(EventListenerBlockMgr::GetEventListenerBlockEventType(inner.block), L::EVENT_RESET);
    EXPECT_EQ(EventListenerBlockMgr::GetEventListenerBlockEventType(s1.block), L::EVENT_RESET_WITH_INITIALIZE);

    // A listener in no diagram has no implicit initialize.
    std::unique_ptr<VNBlock> loose(top.Clone());
    auto& copy = static_cast<EventListenerBlock&>(*loose);
    EXPECT_EQ(copy.getConfiguratorBlockMgr(), nullptr);
    EXPECT_EQ(copy.getGraph(), nullptr);
    EXPECT_STREQ(copy.getResetIdentifier(), "R1");
    EXPECT_EQ(copy.getBlockTypeName().ustring(), u"EventListener");
    EXPECT_EQ(copy.getEventType(), L::EVENT_RESET);
}

// Covers each ground for refusal with its message argument, the path of the parent, and checks for
// the root that a refused listener leaves nothing behind.
TEST_F(EventListenerTest, RefusedWhereItCannotConfigureASubsystem)
{
    const int rootBlocks = b.root().getNumBlocks();
    EXPECT_EQ(cfgtest::raised([&] { listener(&b.root()); }),
              (Message{"Vantric:blocks:EventListenerBlockCannotBeAddedAtTopLevel", {"model"}}));
    EXPECT_EQ(b.root().getNumBlocks(), rootBlocks);
    EXPECT_TRUE(b.root().getAllConfiguratorBlockMgrs().empty());

    // A graph without an owning subsystem counts as a top level whatever the flag says.
    std::unique_ptr<EventListenerBlock> loose(
        EventListenerBlock::CreateCoreDefaultEventListenerBlock(&b.blockContext()));
    vnGraph ownerless(nullptr, vnGraph::OWNER_BLOCK);
    EXPECT_EQ(cfgtest::raised([&] { loose->checkCanAddToGraph(false, &ownerless); }).id,
              "Vantric:blocks:EventListenerBlockCannotBeAddedAtTopLevel");
    // This graph has no owning subsystem either, but its scratch kind exempts it from the
    // top-level rule. The call only checks, so loose still owns the block afterwards.
    vnGraph clipboard(nullptr, vnGraph::OWNER_SCRATCH);
    EXPECT_EQ(cfgtest::raised([&] { loose->checkCanAddToGraph(false, &clipboard); }), Message{});

    // Takes the one listener place in S1, so that the second attempt is refused because of it.
    listener(s1.graph);
    EXPECT_EQ(cfgtest::raised([&] { listener(s1.graph, u"Second"); }),
              (Message{"Vantric:blocks:EventListenerCannotBeAddedToSSHavingEventListenerBlock", {"model/S1"}}));

    auto triggered = b.subsystem(u"Triggered", 0, 0);
    b.addControlPort(triggered, CONTROLPORT_TRIGGER);
    EXPECT_EQ(cfgtest::raised([&] { listener(triggered.graph); }),
              (Message{"Vantric:blocks:EventListenerCannotBeAddedToSSHavingControlPorts", {"model/Triggered"}}));

    // Atomic because it holds a reference clock: refused, unless its own setting makes it atomic.
    auto clocked = b.subsystem(u"Clocked", 0, 0);
    // The clock has to be in the graph before the listener is tried, as it is what makes the
    // subsystem atomic.
    b.adopt(std::make_unique<cfgtest::TestConfigurator>(u"IdealClock", CONFIGURATOR_REFERENCE_CLOCK, &b.blockContext()),
            u"Clock", clocked.graph);
    EXPECT_EQ(cfgtest::raised([&] { listener(clocked.graph); }),
              (Message{"Vantric:blocks:EventListenerCannotBeAddedToSSHavingControlPorts", {"model/Clocked"}}));
    // With the subsystem atomic by its own setting, the clock is no longer the reason, and the
    // same graph that refused a listener a moment ago accepts one.
    clocked.block->setGrBooleanParamValue(SubsystemBlock::PRM_TREAT_AS_ATOMIC_UNIT, true);
    EventListenerBlock& accepted = listener(clocked.graph);
    EXPECT_EQ(clocked.graph->getConfiguratorBlockMgr(CONFIGURATOR_EVENT_LISTENER), accepted.getConfiguratorBlockMgr());
}

// Separates queries that look only into a subsystem's own graph from those that climb to an
// enclosing listener. Inner exists before the listener is added, so its answers depend on the
// manager being passed down.
TEST_F(EventListenerTest, TheQueriesAnswerForTheListenerInEffectOwnOrInherited)
{
    auto inner = b.subsystem(u"Inner", 0, 0, s1.graph);
    auto& deep = b.add(CONSTANT_BLOCK, u"Deep", 0, 1, inner.graph);
    EventListenerBlock& l = reset(s1.graph, u"r1", false);
    EXPECT_TRUE(EventListenerBlockMgr::SubsystemOrParentHasEventListenerBlock(inner.block));
    EXPECT_FALSE(EventListenerBlockMgr::SubsystemGraphContainsEventListenerBlock(inner.block));
    EXPECT_TRUE(EventListenerBlockMgr::SubsystemGraphContainsEventListenerBlock(s1.block));
    EXPECT_EQ(EventListenerBlockMgr::GetEventListenerBlockEventType(inner.block), L::EVENT_RESET);
    EXPECT_STREQ(EventListenerBlockMgr::GetEventListenerBlockResetIdentifier(inner.block), "r1");
    EXPECT_EQ(EventListenerBlockMgr::GetConfiguratorBlockForBlock(&deep), &l);
    EXPECT_EQ(EventListenerBlockMgr::getConfiguratorBlockMgrFromBlock(&deep), l.getConfiguratorBlockMgr());
    // The root variant finds nothing because the listener sits in S1 and not in the root graph.
    EXPECT_EQ(EventListenerBlockMgr::getConfiguratorBlockMgrFromRootGraph(&deep), nullptr);
    // Setting through Inner writes to the inherited listener in S1, so it changes the name for
    // everything under that listener.
    EXPECT_EQ(EventListenerBlockMgr::SetEventListenerBlockResetIdentifier(inner.block, u"r2"), nullptr);
    EXPECT_STREQ(l.getResetIdentifier(), "r2");
    EXPECT_EQ(cfgtest::returned(EventListenerBlockMgr::SetEventListenerBlockResetIdentifier(inner.block, u"term")).id,
              "Vantric:blocks:InvalidResetIdentifierNameReserved");
    EXPECT_STREQ(l.getResetIdentifier(), "r2");
    EXPECT_EQ(ss(inner).getResetIdentifier(), "r2");

    EXPECT_FALSE(EventListenerBlockMgr::IsVariantEventListenerBlock(s1.block));
    EXPECT_FALSE(EventListenerBlockMgr::IsVariantEventListenerBlock(&l));
    l.setGrBooleanParamValue(L::PRM_VARIANT, true);
    l.setGrBooleanParamValue(L::PRM_GENERATE_PREPROCESSOR_CONDITIONALS, true);
    EXPECT_TRUE(EventListenerBlockMgr::IsVariantEventListenerBlock(&l));
    EXPECT_TRUE(EventListenerBlockMgr::getGeneratePreprocessorConditionalsForEventListenerBlock(&l));

    // No listener in effect anywhere above.
    auto plain = b.subsystem(u"Plain", 0, 0);
    // Without a listener the type is 6, outside the dialog's choices 7 to 9, and the identifier is
    // null, so callers must test for it before using it as a string.
    EXPECT_EQ(EventListenerBlockMgr::GetEventListenerBlockEventType(plain.block), 6);
    EXPECT_EQ(EventListenerBlockMgr::GetEventListenerBlockResetIdentifier(plain.block), nullptr);
    EXPECT_FALSE(EventListenerBlockMgr::SubsystemOrParentHasEventListenerBlock(plain.block));
    EXPECT_FALSE(EventListenerBlockMgr::SubsystemGraphContainsEventListenerBlock(plain.block));
    // Nothing is there to write to, so the call returns no diagnostic and has no effect: the
    // subsystem keeps reporting "Reset". A null return therefore does not prove that the name was
    // stored.
    EXPECT_EQ(EventListenerBlockMgr::SetEventListenerBlockResetIdentifier(plain.block, u"x"), nullptr);
    EXPECT_EQ(ss(plain).getResetIdentifier(), "Reset");
}
