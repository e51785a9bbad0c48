// Link data written back onto freshly copied blocks: own and ancestor link data, relative paths,
// the rename map, nested calls, masked linked blocks, configurable instances and the dirty flag.

#include "langblocks/subsys/SubsystemBlock.hpp"
#include "langblocks/virtual_blks/ApplyLinkData.hpp"
#include "platform/blockdiagram/blockcore/VNRootBlockPlatformInfo.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/links/LinkInfo.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"
#include "tests/langblocks/virtual_blks/support/LinkValuesSupport.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using LD = VNRootBlockPlatformInfo::LinkData;

// Builds Gain inside Inner inside Outer, with Outer marked as linked. Paths in link data are
// relative to the block that holds the data, so the same gain is Inner/Gain from Outer and plain
// Gain from Inner.
class ApplyLinkDataTest : public lbtest::LangBlocksTest {
protected:
    void SetUp() override
    {
        lvtest::scriptEngine(contexts.engine);
        outer = b.subsystem(u"Outer", 1, 1);
        inner = b.subsystem(u"Inner", 1, 1, outer.graph);
        gain = &b.block(NAMED_BLOCK, u"Gain", 1, 1, inner.graph);
        // The gain's setter marks the diagram changed, as an edit would.
        gainDesc = std::make_shared<VNStringPrmDesc>(
            "Gain", nullptr, 0, nullptr, vnsvStringOrID(nullptr), VNPrmAttribs(0x1), nullptr, nullptr,
            PARAM_CATEGORY_BLOCK_DIALOG,
            VNStringPrmDesc::Setter([this](VNBlock* blk, const std::u16string& v, int index) -> vnsvDiagnosticImpl* {
                // The value is kept twice: the getter answers gainValue, and the block's own
                // parameter holds the same text. A test that puts the value back has to write
                // both, or the two disagree.
                gainValue = v;
                blk->setGrParamValue(index, v);
                ++gainSets;
                b.diagram().setDirty(true);
                return nullptr;
            }),
            VNStringPrmDesc::Getter([this](VNBlock*, int) { return gainValue; }));
        lvtest::giveDialog(*gain, {gainDesc});
        // Written straight to the block, past the descriptor's setter, so gainSets still starts at
        // 0.
        gain->setGrParamValue(0, gainValue);
        getBlockLinkInfo(outer.block, true)->linked = true;
    }
    void TearDown() override
    {
        // Covers only the fixture's two subsystems; a test that gives link data to another block
        // has to clear it itself.
        for (VNBlock* blk : {outer.block, inner.block}) {
            VNRootBlockPlatformInfo::setGrLinkData(blk, {});
        }
    }

    vntest::ScopedEngineContexts contexts;
    vntest::DiagramBuilder::Subsystem outer;
    vntest::DiagramBuilder::Subsystem inner;
    vntest::TestBlock* gain = nullptr;
    std::shared_ptr<VNStringPrmDesc> gainDesc;
    std::u16string gainValue = std::u16string(u"1");
    int gainSets = 0;
};

TEST_F(ApplyLinkDataTest, AGrandParentEntryReachesTheTargetAndOuterValuesOverrideInnerOnes)
{
    // The call below targets the gain, which has no link data of its own; the value has to be
    // found by going up past Inner to Outer.
    VNRootBlockPlatformInfo::setGrLinkData(outer.block, {LD{u"Inner/Gain", {{"Gain", u"5"}}}});
    ApplyLinkData(gain, nullptr);
    EXPECT_EQ(gainValue, u"5");

    // The inner link's own data is applied first, the enclosing link's after it.
    gainValue = std::u16string(u"1");
    gain->setGrParamValue(0, gainValue);
    VNRootBlockPlatformInfo::setGrLinkData(inner.block, {LD{u"Gain", {{"Gain", u"7"}}}});
    ApplyLinkData(inner.block, nullptr);
    EXPECT_EQ(gainValue, u"5");
    // One set comes from the first call (1 to 5) and two from the second (1 to 7, then 7 to 5).
    // The count shows that Inner's value really was applied before Outer's replaced it; the final
    // 5 alone would not.
    EXPECT_EQ(gainSets, 3);
}

TEST_F(ApplyLinkDataTest, AValueEqualToTheCurrentOneIsNotSetAgainAndTheDirtyFlagStaysAsItWas)
{
    // The gain has no parameter named Unknown; that entry must be passed over without an error or
    // an extra set.
    VNRootBlockPlatformInfo::setGrLinkData(outer.block, {LD{u"Inner/Gain", {{"Gain", u"5"}, {"Unknown", u"x"}}}});
    for (const bool dirty : {false, true}) {
        b.diagram().setDirty(dirty);
        gainValue = std::u16string(u"1");
        gain->setGrParamValue(0, gainValue);
        gainSets = 0;
        ApplyLinkData(outer.block, nullptr);
        EXPECT_EQ(gainValue, u"5");
        EXPECT_EQ(gainSets, 1);
        // The gain's setter marks the diagram dirty, so in the round that starts clean this holds
        // only if ApplyLinkData puts the earlier flag back.
        EXPECT_EQ(b.diagram().isDirty(), dirty);
        // The gain already holds 5 here, so the second pass finds nothing to change and the count
        // stays at 1.
        ApplyLinkData(outer.block, nullptr);
        EXPECT_EQ(gainSets, 1);
    }
}

TEST_F(ApplyLinkDataTest, TheRenameMapRedirectsAnEntryAndWithoutItAMissingBlockIsSkipped)
{
    VNRootBlockPlatformInfo::setGrLinkData(outer.block, {LD{u"Inner/Old", {{"Gain", u"8"}}}});
    // Without the map the value goes to Inner/Old, which is no more.
    ApplyLinkData(outer.block, nullptr);
    EXPECT_EQ(gainValue, u"1");
    // The looked-up path is the full path of the block holding the link data followed by the
    // entry's relative path.
    EXPECT_EQ(contexts.engine.rec.last("findObjectByPath")->args[0], "model/Outer/Inner/Old");

    // Keys and values are both relative to the block that holds the link data, in the same form as
    // the entry's own path.
    const std::map<std::u16string, std::u16string> renames{{u"Inner/Old", u"Inner/Gain"}};
    ApplyLinkData(outer.block, &renames);
    EXPECT_EQ(gainValue, u"8");
    EXPECT_EQ(contexts.engine.rec.last("findObjectByPath")->args[0], "model/Outer/Inner/Gain");
    EXPECT_EQ(contexts.engine.rec.last("findObjectByPath")->arg<int>(1), 16);
}

TEST_F(ApplyLinkDataTest, ANestedCallAppliesOnlyTheTargetsOwnLinkData)
{
    VNRootBlockPlatformInfo::setGrLinkData(inner.block, {LD{u"Gain", {{"Gain", u"7"}}}});
    VNRootBlockPlatformInfo::setGrLinkData(outer.block, {LD{u"Inner/Gain", {{"Gain", u"5"}}}});
    auto& other = b.block(NAMED_BLOCK, u"Other", 1, 1);
    // This entry exists only to make the call on Other do a lookup, which is where the nested call
    // is hooked in. Its value is never applied, because the lookup answers null.
    VNRootBlockPlatformInfo::setGrLinkData(&other, {LD{u"Sub", {{"Gain", u"0"}}}});
    std::u16string seenInside;
    // The lookup of the outer call runs a nested one, as a callback of the engine's would.
    contexts.engine.rec.answerOnceWith("findObjectByPath", [&](const vntest::RecordedCall&) -> VNBlock* {
        ApplyLinkData(inner.block, nullptr);
        seenInside = gainValue;
        return nullptr;
    });
    ApplyLinkData(&other, nullptr);
    // Outer also has a value for the gain, 5, but inside the nested call it is left out and
    // Inner's own 7 stands.
    EXPECT_EQ(seenInside, u"7");
    // Back at depth 1, ancestors count again.
    ApplyLinkData(inner.block, nullptr);
    EXPECT_EQ(gainValue, u"5");
    VNRootBlockPlatformInfo::setGrLinkData(&other, {});
}

TEST_F(ApplyLinkDataTest, AMaskedLinkedBlockTakesOnlyMaskValuesAndAnUnlinkedOneTakesBoth)
{
    auto dialog = lvtest::textDesc("Gain");
    struct Case {
        bool linked;
        std::u16string expectedOwn;
    };
    for (const Case& c : {Case{true, u"1"}, Case{false, u"9"}}) {
        // Both rounds add their block to the same Inner, so each needs a name of its own.
        auto& masked = b.block(NAMED_BLOCK, c.linked ? u"ML" : u"MU", 1, 1, inner.graph);
        lvtest::giveDialog(masked, {dialog});
        masked.setGrParamValue(0, std::u16string(u"1"));
        lvtest::giveMask(masked, {{"k", u"0"}});
        getBlockLinkInfo(&masked, true)->linked = c.linked;
        // One entry carries a mask value (k) and a dialog value (Gain) for the same block. With
        // the link on, k goes from 0 to 3 while Gain stays 1; with it off, Gain becomes 9 as well.
        VNRootBlockPlatformInfo::setGrLinkData(outer.block,
                                               {LD{u"Inner/" + masked.getName(), {{"k", u"3"}, {"Gain", u"9"}}}});
        ApplyLinkData(outer.block, nullptr);
        EXPECT_EQ(masked.getGrMask()->getParamValue(0), u"3") << c.linked;
        EXPECT_EQ(masked.getGrParamUValue(0, false), c.expectedOwn) << c.linked;
    }
}

TEST_F(ApplyLinkDataTest, UninstantiatedBlocksAreSkipped)
{
    getBlockLinkInfo(gain, true)->uninstantiated = true;
    VNRootBlockPlatformInfo::setGrLinkData(outer.block, {LD{u"Inner/Gain", {{"Gain", u"5"}}}});
    ApplyLinkData(outer.block, nullptr);
    // The entry's 5 differs from the current 1, so the missing set is due to the uninstantiated
    // mark and not to equal values.
    EXPECT_EQ(gainSets, 0);
}

TEST_F(ApplyLinkDataTest, AConfigurableInstanceInAConfigurationUpdateTakesValuesOnlyWhenItsFlagAdmitsThem)
{
    auto* instance = static_cast<SubsystemBlock*>(inner.block);
    // The template block's name is what makes Inner count as a configurable instance; the
    // assertion below guards that precondition, without which the test would exercise an ordinary
    // subsystem.
    instance->setGrParamValue(SubsystemBlock::PRM_TEMPLATE_BLOCK, std::u16string(u"lib/Config"));
    ASSERT_TRUE(SubsystemBlock::IsConfigurableSubsystemInstance(instance));
    lvtest::giveMask(*instance, {{"Choice", u"A"}});
    // The path names Inner itself, so the value is meant for the instance's own mask and not for a
    // block inside it.
    VNRootBlockPlatformInfo::setGrLinkData(outer.block, {LD{u"Inner", {{"Choice", u"B"}}}});

    instance->setConfigUpdating(true);
    ApplyLinkData(instance, nullptr);
    EXPECT_EQ(instance->getGrMask()->getParamValue(0), u"A");
    // A refused value must not trigger the engine's update of the instance either.
    EXPECT_EQ(contexts.engine.rec.count("updateConfigurableSubsystem"), 0u);

    // The flag is added to the existing word so that the instance's other flags survive. The
    // update is still in progress, so the flag is the only thing that differs from the refused
    // call above.
    instance->setGrFlagWord(instance->getGrFlagWord() | VNRootBlockPlatformInfo::GR_FLAG_ADMIT_LINK_DATA_IN_CONFIG_UPDATE);
    ApplyLinkData(instance, nullptr);
    EXPECT_EQ(instance->getGrMask()->getParamValue(0), u"B");
    // The count was 0 after the refused call, so this single update belongs to the change from A
    // to B.
    ASSERT_EQ(contexts.engine.rec.count("updateConfigurableSubsystem"), 1u);
    EXPECT_EQ(contexts.engine.rec.last("updateConfigurableSubsystem")->arg<int>(1), 1);
    instance->setConfigUpdating(false);
}

} // namespace
