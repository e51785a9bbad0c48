#include "platform/dxruntime/gfxu/UniqueName.hpp"
#include "platform/dxruntime/baseutil/utMemory.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

class Taken final : public GFXU::NameContext {
public:
    explicit Taken(std::set<std::u16string> names) : mNames(std::move(names)) {}
    bool isNameTaken(const std::u16string& candidate) const override { return mNames.count(candidate) != 0; }

private:
    std::set<std::u16string> mNames;
};

} // namespace

TEST(GFXU, UniqueNamesCountOnFromTheCandidatesNumber)
{
    const Taken taken({u"Gain", u"Gain1", u"Gain2", u"Sum7", u"9"});
    struct Row {
        const char16_t* candidate;
        const char16_t* unique;
    };
    for (const Row& r : {Row{u"Free", u"Free"}, Row{u"Gain", u"Gain3"}, Row{u"Gain1", u"Gain3"}, Row{u"Sum7", u"Sum8"},
                         Row{u"9", u"10"}}) {
        EXPECT_EQ(GFXU::GetUniqueName(r.candidate, taken), r.unique) << std::string(r.candidate, r.candidate + 4);
    }
    const Taken longNumber({u"x12345678901234567890"});
    EXPECT_EQ(GFXU::GetUniqueName(u"x12345678901234567890", longNumber), u"x123456789012345678901");
}

TEST(utMemory, RefusedAllocationsForTests)
{
    uttesting::failAllocationsAfter(1);
    void* first = utCalloc(1, 8);
    EXPECT_NE(first, nullptr);
    EXPECT_EQ(utMalloc(8), nullptr);
    EXPECT_EQ(utStrdup("x"), nullptr);
    uttesting::failAllocationsAfter(-1);
    void* again = utMalloc(8);
    EXPECT_NE(again, nullptr);
    utFree(first);
    utFree(again);
}
