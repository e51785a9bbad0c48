// The parameter engine as the platform here offers it: one dialog parameter evaluated from numbers
// and bracketed lists, the mask workspace's look-up and the evaluation client.

#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticImpl.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmDesc.hpp"
#include "platform/blockdiagram/paramengine/VnVariable.hpp"
#include "platform/blockdiagram/paramengine/VnWorkspace.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/testing/BareBlock.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Lets a unique_ptr release diagnostics through the library's own discard call. unique_ptr does
// not call its deleter for null, so the success case needs no special care.
struct Discard {
    void operator()(vnsvDiagnosticImpl* d) const { vnsvDiscardDiagnostic(d); }
};
using Diagnostic = std::unique_ptr<vnsvDiagnosticImpl, Discard>;

class ParameterEvaluation : public ::testing::Test {
protected:
    vntest::BareBlock block{CONSTANT_BLOCK};
    std::shared_ptr<VNPrmDesc> desc = std::make_shared<VNPrmDesc>("Value", 0);

    void SetUp() override
    {
        // The list takes the bare pointer, so the fixture's shared_ptr is what owns the
        // descriptor. It is the first one pushed here, and the tests address it as parameter 0.
        block.getDialogInfo()->prmDescs.push_back(desc.get());
        block.setGrDynamicInfo(VNRootBlock::CreateAndInitDynamicInfo(1));
    }

    // Tells three states apart: no evaluated value gives {-999}, an empty array gives an empty
    // vector, and otherwise the elements are copied out.
    std::vector<double> values() const
    {
        const dxArray_tag* value = block.getGrEvaluatedPrmValue(0);
        if (value == nullptr) {
            return {-999};
        }
        return std::vector<double>(dxGetPr(value), dxGetPr(value) + dxGetNumberOfElements(value));
    }
};

TEST_F(ParameterEvaluation, NumbersAndBracketedListsEvaluateAndAnythingElseIsRefusedByName)
{
    struct Case {
        const char* text;
        std::vector<double> values; // {-999}: refused
    };
    // Blanks around a number and an exponent are fine: " -2.5e1 " is -25. Elements are split by
    // commas or blanks, and "[ ]" is a valid list of no values, while a missing element, an open
    // bracket, a name or a sum is refused.
    for (const Case& c : {Case{"3", {3}}, Case{" -2.5e1 ", {-25}}, Case{"[1,3,1]", {1, 3, 1}},
                          Case{"[1 2]", {1, 2}}, Case{"[ ]", {}}, Case{"[1,,2]", {-999}}, Case{"[12", {-999}},
                          Case{"x", {-999}}, Case{"inf", {-999}}, Case{"1+2", {-999}}, Case{"", {-999}}}) {
        // All cases run on the same block, so a refused text must also clear the value left by the
        // case before it. Otherwise values() would return the old numbers instead of {-999}.
        block.setGrParamValue(0, c.text);
        const Diagnostic d(block.EvalBlockOneParamInDravex(0, 1, true));
        EXPECT_EQ(values(), c.values) << c.text;
        if (c.values == std::vector<double>{-999}) {
            // ASSERT stops here, because the next line reads through the diagnostic.
            ASSERT_NE(d, nullptr) << c.text;
            EXPECT_EQ(d->items.front().identifier(), "Vantric:Parameters:ParamExprNotEvaluable") << c.text;
        } else {
            EXPECT_EQ(d, nullptr) << c.text;
            EXPECT_EQ(block.getGrEvaluatedPrmDataType(0), 0) << c.text;
        }
    }
}

TEST(MaskWorkspace, ALookUpFindsTheVariableOrNamesTheMissingOne)
{
    VnWorkspace workspace;
    // The variable is described by its dimensions, 2 by 3, and by the flag that says it is
    // complex.
    workspace.setVariable("K", {2, 3}, true);
    const auto client = vnEvalCreateInternalClient(nullptr);
    const VnVariable* found = nullptr;
    // The temporary wrapper takes ownership of the returned diagnostic, so it is released even
    // when the check fails.
    EXPECT_EQ(Diagnostic(workspace.findVariable(client.get(), "K", &found)), nullptr);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->getValueDims(), (std::vector<int>{2, 3}));
    EXPECT_TRUE(found->getValueIsComplex());
    // The pointer still holds "K" from the first look-up. A miss has to set it back to null, or
    // the caller would go on with the wrong variable.
    const Diagnostic missing(workspace.findVariable(client.get(), "L", &found));
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->items.front().identifier(), "Vantric:Parameters:UndefinedWorkspaceVariable");
    EXPECT_EQ(found, nullptr);
    // Hits and misses both count as look-ups: one for "K" and one for "L".
    EXPECT_EQ(workspace.getNumLookups(), 2);
}

} // namespace
