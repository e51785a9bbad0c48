// The coverage object, the checksum record, the block tables kept beside compiled blocks and the
// platform's double-to-text routine.

#include "platform/blockdiagram/blockcore/VNCompBlockPlatformInfo.hpp"
#include "platform/blockdiagram/blockcore/VNRootBlockPlatformInfo.hpp"
#include "platform/blockdiagram/checksums/vnChecksumInfoRec.hpp"
#include "platform/blockdiagram/coverage/VnModelCoverage.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticImpl.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/modelservices/vnsvStringConversions.hpp"
#include "platform/testing/TestBlock.hpp"
#include "messages/Vantric/General.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace {

TEST(ModelCoverageTest, KeepsDeclarationsAndOneRecordOfEachKindPerBlock)
{
    VnModelCoverage coverage;
    coverage.declareBlock(2.0);
    coverage.declareBlock(2.0);
    EXPECT_EQ(coverage.getDeclaredBlocks(), (std::vector<double>{2.0, 2.0}));
    EXPECT_EQ(coverage.findDecisionRecord(2.0), nullptr);
    coverage.getDecisionRecord(2.0).text = "X";
    EXPECT_EQ(&coverage.getDecisionRecord(2.0), coverage.findDecisionRecord(2.0));
    EXPECT_EQ(coverage.findDecisionRecord(2.0)->text, "X");
    coverage.getConditionRecord(2.0).count = 3;
    EXPECT_EQ(coverage.findConditionRecord(2.0)->count, 3);
    EXPECT_EQ(coverage.findConditionRecord(3.0), nullptr);
}

TEST(ChecksumRecordTest, RecordsBlockersAndHandsOutCopiesOfTheScriptedAnswer)
{
    vnChecksumInfoRec info;
    int node = 0;
    EXPECT_EQ(vnChecksumInfoRec::addReuseBlocker(&info, &node, nullptr, 29), nullptr);
    info.scriptedAnswer = vnsvCreateDiagnostic(Vantric::General::InternalError("x"), "");
    std::unique_ptr<vnsvDiagnosticImpl> first(vnChecksumInfoRec::addReuseBlocker(&info, &node, nullptr, 29));
    std::unique_ptr<vnsvDiagnosticImpl> second(vnChecksumInfoRec::addReuseBlocker(&info, &node, nullptr, 29));
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(info.reuseBlockers.size(), 3u);
    EXPECT_EQ(info.reuseBlockers[0].node, &node);
    EXPECT_EQ(vnChecksumInfoRec::addReuseBlocker(nullptr, &node, nullptr, 29), nullptr);
}

TEST(BlockTablesTest, WhatIsKeptBesideABlockGoesWithIt)
{
    auto block = std::make_unique<vntest::TestBlock>(CONSTANT_BLOCK);
    VNCompBlockPlatformInfo::setCompCoverageId(block.get(), 4);
    VNCompBlockPlatformInfo::setCompRateKind(block.get(), 4);
    VNRootBlockPlatformInfo::setTag(block.get(), u"tag");
    EXPECT_EQ(VNCompBlockPlatformInfo::getCompCoverageId(block.get()), 4);
    EXPECT_EQ(VNRootBlockPlatformInfo::getTag(block.get()), u"tag");
    const VNBlock* address = block.get();
    block.reset();
    EXPECT_EQ(VNCompBlockPlatformInfo::getCompCoverageId(address), 0);
    EXPECT_EQ(VNCompBlockPlatformInfo::getCompRateKind(address), 0);
    EXPECT_EQ(VNRootBlockPlatformInfo::getTag(address), u"");
}

TEST(DoubleToTextTest, ShortestTextThatReadsBack)
{
    EXPECT_EQ(vnsv_dtoa(10101010.0, false), "10101010");
    EXPECT_EQ(vnsv_dtoa(9.9e-8, false), "9.9e-08");
    EXPECT_EQ(vnsv_dtoa(0.5, false), "0.5");
    EXPECT_EQ(vnsv_dtoa(std::numeric_limits<double>::infinity(), false), "inf");
}

} // namespace
