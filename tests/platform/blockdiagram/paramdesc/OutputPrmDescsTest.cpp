// The output descriptors of the parameter library: design range, unified data type and the type
// of a sample time.

#include "platform/blockdiagram/VnSharedConstants.hpp"
#include "platform/blockdiagram/modelservices/EnumStrs.hpp"
#include "platform/blockdiagram/paramdesc/VNDataTypePrmCapabilities.hpp"
#include "platform/blockdiagram/paramdesc/VNDesignMinPrmDesc.hpp"
#include "platform/blockdiagram/paramdesc/VNSampleTimePrmDesc.hpp"
#include "platform/blockdiagram/paramdesc/VNSampleTimeTypePrmDesc.hpp"
#include "platform/blockdiagram/paramdesc/VNUnifiedDataTypePrmDesc.hpp"

#include <gtest/gtest.h>

#include <memory>

// The two create functions order their arguments differently: the minimum takes the group number
// and group text before its last pointer, the maximum takes a pointer first and then number and
// text. The group checks on the maximum would catch arguments filed in the wrong order.
TEST(OutputPrmDescs, DesignRangeAndDataTypeKeepWhatTheyAreMadeWith)
{
    std::unique_ptr<VNDesignMinPrmDesc> min(VNDesignMinPrmDesc::CreateOutputDesignMin("p", "OutMin", 1, "G", nullptr));
    std::unique_ptr<VNDesignMaxPrmDesc> max(VNDesignMaxPrmDesc::CreatOutputDesignMax("p", "OutMax", nullptr, 2, "H"));
    // No default is passed in, so the text "[]" comes from the create function itself.
    EXPECT_STREQ(min->getDefaultValue(), "[]");
    EXPECT_EQ(max->getGroupId(), 2);
    EXPECT_STREQ(max->getGroupStr(), "H");
    EXPECT_EQ(min->getPrmType(), VN_PRM_STRING);
    // The clone is a new object owned by the caller, held here through the base type. Its name has
    // to survive the copy.
    std::unique_ptr<VNPrmDesc> copy(max->clone());
    EXPECT_EQ(copy->getName(), "OutMax");

    // The two flags differ on purpose: flag2() must give back the last one, true, and not the
    // false before it. The built-in list is compared by address below, so the capabilities have to
    // keep the pointer they were given.
    const VNDataTypePrmCapabilities caps(nullptr, &VNDataTypePrmCapabilities::mBuiltin_NumBool_EnumStrs, nullptr,
                                         nullptr, false, true);
    std::unique_ptr<VNUnifiedDataTypePrmDesc> type(
        VNUnifiedDataTypePrmDesc::CreateOutputUnifiedDataType(nullptr, caps, "p", "OutDataTypeStr", nullptr, nullptr, 1, "G"));
    EXPECT_EQ(type->getCapabilities().builtinTypes(), &VNDataTypePrmCapabilities::mBuiltin_NumBool_EnumStrs);
    EXPECT_TRUE(type->getCapabilities().flag2());
    EXPECT_EQ(type->getAlias(), nullptr);
}

TEST(OutputPrmDescs, TheSampleTimeTypeFollowsItsSampleTimeDescriptor)
{
    VNSampleTimePrmDesc sampleTime("SampleTime", nullptr, 1, "Signals", "p", VNPrmAttribs(), nullptr, nullptr,
                                   PARAM_CATEGORY_BLOCK_DIALOG, true, 60);
    // The new descriptor is built from the sample time's own one: "SampleTime" gives
    // "SampleTimeType", while group number 1 and group text "Signals" carry over unchanged. The
    // caller owns the result.
    std::unique_ptr<VNSampleTimeTypePrmDesc> type(VNSampleTimeTypePrmDesc::getSampleTimeTypePrmDesc(&sampleTime));
    EXPECT_EQ(type->getName(), "SampleTimeType");
    EXPECT_EQ(type->getAlias(), nullptr);
    EXPECT_EQ(type->getGroupId(), 1);
    EXPECT_STREQ(type->getGroupStr(), "Signals");
    EXPECT_EQ(type->getPrmType(), VN_PRM_ENUM_STRS);
    // The look-up goes by enum value, not by position in the checks: 2 is "inherited" and 1 is
    // "periodic".
    EXPECT_STREQ(utEnumStrs_EnumValue_to_string(type->getEnumStrValues(nullptr), 2), "inherited");
    EXPECT_STREQ(utEnumStrs_EnumValue_to_string(type->getEnumStrValues(nullptr), 1), "periodic");
    // Without a sample time descriptor there is nothing to derive from, and the result is null.
    EXPECT_EQ(VNSampleTimeTypePrmDesc::getSampleTimeTypePrmDesc(nullptr), nullptr);
}
