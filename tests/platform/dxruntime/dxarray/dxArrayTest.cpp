#include "platform/dxruntime/dxarray/CSimpleAllAllocListsGuard.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace {

// Every test leaves no array behind.
class DxArray : public ::testing::Test {
protected:
    void SetUp() override { mLive = dxtesting::numLiveArrays(); }
    void TearDown() override
    {
        dxtesting::failAllocationsAfter(-1);
        EXPECT_EQ(dxtesting::numLiveArrays(), mLive);
    }

private:
    std::size_t mLive = 0;
};

std::vector<std::size_t> dimsOf(const dxArray* a)
{
    return {dxGetDimensions(a), dxGetDimensions(a) + dxGetNumberOfDimensions(a)};
}

dxArray* cellOf(std::vector<dxArray*> elements)
{
    dxArray* cell = dxCreateCellMatrix(1, elements.size());
    for (std::size_t i = 0; i < elements.size(); ++i) {
        dxSetCell(cell, i, elements[i]);
    }
    return cell;
}

} // namespace

TEST_F(DxArray, KindsAndShapes)
{
    struct Case {
        const char* what;
        std::function<dxArray*()> make;
        dxClassID classId;
        std::vector<std::size_t> dims;
        bool empty;
    };
    const std::size_t nd[] = {2, 3, 4, 1, 1};
    const std::size_t oneD[] = {5};
    const char* fields[] = {"Type", "Name"};
    const std::vector<Case> cases = {
        {"double scalar", [] { return dxCreateDoubleScalar(2.5); }, dxDOUBLE_CLASS, {1, 1}, false},
        {"0-by-0 double", [] { return dxCreateDoubleMatrix(0, 0); }, dxDOUBLE_CLASS, {0, 0}, true},
        {"row vector", [] { return dxFastZeros(1, 4); }, dxDOUBLE_CLASS, {1, 4}, false},
        {"trailing singletons dropped", [&] { return dxCreateNumericArray(5, nd, dxDOUBLE_CLASS); }, dxDOUBLE_CLASS,
         {2, 3, 4}, false},
        {"one dimension becomes a column", [&] { return dxCreateNumericArray(1, oneD, dxDOUBLE_CLASS); },
         dxDOUBLE_CLASS, {5, 1}, false},
        {"logical scalar", [] { return dxCreateLogicalScalar(true); }, dxLOGICAL_CLASS, {1, 1}, false},
        {"UTF-8 text as UTF-16 units", [] { return dxCreateString("Gr\xC3\xBC\xC3\x9F" "e"); }, dxCHAR_CLASS, {1, 5},
         false},
        {"empty text", [] { return dxCreateString(""); }, dxCHAR_CLASS, {0, 0}, true},
        {"cell", [] { return dxCreateCellMatrix(1, 3); }, dxCELL_CLASS, {1, 3}, false},
        {"structure", [&] { return dxCreateStructMatrix(1, 1, 2, fields); }, dxSTRUCT_CLASS, {1, 1}, false},
    };
    for (const Case& c : cases) {
        dxArray* a = c.make();
        ASSERT_NE(a, nullptr) << c.what;
        EXPECT_EQ(dxGetClassID(a), c.classId) << c.what;
        EXPECT_EQ(dimsOf(a), c.dims) << c.what;
        EXPECT_EQ(dxIsEmpty(a), c.empty) << c.what;
        dxDestroyArray(a);
    }
}

TEST_F(DxArray, ValuesReadBack)
{
    dxArray* text = dxCreateString("Gr\xC3\xBC\xC3\x9F" "e");
    EXPECT_EQ(dxArrayToUString(text), u"Gr\u00fc\u00dfe");
    EXPECT_EQ(dxArrayToStdString(text), "Gr\xC3\xBC\xC3\x9F" "e");
    char* c = dxArray2String(text);
    EXPECT_STREQ(c, "Gr\xC3\xBC\xC3\x9F" "e");
    dxFree(c);
    EXPECT_EQ(dxArray2String(nullptr), nullptr);

    dxArray* flag = dxCreateLogicalScalar(true);
    EXPECT_TRUE(dxIsLogicalScalarTrue(flag));
    dxArray* number = dxCreateDoubleScalar(1.0);
    EXPECT_FALSE(dxIsLogicalScalarTrue(number)); // a double is no logical
    EXPECT_EQ(dxGetScalar(number), 1.0);
    EXPECT_TRUE(dxIsRealVector(number));

    const char* fields[] = {"Type", "Name"};
    dxArray* s = dxCreateStructMatrix(1, 1, 2, fields);
    EXPECT_EQ(dxAddField(s, "Value"), 2);
    EXPECT_EQ(dxAddField(s, "Name"), 1); // an existing field keeps its number
    EXPECT_TRUE(dxSetField(s, 0, "Value", number));
    EXPECT_FALSE(dxSetField(s, 0, "Missing", nullptr));
    ASSERT_EQ(dxGetNumberOfFields(s), 3);
    EXPECT_STREQ(dxGetFieldNameByNumber(s, 0), "Type");
    EXPECT_STREQ(dxGetFieldNameByNumber(s, 2), "Value");
    EXPECT_EQ(dxGetField(s, 0, "Value"), number);
    EXPECT_EQ(dxGetField(s, 0, "Type"), nullptr);

    dxDestroyArray(text);
    dxDestroyArray(flag);
    dxDestroyArray(s); // destroys the field value it took over
}

TEST_F(DxArray, ContainersOwnTheirElements)
{
    dxArray* first = dxCreateDoubleScalar(1);
    dxArray* cell = cellOf({first, dxCreateString("b")});
    EXPECT_FALSE(dxIsTemporaryArray(first)); // taken off the allocation list by the cell
    const std::size_t live = dxtesting::numLiveArrays();
    EXPECT_TRUE(dxSetCell(cell, 0, dxCreateDoubleScalar(2))); // the replaced element goes
    EXPECT_EQ(dxtesting::numLiveArrays(), live);
    EXPECT_EQ(dxGetScalar(dxGetCell(cell, 0)), 2.0);
    EXPECT_EQ(dxGetCell(cell, 7), nullptr);
    dxArray* stray = dxCreateDoubleScalar(3);
    EXPECT_FALSE(dxSetCell(cell, 7, stray)); // out of range: the value stays the caller's
    dxDestroyArray(stray);
    dxDestroyArray(cell);
}

TEST_F(DxArray, SharedDataCopiesCopyOnWrite)
{
    dxArray* original = dxCreateDoubleMatrix(1, 2);
    dxGetPr(original)[0] = 1.0;
    dxArray* copy = dxCreateSharedDataCopy(original);
    const dxArray* readOnly = copy;
    EXPECT_EQ(dxGetPr(readOnly), dxGetPr(static_cast<const dxArray*>(original))); // shared until written
    dxGetPr(copy)[0] = 9.0;
    EXPECT_EQ(dxGetPr(static_cast<const dxArray*>(original))[0], 1.0);
    EXPECT_EQ(dxGetPr(readOnly)[0], 9.0);
    dxDestroyArray(original);
    EXPECT_EQ(dxGetPr(readOnly)[1], 0.0); // the copy's data outlive the original

    dxArray* cell = cellOf({dxCreateString("a")});
    dxArray* cellCopy = dxCreateSharedDataCopy(cell);
    dxSetCell(cellCopy, 0, dxCreateString("b"));
    EXPECT_EQ(dxArrayToUString(dxGetCell(cell, 0)), u"a");
    EXPECT_EQ(dxArrayToUString(dxGetCell(cellCopy, 0)), u"b");

    dxArray* deep = dxDuplicateArray(cell);
    EXPECT_NE(dxGetCell(deep, 0), dxGetCell(cell, 0));
    EXPECT_TRUE(dxAreMatricesEqual(deep, cell));
    for (dxArray* a : {copy, cell, cellCopy, deep}) {
        dxDestroyArray(a);
    }
}

TEST_F(DxArray, Equality)
{
    const char* ab[] = {"a", "b"};
    const char* ba[] = {"b", "a"};
    struct Case {
        const char* what;
        std::function<dxArray*()> left, right;
        bool equal;
    };
    const std::vector<Case> cases = {
        {"same doubles", [] { return dxCreateDoubleScalar(1); }, [] { return dxCreateDoubleScalar(1); }, true},
        {"different doubles", [] { return dxCreateDoubleScalar(1); }, [] { return dxCreateDoubleScalar(2); }, false},
        {"double and logical", [] { return dxCreateDoubleScalar(1); }, [] { return dxCreateLogicalScalar(true); }, false},
        {"same shape matters", [] { return dxCreateDoubleMatrix(1, 2); }, [] { return dxCreateDoubleMatrix(2, 1); },
         false},
        {"texts", [] { return dxCreateString("on"); }, [] { return dxCreateString("on"); }, true},
        {"cells by element", [] { return cellOf({dxCreateString("x")}); }, [] { return cellOf({dxCreateString("y")}); },
         false},
        {"field order matters", [&] { return dxCreateStructMatrix(1, 1, 2, ab); },
         [&] { return dxCreateStructMatrix(1, 1, 2, ba); }, false},
        {"null and array", [] { return nullptr; }, [] { return dxCreateDoubleMatrix(0, 0); }, false},
        {"two nulls", [] { return nullptr; }, [] { return nullptr; }, true},
    };
    for (const Case& c : cases) {
        dxArray* l = c.left();
        dxArray* r = c.right();
        EXPECT_EQ(dxAreMatricesEqual(l, r), c.equal) << c.what;
        EXPECT_EQ(dxAreMatricesEqual(r, l), c.equal) << c.what;
        dxDestroyArray(l);
        dxDestroyArray(r);
    }
}

TEST_F(DxArray, MarkedGuardDestroysOnlyItsOwnTemporaries)
{
    dxArray* before = dxCreateDoubleScalar(1); // made before the guard
    dxArray* kept = nullptr;
    const std::size_t live = dxtesting::numLiveArrays();
    {
        CSimpleAllAllocListsGuard guard(0, nullptr);
        dxCreateDoubleScalar(2); // a temporary left behind
        kept = dxCreateDoubleScalar(3);
        dxSetArrayScope(kept, DX_SCOPE_PERSISTENT);
        guard.mark();
    }
    EXPECT_EQ(dxtesting::numLiveArrays(), live + 1); // only the persistent one survives
    EXPECT_TRUE(dxIsTemporaryArray(before));
    EXPECT_EQ(dxGetScalar(kept), 3.0);

    dxArray* handedOut = nullptr;
    {
        CSimpleAllAllocListsGuard guard(0, nullptr);
        handedOut = dxCreateDoubleScalar(4); // an unmarked guard leaves temporaries to their receiver
    }
    EXPECT_EQ(dxGetScalar(handedOut), 4.0);
    for (dxArray* a : {before, kept, handedOut}) {
        dxDestroyArray(a);
    }
}

TEST_F(DxArray, OutOfMemoryAnswersNull)
{
    dxArray* source = dxCreateDoubleScalar(1);
    dxtesting::failAllocationsAfter(0);
    EXPECT_EQ(dxCreateDoubleScalar(1), nullptr);
    EXPECT_EQ(dxCreateSharedDataCopy(source), nullptr);
    EXPECT_EQ(dxDuplicateArray(source), nullptr);
    dxtesting::failAllocationsAfter(-1);
    dxArray* cell = cellOf({dxCreateDoubleScalar(1)});
    for (long allowed : {0L, 1L}) { // the element, or the copy's header, cannot be made: nothing is left over
        dxtesting::failAllocationsAfter(allowed);
        EXPECT_EQ(dxDuplicateArray(cell), nullptr) << allowed;
    }
    dxtesting::failAllocationsAfter(-1);
    dxDestroyArray(cell);
    dxDestroyArray(source);
}
