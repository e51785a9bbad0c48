/*
 * Drives the setters and default getters of an on/off and an enumeration descriptor through their
 * bridges, and checks what happens to exceptions and to the arrays a setter allocates. One
 * scripted function plays the setter of both descriptors and either returns or throws, as a shared
 * outcome variable tells it. The count of live arrays, taken before each round, then shows whether
 * the setter's array was released or kept. A second test covers defaults, reading without a getter
 * and an attribute query.
 */
#include "langblocks/common/VNBooleanPrmDesc.hpp"
#include "langblocks/common/VNEnumPrmDesc.hpp"

#include "messages/VnTest/paramdesc.hpp"
#include "platform/dxruntime/foundation/Exception.hpp"
#include "platform/dxruntime/foundation/FatalException.hpp"
#include "tests/langblocks/common/PrmDescTestSupport.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using BoolDesc = VNBooleanPrmDesc<VNBlock, VNBlock>;
using EnumDesc = VNEnumPrmDesc<VNBlock, int, VNBlock>;

EnumMsgIdPairs Pair_values[] = {
    {std::make_shared<VnTest::paramdesc::Alpha_CB>(), 0},
    {std::make_shared<VnTest::paramdesc::Beta_CB>(), 1},
};
EnumMsgIds Pair_EnumStr(2, Pair_values, false);

// What a block's setter does when it is called.
enum class Outcome { Succeeds, ThrowsFoundation, ThrowsFatal };

// Remembers the array of the latest setter call, so that the test can destroy it in the case where
// the bridge leaves it alive.
dxArray_tag* lastTemporary = nullptr;

void act(Outcome outcome)
{
    // Allocated before the outcome is looked at, so a setter that throws has already left an array
    // behind.
    lastTemporary = dxCreateDoubleScalar(1); // a temporary the setter leaves behind
    if (outcome == Outcome::ThrowsFoundation) {
        throw fl::except::Exception<VnTest::paramdesc::SetterProblem>("Flag");
    }
    if (outcome == Outcome::ThrowsFatal) {
        throw Korbelt::System::FatalException(-1);
    }
}

class CallbackBridges : public pdtest::DescriptorTest {};

} // namespace

TEST_F(CallbackBridges, SetterFailuresBecomeDiagnosticsButFatalOnesPassThrough)
{
    Outcome outcome = Outcome::Succeeds;
    // The callback captures outcome by reference, so the descriptors are built once and still
    // behave differently at each step of the loop.
    BoolDesc boolean("Flag", PARAM_CATEGORY_BLOCK_DIALOG, 0x1,
                     [&](VNBlock*, bool, int) -> vnsvDiagnosticImpl* {
                         act(outcome);
                         return nullptr;
                     },
                     BoolDesc::Getter(), BoolDesc::DefGetter());
    EnumDesc enumeration("Mode", nullptr, 0, nullptr, vnsvStringOrID(), 0x1, &Pair_EnumStr, nullptr, nullptr,
                         PARAM_CATEGORY_BLOCK_DIALOG,
                         [&](VNBlock*, int, int) -> vnsvDiagnosticImpl* {
                             act(outcome);
                             return nullptr;
                         },
                         EnumDesc::Getter(), EnumDesc::DefGetter());
    // Wraps the two setters behind one signature, so that both descriptors go through the same
    // three outcomes with the same checks.
    const std::vector<std::pair<const char*, std::function<vnsvDiagnosticImpl*()>>> bridges = {
        {"on/off", [&] { return boolean.setBooleanValue(&block, 0, true, false); }},
        {"enumeration", [&] { return enumeration.setEnumValue(&block, 0, 1, false); }},
    };
    for (const auto& [what, set] : bridges) {
        // Taken anew for each descriptor, as the baseline for the three counts below.
        const std::size_t live = dxtesting::numLiveArrays();
        outcome = Outcome::ThrowsFoundation;
        vnsvDiagnosticImpl* d = set();
        ASSERT_NE(d, nullptr) << what;
        EXPECT_EQ(pdtest::firstIdentifier(d), "VnTest:paramdesc:SetterProblem") << what;
        EXPECT_TRUE(d->items.front().fromException) << what;
        vnsvDiscardDiagnostic(d);
        EXPECT_EQ(dxtesting::numLiveArrays(), live) << what << ": the failed setter's temporaries are released";

        outcome = Outcome::ThrowsFatal;
        EXPECT_THROW(set(), Korbelt::System::FatalException) << what;
        // The array is released on this path too, although the exception is passed on instead of
        // being turned into a diagnostic.
        EXPECT_EQ(dxtesting::numLiveArrays(), live) << what;

        outcome = Outcome::Succeeds;
        EXPECT_EQ(set(), nullptr) << what;
        EXPECT_EQ(dxtesting::numLiveArrays(), live + 1) << what << ": a succeeding setter's temporaries stay";
        // The array kept after success is destroyed by hand, which brings the count back to the
        // baseline.
        dxDestroyArray(lastTemporary);
    }
}

TEST_F(CallbackBridges, DefaultsComeFromTheDefaultGetterOnly)
{
    BoolDesc withDefault("Flag", PARAM_CATEGORY_BLOCK_DIALOG, 0x1, BoolDesc::Setter(), BoolDesc::Getter(),
                         [](VNBlock*) { return true; });
    EnumDesc withoutDefault("Mode", nullptr, 0, nullptr, vnsvStringOrID(), 0x1, &Pair_EnumStr, "beta", nullptr,
                            PARAM_CATEGORY_BLOCK_DIALOG, EnumDesc::Setter(), EnumDesc::Getter(),
                            prmdesc::UndefinedDefGetter<VNBlock, int>());
    bool flag = false;
    EXPECT_TRUE(withDefault.hasDefaultValue(&block, flag));
    EXPECT_TRUE(flag);
    // A value that differs from 0, the result of reading without a getter, so an untouched output
    // can be told from one that was overwritten.
    int value = 7;
    EXPECT_FALSE(withoutDefault.hasDefaultValue(&block, value)); // the default text is the block bridge's business
    EXPECT_EQ(value, 7);
    EXPECT_EQ(withoutDefault.getEnumValue(&block, 0, false), 0); // no getter reads 0
    EXPECT_EQ(withoutDefault.getPrmDescBridge()->objectTypeName(&withoutDefault, &block), u"block");
    EXPECT_TRUE(withoutDefault.getPrmDescBridge()->isAttrib10Clear(&withoutDefault));
    // The same query is made before and after setting this bit, so the bridge has to look at the
    // descriptor's current attributes.
    withoutDefault.setAttrib(0x10);
    EXPECT_FALSE(withoutDefault.getPrmDescBridge()->isAttrib10Clear(&withoutDefault));
}
