/*
 * Checks a real-number descriptor from text or number in, through the setter, to the getter and
 * the model-file writer. Each test builds descriptors over a local Held, which plays the block's
 * storage and counts the sets, and some leave out the getter, setter or default getter to see what
 * the descriptor does without it. Arrays and diagnostics are raw pointers that the tests free
 * themselves. The last test also installs a process-wide default callback and must remove it
 * again.
 */
#include "langblocks/common/VNRealPrmDesc.hpp"

#include "platform/blockdiagram/paramdesc/PrmDescSupport.hpp"
#include "tests/langblocks/common/PrmDescTestSupport.hpp"

#include <boost/function.hpp>

#include <memory>
#include <string>
#include <variant>

namespace {

using RealDesc = VNRealPrmDesc<VNBlock, VNBlock>;

// The block's own value, as a block that keeps the number itself would.
struct Held {
    double value = 1.0;
    int sets = 0;
};

// The callables capture held by reference, so it must outlive the descriptor. A callable left out
// is passed as an empty boost::function, and attribs 0x1 leaves flag 0x8 clear.
std::unique_ptr<RealDesc> makeDesc(Held& held, bool withGetter = true, bool withSetter = true,
                                   RealDesc::DefGetter defGetter = RealDesc::DefGetter(), std::uint64_t attribs = 0x1)
{
    RealDesc::Setter setter;
    RealDesc::Getter getter;
    if (withSetter) {
        setter = [&held](VNBlock*, double v, int) -> vnsvDiagnosticImpl* {
            held.value = v;
            ++held.sets;
            return nullptr;
        };
    }
    if (withGetter) {
        getter = [&held](VNBlock*, int) { return held.value; };
    }
    return std::make_unique<RealDesc>("Gain", nullptr, 0, nullptr, vnsvStringOrID(), VNPrmAttribs(attribs), nullptr,
                                      nullptr, PARAM_CATEGORY_BLOCK_DIALOG, setter, getter, defGetter);
}

std::string argumentText(const vnsvDiagnosticImpl* d)
{
    // Needs a diagnostic with at least one item. The first argument, if there is one, must hold a
    // string, otherwise std::get throws std::bad_variant_access.
    const auto& args = d->items.front().message->getArguments();
    return args.empty() ? std::string() : std::get<std::string>(args.front());
}

class RealPrmDesc : public pdtest::DescriptorTest {};

} // namespace

TEST_F(RealPrmDesc, TextsMustBeOneNumberAsAWhole)
{
    struct Case {
        const char* text;
        bool accepted;
        double stored;
    };
    // Surrounding spaces are allowed, a leftover is not: 3.5abc and 1 2 begin with a number but
    // are refused. Held starts at 1.0, which is why refused rows expect 1.0.
    const Case cases[] = {
        {"3.5e2", true, 350.0}, {"  -2.25  ", true, -2.25}, {"abc", false, 1.0},
        {"3.5abc", false, 1.0}, {"", false, 1.0},           {"1 2", false, 1.0},
    };
    for (const Case& c : cases) {
        Held held;
        auto d = makeDesc(held);
        dxArray_tag* text = dxCreateString(c.text);
        vnsvDiagnosticImpl* diag = d->setInDx_Impl(&block, 0, text);
        if (c.accepted) {
            EXPECT_EQ(diag, nullptr) << c.text;
        } else {
            ASSERT_NE(diag, nullptr) << c.text;
            EXPECT_EQ(pdtest::firstIdentifier(diag), "VantricBlock:Foundation:InvRealExpr") << c.text;
            EXPECT_EQ(argumentText(diag), c.text);
            // The count catches a setter call that would store 1.0 again and so leave the value
            // looking untouched.
            EXPECT_EQ(held.sets, 0) << "a refused text stores nothing";
        }
        EXPECT_DOUBLE_EQ(held.value, c.stored) << c.text;
        delete diag;
        dxDestroyArray(text);
    }
}

TEST_F(RealPrmDesc, NumericArraysStoreTheirValueAndReadBackAsOneByOne)
{
    Held held;
    auto d = makeDesc(held);
    dxArray_tag* number = dxCreateDoubleScalar(-7.5);
    EXPECT_EQ(d->setInDx_Impl(&block, 0, number), nullptr);
    EXPECT_DOUBLE_EQ(held.value, -7.5);
    dxArray_tag* read = d->getInDx_Impl(&block, 0);
    EXPECT_TRUE(dxIsDouble(read) && dxIsScalar(read));
    EXPECT_DOUBLE_EQ(dxGetScalar(read), -7.5);
    EXPECT_EQ(d->getPrmType(), 6);
    EXPECT_TRUE(d->isa(6));
    EXPECT_FALSE(d->isa(2));
    // Even with a working getter, this descriptor gives neither a value text nor a widget
    // structure.
    EXPECT_TRUE(d->getValueInStr(&block, 0).empty());
    EXPECT_EQ(d->getWidgetStruct(&block, 0, nullptr, nullptr, nullptr, 0, u"", nullptr), nullptr);
    dxDestroyArray(number);
    dxDestroyArray(read);
}

TEST_F(RealPrmDesc, WithoutCallablesReadsEmptyAndWritesNothing)
{
    Held held;
    auto noGetter = makeDesc(held, false, true);
    EXPECT_FALSE(noGetter->supportsGet());
    dxArray_tag* empty = noGetter->getInDx_Impl(&block, 0);
    EXPECT_TRUE(dxIsDouble(empty) && dxGetM(empty) == 0 && dxGetN(empty) == 0 && !dxIsComplex(empty));
    dxArray_tag* two = dxCreateDoubleScalar(2.0);
    EXPECT_TRUE(noGetter->isValueChanging(&block, 0, two)) << "a value that cannot be read always changes";

    auto noSetter = makeDesc(held, true, false);
    // Without a setter the call reports success and drops the value; the change test then says
    // false although 2.0 differs from the held 1.0.
    EXPECT_EQ(noSetter->setInDx_Impl(&block, 0, two), nullptr);
    EXPECT_EQ(held.sets, 0);
    EXPECT_FALSE(noSetter->isValueChanging(&block, 0, two));
    // Copying into a descriptor without a setter calls the empty callable.
    try {
        vnsvDiagnosticImpl* d = noSetter->copyValue(&block, 0, noGetter.get(), &block, 0);
        delete d;
        ADD_FAILURE() << "no exception";
    } catch (const boost::bad_function_call& e) {
        EXPECT_STREQ(e.what(), "call to empty boost::function");
    }
    dxDestroyArray(empty);
    dxDestroyArray(two);
}

TEST_F(RealPrmDesc, ChangeTestAndCopy)
{
    Held held;
    held.value = 4.0;
    auto d = makeDesc(held);
    dxArray_tag* same = dxCreateString("4");
    dxArray_tag* other = dxCreateString("5");
    dxArray_tag* bad = dxCreateString("x");
    // The texts are converted before comparing: 4 equals the held 4.0, while 5 does not.
    EXPECT_FALSE(d->isValueChanging(&block, 0, same));
    EXPECT_TRUE(d->isValueChanging(&block, 0, other));
    EXPECT_TRUE(d->isValueChanging(&block, 0, bad)) << "an unconvertible value compares as 0.0";
    // 0x1 | 0x8 is 0x9; with flag 0x8 set even the equal value counts as changing.
    auto always = makeDesc(held, true, true, RealDesc::DefGetter(), 0x1 | 0x8);
    EXPECT_TRUE(always->isValueChanging(&block, 0, same));

    Held target;
    auto dst = makeDesc(target);
    EXPECT_EQ(dst->copyValue(&block, 0, d.get(), &block, 0), nullptr);
    EXPECT_DOUBLE_EQ(target.value, 4.0);
    auto unreadable = makeDesc(held, false, true);
    EXPECT_EQ(dst->copyValue(&block, 0, unreadable.get(), &block, 0), nullptr);
    EXPECT_DOUBLE_EQ(target.value, 0.0) << "a source that cannot be read gives 0.0";
    for (dxArray_tag* a : {same, other, bad}) {
        dxDestroyArray(a);
    }
}

TEST_F(RealPrmDesc, SavingOnlyIfChangedSkipsTheDefault)
{
    Held held;
    held.value = -1.0;
    auto withDefault = makeDesc(held, true, true, [](VNBlock*, int, const char* name) {
        // The name Gain alone yields -1.0, so the skipped write also shows that the descriptor
        // passes its own name to the default getter.
        return std::string(name) == "Gain" ? -1.0 : 0.0;
    });
    // The flag asks to save only a changed value: -1.0 equals the default and is skipped, the same
    // value with false is written, and 2.5 with true is written because it differs.
    withDefault->bdWrite_Impl(nullptr, &block, 0, nullptr, true, writer);
    EXPECT_TRUE(writer.writes.empty());
    withDefault->bdWrite_Impl(nullptr, &block, 0, nullptr, false, writer);
    held.value = 2.5;
    withDefault->bdWrite_Impl(nullptr, &block, 0, nullptr, true, writer);
    EXPECT_EQ(writer.writes, (std::vector<std::string>{"Gain=-1/6", "Gain=2.5/6"}));

    // Without a default getter the process-wide callback decides; none installed: changed.
    writer.writes.clear();
    auto plain = makeDesc(held);
    ASSERT_EQ(vnGetDefaultPrmDescValueCallback(), nullptr);
    plain->bdWrite_Impl(nullptr, &block, 0, nullptr, true, writer);
    VNDefaultPrmDescValueCallback callback = [](VNSVKRObjectBase*, const char*, dxArray_tag** out) {
        *out = dxCreateString("2.5");
        return true;
    };
    vnSetDefaultPrmDescValueCallback(&callback);
    // The default text 2.5 converts to the held 2.5, so this write is skipped.
    plain->bdWrite_Impl(nullptr, &block, 0, nullptr, true, writer);
    VNDefaultPrmDescValueCallback silent = [](VNSVKRObjectBase*, const char*, dxArray_tag**) { return false; };
    // A callback returning false knows no default, so the value is written. The three calls on
    // plain thus leave two entries.
    vnSetDefaultPrmDescValueCallback(&silent);
    plain->bdWrite_Impl(nullptr, &block, 0, nullptr, true, writer);
    // The callback is installed by the address of a local, so it must be uninstalled before the
    // test ends.
    vnSetDefaultPrmDescValueCallback(nullptr);
    EXPECT_EQ(writer.writes, (std::vector<std::string>{"Gain=2.5/6", "Gain=2.5/6"}));
}
