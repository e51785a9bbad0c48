// The path of a global data-store record that a referenced model exports.

#include "langblocks/mdlref/ModelRefGlobalDSMRecord.hpp"
#include "platform/blockdiagram/modelservices/DiagnosticException.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using mdlref::details::parseGlobalDSMPath;

// A path holds five fields between four bars: two texts, the period, the offset and a last text.
// Empty text fields stay empty strings, and rtInf is read as positive infinity.
TEST(ModelRefGlobalDSMRecordTest, FieldsAndRate)
{
    const auto inf = parseGlobalDSMPath("a||rtInf|0|", "ds");
    EXPECT_EQ(inf.f1, "a");
    EXPECT_EQ(inf.f2, "");
    EXPECT_EQ(inf.f5, "");
    EXPECT_TRUE(std::isinf(inf.rate.period));
    EXPECT_GT(inf.rate.period, 0.0);
    EXPECT_EQ(inf.rate.offset, 0.0);
    EXPECT_EQ(inf.rate.rateType, vnexec::execspec::rate::getRateType(inf.rate.period, 0.0));

    const auto periodic = parseGlobalDSMPath("top/Store|double|0.25|0.05|extra", "ds");
    EXPECT_EQ(periodic.f1, "top/Store");
    EXPECT_EQ(periodic.f2, "double");
    EXPECT_EQ(periodic.f5, "extra");
    EXPECT_DOUBLE_EQ(periodic.rate.period, 0.25);
    EXPECT_DOUBLE_EQ(periodic.rate.offset, 0.05);
    EXPECT_EQ(periodic.rate.rateType, 4);
}

TEST(ModelRefGlobalDSMRecordTest, AMalformedPathNamesItself)
{
    // The first path has three bars and so lacks the fifth field, the second is empty, the third
    // has a period that is no number, and the last has an empty offset.
    for (const char* path : {"a|b|1|0", "", "a|b|fast|0|", "a|b|1||"}) {
        try {
            (void)parseGlobalDSMPath(path, "dsX");
            ADD_FAILURE() << path;
        } catch (const vnsv::except::DiagnosticException& e) {
            // The text must quote both the record's name and the whole path.
            const std::string text = e.what();
            EXPECT_NE(text.find("'dsX'"), std::string::npos) << text;
            EXPECT_NE(text.find(std::string("\"") + path + "\""), std::string::npos) << text;
        }
    }
}

} // namespace
