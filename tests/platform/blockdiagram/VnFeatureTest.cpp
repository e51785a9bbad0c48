/*
 * Checks feature switches through their global pointers and through the registry that finds them
 * by name. The switches live as long as the process, so the tests share their values and use
 * counts; hence the count is reset and a changed value is put back by a scoped object.
 */
#include "platform/blockdiagram/VnFeature.hpp"

#include <gtest/gtest.h>

namespace {

// -100 is a value no test sets, so it means the callback has not run.
int lastCallbackValue = -100;
int recordCallback(int v)
{
    lastCallbackValue = v;
    return v;
}

} // namespace

VN_DEFINE_FEATURE(TestOnlySwitch, "A switch for these tests", "tests/VnFeatureTest", "Tests", 42, 2, recordCallback);
VN_DEFINE_TESTING_HOOK(TestOnlyHook, "A hook for these tests", "tests/VnFeatureTest", "Tests", 0, nullptr);

TEST(VnFeature, EachReadCountsOneUseAndPeekCountsNone)
{
    // Clears earlier reads. The count of 2 below comes from value() and the dereference; the two
    // peeks add nothing.
    VNFEAT_TestOnlySwitch->resetUses();
    EXPECT_EQ(VNFEAT_TestOnlySwitch->value(), 2);
    EXPECT_TRUE(*VNFEAT_TestOnlySwitch > 1);
    EXPECT_EQ(VNFEAT_TestOnlySwitch->peek(), 2);
    EXPECT_EQ(VNFEAT_TestOnlySwitch->uses(), 2);
}

TEST(VnFeature, RegistryFindsByNameAndSetRunsTheCallbackOnChange)
{
    ASSERT_EQ(vnfeature::find("TestOnlySwitch"), VNFEAT_TestOnlySwitch);
    EXPECT_EQ(vnfeature::find("NoSuchSwitch"), nullptr);
    EXPECT_FALSE(vnfeature::set("NoSuchSwitch", 1));

    lastCallbackValue = -100;
    {
        // The callback runs twice: with 0 on entry, and with 2 when the scope ends and the old
        // value returns.
        vnfeature::ScopedValue scoped(*VNFEAT_TestOnlySwitch, 0);
        EXPECT_EQ(lastCallbackValue, 0);
        EXPECT_EQ(VNFEAT_TestOnlySwitch->peek(), 0);
    }
    EXPECT_EQ(lastCallbackValue, 2);
    lastCallbackValue = -100;
    VNFEAT_TestOnlySwitch->set(2); // unchanged: no callback
    EXPECT_EQ(lastCallbackValue, -100);
}

TEST(VnFeature, HooksAndSwitchesKeepTheirRegistrationTexts)
{
    EXPECT_EQ(VNFEAT_TestOnlySwitch->reference(), 42);
    EXPECT_EQ(VNFEAT_TestOnlySwitch->source(), "tests/VnFeatureTest");
    EXPECT_FALSE(VNFEAT_TestOnlySwitch->isTestingHook());
    EXPECT_TRUE(VNFEAT_TestOnlyHook->isTestingHook());
    EXPECT_TRUE(vnfeature::set("TestOnlyHook", 3));
    EXPECT_EQ(VNFEAT_TestOnlyHook->peek(), 3);
}
