// The Reference block's instance values set on the block that replaces it: the intercept order,
// the retry of choice parameters after earlier callbacks, the ignored parameters of older files and
// the one warning for values the new block does not know.

#include "langblocks/virtual_blks/CloneDialogValuesFromRefBlockHelper.hpp"
#include "langblocks/virtual_blks/ReferenceBlock.hpp"
#include "langblocks/virtual_blks/ReferenceBlockInternal.hpp"
#include "messages/Vantric/Commands.hpp"
#include "messages/Vantric/General.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "platform/blockdiagram/VnEngineFeatures.hpp"
#include "platform/blockdiagram/blockcore/VNBlockTypeRecord.hpp"
#include "platform/blockdiagram/blockcore/vnBlockRegistry.hpp"
#include "platform/blockdiagram/links/LinkInfo.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/paramdesc/DialogParamFunctions.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"
#include "tests/langblocks/virtual_blks/support/LinkValuesSupport.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Helper = CloneDialogValuesFromRefBlockHelper;

// A destination whose unknown-parameter test says no.
class QuietBlock : public vntest::TestBlock {
public:
    using vntest::TestBlock::TestBlock;
    // The sole difference from the normal destination, so a missing warning in the test that uses
    // it can only come from this answer.
    bool unnamed89() const override { return false; }
};

class CloneDialogValuesFromRefBlockHelperTest : public lbtest::LangBlocksTest {
protected:
    void SetUp() override
    {
        // Warnings are collected behind static functions and outlive a test, so each one starts by
        // emptying them.
        vnsv::clearRecordedWarnings();
        lvtest::scriptEngine(contexts.engine);
        ref = static_cast<ReferenceBlock*>(&b.add(REFERENCE_BLOCK, u"Ref", 0, 0));
        // The usual destination is a constant block with no inputs and one output. Tests add a
        // dialog or a mask to it as they need.
        dst = &b.block(CONSTANT_BLOCK, u"New", 0, 1);
    }

    void record(const std::vector<std::pair<std::u16string, std::u16string>>& values)
    {
        LinkInfo* info = getBlockLinkInfo(ref, true);
        // The flag goes with the values. A test that does not call this function has a reference
        // block without instance data, for which the clone ends at once.
        info->hasInstanceData = true;
        for (const auto& [name, value] : values) {
            // Values are stored by name, so recording the same name twice keeps the later value.
            info->instanceData[name] = InstanceDataParam{value, 0};
        }
    }

    vnsvDiagnosticImpl* cloneInto(VNBlock* destination, bool* needsEvaluation = nullptr)
    {
        // Starts as true, so that a caller which reads false knows the clone cleared it.
        bool evaluate = true;
        vnsvDiagnosticImpl* d = Helper(ref, destination).clone(evaluate);
        if (needsEvaluation != nullptr) {
            *needsEvaluation = evaluate;
        }
        return d;
    }

    static std::vector<std::string> warningIds()
    {
        std::vector<std::string> ids;
        for (const auto& w : vnsv::recordedWarnings()) {
            // Takes the last item of each warning, the one that names the actual problem in these
            // tests.
            ids.push_back(w.items.back().identifier());
        }
        return ids;
    }

    vntest::ScopedEngineContexts contexts;
    ReferenceBlock* ref = nullptr;
    vntest::TestBlock* dst = nullptr;
};

TEST_F(CloneDialogValuesFromRefBlockHelperTest, WithoutInstanceDataNothingHappens)
{
    bool evaluate = true;
    EXPECT_EQ(cloneInto(dst, &evaluate), nullptr);
    // The flag went in as true, so the clone itself has set it to false: no values, no need to
    // evaluate.
    EXPECT_FALSE(evaluate);
    EXPECT_EQ(contexts.engine.rec.count("setParamFromArray"), 0u);
}

TEST_F(CloneDialogValuesFromRefBlockHelperTest, AChoiceRefusedUntilEarlierCallbacksRanSucceedsOnTheSecondTry)
{
    bool modeApplied = false;
    auto mask = std::make_unique<VNMaskInterface>();
    mask->addParameter(lvtest::textDesc("Mode"), u"fast", [&](VNBlock*, int i) -> vnsvDiagnosticImpl* {
        // Index 0 is "Mode", the first parameter added. Returning null reports success.
        modeApplied = i == 0;
        return nullptr;
    });
    mask->addParameter(lvtest::typedDesc("Choice", 11), u"a");
    dst->setGrMask(std::move(mask));
    // "Choice" comes before "Mode" in the record; its choices exist once Mode's callback ran.
    record({{u"Choice", u"c"}, {u"Mode", u"slow"}});
    // The scripted answer refuses "Choice" as long as Mode's callback has not run. Any other call
    // writes the value into the mask: argument 2 is the parameter name and argument 3 the value.
    contexts.engine.rec.answerWith("setParamFromArray", [&](const vntest::RecordedCall& c) -> vnsvDiagnosticImpl* {
        if (c.arg<std::u16string>(2) == u"Choice" && !modeApplied) {
            return vnsvCreateDiagnostic(Vantric::Commands::BadSetParamValue(u"", u"New", "Choice"), "");
        }
        auto* m = const_cast<VNMaskInterface*>(dst->getGrMask());
        // Setting "Mode" here runs its callback, which is what makes the second attempt at
        // "Choice" succeed.
        m->setParamValue(param_lookup(fl::i18n::to_string(c.arg<std::u16string>(2)), m->getDialogInfo()),
                         dxArrayToUString(c.arg<const dxArray_tag*>(3)), false);
        return nullptr;
    });
    EXPECT_EQ(cloneInto(dst), nullptr);
    EXPECT_TRUE(modeApplied);
    EXPECT_EQ(dst->getGrMask()->getParamValue(0), u"slow");
    EXPECT_EQ(dst->getGrMask()->getParamValue(1), u"c");
    EXPECT_TRUE(warningIds().empty());
    // Three calls: Choice refused, Mode set, Choice tried again. The first refusal leaves no
    // trace, neither as a result nor as a warning.
    EXPECT_EQ(contexts.engine.rec.count("setParamFromArray"), 3u);
}

TEST_F(CloneDialogValuesFromRefBlockHelperTest, ParametersOfOlderFilesAreIgnored)
{
    // A parameter only subsystems have, and the port maps of a type that carries them.
    auto& defaultSubsystem = b.block(SUBSYSTEM_BLOCK, u"DefaultSubsystem", 0, 0);
    auto zoom = lvtest::textDesc("ZoomFactor");
    lvtest::giveDialog(defaultSubsystem, {zoom});
    // For the length of this test the block counts as the default subsystem, so "ZoomFactor" can
    // be recognised as a subsystem parameter although the constant block lacks it.
    const lvtest::ScopedDefaultBlock registered(SUBSYSTEM_BLOCK, &defaultSubsystem);
    VNBlockTypeRecord withPortMaps{};
    withPortMaps.type = CONSTANT_BLOCK;
    // The record is a local object that dst points to until its type record is set back below.
    withPortMaps.flagWord = Helper::TYPE_FLAG_PORT_MAP;
    dst->setTypeRecord(&withPortMaps);
    record({{u"ZoomFactor", u"100"}, {u"InputPortMap", u"u0"}, {u"OutputPortMap", u"y0"}});
    EXPECT_EQ(cloneInto(dst), nullptr);
    EXPECT_TRUE(warningIds().empty());

    // Without the flag the port maps are values the new block's mask refuses.
    dst->setTypeRecord(VNBlockTypeRecord::get(CONSTANT_BLOCK));
    lvtest::giveMask(*dst, {{"k", u"0"}});
    EXPECT_EQ(cloneInto(dst), nullptr);
    // The same three values are recorded, but only two warnings come: "ZoomFactor" is still
    // ignored, while each port map now gives one.
    EXPECT_EQ(warningIds(), (std::vector<std::string>(2, "Vantric:blocks:RefBlockUnknownParameter")));
}

TEST_F(CloneDialogValuesFromRefBlockHelperTest, AnUnknownParameterGivesOneWarningByPathUnlessTheBlockSaysNo)
{
    lvtest::giveMask(*dst, {{"k", u"0"}});
    record({{u"Missing", u"1"}});
    EXPECT_EQ(cloneInto(dst), nullptr);
    const auto warnings = vnsv::recordedWarnings();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].items.back().identifier(), "Vantric:blocks:RefBlockUnknownParameter");
    // The first argument of the message is the full path of the new block, not of the reference
    // block and not the bare name.
    EXPECT_EQ(std::get<std::u16string>(warnings[0].items.back().message->getArguments()[0]), u"model/New");

    vnsv::clearRecordedWarnings();
    // Same type, same mask and same recorded value as before; only the answer of the block
    // differs.
    auto& quiet = b.adopt(std::make_unique<QuietBlock>(CONSTANT_BLOCK, &b.blockContext()), u"Quiet");
    lvtest::giveMask(quiet, {{"k", u"0"}});
    EXPECT_EQ(cloneInto(&quiet), nullptr);
    EXPECT_TRUE(warningIds().empty());
}

TEST_F(CloneDialogValuesFromRefBlockHelperTest, OtherFailuresGoBackToTheCaller)
{
    auto gain = lvtest::textDesc("Gain");
    lvtest::giveDialog(*dst, {gain});
    record({{u"Gain", u"2"}, {u"Other", u"3"}});
    // The answer serves a single call, the one for "Gain". An error that is not about an unknown
    // parameter has to come back as the result instead of turning into a warning.
    contexts.engine.rec.answerOnce<vnsvDiagnosticImpl*>(
        "setParamFromArray", vnsvCreateDiagnostic(Vantric::General::InternalError("refused"), ""));
    vnsvDiagnosticImpl* d = cloneInto(dst);
    ASSERT_EQ(vnsvGetNumItemsInDiagnostic(d), 1u);
    EXPECT_EQ(d->items[0].identifier(), "Vantric:General:InternalError");
    vnsvDiscardDiagnostic(d);
    // "Other" met no parameter that could refuse it: nothing to say.
    EXPECT_TRUE(warningIds().empty());
}

TEST_F(CloneDialogValuesFromRefBlockHelperTest, AMaskedSubsystemTakesOnlyOwnParametersWithBit20Or21)
{
    auto& subsystem = b.block(SUBSYSTEM_BLOCK, u"Masked", 0, 0);
    lvtest::giveMask(subsystem, {{"k", u"0"}});
    auto plain = lvtest::textDesc("Plain");
    // The four parameters differ only in their attribute bits. Plain has none beyond 0x1, Kept has
    // bit 22, Old bit 20, and Inst bits 21 and 24.
    auto kept = lvtest::textDesc("Kept", 0x1 | Helper::ATTR_BIT_22);
    auto old = lvtest::textDesc("Old", 0x1 | Helper::ATTR_BIT_20);
    auto instance = lvtest::textDesc("Inst", 0x1 | Helper::ATTR_BIT_21 | Helper::ATTR_BIT_24);
    lvtest::giveDialog(subsystem, {plain, kept, old, instance});
    // The mark on the descriptor lasts for this scope, so other tests see it unmarked.
    const lvtest::ScopedInstanceParam marked(instance.get());
    record({{u"Plain", u"p"}, {u"Kept", u"k"}, {u"Old", u"o"}, {u"Inst", u"i"}});
    vnfeature::ScopedValue oldMode(*VNFEAT_LoadLinksInOldMode, 1);

    bool evaluate = false;
    EXPECT_EQ(cloneInto(&subsystem, &evaluate), nullptr);
    EXPECT_EQ(subsystem.getGrParamUValue(0, false), u"");
    EXPECT_EQ(subsystem.getGrParamUValue(1, false), u"");
    EXPECT_EQ(subsystem.getGrParamUValue(2, false), u"");
    // Of the four, only "Inst" receives its value. The other three stay empty, whether they were
    // refused with a warning or passed over.
    EXPECT_EQ(subsystem.getGrParamUValue(3, false), u"i");
    EXPECT_TRUE(evaluate);
    EXPECT_TRUE(getGrOldLinkMode(&subsystem));
    // "Plain" is unknown to the mask and refused by the dialog: the one warning; the others are
    // dealt with silently.
    EXPECT_EQ(warningIds(), (std::vector<std::string>{"Vantric:blocks:RefBlockUnknownParameter"}));
}

TEST_F(CloneDialogValuesFromRefBlockHelperTest, CloneFromRefBlockIsTheHelpersClone)
{
    auto gain = lvtest::textDesc("Gain", 0x1 | Helper::ATTR_BIT_24);
    lvtest::giveDialog(*dst, {gain});
    record({{u"Gain", u"4"}});
    // Starts as false, so true must come from the clone. "Gain" carries ATTR_BIT_24, as "Inst"
    // does in the test before, where the flag is expected to be true as well.
    bool evaluate = false;
    EXPECT_EQ(ReferenceBlockInternal::CloneDialogValuesFromRefBlock(dst, ref, evaluate), nullptr);
    EXPECT_TRUE(evaluate);
    EXPECT_EQ(dst->getGrParamUValue(0, false), u"4");
}

} // namespace
