#include "platform/blockdiagram/modelservices/vnsvDiagnosticImpl.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/typesystem/SymbolicDimsTable.hpp"
#include "platform/blockdiagram/typesystem/VnDims.hpp"

#include <gtest/gtest.h>

#include <vector>

using VNTypeSys::SymbolicDimsTable;

TEST(VnDims, WidthsChainsAndComparison)
{
    EXPECT_TRUE(VnDims::DYN_DIMS.isDynamic());
    EXPECT_EQ(VnDims::DYN_DIMS.getCompositeWidth(), VnDims::DYN_DIMS_VAL);
    VnDims matrix(std::vector<int>{2, 3});
    EXPECT_EQ(matrix.getWidth(), 6);
    EXPECT_EQ(matrix.getNumDims(), 2);
    EXPECT_EQ(matrix.getAsStr(), "[2x3]");

    VnDims bus(4);
    bus.setNext(matrix);
    EXPECT_EQ(bus.getCompositeWidth(), 10);
    VnDims copy = bus; // deep
    bus.clearNext();
    EXPECT_EQ(copy.getCompositeWidth(), 10);
    EXPECT_EQ(bus.getCompositeWidth(), 4);
    EXPECT_EQ(copy.getAsStr(), "{4, [2x3]}");
    VnDims partly(4);
    partly.setNext(VnDims());
    EXPECT_FALSE(partly.isFullyKnown());
    EXPECT_EQ(partly.getCompositeWidth(), VnDims::DYN_DIMS_VAL);

    // Known dimensions that differ compare as 1 both ways; known against dynamic refines (-1).
    EXPECT_EQ(VnDims::dimscmp(VnDims(3), VnDims(3)), 0);
    EXPECT_EQ(VnDims::dimscmp(VnDims(2), VnDims(3)), 1);
    EXPECT_EQ(VnDims::dimscmp(VnDims(3), VnDims(2)), 1);
    EXPECT_EQ(VnDims::dimscmp(VnDims(std::vector<int>{1, 3}), VnDims(3)), 1);
    EXPECT_EQ(VnDims::dimscmp(bus, copy), 1);
    EXPECT_EQ(VnDims::dimscmp(copy, VnDims(copy)), 0);
    EXPECT_EQ(VnDims::dimscmp(VnDims(3), VnDims::DYN_DIMS), -1);
    EXPECT_EQ(VnDims::dimscmp(VnDims::DYN_DIMS, VnDims(3)), 1);
    EXPECT_EQ(VnDims::dimscmp(VnDims::DYN_DIMS, VnDims()), 0);
}

TEST(VnDims, TheCompositeWidthFollowsEveryChangeOfTheChain)
{
    VnDims tail(2);
    tail.setNext(VnDims(3));
    VnDims bus(1);
    bus.setNext(tail);
    EXPECT_EQ(bus.getCompositeWidth(), 6);
    const int sizes[] = {4, 5};
    bus.initialize(20, 2, sizes); // the head changes, the chain behind it stays
    EXPECT_EQ(bus.getCompositeWidth(), 25);
    VnDims other(7);
    other = bus;
    EXPECT_EQ(other.getCompositeWidth(), 25);
    other.initialize(VnDims::DYN_DIMS_VAL, 0, nullptr);
    EXPECT_EQ(other.getCompositeWidth(), VnDims::DYN_DIMS_VAL);
    VnDims moved = std::move(bus);
    EXPECT_EQ(moved.getCompositeWidth(), 25);
    moved.clearNext();
    EXPECT_EQ(moved.getCompositeWidth(), 20);
}

TEST(VnDims, MergeKeepsTheKnownSideAndRefusesChainsOfDifferentLengths)
{
    VnDims bus(2);
    bus.setNext(VnDims(3));
    struct Case {
        const char* name;
        VnDims a;
        VnDims b;
        bool compatible;
        VnDims merged;
        bool fails;
    };
    const Case cases[] = {
        {"equal", VnDims(4), VnDims(4), true, VnDims(4), false},
        {"one side dynamic", VnDims(), VnDims(4), true, VnDims(4), false},
        {"disagreeing sizes", VnDims(3), VnDims(4), false, VnDims(3), false},
        {"a chain against one record", bus, VnDims(5), true, VnDims(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VnDims merged;
        bool compatible = true;
        bool aBest = false;
        bool bBest = false;
        int how = -1;
        vnsvDiagnosticImpl* d = VnDims::MergeAndGetBestDims(c.a, c.b, 3, 0, 0, merged, compatible, aBest, bBest, how);
        EXPECT_EQ(d != nullptr, c.fails);
        if (d != nullptr) {
            EXPECT_EQ(d->items.at(0).identifier(), "Vantric:General:DimsCannotBeMerged");
            vnsvDiscardDiagnostic(d);
            continue;
        }
        EXPECT_EQ(compatible, c.compatible);
        EXPECT_EQ(merged, c.merged);
    }
}

TEST(SymbolicDimsTable, EntriesAreInternedAndTakeApart)
{
    SymbolicDimsTable t;
    EXPECT_EQ(t.getNumDims(0), 0);
    EXPECT_EQ(t.getSymbolicDims(0).toString(), "");
    const int n = t.getSymbolicDimsId("N");
    const int one = VNTypeSys::SymbolicDimsIntValue(t, 1);
    EXPECT_EQ(t.getSymbolicDimsId("N"), n);
    EXPECT_EQ(t.getSymbolicDimsId("1"), one);
    const int nd = VNTypeSys::SymbolicDimsND(t, {n, one});
    EXPECT_EQ(VNTypeSys::SymbolicDimsND(t, {n, one}), nd);
    EXPECT_EQ(VNTypeSys::SymbolicDimsND(t, {n}), n);
    EXPECT_EQ(t.getNumDims(nd), 2);
    EXPECT_EQ(t.getDim(nd, 1), one);
    EXPECT_EQ(t.getDim(n, 0), n);
    EXPECT_EQ(t.getDim(nd, 2), -1);
    EXPECT_EQ(t.getSymbolicDims(nd).toString(), "[N, 1]");
    EXPECT_EQ(t.getSymbolicDims(-3).toString(), "");

    t.addEqualRelation(n, t.getSymbolicDimsId("M"), nullptr);
    ASSERT_EQ(t.getEqualRelations().size(), 1u);
    EXPECT_EQ(t.getEqualRelations()[0].first, n);
}

TEST(SymbolicDimsTable, NumericDimensionsAndUnitDimensions)
{
    SymbolicDimsTable t;
    const int fromNumbers = PropagationServices::SymDims::ConstructSymDimsUsingNumericDims(t, VnDims(std::vector<int>{2, 3}));
    EXPECT_EQ(t.getSymbolicDims(fromNumbers).toString(), "[2, 3]");

    const int n = t.getSymbolicDimsId("N");
    int adjusted = -1;
    PropagationServices::SymDims::AdjustForUnitDim(t, n, VnDims(std::vector<int>{1, 5}), adjusted);
    EXPECT_EQ(t.getSymbolicDims(adjusted).toString(), "[1, N]");
    PropagationServices::SymDims::AdjustForUnitDim(t, n, VnDims(std::vector<int>{4, 5}), adjusted);
    EXPECT_EQ(adjusted, n); // two non-unit dimensions against one symbol: left alone
}
