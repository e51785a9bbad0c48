/*
 * Checks two enum descriptors for variable-size signals: which texts they accept, what integer
 * lands in the block's parameter 0, which entries and position the combo box gets, and what goes
 * to the model file. The fixture supplies the two conversions, text to stored integer and current
 * integer to widget entries, and the tests run tables of cases through them. The descriptors come
 * from factory functions as raw pointers that the tests own.
 */
#include "langblocks/common/VarSizeSignalPrmDescs.hpp"

#include "platform/blockdiagram/paramdesc/BlockPrmDescBridge.hpp"
#include "tests/langblocks/common/PrmDescTestSupport.hpp"

#include <memory>
#include <string>
#include <vector>

namespace {

using EnumDesc = VNEnumPrmDesc<VNBlock, int, VNBlock>;

class VarSizeSignalPrmDescs : public pdtest::DescriptorTest {
protected:
    // The parameter set from the text: its stored value, or -1 when the text is refused.
    int storedFor(const EnumDesc& d, const char* text)
    {
        // No case expects -7, so a text that is accepted without storing anything shows up as a
        // mismatch.
        block.setGrEnumParamValue(0, -7);
        dxArray_tag* value = dxCreateString(text);
        vnsvDiagnosticImpl* diagnostic = d.setInDx_Impl(&block, 0, value);
        // Noted before the diagnostic is discarded. Returning -1 is unambiguous, since the
        // accepted choices store 0, 1, 2, 3 or 100.
        const bool refused = diagnostic != nullptr;
        vnsvDiscardDiagnostic(diagnostic);
        dxDestroyArray(value);
        return refused ? -1 : block.getGrParamIntValue(0);
    }

    std::vector<std::string> entries(const EnumDesc& d, int current, int* position = nullptr)
    {
        dxArray_tag* w = d.getWidgetStruct(&block, 0, nullptr, "t", nullptr, current, u"", nullptr);
        // The texts are copied out before w is destroyed.
        std::vector<std::string> texts = pdtest::cellTexts(dxGetField(w, 0, "Entries"));
        if (position != nullptr) {
            *position = static_cast<int>(pdtest::numberField(w, "Value"));
        }
        dxDestroyArray(w);
        return texts;
    }
};

} // namespace

TEST_F(VarSizeSignalPrmDescs, DimensionsModeDescriptor)
{
    std::unique_ptr<EnumDesc> d(CreateDimsModePrmDesc());
    EXPECT_EQ(d->getName(), "VarSizeSig");
    EXPECT_STREQ(d->getAlias(), "DimensionsMode");
    EXPECT_EQ(d->getGroupId(), 1);
    EXPECT_STREQ(d->getGroupStr(), "Vantric:dialog:SignalAttributes");
    ASSERT_NE(d->getPrompt().getID(), nullptr);
    EXPECT_EQ((*d->getPrompt().getID())->getName(), "Vantric:blkprm_prompts:InportPortDimsMode");
    EXPECT_EQ(d->getAttribs().word(), 0x1304000015u);
    EXPECT_EQ(d->getDefaultValue(), nullptr);
    EXPECT_EQ(d->getFeature(), nullptr);
    EXPECT_EQ(d->getCategory(), PARAM_CATEGORY_BLOCK_DIALOG);
    EXPECT_EQ(d->getPrmDescBridge(), getBlockPrmDescBridge());
    // The bridge is the common one for block descriptors and is not owned, so destroying d must
    // leave it alone.
    EXPECT_FALSE(d->ownsPrmDescBridge());
    EXPECT_EQ(d->getEnumMsgIdValues(), &GetPortDimensionsModeEnumStr());

    struct Case {
        int current;
        int position;
    };
    // Value is the zero-based place in the entries: 100 is Inherit at 0, 0 is No at 1, 1 is Yes at
    // 2. The unknown -1 falls on 1, the same place as No.
    for (const Case& c : std::vector<Case>{{100, 0}, {0, 1}, {1, 2}, {-1, 1}}) {
        int position = -1;
        EXPECT_EQ(entries(*d, c.current, &position), (std::vector<std::string>{"Inherit", "No", "Yes"}));
        EXPECT_EQ(position, c.position) << "current value " << c.current;
    }

    struct Choice {
        const char* text;
        int stored;
        int dimsMode; // as GetAttribDimsMode reads it
    };
    // Each stored value has two accepted texts, though the combo box lists one of them. Inherit
    // and auto store 100, which reads back as -1; Sometimes is refused, so its last column is not
    // used.
    const std::vector<Choice> choices = {
        {"Inherit", 100, -1}, {"auto", 100, -1}, {"No", 0, 0},         {"Fixed", 0, 0},
        {"Yes", 1, 1},        {"Variable", 1, 1}, {"Sometimes", -1, 0},
    };
    // GetAttribDimsMode gets at the descriptor through the block's dialog info. The list holds a
    // raw pointer, so it is cleared below before d is destroyed.
    block.getDialogInfo()->prmDescs = {d.get()};
    for (const Choice& c : choices) {
        EXPECT_EQ(storedFor(*d, c.text), c.stored) << c.text;
        if (c.stored >= 0) {
            DimensionsMode_T mode;
            // The two overloads must agree: one returns status 0 and fills mode, the other returns
            // the mode itself.
            EXPECT_EQ(GetAttribDimsMode(&block, 0, mode), 0);
            EXPECT_EQ(mode.mode, c.dimsMode) << c.text;
            EXPECT_EQ(GetAttribDimsMode(&block, 0), c.dimsMode) << c.text;
        }
    }
    block.getDialogInfo()->prmDescs.clear();
}

TEST_F(VarSizeSignalPrmDescs, SignalSizeVariationDescriptorPerControlPortKind)
{
    struct Case {
        ControlPortType kind;
        std::vector<std::string> offered;
        std::vector<std::pair<const char*, int>> accepted; // text, stored value (-1: refused)
    };
    // A text may be accepted without being offered: an enable port takes Allow to vary only at
    // reinitialization as 2. The accepted set depends on the kind, as an action port takes Allow
    // to vary during execution and a reset port refuses it.
    const std::vector<Case> cases = {
        {CONTROLPORT_ENABLE,
         {"Only when enabling", "During execution"},
         {{"Allow only fixed size", 3}, {"Allow to vary only at reinitialization", 2}, {"During execution", 3}}},
        {CONTROLPORT_TRIGGER, {"Only when enabling", "During execution"}, {{"Only when enabling", 2}}},
        {CONTROLPORT_ACTION,
         {"Only when execution is resumed", "During execution"},
         {{"Allow to vary during execution", 3}, {"Only when enabling", -1}}},
        {CONTROLPORT_RESET,
         {"Only when resetting", "During execution"},
         {{"Only when resetting", 2}, {"Allow to vary during execution", -1}}},
    };
    for (const Case& c : cases) {
        std::unique_ptr<EnumDesc> d(CreateVarSizeTypePrmDesc(c.kind));
        EXPECT_EQ(d->getName(), "PropagateVarSize");
        EXPECT_STREQ(d->getAlias(), "SignalSizeVariationType");
        EXPECT_EQ(d->getGroupId(), 0);
        EXPECT_EQ(d->getGroupStr(), nullptr);
        EXPECT_EQ((*d->getPrompt().getID())->getName(), "Vantric:blkprm_prompts:SignalSizeVariation");
        EXPECT_EQ(d->getAttribs().word(), 0x1300000015u);
        EXPECT_EQ(d->getPrmDescBridge(), getBlockPrmDescBridge());
        EXPECT_EQ(entries(*d, 0), c.offered) << c.kind;
        for (const auto& [text, stored] : c.accepted) {
            EXPECT_EQ(storedFor(*d, text), stored) << c.kind << " " << text;
        }
    }
    // Enable and trigger ports share one table.
    std::unique_ptr<EnumDesc> enable(CreateVarSizeTypePrmDesc(CONTROLPORT_ENABLE));
    std::unique_ptr<EnumDesc> trigger(CreateVarSizeTypePrmDesc(CONTROLPORT_TRIGGER));
    // Compares addresses: both descriptors point to the very same table, not to equal copies.
    EXPECT_EQ(enable->getEnumMsgIdValues(), trigger->getEnumMsgIdValues());
    // Any other kind has no table: nothing is accepted and the combo box has no choices.
    std::unique_ptr<EnumDesc> other(CreateVarSizeTypePrmDesc(static_cast<ControlPortType>(7)));
    EXPECT_EQ(other->getEnumMsgIdValues(), nullptr);
    EXPECT_EQ(storedFor(*other, "During execution"), -1);
    EXPECT_EQ(entries(*other, 0), std::vector<std::string>{"<null>"});
}

TEST_F(VarSizeSignalPrmDescs, ModelFileWritesTheChoiceTextAndOmitsTheDefault)
{
    std::unique_ptr<EnumDesc> d(CreateDimsModePrmDesc());
    block.setGrEnumParamValue(0, 1);
    // No default is known yet, so the value 1, Yes, is written although only changes are asked
    // for.
    d->bdWrite_Impl(&builder.diagram(), &block, 0, nullptr, true, writer);
    // A default known to the model-file writer's callback: "Inherit".
    VNDefaultPrmDescValueCallback callback = [](VNSVKRObjectBase*, const char*, dxArray_tag** out) {
        *out = dxCreateString("Inherit");
        return true;
    };
    vnSetDefaultPrmDescValueCallback(&callback);
    // Yes differs from Inherit and is written; after the parameter becomes 100, whose text is
    // Inherit, the last call writes nothing. Three calls leave two entries.
    d->bdWrite_Impl(&builder.diagram(), &block, 0, nullptr, true, writer);
    block.setGrEnumParamValue(0, 100);
    d->bdWrite_Impl(&builder.diagram(), &block, 0, nullptr, true, writer);
    // The installed pointer refers to a local, so it may not outlive this test.
    vnSetDefaultPrmDescValueCallback(nullptr);
    EXPECT_EQ(writer.writes, (std::vector<std::string>{"VarSizeSig=Yes/12", "VarSizeSig=Yes/12"}));
}
