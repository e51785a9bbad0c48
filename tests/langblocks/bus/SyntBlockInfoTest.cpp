/*
 * Checks the records that the factory makes for inserted blocks and the list of invalidated calls
 * that one kind of record keeps. The reason given to the factory picks the class: 2 gives a
 * contiguous copy record, and the other reasons tried give a plain one. Both are used through the
 * common base, whose setters store the pointers as given. The factory's result is owned by the
 * caller, so the tests hold it in a unique_ptr.
 */
#include "langblocks/bus/DefaultSyntBlockInfo.hpp"
#include "langblocks/bus/SyntContigCopyInfo.hpp"
#include "langblocks/bus/VnSyntBlockInfoFactorty.hpp"
#include "platform/testing/TestBlock.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Distinct addresses stand for the engine's active-source records; they are never read.
VneActSrcs* source(int i)
{
    // Static storage gives the same address for the same index on each call, so lists built at
    // different moments can be compared. The index has to lie between 0 and 3.
    static char storage[4];
    return reinterpret_cast<VneActSrcs*>(&storage[i]);
}

} // namespace

TEST(SyntBlockInfo, ReasonTwoMakesAContiguousCopyRecordWithNoInvalidatedCalls)
{
    const std::unique_ptr<VnSyntBlockInfo> record(VnSyntBlockInfoFactorty::Create(2));
    EXPECT_EQ(record->getReason(), 2);
    const auto* copy = dynamic_cast<const SyntContigCopyInfo*>(record.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->getInvalidatedFcnCalls().empty());
}

TEST(SyntBlockInfo, OtherReasonsMakeAPlainRecordThatStoresWhatItIsGiven)
{
    for (int reason : {0, 37, 40}) {
        SCOPED_TRACE(reason);
        const std::unique_ptr<VnSyntBlockInfo> record(VnSyntBlockInfoFactorty::Create(reason));
        EXPECT_EQ(dynamic_cast<const SyntContigCopyInfo*>(record.get()), nullptr);
        EXPECT_EQ(record->getReason(), reason);
        EXPECT_EQ(record->getOriginalBlock(), nullptr);
        EXPECT_EQ(record->getOriginalPort(), nullptr);
        EXPECT_EQ(record->getLocalWSBlock(), nullptr);

        // Declared inside the loop, so each reason starts with a fresh block. It is destroyed
        // before the record, which is not used after that.
        vntest::TestBlock original(CONSTANT_BLOCK, nullptr);
        original.setGrNumOutputPorts(1);
        record->setOriginalBlock(&original);
        record->setOriginalPort(original.getGrOutputPort(0));
        record->setLocalWSBlock(&original);
        EXPECT_EQ(record->getOriginalBlock(), &original);
        EXPECT_EQ(record->getOriginalPort(), original.getGrOutputPort(0));
        EXPECT_EQ(record->getLocalWSBlock(), &original);
    }
}

TEST(SyntBlockInfo, EachPushedCallKeepsItsOwnCopyOfTheCallersList)
{
    SyntContigCopyInfo record;
    vntest::TestBlock caller(CONSTANT_BLOCK, nullptr);
    SyntContigCopyInfo::ActSrcsList sources{source(0), source(1)};

    record.pushInvalidatedFcnCall(&caller, 4, sources);
    // The caller's list changes after each push. The first call has to keep two sources and the
    // second three, and the final clear must empty neither.
    sources.push_back(source(2));
    record.pushInvalidatedFcnCall(&caller, 5, sources);
    sources.clear();

    const auto& calls = record.getInvalidatedFcnCalls();
    ASSERT_EQ(calls.size(), 2U);
    EXPECT_EQ(calls[0]->block, &caller);
    EXPECT_EQ(calls[0]->value, 4);
    EXPECT_EQ(calls[0]->sources, (SyntContigCopyInfo::ActSrcsList{source(0), source(1)}));
    EXPECT_EQ(calls[1]->block, &caller);
    EXPECT_EQ(calls[1]->value, 5);
    EXPECT_EQ(calls[1]->sources, (SyntContigCopyInfo::ActSrcsList{source(0), source(1), source(2)}));
    EXPECT_NE(calls[0].get(), calls[1].get());
}
