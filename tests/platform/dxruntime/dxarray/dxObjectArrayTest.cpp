// Object arrays: data of a named class, told apart from every other kind by dxIsA.

#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/dxruntime/dxarray/matrix.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace {

class DxObjectArray : public ::testing::Test {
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

matrix::unique_dxarray_ptr informationObject(const char* className, const char* name)
{
    const char* fields[] = {"Name"};
    dxArray* properties = dxCreateStructMatrix(1, 1, 1, fields);
    dxSetField(properties, 0, "Name", dxCreateString(name));
    return matrix::unique_dxarray_ptr(dxCreateObjectArray(className, properties));
}

} // namespace

TEST_F(DxObjectArray, ClassNamesOfEveryKind)
{
    const auto object = informationObject("Vantric.packagedmodel.Information", "m");
    const char* fields[] = {"a"};
    const matrix::unique_dxarray_ptr others[] = {
        matrix::unique_dxarray_ptr(dxCreateDoubleScalar(1)), matrix::unique_dxarray_ptr(dxCreateLogicalScalar(true)),
        matrix::unique_dxarray_ptr(dxCreateString("x")), matrix::unique_dxarray_ptr(dxCreateCellMatrix(1, 1)),
        matrix::unique_dxarray_ptr(dxCreateStructMatrix(1, 1, 1, fields))};
    const char* names[] = {"double", "logical", "char", "cell", "struct"};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_STREQ(dxGetClassName(others[i].get()), names[i]);
        EXPECT_TRUE(dxIsA(others[i].get(), names[i]));
        EXPECT_FALSE(dxIsA(others[i].get(), "Vantric.packagedmodel.Information"));
        EXPECT_FALSE(dxIsObject(others[i].get()));
    }
    EXPECT_TRUE(dxIsObject(object.get()));
    EXPECT_FALSE(dxIsStruct(object.get()));
    EXPECT_TRUE(dxIsA(object.get(), "Vantric.packagedmodel.Information"));
    EXPECT_FALSE(dxIsA(object.get(), "Vantric.packagedmodel.MasterInformation"));
    EXPECT_FALSE(dxIsA(object.get(), "Vantric.packagedmodel"));
    EXPECT_FALSE(dxIsA(object.get(), "struct"));
    EXPECT_FALSE(dxIsA(nullptr, ""));
    EXPECT_EQ(dxArrayToStdString(dxGetProperty(object.get(), 0, "Name")), "m");
    EXPECT_EQ(dxGetProperty(object.get(), 0, "Other"), nullptr);
    EXPECT_EQ(dxGetProperty(others[4].get(), 0, "a"), nullptr); // a structure has fields, not properties
}

TEST_F(DxObjectArray, CopiesKeepTheClassAndCompareByIt)
{
    const auto object = informationObject("A.B", "m");
    const matrix::unique_dxarray_ptr shared = matrix::detail::shared_copy(object.get());
    const matrix::unique_dxarray_ptr deep(dxDuplicateArray(object.get()));
    EXPECT_FALSE(dxIsTemporaryArray(shared.get()));
    EXPECT_TRUE(dxIsA(shared.get(), "A.B"));
    EXPECT_TRUE(dxIsA(deep.get(), "A.B"));
    EXPECT_TRUE(dxAreMatricesEqual(object.get(), deep.get()));
    EXPECT_FALSE(dxAreMatricesEqual(object.get(), informationObject("A.C", "m").get()));
    EXPECT_FALSE(dxAreMatricesEqual(object.get(), informationObject("A.B", "n").get()));
    EXPECT_EQ(matrix::detail::shared_copy(nullptr), nullptr);
}

TEST_F(DxObjectArray, RefusedMakingsLeaveThePropertiesToTheCaller)
{
    const matrix::unique_dxarray_ptr notStruct(dxCreateDoubleScalar(1));
    EXPECT_EQ(dxCreateObjectArray("A", notStruct.get()), nullptr);
    EXPECT_EQ(dxCreateObjectArray("", nullptr), nullptr);
    EXPECT_EQ(dxCreateObjectArray(nullptr, nullptr), nullptr);
    const matrix::unique_dxarray_ptr bare(dxCreateObjectArray("A", nullptr));
    EXPECT_TRUE(dxIsScalar(bare.get()));
    EXPECT_EQ(dxGetNumberOfFields(dxGetObjectProperties(bare.get())), 0);
    // Out of memory: nothing is made and nothing leaks.
    dxtesting::failAllocationsAfter(1);
    EXPECT_EQ(dxCreateObjectArray("A", nullptr), nullptr);
    dxtesting::failAllocationsAfter(0);
    EXPECT_EQ(matrix::detail::shared_copy(bare.get()), nullptr);
}
