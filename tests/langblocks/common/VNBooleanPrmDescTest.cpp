/*
 * Exercises VNBooleanPrmDesc with its value held in two places: behind setter and getter
 * callables, and in a numbered parameter of the block. Most tests wrap a local Stored record in a
 * descriptor through callbackDesc, so writes and reads can be observed from outside. They cover
 * conversion, change detection, copying, model file writing and the check box widget. The model
 * file test also installs a process-wide default callback, which it has to clear before it ends.
 */
#include "langblocks/common/VNBooleanPrmDesc.hpp"

#include "messages/VnTest/paramdesc.hpp"
#include "platform/blockdiagram/modelservices/DiagnosticException.hpp"
#include "platform/blockdiagram/paramdesc/BlockPrmDescBridge.hpp"
#include "tests/langblocks/common/PrmDescTestSupport.hpp"

#include <boost/function.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using BoolDesc = VNBooleanPrmDesc<VNBlock, VNBlock>;

// A block value kept by callables, with a count of the getter's calls.
struct Stored {
    bool value = false;
    int reads = 0;
    // Empty means that no default getter is installed at all, which is not the same as a default
    // of false.
    std::optional<bool> defaultValue;
};

// Builds a descriptor named Flag whose callables work on s. Passing false for a flag leaves that
// callable empty, which is how the descriptor comes to lack a setter or getter. The lambdas
// capture s by reference, so s must outlive the descriptor.
std::unique_ptr<BoolDesc> callbackDesc(Stored& s, bool withSetter = true, bool withGetter = true)
{
    BoolDesc::Setter setter;
    if (withSetter) {
        setter = [&s](VNBlock*, bool v, int) -> vnsvDiagnosticImpl* {
            s.value = v;
            return nullptr;
        };
    }
    BoolDesc::Getter getter;
    if (withGetter) {
        getter = [&s](VNBlock*, int) {
            ++s.reads;
            return s.value;
        };
    }
    BoolDesc::DefGetter defGetter;
    // Decided once, when the descriptor is built: a default filled in later is not seen. The
    // lambda dereferences the optional on each call, so it must not be emptied while the
    // descriptor is in use.
    if (s.defaultValue) {
        defGetter = [&s](VNBlock*) { return *s.defaultValue; };
    }
    return std::make_unique<BoolDesc>("Flag", PARAM_CATEGORY_BLOCK_DIALOG, VNPrmAttribs(0x1), setter, getter, defGetter,
                                      vnsvStringOrID(std::make_shared<VnTest::paramdesc::Choice>()));
}

class BooleanPrmDesc : public pdtest::DescriptorTest {};

} // namespace

TEST_F(BooleanPrmDesc, AbsentCallablesReadFalseAndWriteNothing)
{
    // The record holds true, so the false read below can only come from the missing getter.
    Stored s{true, 0, std::nullopt};
    auto noGetter = callbackDesc(s, true, false);
    EXPECT_FALSE(noGetter->getBooleanValue(&block, 0, false));
    EXPECT_FALSE(noGetter->supportsGet());
    EXPECT_EQ(noGetter->getValueInStr(&block, 0), u"");

    auto noSetter = callbackDesc(s, false, true);
    // Writing without a setter is not reported as an error: the result is null and the value stays
    // as it was.
    EXPECT_EQ(noSetter->setBooleanValue(&block, 0, false, false), nullptr);
    EXPECT_TRUE(s.value); // unchanged
    dxArray_tag* off = dxCreateString("off");
    EXPECT_FALSE(noSetter->isValueChanging(&block, 0, off)); // read-only: a value never changes
    dxDestroyArray(off);
}

TEST_F(BooleanPrmDesc, ConvertsArrayValuesAndText)
{
    Stored s;
    auto d = callbackDesc(s);
    EXPECT_EQ(d->getPrmType(), VN_PRM_BOOLEAN);
    EXPECT_TRUE(d->isa(VN_PRM_BOOLEAN));
    EXPECT_FALSE(d->isa(VN_PRM_DXARRAY));

    dxArray_tag* on = dxCreateString("on");
    EXPECT_EQ(d->setInDx_Impl(&block, 0, on), nullptr);
    EXPECT_TRUE(s.value);
    EXPECT_EQ(d->getValueInStr(&block, 0), u"on");
    // The same value reads as the text "on" through getValueInStr but as the double 1.0 through
    // the array getter.
    dxArray_tag* got = d->getInDx_Impl(&block, 0);
    EXPECT_TRUE(dxIsDouble(got) && dxGetScalar(got) == 1.0);

    dxArray_tag* bad = dxCreateString("maybe");
    // Text that does not parse is refused with a diagnostic, which the test has to discard. It
    // must not be taken for false, so the stored true survives.
    vnsvDiagnosticImpl* refused = d->setInDx_Impl(&block, 0, bad);
    EXPECT_EQ(pdtest::firstIdentifier(refused), "VantricBlock:Foundation:BadSetParamValue");
    EXPECT_TRUE(s.value);
    vnsvDiscardDiagnostic(refused);

    // A parameter that cannot be read for the object throws the readability diagnostic.
    EXPECT_THROW(d->getValueInStr(nullptr, 0), vnsv::except::DiagnosticException);

    // Dialog values exist for blocks only.
    EXPECT_EQ(d->dialogGetInDx_Impl(&builder.diagram(), 0), nullptr);
    dxArray_tag* dialog = d->dialogGetInDx_Impl(&block, 0);
    EXPECT_EQ(dxGetScalar(dialog), 1.0);

    pdtest::RecordingPropInfo info;
    d->createVNPropInfo(14, 0, false, false, info);
    EXPECT_EQ(info.types, std::vector<int>{VN_PRM_BOOLEAN});
    // The test destroys the arrays it created as well as those the descriptor returned to it.
    for (dxArray_tag* a : {on, got, bad, dialog}) {
        dxDestroyArray(a);
    }
}

TEST_F(BooleanPrmDesc, CopiesFromAnotherDescriptorOntoTheBlockStore)
{
    Stored s{true, 0, std::nullopt};
    auto source = callbackDesc(s);
    // No callables here: the value lives in the block's numbered parameters, reached through the
    // bridge set on the next line.
    BoolDesc stored("Kept", nullptr, 0, "Vantric:dialog:Main", vnsvStringOrID(), 0x1, nullptr, nullptr,
                    PARAM_CATEGORY_BLOCK_DIALOG);
    // Passing false leaves the bridge unowned. It is shared, while this descriptor is a local that
    // is destroyed at the end of the test.
    stored.setPrmDescBridge(getBlockPrmDescBridge(), false);
    getBlockPrmDescBridge()->attachPrmDesc(&stored);
    EXPECT_FALSE(stored.ownsPrmDescBridge());

    // Copies from index 0 of the source to index 4 of the block. The source's getter ignores its
    // index and returns the true in s, which arrives in the block as 1.
    EXPECT_EQ(stored.copyValue(&block, 4, source.get(), &block, 0), nullptr);
    EXPECT_EQ(block.getGrParamIntValue(4), 1);
    // getBlockBooleanValue takes no index and goes by the descriptor's ID, so the ID must name the
    // parameter just written.
    stored.setID(4);
    EXPECT_TRUE(stored.getBlockBooleanValue(&block));

    std::unique_ptr<VNPrmDesc> clone(stored.clone());
    EXPECT_EQ(clone->getPrmDescBridge(), getBlockPrmDescBridge());
    EXPECT_EQ(clone->getValueInStr(&block, 4), u"on");
}

TEST_F(BooleanPrmDesc, ValueChangingComparesTheParsedValue)
{
    Stored s{true, 0, std::nullopt};
    auto d = callbackDesc(s);
    struct Case {
        const char* what;
        dxArray_tag* value;
        bool changing;
    };
    // The stored value is true, so "on" is no change and a logical false is one. "maybe" yields no
    // value to compare and therefore counts as no change. The arrays are created with the table,
    // and the loop destroys each after its check.
    const std::vector<Case> cases = {
        {"same", dxCreateString("on"), false},
        {"different", dxCreateLogicalScalar(false), true},
        {"unparsable", dxCreateString("maybe"), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(d->isValueChanging(&block, 0, c.value), c.changing) << c.what;
        dxDestroyArray(c.value);
    }
    // With attribute bit 0x8 set, even a null value counts as a change.
    d->setAttrib(0x8);
    // The cases above have already called the getter, so the count has to start again from zero.
    s.reads = 0;
    EXPECT_TRUE(d->isValueChanging(&block, 0, nullptr));
    EXPECT_EQ(s.reads, 0); // decided without reading the value
}

TEST_F(BooleanPrmDesc, ModelFileWritingSkipsTheDefault)
{
    struct Case {
        const char* what;
        bool value;
        std::optional<bool> defaultValue;     // from the default getter
        const char* callbackDefault;          // from the process-wide callback; null: none installed
        // When false, a value is written even if it equals its default.
        bool skip;
        std::vector<std::string> writes;
    };
    // No row has both a default getter and a callback default, so each source of defaults is
    // tested by itself, and the last row has neither.
    const std::vector<Case> cases = {
        {"equal to the default getter's", true, true, nullptr, true, {}},
        {"differs from the default getter's", true, false, nullptr, true, {"Flag=on/1"}},
        {"without skipping", false, false, nullptr, false, {"Flag=off/1"}},
        {"equal to the callback's default", false, std::nullopt, "off", true, {}},
        {"differs from the callback's default", false, std::nullopt, "on", true, {"Flag=off/1"}},
        {"an unparsable callback default is no default", true, std::nullopt, "maybe", true, {"Flag=on/1"}},
        {"no default known", true, std::nullopt, nullptr, true, {"Flag=on/1"}},
    };
    for (const Case& c : cases) {
        Stored s{c.value, 0, c.defaultValue};
        auto d = callbackDesc(s);
        // Captures the row by reference and is installed by address, so it is valid for this pass
        // of the loop only.
        VNDefaultPrmDescValueCallback callback = [&](VNSVKRObjectBase*, const char* name, dxArray_tag** out) {
            EXPECT_STREQ(name, "Flag");
            *out = dxCreateString(c.callbackDefault);
            return true;
        };
        // Installing null for rows without a callback default also drops the pointer to the
        // previous row's callback, which no longer exists.
        vnSetDefaultPrmDescValueCallback(c.callbackDefault != nullptr ? &callback : nullptr);
        // The writer belongs to the fixture and would otherwise still hold what the previous row
        // wrote.
        writer.writes.clear();
        d->bdWrite_Impl(&builder.diagram(), &block, 0, nullptr, c.skip, writer);
        EXPECT_EQ(writer.writes, c.writes) << c.what;
    }
    // A callback that is installed but holds no function is not treated as absent: the attempt to
    // call it throws out of bdWrite_Impl.
    VNDefaultPrmDescValueCallback empty;
    vnSetDefaultPrmDescValueCallback(&empty);
    Stored s;
    auto d = callbackDesc(s);
    EXPECT_THROW(d->bdWrite_Impl(nullptr, &block, 0, nullptr, true, writer), boost::bad_function_call);
    // The registration outlasts the test while the callback is a local, so it must be cleared
    // before returning.
    vnSetDefaultPrmDescValueCallback(nullptr);
}

TEST_F(BooleanPrmDesc, CheckBoxWidget)
{
    Stored s;
    auto d = callbackDesc(s);
    d->setID(5);
    // The current value is passed in as 1 and shows up as the widget's Value, although the record
    // behind the descriptor holds false.
    dxArray_tag* w = d->getWidgetStruct(&block, 9, nullptr, "tag_Flag", nullptr, 1, u"", nullptr);
    // The checks below read fields of w, so a null result has to end the test here.
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(pdtest::fieldNames(w), (std::vector<std::string>{"Type", "Name", "Value", "Tag", "ObjectMethod",
                                                               "MethodArgs", "ArgDataTypes"}));
    EXPECT_EQ(pdtest::textField(w, "Type"), "checkbox");
    // The label comes from the prompt message given in callbackDesc, not from the parameter's
    // name, Flag.
    EXPECT_EQ(pdtest::textField(w, "Name"), "Choice:");
    EXPECT_EQ(pdtest::numberField(w, "Value"), 1.0);
    EXPECT_EQ(pdtest::textField(w, "Tag"), "tag_Flag");
    EXPECT_EQ(pdtest::textField(w, "ObjectMethod"), "handleCheckEvent");
    // The descriptor's ID, not the index argument.
    EXPECT_EQ(pdtest::cellTexts(dxGetField(w, 0, "MethodArgs")), (std::vector<std::string>{"%value", "5", "%dialog"}));
    EXPECT_EQ(pdtest::cellTexts(dxGetField(w, 0, "ArgDataTypes")),
              (std::vector<std::string>{"dxArray", "int32", "handle"}));
    dxDestroyArray(w);
}
