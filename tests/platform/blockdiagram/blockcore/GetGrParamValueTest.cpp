/*
 * Checks the text a block gives for a dialog parameter, which depends on the type code of the
 * parameter's descriptor. Each table row builds a block with one descriptor, stores an integer
 * and, if the row has one, a value object, and compares the returned text or null. On/off and
 * enumeration types are answered from the integer, text and array types from the value object. A
 * second test covers parameters that lack a descriptor or a value record.
 */
#include "messages/VnTest/platform.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/blockcore/vnDynamicInfo.hpp"
#include "platform/blockdiagram/modelservices/EnumMsgIds.hpp"
#include "platform/blockdiagram/modelservices/EnumStrs.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmDesc.hpp"
#include "platform/testing/BareBlock.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// Constant blocks that answer the base defaults.
class BareBlock : public vntest::BareBlock {
public:
    BareBlock() : vntest::BareBlock(CONSTANT_BLOCK) {}
};

// The values skip 2, so position and value differ for the last entry: 3 must find "third" at
// position 2, and 2 must find nothing.
const EnumStrValue Plain_values[] = {{"first", 0}, {"second", 1}, {"third", 3}};
const EnumStrs Plain_EnumStr = {3, Plain_values};

EnumMsgIdPairs Edge_values[] = {
    {std::make_shared<VnTest::platform::Rising_CB>(), 0},
    {std::make_shared<VnTest::platform::Falling_CB>(), 1},
};
EnumMsgIds Edge_EnumStr(2, Edge_values, false);

// Descriptors of each kind the value query tells apart.
class Desc : public VNPrmDesc {
public:
    Desc(const char* name, int type) : VNPrmDesc(name, type) {}
    // Both tables are offered whatever the type code is, so the code alone decides which one the
    // query reads.
    const EnumStrs* getEnumStrValues(const void*) const override { return &Plain_EnumStr; }
    const EnumMsgIds* getEnumMsgIdValues() const override { return &Edge_EnumStr; }
};

struct Case {
    const char* what;
    int type;
    int intValue;
    const char* valueObject; // null: none stored
    bool flag;
    // A missing text is kept apart from an empty one, because the query answers null when it has
    // no text to give.
    std::optional<std::string> expected; // nullopt: null
};

} // namespace

TEST(GetGrParamValue, AnswersByTheDescriptorsTypeCode)
{
    // Rows that look alike differ in one input. With 1 stored, on/off stays "on" although the
    // value object says "off"; text with 7 stored and no value object gives null, so the integer
    // is not turned into text.
    const std::vector<Case> cases = {
        {"on/off with 1", VN_PRM_BOOLEAN, 1, nullptr, false, "on"},
        {"on/off with 0", VN_PRM_BOOLEAN, 0, nullptr, false, "off"},
        {"on/off with 2 reads off", VN_PRM_BOOLEAN, 2, nullptr, false, "off"},
        {"on/off ignores a value object", VN_PRM_BOOLEAN, 1, "off", false, "on"},
        {"plain-text enumeration", VN_PRM_ENUM_STRS, 3, nullptr, false, "third"},
        {"plain-text enumeration, unknown value", VN_PRM_ENUM_STRS, 2, nullptr, false, std::nullopt},
        {"message enumeration", VN_PRM_ENUM_MSGIDS, 1, nullptr, true, "falling"},
        {"message enumeration, value text", VN_PRM_ENUM_MSGIDS, 0, nullptr, false, "rising"},
        {"message enumeration read through its table", VN_PRM_ENUM_MSGIDS_READ, 1, nullptr, false, "falling"},
        {"message enumeration, unknown value", VN_PRM_ENUM_MSGIDS, 5, nullptr, false, std::nullopt},
        {"text with a value object", VN_PRM_STRING, 0, "1.5*K", false, "1.5*K"},
        {"text without a value object", VN_PRM_STRING, 7, nullptr, false, std::nullopt},
        {"array value", VN_PRM_DXARRAY, 0, "[1 2]", false, "[1 2]"},
    };
    for (const Case& c : cases) {
        // A new block for each row keeps a value object stored by one row from reaching the next.
        BareBlock block;
        Desc desc("P", c.type);
        block.getDialogInfo()->prmDescs = {&desc};
        block.setGrDynamicInfo(VNRootBlock::CreateAndInitDynamicInfo(1));
        block.setGrEnumParamValue(0, c.intValue);
        if (c.valueObject != nullptr) {
            block.setGrParamValue(0, c.valueObject);
        }
        const char* text = block.getGrParamValue(0, c.flag);
        if (c.expected) {
            // This has to end the test on null, since building a std::string from a null pointer
            // is undefined.
            ASSERT_NE(text, nullptr) << c.what;
            EXPECT_EQ(std::string(text), *c.expected) << c.what;
        } else {
            EXPECT_EQ(text, nullptr) << c.what;
        }
    }
}

TEST(GetGrParamValue, AParameterWithoutDescriptorOrValueRecordAnswersNull)
{
    BareBlock block;
    EXPECT_EQ(block.getGrParamValue(0, false), nullptr);
    Desc desc("P", VN_PRM_BOOLEAN);
    block.getDialogInfo()->prmDescs = {&desc};
    EXPECT_EQ(block.getGrParamValue(0, false), nullptr); // no values record yet
    // With one descriptor, 0 is the sole valid index; -1 and 3 fall on either side and must be
    // caught before the list is read.
    EXPECT_EQ(block.getGrParamValue(-1, false), nullptr);
    EXPECT_EQ(block.getGrParamValue(3, false), nullptr);
    // The test never created value records, so this setter has to create them before it can store
    // the value.
    block.setGrBooleanParamValue(0, true);
    EXPECT_STREQ(block.getGrParamValue(0, false), "on");
}
