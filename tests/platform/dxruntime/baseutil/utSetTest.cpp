#include "platform/dxruntime/baseutil/utSet.hpp"

#include "platform/dxruntime/baseutil/utMemory.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<void*> elementsOf(const utSet* s)
{
    std::vector<void*> out;
    for (void* e = utGetNextSetElement(s, nullptr); e != nullptr; e = utGetNextSetElement(s, e)) {
        out.push_back(e);
    }
    return out;
}

} // namespace

TEST(utSet, KeepsDistinctElementsInTheOrderTheyCameAndSurvivesAFailedGrowth)
{
    int a = 0, b = 0, c = 0, d = 0, e = 0;
    utSet* s = utCreateSet();
    ASSERT_NE(s, nullptr);
    for (int* x : {&a, &b, &a, &c, &d}) {
        EXPECT_TRUE(utAddElementToSet(s, x));
    }
    EXPECT_EQ(elementsOf(s), (std::vector<void*>{&a, &b, &c, &d}));
    EXPECT_FALSE(utAddElementToSet(s, nullptr));

    // The fifth element needs more room: refused, the set as it was.
    uttesting::failAllocationsAfter(0);
    EXPECT_FALSE(utAddElementToSet(s, &e));
    EXPECT_TRUE(utAddElementToSet(s, &b)); // already there: no room needed
    uttesting::failAllocationsAfter(-1);
    EXPECT_EQ(utGetSetSize(s), 4U);
    EXPECT_FALSE(utIsElementInSet(s, &e));

    utRemoveElementFromSet(s, &b);
    utRemoveElementFromSet(s, &e);
    EXPECT_EQ(elementsOf(s), (std::vector<void*>{&a, &c, &d}));
    EXPECT_EQ(utGetNextSetElement(s, &b), nullptr);
    utDestroySet(s);
    EXPECT_EQ(utGetSetSize(nullptr), 0U);
}
