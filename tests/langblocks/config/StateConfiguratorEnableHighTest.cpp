// The enable-high rule of the state configurators: booleans by nonzero, doubles and singles above
// zero, every other type by the block's data-type table; no value is never high.

#include "langblocks/config/StateConfiguratorBlockMgr.hpp"
#include "platform/blockdiagram/blockcore/vnSimBlock_tag.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/typesystem/DataTypeTable.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

class EnableHighTest : public lbtest::LangBlocksTest {
protected:
    EnableHighTest() { record.block = &b.block(CONSTANT_BLOCK, u"Block", 0, 1); }

    template <class T>
    bool high(T value, int dataType) const
    {
        return StateConfiguratorBlockMgr::CheckEnableHigh(&record, &value, dataType);
    }

    vnSimBlock_tag record;
};

TEST_F(EnableHighTest, BuiltInTypes)
{
    EXPECT_TRUE(high<std::uint8_t>(1, VN_DTYPE_BOOLEAN));
    EXPECT_TRUE(high<std::uint8_t>(255, VN_DTYPE_BOOLEAN));
    EXPECT_FALSE(high<std::uint8_t>(0, VN_DTYPE_BOOLEAN));
    EXPECT_TRUE(high(0.5, VN_DTYPE_DOUBLE));
    EXPECT_FALSE(high(0.0, VN_DTYPE_DOUBLE));
    EXPECT_FALSE(high(-0.5, VN_DTYPE_DOUBLE));
    EXPECT_TRUE(high(0.25F, VN_DTYPE_SINGLE));
    EXPECT_FALSE(high(-0.25F, VN_DTYPE_SINGLE));
    EXPECT_FALSE(StateConfiguratorBlockMgr::CheckEnableHigh(&record, nullptr, VN_DTYPE_DOUBLE));
}

// Signed zeros and NaN are low, the smallest positive values high.
TEST_F(EnableHighTest, ZerosNaNAndTinyValues)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(high(-0.0, VN_DTYPE_DOUBLE));
    EXPECT_FALSE(high(nan, VN_DTYPE_DOUBLE));
    EXPECT_TRUE(high(1e-300, VN_DTYPE_DOUBLE));
    EXPECT_TRUE(high(std::numeric_limits<double>::denorm_min(), VN_DTYPE_DOUBLE));
    EXPECT_FALSE(high(-0.0F, VN_DTYPE_SINGLE));
    EXPECT_FALSE(high(0.0F, VN_DTYPE_SINGLE));
    EXPECT_FALSE(high(std::numeric_limits<float>::quiet_NaN(), VN_DTYPE_SINGLE));
    EXPECT_TRUE(high(1e-30F, VN_DTYPE_SINGLE));
    EXPECT_TRUE(high<std::uint8_t>(2, VN_DTYPE_BOOLEAN));
}

TEST_F(EnableHighTest, OtherTypesByTheBlocksTable)
{
    EXPECT_TRUE(high<std::int8_t>(3, VN_DTYPE_INT8));
    EXPECT_FALSE(high<std::int8_t>(-3, VN_DTYPE_INT8));
    EXPECT_FALSE(high<std::int8_t>(0, VN_DTYPE_INT8));
    EXPECT_TRUE(high<std::int32_t>(7, VN_DTYPE_INT32));

    // A type whose is-positive method fails is not high, and the test raises nothing.
    VNTypeSys::DataTypeTable& table = b.diagram().getDataTypeTable();
    const int odd = table.registerDataType("Odd", 0);
    table.getDataType(odd)->isPositiveFails = true;
    EXPECT_FALSE(high(1.0, odd));
    // Without a run-time block there is no table to ask.
    const std::int8_t three = 3;
    EXPECT_FALSE(StateConfiguratorBlockMgr::CheckEnableHigh(nullptr, &three, VN_DTYPE_INT8));
}

} // namespace
