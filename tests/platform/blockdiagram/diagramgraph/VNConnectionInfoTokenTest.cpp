#include "platform/blockdiagram/diagramgraph/VNConnectionInfoToken.hpp"

#include "platform/blockdiagram/modelservices/vnsvDiagnosticImpl.hpp"
#include "platform/testing/TestBlock.hpp"

#include <gtest/gtest.h>

#include <memory>

TEST(VNConnectionInfoToken, SizingKeepsBothListsTogetherAndRefusesImpossibleCounts)
{
    vntest::TestBlock a(CONSTANT_BLOCK);
    VNConnectionInfoToken token;
    EXPECT_EQ(token.SetNumberOfBlocks(2), nullptr);
    token.SetBlockAndPort(1, &a, 3);
    token.SetBlockAndPort(2, &a, 4); // past the end: not written
    EXPECT_EQ(token.GetBlock(0), nullptr);
    EXPECT_EQ(token.GetPort(0), 0);
    EXPECT_EQ(token.GetBlock(1), &a);
    EXPECT_EQ(token.GetPort(1), 3);
    EXPECT_EQ(token.GetPort(2), -1);

    for (const int n : {-1, VNConnectionInfoToken::MAX_BLOCKS + 1}) {
        std::unique_ptr<vnsvDiagnosticImpl> d(token.SetNumberOfBlocks(n));
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->items.front().identifier(), "Vantric:General:OutOfMemory");
        EXPECT_EQ(token.GetNumberOfBlocks(), 2); // left as it was
    }

    EXPECT_FALSE(token.HasBusSelection());
    token.SetBusSelection(&a, 0);
    EXPECT_TRUE(token.HasBusSelection());
    token.ResetBusSelection();
    EXPECT_EQ(token.GetBusSelectionBlock(), nullptr);
    EXPECT_EQ(token.GetBusSelectionElementIndex(), -1);
}
