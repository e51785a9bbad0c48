/*
 * Checks how SubsystemBlock maps its flag, byte, number and name accessors onto a
 * SubsystemInfoRecord. Three of the tests build a bare block outside a diagram, attach a fresh
 * record and keep the raw pointer to it, so they can compare what the block reports with what the
 * record stores, in both directions. The last test attaches no record and pins down the fallback
 * answers. No state passes from one test to the next.
 */
#include "langblocks/subsys/SubsystemBlock.hpp"

#include "platform/blockdiagram/blockcore/SubsystemInfoRecord.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

namespace {

using Record = SubsystemInfoRecord;

// One row ties a mask in behaviourFlags to the setter and getter that should own it. std::function
// lets the table hold pointers to member functions and call them with the block as first argument.
struct FlagCase {
    const char* name;
    std::uint32_t bit;
    std::function<void(SubsystemBlock&, bool)> set;
    std::function<bool(const SubsystemBlock&)> get;
};

} // namespace

TEST(SubsystemBlockInfoRecord, EachBehaviourFlagAccessorTouchesOnlyItsOwnBit)
{
    const FlagCase cases[] = {
        {"visit", Record::VISIT, &SubsystemBlock::setVisitFlag, &SubsystemBlock::getVisitFlag},
        {"called multiple times", Record::CALLED_MULTIPLE_TIMES, &SubsystemBlock::setCalledMultipleTimes,
         &SubsystemBlock::getCalledMultipleTimes},
        {"global signal", Record::CONTAIN_GLOBAL_SIGNAL, &SubsystemBlock::setContainGlobalSignal,
         &SubsystemBlock::getContainGlobalSignal},
        {"state reads and writes", Record::CANNOT_BE_REUSED_DUE_TO_STATE_RW,
         &SubsystemBlock::setCannotBeReusedDueToStateRW, &SubsystemBlock::getCannotBeReusedDueToStateRW},
        {"top asynchronous", Record::TOP_ASYNC_SS, &SubsystemBlock::setTopAsyncSSFlag,
         &SubsystemBlock::getTopAsyncSSFlag},
        {"configuration updating", Record::CONFIG_UPDATING, &SubsystemBlock::setConfigUpdating,
         &SubsystemBlock::getConfigUpdating},
        {"runnable", Record::AUTOSAR_RUNNABLE, &SubsystemBlock::setIsAutosarRunnable,
         &SubsystemBlock::getIsAutosarRunnable},
        {"concurrent", Record::CAN_BE_INVOKED_CONCURRENTLY, &SubsystemBlock::setCompCanBeInvokedConcurrently,
         &SubsystemBlock::getCompCanBeInvokedConcurrently},
    };
    SubsystemBlock block(SUBSYSTEM_BLOCK, nullptr, nullptr);
    auto* record = new Record();
    block.setSubsystemInfoRecord(record);
    // Bits 0 to 23 on. Clearing a flag in this pattern shows whether the setter drops neighbouring
    // bits: a mask of 0x1, for instance, must leave 0x00FFFFFE.
    const std::uint32_t others = 0x00FFFFFFU;
    for (const FlagCase& c : cases) {
        SCOPED_TRACE(c.name);
        // From zero, the exact comparison after the set proves two things at once: the flag's own
        // bit went on and no other did.
        record->behaviourFlags = 0;
        c.set(block, true);
        EXPECT_EQ(record->behaviourFlags, c.bit);
        EXPECT_TRUE(c.get(block));
        // The opposite start: with the neighbours on, a setter that overwrote the whole word
        // instead of masking would fail here, though it would pass the check from zero.
        record->behaviourFlags = others;
        c.set(block, false);
        EXPECT_EQ(record->behaviourFlags, others & ~c.bit);
        EXPECT_FALSE(c.get(block));
    }
    // This flag is written straight into the record because only its getter is under test.
    record->behaviourFlags = Record::NON_CUSTOM_ASYNC;
    EXPECT_TRUE(block.IsNonCustomAsyncFlag());
}

// The mark setters take no argument, so the marks pile up in behaviourFlags over the test and the
// final value depends on every setter called before it.
TEST(SubsystemBlockInfoRecord, SynthesisMarksAreOnlySet)
{
    SubsystemBlock block(SUBSYSTEM_BLOCK, nullptr, nullptr);
    auto* record = new Record();
    block.setSubsystemInfoRecord(record);
    EXPECT_FALSE(block.getSyntForModelBlock());
    // Marking the block as made for a virtual bus also makes the general model block question
    // answer yes, while the conditional execution variant stays off until its own setter runs.
    block.setSyntForVirtualBusModelBlock();
    EXPECT_TRUE(block.getSyntForModelBlock());
    EXPECT_TRUE(block.getSyntForVirtualBusModelBlock());
    EXPECT_FALSE(block.getSyntForCondExecModelBlock());
    block.setSyntForModelRefRootGraph();
    block.setSyntForParallelDeployment();
    block.setSyntForDravexSystemBlock();
    block.setSyntForDataflow();
    block.setSyntForUtilityFunction();
    block.setSyntForCondExecModelBlock();
    // Seven setters have run and seven bits are on, 0x0020 up to 0x0800. The exact comparison also
    // shows that no bit outside that range was touched.
    EXPECT_EQ(record->behaviourFlags, 0x0FE0U); // bits 5 to 11
    EXPECT_TRUE(block.getSyntForModelRefRootGraph() && block.getSyntForParallelDeployment() &&
                block.getSyntForDravexSystemBlock() && block.getSyntForDataflow() && block.getSyntForUtilityFunction());
}

TEST(SubsystemBlockInfoRecord, BytesNumbersAndNames)
{
    SubsystemBlock block(SUBSYSTEM_BLOCK, nullptr, nullptr);
    auto* record = new Record();
    block.setSubsystemInfoRecord(record);

    // These setters write fields of their own. That is why behaviourFlags must still be zero
    // afterwards, and forceNonInline, which no call here sets, must be zero too.
    block.setCalledByBlock(true);
    block.setComputedSysRequirements(true);
    block.setCalledByNonInLineSfcn(true);
    block.setOutputCalledInUpdate(true);
    block.setXCGid(12);
    EXPECT_EQ(record->calledByBlock, 1);
    EXPECT_EQ(record->computedSysRequirements, 1);
    EXPECT_EQ(record->calledByNonInlineSfcn, 1);
    EXPECT_EQ(record->outputCalledInUpdate, 1);
    EXPECT_EQ(record->forceNonInline, 0);
    EXPECT_EQ(record->behaviourFlags, 0U);
    EXPECT_TRUE(block.getCalledByBlock() && block.getComputedSysRequirements() && block.getCalledByNonInlineSfcn());
    EXPECT_EQ(block.getXCGid(), 12);

    // From here the direction is reversed: the record is filled by hand and the block is asked.
    // The three option values differ (2, 1 and 3), so a getter that read a neighbouring option
    // would be caught.
    record->compiledAtomicUnit = 1;
    record->forceNonInline = 1;
    record->xcgSystemCode = 2;
    record->xcgFcnNameOpts = 1;
    record->xcgFileNameOpts = 3;
    record->xcgFcnName = "fcn";
    record->xcgFileName = "file";
    // Only the address of this local matters; it gives the pointer comparison a value that is not
    // null.
    int undoTop = 0;
    record->creationUndoStackTop = &undoTop;
    EXPECT_TRUE(block.IsCompiledAtomicUnit());
    EXPECT_TRUE(block.IsForceNonInline());
    EXPECT_EQ(block.getUserXCGSystemCodeOpt(), 2);
    EXPECT_EQ(block.getXCGFcnNameOpts(), 1);
    EXPECT_EQ(block.getXCGFileNameOpts(), 3);
    EXPECT_EQ(block.getXCGFcnName(), "fcn"); // not a reusable library subsystem
    EXPECT_EQ(block.getXCGFileName(), "file");
    EXPECT_EQ(block.getCreationUndoStackTop(), &undoTop);
    block.setCalledByBlock(false);
    EXPECT_EQ(record->calledByBlock, 0);
}

TEST(SubsystemBlockInfoRecord, WithoutARecordTheGettersAnswerZeroAndTheSettersDoNothing)
{
    SubsystemBlock block(SUBSYSTEM_BLOCK, nullptr, nullptr);
    // The setters run before the getters on purpose: if a setter kept its value somewhere other
    // than the record, the getters below would reveal it. Without a record they must answer false,
    // 0, an empty name or null.
    block.setVisitFlag(true);
    block.setCalledByBlock(true);
    block.setXCGid(3);
    block.setSyntForDataflow();
    EXPECT_FALSE(block.getVisitFlag());
    EXPECT_FALSE(block.getCalledByBlock());
    EXPECT_EQ(block.getXCGid(), 0);
    EXPECT_FALSE(block.getSyntForDataflow());
    EXPECT_EQ(block.getXCGFcnName(), "");
    EXPECT_EQ(block.getCreationUndoStackTop(), nullptr);
}
