// The activity flags: a token keeps its flag active while any copy of it lives, activations nest,
// and the ten flags are independent of one another.

#include "langblocks/interface/ScopedCounter.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

namespace {

using vn::interfaceModel::utils::ScopedCounter;

// One activity flag as data, so that the same checks can run over all the flags. The name only
// labels failures.
struct Flag {
    const char* name;
    // The caller must keep the token: if the result is dropped, the activation ends at once.
    std::function<ScopedCounter::Token()> activate;
    std::function<bool()> isActive;
};

// Each row must pair the two functions of the same flag. A new flag is covered by the loops only
// once it has a row here.
std::vector<Flag> allFlags()
{
    using S = ScopedCounter;
    return {
        {"UpdateReference", &S::activateUpdateReference, &S::isActiveUpdateReference},
        {"UpdateLibraryBlock", &S::activateUpdateLibraryBlock, &S::isActiveUpdateLibraryBlock},
        {"IncrementalLoad", &S::activateIncrementalLoad, &S::isActiveIncrementalLoad},
        {"BusLabelProp", &S::activateBusLabelProp, &S::isActiveBusLabelProp},
        {"SegmentLabelCommandExecution", &S::activateSegmentLabelCommandExecution,
         &S::isActiveSegmentLabelCommandExecution},
        {"CopyFromScratch", &S::activateCopyFromScratch, &S::isActiveCopyFromScratch},
        {"ExpandPortBlock", &S::activateExpandPortBlock, &S::isActiveExpandPortBlock},
        {"TransferMastershipTo", &S::activateTransferMastershipTo, &S::isActiveTransferMastershipTo},
        {"ExpandPortBlockNoRider", &S::activateExpandPortBlockNoRider, &S::isActiveExpandPortBlockNoRider},
        {"ConvertCompositePortToScalarPort", &S::activateConvertCompositePortToScalarPort,
         &S::isActiveConvertCompositePortToScalarPort},
    };
}

} // namespace

TEST(ScopedCounter, NestedActivationsKeepTheFlagUntilTheLastTokenGoes)
{
    for (const Flag& flag : allFlags()) {
        SCOPED_TRACE(flag.name);
        // The functions are static and the state outlives a test, so a token still held elsewhere
        // would show here.
        ASSERT_FALSE(flag.isActive());
        // Optionals let the test drop the tokens in an order of its choice. The outer one goes
        // first, against the nesting, to show that the order does not matter.
        std::optional<ScopedCounter::Token> outer = flag.activate();
        std::optional<ScopedCounter::Token> inner = flag.activate();
        EXPECT_EQ(outer->get(), inner->get()) << "the live token again";
        EXPECT_EQ(outer->use_count(), 2);
        // The token holds a fixed number as its address, so it may be kept, copied and counted,
        // but not dereferenced.
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(outer->get()), std::uintptr_t{0xDEADBEEF});
        outer.reset();
        EXPECT_TRUE(flag.isActive()) << "the inner activation still runs";
        inner.reset();
        EXPECT_FALSE(flag.isActive());
    }
}

TEST(ScopedCounter, ActivatingAfterTheFlagClearedMakesAFreshToken)
{
    ScopedCounter::Token first = ScopedCounter::activateIncrementalLoad();
    // A weak_ptr watches the first token without keeping the flag active.
    const std::weak_ptr<const void> firstWatch = first;
    {
        const ScopedCounter::Token copy = first; // a copy keeps the flag as well
        EXPECT_EQ(copy.use_count(), 2);
    }
    EXPECT_TRUE(ScopedCounter::isActiveIncrementalLoad());
    {
        // A move hands the activation over without a second share: first is empty afterwards, and
        // the flag clears when moved goes out of scope.
        const ScopedCounter::Token moved = std::move(first);
        EXPECT_TRUE(ScopedCounter::isActiveIncrementalLoad());
    }
    EXPECT_FALSE(ScopedCounter::isActiveIncrementalLoad());
    const ScopedCounter::Token second = ScopedCounter::activateIncrementalLoad();
    // Each token holds the same address, so comparing pointers could not tell the new one from the
    // old. Expiry and a use count of 1 can.
    EXPECT_TRUE(firstWatch.expired());
    EXPECT_EQ(second.use_count(), 1) << "a new token, not the old one";
    EXPECT_TRUE(ScopedCounter::isActiveIncrementalLoad());
}

TEST(ScopedCounter, EachActivityHasItsOwnFlag)
{
    const std::vector<Flag> flags = allFlags();
    for (std::size_t i = 0; i < flags.size(); ++i) {
        // The token ends with each pass, so the next flag starts with the rest inactive. Ten flags
        // give a hundred checks, ten of which expect true.
        const ScopedCounter::Token token = flags[i].activate();
        for (std::size_t j = 0; j < flags.size(); ++j) {
            EXPECT_EQ(flags[j].isActive(), i == j) << flags[i].name << " active, asking " << flags[j].name;
        }
    }
}

TEST(ScopedCounter, ATokenGoesAlsoWhenTheActivityEndsByAnException)
{
    try {
        // Declared inside the try block, so that unwinding destroys the token before the handler
        // is entered. The assertion shows that the flag was set before the throw.
        const ScopedCounter::Token updating = ScopedCounter::activateUpdateReference();
        ASSERT_TRUE(ScopedCounter::isActiveUpdateReference());
        throw std::runtime_error("the update failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(ScopedCounter::isActiveUpdateReference());
}
