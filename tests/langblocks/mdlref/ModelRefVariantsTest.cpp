// A model block's variants: which values are taken, how they are normalised, and what the
// iterators read.

#include "langblocks/mdlref/ModelRefBlock.hpp"
#include "langblocks/mdlref/ModelRefVariants.hpp"
#include "messages/Vantric/modelReference.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticImpl.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Owned = std::unique_ptr<dxArray_tag, TDxArrayDeleter>;

// Only the fields the tests vary. The two parameter argument fields are missing here because
// variants() fills them with empty strings.
struct Variant {
    const char* name;
    const char* model;
    const char* mode;
};

const char* const kFields[] = {"Name", "ModelName", "ParameterArgumentNames", "ParameterArgumentValues",
                               "SimulationMode"};

// Lays the list out as a struct matrix of m rows: two entries give 1-by-2 by default and 2-by-1
// with m = 2, four entries with m = 2 give 2-by-2. The length has to be a multiple of m, since the
// loop writes one element per entry: three entries with m = 2 would make only two elements.
Owned variants(const std::vector<Variant>& list, std::size_t m = 1)
{
    // The test for 0 rows avoids a division by zero. The matrix then has no elements, so m = 0
    // goes with an empty list only.
    const std::size_t n = m == 0 ? 0 : list.size() / m;
    Owned s(dxCreateStructMatrix(m, n, 5, kFields));
    for (std::size_t i = 0; i < list.size(); ++i) {
        dxSetField(s.get(), i, "Name", dxCreateString(list[i].name));
        dxSetField(s.get(), i, "ModelName", dxCreateString(list[i].model));
        dxSetField(s.get(), i, "ParameterArgumentNames", dxCreateString(""));
        dxSetField(s.get(), i, "ParameterArgumentValues", dxCreateString(""));
        dxSetField(s.get(), i, "SimulationMode", dxCreateString(list[i].mode));
    }
    return s;
}

// Members are built in declaration order, so the engine contexts exist before the block is added,
// and v holds nothing until a test sets it.
class ModelRefVariantsTest : public lbtest::LangBlocksTest {
protected:
    vntest::ScopedEngineContexts ctx;
    VNBlock& block = b.add(MODELREFERENCE_BLOCK, u"M", 0, 0);
    ModelRefVariants v;

    struct Outcome {
        std::string id;
        std::u16string text;
    };
    // Runs the validation alone, without storing the value in v, and returns the identifier and
    // text of the first diagnostic item. Both are copied out before the diagnostic is discarded.
    // An empty identifier stands for an accepted value.
    Outcome check(const dxArray_tag* value)
    {
        vnsvDiagnosticImpl* d = ModelRefVariants::validateVariantsStruct(&block, value);
        Outcome out;
        if (d != nullptr && !d->items.empty()) {
            out = {d->items.front().identifier(), d->items.front().text()};
        }
        vnsvDiscardDiagnostic(d);
        return out;
    }
};

TEST_F(ModelRefVariantsTest, ValuesAreValidatedRuleByRule)
{
    const std::string invalid = "Vantric:modelReference:MRV_InvalidVariants";
    // make is a function rather than a finished value: the vector copies its cases out of an
    // initializer list, which an Owned member would forbid, as a unique_ptr cannot be copied.
    struct Case {
        const char* what;
        std::function<Owned()> make;
        std::string id;
        std::u16string inText;
    };
    // An empty id means the value is accepted, an empty inText that the text is not looked at. A
    // row, a column and a value without elements pass; 2-by-2 does not, although its four elements
    // have valid fields.
    const std::vector<Case> cases = {
        {"no elements", [] { return variants({}, 1); }, "", u""},
        {"two valid elements", [] { return variants({{"a", "m1", "Normal"}, {"b", "m2", "Accelerator"}}); }, "", u""},
        {"a column", [] { return variants({{"a", "m1", "Normal"}, {"b", "m2", "Normal"}}, 2); }, "", u""},
        {"2-by-2", [] { return variants({{"a", "m", "Normal"}, {"b", "m", "Normal"}, {"c", "m", "Normal"},
                                         {"d", "m", "Normal"}}, 2); },
         invalid, u""},
        {"a cell array", [] { return Owned(dxCreateCellMatrix(1, 1)); }, invalid, u""},
        {"SimulationMode missing",
         [] {
             // The names of kFields without the last. The four fields present all hold text, which
             // leaves the absent one as the reason to refuse.
             const char* const four[] = {"Name", "ModelName", "ParameterArgumentNames", "ParameterArgumentValues"};
             Owned s(dxCreateStructMatrix(1, 1, 4, four));
             for (int f = 0; f < 4; ++f) {
                 dxSetFieldByNumber(s.get(), 0, f, dxCreateString("x"));
             }
             return s;
         },
         invalid, u""},
        {"SimulationMode numeric",
         [] {
             // Here the field exists but holds a number, which is refused with the same identifier
             // as a missing field.
             Owned s = variants({{"a", "m", "Normal"}});
             dxSetField(s.get(), 0, "SimulationMode", dxCreateDoubleScalar(1));
             return s;
         },
         invalid, u""},
        {"name starting with %", [] { return variants({{"  %x", "m", "Normal"}}); },
         "Vantric:modelReference:InvalidVariantName", u"'%x'"},
        {"name of blanks", [] { return variants({{"   ", "m", "Normal"}}); },
         "Vantric:modelReference:InvalidVariantName", u"''"},
        {"no such mode", [] { return variants({{"a", "m", "Fast"}}); }, "Vantric:modelReference:MRV_InvalidSimMode",
         u"'Fast'"},
    };
    for (const Case& c : cases) {
        const Owned value = c.make();
        const Outcome out = check(value.get());
        EXPECT_EQ(out.id, c.id) << c.what;
        // The quoted text shows that names are trimmed before they are judged: "  %x" is reported
        // as '%x' and three blanks as ''.
        if (!c.inText.empty()) {
            EXPECT_NE(out.text.find(c.inText), std::u16string::npos) << c.what;
        }
    }
}

TEST_F(ModelRefVariantsTest, EachNameGoesThroughTheBlocksVariantControlCheck)
{
    auto& rec = b.blockContext().rec;
    // The two answers are used up in order: the first lets "a" pass, the second refuses "b". A
    // malformed value gets the same identifier, so the count of two calls below is what ties the
    // refusal to this check.
    rec.answerOnce<vnsvDiagnosticImpl*>("checkVariantControl", nullptr);
    rec.answerOnce<vnsvDiagnosticImpl*>("checkVariantControl",
                                        vnsvCreateDiagnostic(Vantric::modelReference::MRV_InvalidVariants(u"x"), ""));
    const Owned value = variants({{" a ", "m", "Normal"}, {"b", "m", "Normal"}});
    EXPECT_EQ(check(value.get()).id, "Vantric:modelReference:MRV_InvalidVariants");
    EXPECT_EQ(rec.count("checkVariantControl"), 2U);
}

TEST_F(ModelRefVariantsTest, TakingAValueNormalisesItAndClearingReportsAChangeOnlyWhenSomethingWasHeld)
{
    // Starts as true so that the false expected below can only have been written by the call.
    bool changed = true;
    const Owned none = variants({}, 1);
    EXPECT_EQ(v.setFromDxArray(&block, none.get(), changed), nullptr);
    EXPECT_FALSE(changed);

    const Owned value = variants({{"  spaced  ", "m", "Normal"}, {"plain", "m", "Accelerator"}});
    EXPECT_EQ(v.setFromDxArray(&block, value.get(), changed), nullptr);
    EXPECT_TRUE(changed);
    EXPECT_NE(v.getDxArray(), value.get()); // a copy of its own
    ASSERT_EQ(v.numVariants(), 2U);
    auto it = v.begin();
    EXPECT_EQ(it.variantName(), "spaced");
    ++it;
    EXPECT_EQ(it.variantName(), "plain");
    EXPECT_EQ(dxArrayToStdString(dxGetField(value.get(), 0, "Name")), "  spaced  "); // the caller's stays

    // changed is still true from the call before, so a refusal has to write false itself.
    const Owned bad = variants({{"a", "m", "Fast"}});
    vnsvDiagnosticImpl* refused = v.setFromDxArray(&block, bad.get(), changed);
    EXPECT_NE(refused, nullptr);
    vnsvDiscardDiagnostic(refused);
    EXPECT_FALSE(changed);
    EXPECT_EQ(v.numVariants(), 2U); // kept as it was

    // Null clears the object. This counts as a change because two variants were held, unlike the
    // empty value given to the empty object at the start.
    EXPECT_EQ(v.setFromDxArray(&block, nullptr, changed), nullptr);
    EXPECT_TRUE(changed);
    EXPECT_TRUE(v.empty());
}

TEST_F(ModelRefVariantsTest, FindingANameLandsOnTheFirstMatchOrPastTheEnd)
{
    bool changed = false;
    // Two elements are named "a", at 1 and 2; their models m1 and m2 tell which of them was found.
    const Owned value = variants({{"x", "m0", "Normal"}, {"a", "m1", "Normal"}, {"a", "m2", "Normal"}});
    ASSERT_EQ(v.setFromDxArray(&block, value.get(), changed), nullptr);
    const ModelRefVariants::constIterator found = v.findVariant("a");
    EXPECT_EQ(found.index(), 1U);
    EXPECT_EQ(found.modelNameDialog(), "m1");
    const ModelRefVariants::constIterator missing = v.findVariant("zz");
    EXPECT_EQ(missing.index(), missing.count());
    EXPECT_EQ(missing.count(), 3U);
    // An object that was never given a value can be searched too.
    EXPECT_TRUE(ModelRefVariants().findVariant("a").atEnd());
}

TEST_F(ModelRefVariantsTest, AModelNameWithAnExtensionReadsWithoutItAsModelNameAndAsTypedAsDialogName)
{
    bool changed = false;
    // Unlike the blanks round a variant name, those round a model name stay in the stored value,
    // as does the extension; modelName() drops both when it reads.
    const Owned value = variants({{"a", " sub.mdl ", "Normal"}});
    ASSERT_EQ(v.setFromDxArray(&block, value.get(), changed), nullptr);
    ModelRefVariants::Iterator it = v.beginMutable();
    EXPECT_EQ(it.modelName(), "sub");
    EXPECT_EQ(it.modelNameDialog(), " sub.mdl ");
    EXPECT_EQ(it.modelFile(), ""); // no such model is open
    // The mutable iterator writes into the array v holds, so iterators made afterwards read the
    // new name.
    it.setModelName("other.vnx");
    EXPECT_EQ(v.begin().modelNameDialog(), "other.vnx");
    EXPECT_EQ(v.begin().modelName(), "other");
}

} // namespace
