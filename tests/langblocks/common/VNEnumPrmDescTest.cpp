/*
 * Tests VNEnumPrmDesc, a block parameter stored as a number and read or set by its text, with both
 * kinds of choice table: message IDs and plain text. modeDesc and kindDesc wrap the two static
 * tables in descriptors whose values live in the fixture's block, at the index given to each call.
 * The tests follow a value through setting, reading, model file writing, the combo box, cloning
 * and copying. They also pin down what happens when a descriptor is asked for a table of the other
 * kind, and who releases a table made at run time.
 */
#include "langblocks/common/VNEnumPrmDesc.hpp"

#include "messages/VnTest/paramdesc.hpp"
#include "platform/blockdiagram/paramdesc/BlockPrmDescBridge.hpp"
#include "platform/dxruntime/baseutil/utMemory.hpp"
#include "tests/langblocks/common/PrmDescTestSupport.hpp"

#include <boost/variant/get.hpp>

#include <memory>
#include <string>
#include <vector>

namespace {

using EnumDesc = VNEnumPrmDesc<VNBlock, int, VNBlock>;
using namespace VnTest::paramdesc;

// A choice with a notice comes first, a hidden one sits among the offered ones.
EnumMsgIdPairs Mode_values[] = {
    {std::make_shared<Notice_CB>(), 5, ENUM_STR_WITH_NOTICE, "VnTest:paramdesc:Notice_CB", "phased out"},
    {std::make_shared<Alpha_CB>(), 0},
    {std::make_shared<Beta_CB>(), 1},
    {std::make_shared<Legacy_CB>(), 2, ENUM_STR_HIDDEN},
    {std::make_shared<Gamma_CB>(), 3},
};
// The count takes in every row above, including the hidden one and the one with a notice.
EnumMsgIds Mode_EnumStr(5, Mode_values, false);

// Numbers and positions are deliberately different things here: "auto" is 100 in the first row and
// "int8" is 2 in the fourth. With the hidden row left out, "int8" becomes the third choice
// offered.
const EnumStrValue Kind_values[] = {{"auto", 100}, {"double", 0}, {"Along dimension", 1, ENUM_STR_HIDDEN}, {"int8", 2}};
const EnumStrs Kind_EnumStr = {4, Kind_values};

// The default is given as the text of a choice, such as "alpha", and not as its number. Null gives
// the descriptor no default of its own.
std::unique_ptr<EnumDesc> modeDesc(const char* defaultText = nullptr)
{
    return std::make_unique<EnumDesc>("Mode", nullptr, 0, "Vantric:dialog:Main",
                                      vnsvStringOrID(std::make_shared<Choice>()), 0x1, &Mode_EnumStr, defaultText,
                                      nullptr, PARAM_CATEGORY_BLOCK_DIALOG);
}

// The plain-text counterpart of modeDesc, built without a dialog ID and without a prompt message.
std::unique_ptr<EnumDesc> kindDesc(const char* defaultText = nullptr)
{
    return std::make_unique<EnumDesc>("Kind", nullptr, 0, nullptr, vnsvStringOrID(), 0x1, &Kind_EnumStr, defaultText,
                                      nullptr, PARAM_CATEGORY_BLOCK_DIALOG);
}

// A plain-text table built at run time, as the services allocator makes one.
EnumStrs* runTimeTable()
{
    // The rows, each text and the table itself are separate allocations from the services
    // allocator, so that a descriptor taking over the table can release them. The caller has to
    // hand the table to a descriptor, or it is leaked.
    auto* rows = static_cast<EnumStrValue*>(utCalloc(2, sizeof(EnumStrValue)));
    rows[0] = {utStrdup("left"), 0};
    rows[1] = {utStrdup("right"), 1};
    auto* table = static_cast<EnumStrs*>(utMalloc(sizeof(EnumStrs)));
    *table = {2, rows};
    return table;
}

class EnumPrmDesc : public pdtest::DescriptorTest {
protected:
    // Sets the parameter from a text; the diagnostic's identifier, empty on success.
    std::string setText(const EnumDesc& d, const char* text, int index = 0)
    {
        dxArray_tag* value = dxCreateString(text);
        vnsvDiagnosticImpl* diagnostic = d.setInDx_Impl(&block, index, value);
        // The identifier is copied out before the diagnostic is discarded. A successful set gives
        // an empty text, which the callers compare against.
        std::string id = pdtest::firstIdentifier(diagnostic);
        vnsvDiscardDiagnostic(diagnostic);
        dxDestroyArray(value);
        return id;
    }
};

} // namespace

TEST_F(EnumPrmDesc, ReadsAndSetsChoicesByTheirText)
{
    struct Case {
        const char* what;
        bool plain;
        const char* text;
        int stored; // -1: refused, value unchanged
    };
    const std::vector<Case> cases = {
        {"offered choice", false, "beta", 1},
        {"hidden choice is accepted", false, "legacy", 2},
        {"choice with a notice is accepted", false, "notice", 5},
        {"unknown text", false, "delta", -1},
        {"plain-text choice", true, "int8", 2},
        {"hidden plain-text choice", true, "Along dimension", 1},
        {"unknown plain text", true, "int9", -1},
    };
    auto mode = modeDesc();
    auto kind = kindDesc();
    for (const Case& c : cases) {
        const EnumDesc& d = c.plain ? *kind : *mode;
        // No row sets the number 100, so finding it afterwards proves that a refused text left the
        // parameter alone, and finding another number proves that the set took place.
        block.setGrEnumParamValue(0, 100);
        const std::string id = setText(d, c.text);
        if (c.stored < 0) {
            EXPECT_EQ(id, "VantricBlock:Foundation:BadSetParamValue") << c.what;
            EXPECT_EQ(block.getGrParamIntValue(0), 100) << c.what;
            // Nothing was set, so there is no text to compare on the way back.
            continue;
        }
        EXPECT_EQ(id, "") << c.what;
        EXPECT_EQ(block.getGrParamIntValue(0), c.stored) << c.what;
        // Hidden choices and those with a notice read back as their own text too; being left out
        // of the combo box does not affect reading or setting.
        EXPECT_EQ(fl::i18n::to_string(d.getValueInStr(&block, 0)), c.text) << c.what;
        dxArray_tag* back = d.getInDx_Impl(&block, 0);
        EXPECT_EQ(dxArrayToStdString(back), c.text) << c.what;
        dxDestroyArray(back);
    }
    // The refusal names the parameter, the object kind and the value.
    dxArray_tag* bad = dxCreateString("delta");
    vnsvDiagnosticImpl* d = mode->setInDx_Impl(&block, 0, bad);
    // The next line goes through the diagnostic, so a null one has to end the test here.
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->items.front().text(), u"Invalid setting for parameter 'Mode' of block: 'delta'.");
    vnsvDiscardDiagnostic(d);
    dxDestroyArray(bad);
}

TEST_F(EnumPrmDesc, ModelFileHoldsTheChoiceTextAndSkipsTheDefault)
{
    struct Case {
        const char* what;
        bool plain;
        int value;
        const char* defaultText;     // the descriptor's default text (the block bridge's default)
        const char* callbackDefault; // the process-wide callback's default; null: none installed
        bool skip;
        std::vector<std::string> writes;
    };
    // Defaults are texts while the block holds numbers: "alpha" covers 0, "gamma" 3 and "auto"
    // 100. The number 9 is in no row of the Mode table, so it has no text and is left out even
    // with skipping off. An unknown default such as "delta" leaves 3 to be written as "gamma".
    const std::vector<Case> cases = {
        {"at the default", false, 0, "alpha", nullptr, true, {}},
        {"away from the default", false, 1, "alpha", nullptr, true, {"Mode=beta/12"}},
        {"at the default, not skipping", false, 0, "alpha", nullptr, false, {"Mode=alpha/12"}},
        {"a hidden choice is written", false, 2, "alpha", nullptr, true, {"Mode=legacy/12"}},
        {"a value without a text is never written", false, 9, nullptr, nullptr, false, {}},
        {"at the callback's default", false, 3, nullptr, "gamma", true, {}},
        {"away from the callback's default", false, 1, nullptr, "gamma", true, {"Mode=beta/12"}},
        {"an unknown callback default is no default", false, 3, nullptr, "delta", true, {"Mode=gamma/12"}},
        {"plain-text table", true, 2, "auto", nullptr, true, {"Kind=int8/11"}},
        {"plain-text default", true, 100, "auto", nullptr, true, {}},
    };
    for (const Case& c : cases) {
        auto d = c.plain ? kindDesc(c.defaultText) : modeDesc(c.defaultText);
        // Lives for one pass of the loop and is installed by address, so it is uninstalled at the
        // end of the same pass.
        VNDefaultPrmDescValueCallback callback = [&](VNSVKRObjectBase*, const char*, dxArray_tag** out) {
            *out = dxCreateString(c.callbackDefault);
            return true;
        };
        vnSetDefaultPrmDescValueCallback(c.callbackDefault != nullptr ? &callback : nullptr);
        block.setGrEnumParamValue(0, c.value);
        // Entries from the previous row would otherwise be compared with this row's.
        writer.writes.clear();
        d->bdWrite_Impl(&builder.diagram(), &block, 0, nullptr, c.skip, writer);
        EXPECT_EQ(writer.writes, c.writes) << c.what;
        vnSetDefaultPrmDescValueCallback(nullptr);
    }
}

TEST_F(EnumPrmDesc, ComboBoxOffersTheVisibleChoicesAndSelectsAmongThem)
{
    auto d = modeDesc();
    // This ID has to appear in MethodArgs below, although the index passed to getWidgetStruct is
    // 0.
    d->setID(3);
    struct Case {
        int current;
        // Zero-based position among the offered entries, not in the table.
        int position;
    };
    // The entry with a notice is not offered, so it does not shift the positions.
    const std::vector<Case> cases = {{0, 0}, {1, 1}, {3, 2}, {-1, 0}, {2, 0}, {5, 0}, {42, 0}};
    // The value 3 is "gamma", the fifth row of the table but the third entry offered, hence
    // position 2. The hidden 2, the 5 with its notice, and -1 and 42, which are not in the table,
    // all select position 0.
    for (const Case& c : cases) {
        dxArray_tag* w = d->getWidgetStruct(&block, 0, nullptr, "tag_Mode", nullptr, c.current, u"", nullptr);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(pdtest::numberField(w, "Value"), c.position) << "current value " << c.current;
        if (c.current == 0) {
            EXPECT_EQ(pdtest::fieldNames(w), (std::vector<std::string>{"Type", "Name", "Entries", "Value", "Tag",
                                                                       "ObjectMethod", "MethodArgs", "ArgDataTypes"}));
            EXPECT_EQ(pdtest::textField(w, "Type"), "combobox");
            EXPECT_EQ(pdtest::textField(w, "Name"), "Choice:");
            EXPECT_EQ(pdtest::cellTexts(dxGetField(w, 0, "Entries")),
                      (std::vector<std::string>{"alpha", "beta", "gamma"}));
            EXPECT_EQ(pdtest::textField(w, "Tag"), "tag_Mode");
            EXPECT_EQ(pdtest::textField(w, "ObjectMethod"), "handleComboSelectionEvent");
            EXPECT_EQ(pdtest::cellTexts(dxGetField(w, 0, "MethodArgs")),
                      (std::vector<std::string>{"%value", "3", "%dialog"}));
        }
        dxDestroyArray(w);
    }

    auto kind = kindDesc();
    // The value 2 is "int8", in the fourth row of its table. The hidden row before it is not
    // offered, so it sits at position 2.
    dxArray_tag* plain = kind->getWidgetStruct(&block, 0, nullptr, "t", nullptr, 2, u"", nullptr);
    EXPECT_EQ(pdtest::cellTexts(dxGetField(plain, 0, "Entries")), (std::vector<std::string>{"auto", "double", "int8"}));
    EXPECT_EQ(pdtest::numberField(plain, "Value"), 2);
    dxDestroyArray(plain);

    // The cast selects the constructor for message ID tables, since a bare nullptr would not say
    // which kind of table is meant.
    EnumDesc noTable("None", nullptr, 0, nullptr, vnsvStringOrID(), 0x1, static_cast<const EnumMsgIds*>(nullptr),
                     nullptr, nullptr, PARAM_CATEGORY_BLOCK_DIALOG);
    // Without a table the box still gets one placeholder entry, and the current value 1 falls back
    // to position 0.
    dxArray_tag* bare = noTable.getWidgetStruct(&block, 0, nullptr, "t", nullptr, 1, u"", nullptr);
    EXPECT_EQ(pdtest::cellTexts(dxGetField(bare, 0, "Entries")), std::vector<std::string>{"<null>"});
    EXPECT_EQ(pdtest::numberField(bare, "Value"), 0);
    dxDestroyArray(bare);
}

TEST_F(EnumPrmDesc, TablesOfTheWrongKindAreRefused)
{
    auto mode = modeDesc();
    EXPECT_EQ(mode->getPrmType(), VN_PRM_ENUM_MSGIDS);
    EXPECT_EQ(mode->getEnumMsgIdValues(), &Mode_EnumStr);
    // The two ways of asking for the wrong kind differ: getEnumStrValues answers null, while
    // getEnumStrsTable throws.
    EXPECT_EQ(mode->getEnumStrValues(nullptr), nullptr);
    EXPECT_THROW(mode->getEnumStrsTable(), boost::bad_get);
    EXPECT_THROW(mode->setEnumStrValues(runTimeTable(), 1), boost::bad_get); // the table handed over is released
    // The refused call must leave the descriptor with the table it had.
    EXPECT_EQ(mode->getEnumMsgIdValues(), &Mode_EnumStr);

    auto kind = kindDesc();
    EXPECT_EQ(kind->getPrmType(), VN_PRM_ENUM_STRS);
    EXPECT_THROW(kind->getEnumMsgIdsTable(), boost::bad_get);
    EXPECT_THROW(kind->setEnumMsgIdValues(&Mode_EnumStr), boost::bad_get);
    EXPECT_EQ(kind->getEnumStrValues(nullptr), &Kind_EnumStr);
}

TEST_F(EnumPrmDesc, ClonesShareTheTableAndAnOwnedTableOutlivesEither)
{
    auto kind = kindDesc();
    EnumStrs* owned = runTimeTable();
    // From here on the descriptors are responsible for the table, and the test never frees it.
    kind->setEnumStrValues(owned, 1);
    std::unique_ptr<VNPrmDesc> clone(kind->clone());
    // The same address shows that cloning shares the table and does not copy it.
    EXPECT_EQ(clone->getEnumStrValues(nullptr), owned);
    kind.reset(); // the clone's table stays intact
    block.setGrEnumParamValue(0, 1);
    // Finding "right" for the number 1 reads the table's rows and texts, so it fails if destroying
    // the first descriptor released them.
    EXPECT_EQ(clone->getValueInStr(&block, 0), u"right");
    EXPECT_EQ(clone->getPrmDescBridge(), getBlockPrmDescBridge()); // a null bridge binds the shared one
    EXPECT_FALSE(clone->ownsPrmDescBridge());
}

TEST_F(EnumPrmDesc, ValueChangingAndCopying)
{
    auto mode = modeDesc();
    block.setGrEnumParamValue(0, 1);
    struct Case {
        const char* text;
        bool changing;
    };
    // The block holds 1, which is "beta", so only "gamma" is a change. "delta" has no number to
    // compare and counts as no change.
    for (const Case& c : std::vector<Case>{{"beta", false}, {"gamma", true}, {"delta", false}}) {
        dxArray_tag* value = dxCreateString(c.text);
        EXPECT_EQ(mode->isValueChanging(&block, 0, value), c.changing) << c.text;
        dxDestroyArray(value);
    }
    // As a last step on change detection, attribute bit 0x8 makes even a null value count as
    // changing.
    mode->setAttrib(0x8);
    EXPECT_TRUE(mode->isValueChanging(&block, 0, nullptr));

    // The descriptor is source and target at once: the 1 at index 0 is copied to index 6 of the
    // same block.
    EXPECT_EQ(mode->copyValue(&block, 6, mode.get(), &block, 0), nullptr);
    EXPECT_EQ(block.getGrParamIntValue(6), 1);
    // The ID now names the parameter that the copy has just filled.
    mode->setID(6);
    EXPECT_EQ(mode->getBlockEnumValue(&block, 1), 1);
    EXPECT_EQ(mode->getValueAsString(&block, 1), u"beta");
    // The dialog is given the text of the choice and not its number, in an array that the test has
    // to destroy.
    dxArray_tag* dialog = mode->dialogGetInDx_Impl(&block, 6);
    EXPECT_EQ(dxArrayToStdString(dialog), "beta");
    dxDestroyArray(dialog);
    pdtest::RecordingPropInfo info;
    mode->createVNPropInfo(14, 0, false, false, info);
    // The recorded type follows the kind of table, which for this descriptor is message IDs.
    EXPECT_EQ(info.types, std::vector<int>{VN_PRM_ENUM_MSGIDS});
}
