/*
 * Pins what a block, an execution block and a code-generating block answer when a subclass
 * overrides as little as it can, and which of their methods only pass a call on. The defaults are
 * asked through a table of lambdas on one plain block. The forwarding tests override just the
 * target methods, call the forwarders and look at what came back. Two further tests watch state
 * the block holds for its caller: the type record it reads flags from and the copy information it
 * shares ownership of.
 */
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/blockcore/VNBlockTypeRecord.hpp"
#include "platform/blockdiagram/blockcore/VNExecBlock.hpp"
#include "platform/blockdiagram/blockcore/XCGBlock.hpp"
#include "platform/testing/BareBlock.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// A block that overrides nothing it need not (a constant block unless told otherwise).
class BareBlock : public vntest::BareBlock {
public:
    explicit BareBlock(InternalBlockTypeEnum type = CONSTANT_BLOCK) : vntest::BareBlock(type) {}
};

// One row of the defaults table. Answers are widened to long long, so enums, booleans and integers
// all go through a single comparison; pointers and containers are first reduced to 1 or 0 by the
// lambda.
struct Slot {
    const char* name;
    std::function<long long(VNBlock&)> answer;
    long long expected;
};

// Gives 1 for null, so a row whose name ends in "null" expects 1 when the pointer is absent.
long long isNull(const void* p)
{
    return p == nullptr ? 1 : 0;
}

} // namespace

TEST(VNBlockDefaults, ABareBlockAnswersTheBaseDefaults)
{
    // The lambdas take VNBlock&, so each question goes through the base interface. In rows named
    // "empty" or "null" the expected 1 means that the condition holds; it is not a count.
    const std::vector<Slot> slots = {
        {"getObjectType", [](VNBlock& b) { return b.getObjectType(); }, 9},
        {"getPortBlockInfo kind", [](VNBlock& b) { return b.getPortBlockInfo().kind; }, 4},
        {"getPortBlockInfo number", [](VNBlock& b) { return b.getPortBlockInfo().number; }, 0},
        {"getPortBlockInfo subIndex", [](VNBlock& b) { return b.getPortBlockInfo().subIndex; }, 0},
        {"getBlockInterfaceElementType", [](VNBlock& b) { return b.getBlockInterfaceElementType(); }, 0},
        {"unnamed09 (state owner)", [](VNBlock& b) { return b.unnamed09(); }, 0},
        {"getGrIsStateOwnerBlock", [](VNBlock& b) { return b.getGrIsStateOwnerBlock(); }, 0},
        {"getGrCanBePlacedWithinIRTSystem", [](VNBlock& b) { return b.getGrCanBePlacedWithinIRTSystem(); }, 1},
        {"getGrIsStateAccessorBlock", [](VNBlock& b) { return b.getGrIsStateAccessorBlock(); }, 0},
        {"unnamed15a empty", [](VNBlock& b) { return b.unnamed15a().empty(); }, 1},
        {"unnamed17", [](VNBlock& b) { return b.unnamed17(); }, 0},
        {"createCopyInfo empty", [](VNBlock& b) { return b.createCopyInfo() == nullptr; }, 1},
        {"unnamed21b", [](VNBlock& b) { return b.unnamed21b(); }, 0},
        {"unnamed21c", [](VNBlock& b) { return b.unnamed21c(); }, -1},
        {"getRequireSimThruCG", [](VNBlock& b) { return b.getRequireSimThruCG(); }, 0},
        {"InitPreCompData null", [](VNBlock& b) { return isNull(b.InitPreCompData()); }, 1},
        {"CreateExecutionBlock null", [](VNBlock& b) { return isNull(b.CreateExecutionBlock()); }, 1},
        {"isVirtual", [](VNBlock& b) { return b.isVirtual(); }, 0},
        {"checkStateOwnerBlkAfterBusTypeProp null", [](VNBlock& b) { return isNull(b.checkStateOwnerBlkAfterBusTypeProp()); }, 1},
        {"checkStateOwnerBlkAfterDoPostProp null", [](VNBlock& b) { return isNull(b.checkStateOwnerBlkAfterDoPostProp()); }, 1},
        {"getAccessStateInterface null", [](VNBlock& b) { return isNull(b.getAccessStateInterface(u"x")); }, 1},
        {"getBusExpansionPolicy", [](VNBlock& b) { return b.getBusExpansionPolicy(); }, -1},
        {"parameterizeBusExpandedBlock",
         [](VNBlock& b) { return b.parameterizeBusExpandedBlock(nullptr, nullptr, nullptr); }, 0},
        {"getBusObjectNameFromDialog empty", [](VNBlock& b) { return b.getBusObjectNameFromDialog().empty(); }, 1},
        {"unnamed74b empty", [](VNBlock& b) { return b.unnamed74b().empty(); }, 1},
        {"getDialogController null", [](VNBlock& b) { return isNull(b.getDialogController()); }, 1},
        {"getCGIRSupportLevel", [](VNBlock& b) { return b.getCGIRSupportLevel(); }, 0},
        {"unnamed87b empty", [](VNBlock& b) { return b.unnamed87b().empty(); }, 1},
        {"unnamed89", [](VNBlock& b) { return b.unnamed89(); }, 1},
    };
    // One block answers all the rows in turn, so no question may change what a later row reads.
    BareBlock block;
    for (const Slot& slot : slots) {
        // The row name is added to the failure text because the comparison shows two bare numbers.
        // EXPECT_EQ lets the remaining rows run after a mismatch.
        EXPECT_EQ(slot.answer(block), slot.expected) << slot.name;
    }
}

TEST(VNBlockDefaults, TheFlagQueryReadsBit4OfTheTypeRecordsFlagByte)
{
    BareBlock block;
    EXPECT_FALSE(block.unnamed08());
    // A copy is changed here, so the record the block started with keeps its flags.
    VNBlockTypeRecord marked = *block.getTypeRecord();
    // A second flag is set next to 0x4, so the query has to mask the bit out; comparing the whole
    // byte with the flag would answer false.
    marked.flagByte = VNBlockTypeRecord::FLAG_0x4 | VNBlockTypeRecord::SKIP_INIT;
    block.setTypeRecord(&marked);
    EXPECT_TRUE(block.unnamed08());
    // The block sees this change without a second setTypeRecord, which shows that it keeps the
    // pointer and not a copy. A record handed over must therefore stay alive as long as the block
    // consults it. Another flag on its own does not count for the query.
    marked.flagByte = VNBlockTypeRecord::HAS_PARAM_PORTS;
    EXPECT_FALSE(block.unnamed08());
}

TEST(VNBlockDefaults, ForwardingOperationsReachTheirTargets)
{
    // Overrides the three targets only. Each leaves its own letter in the log, and the two that
    // return something use different numbers, so a forwarder wired to the wrong target shows up in
    // both the log and the result.
    struct Targets : BareBlock {
        std::vector<std::string> calls;
        void unnamed43f() override { calls.push_back("A"); }
        int unnamed43g() override
        {
            calls.push_back("B");
            return 7;
        }
        int unnamed43h() override
        {
            calls.push_back("C");
            return 8;
        }
    };
    Targets block;
    block.DeleteCallbackInternal();
    EXPECT_EQ(block.unnamed40(), 7);
    EXPECT_EQ(block.unnamed42(), 8);
    // Exactly three entries: each forwarder called one target, once, and DeleteCallbackInternal is
    // the one that leads to unnamed43f.
    EXPECT_EQ(block.calls, (std::vector<std::string>{"A", "B", "C"}));

    // Without overrides the targets do nothing and answer zero.
    BareBlock bare;
    bare.DeleteCallbackInternal();
    EXPECT_EQ(bare.unnamed40(), 0);
    EXPECT_EQ(bare.unnamed42(), 0);
}

TEST(VNBlockDefaults, StoringCopyInformationReleasesTheOneHeldBefore)
{
    // BlockCopyInfo stays an opaque type here: an aliasing handle carries the ownership to watch.
    auto first = std::make_shared<int>(1);
    auto second = std::make_shared<int>(2);
    // The weak pointer sees whether the integer is still owned without owning it itself.
    std::weak_ptr<int> firstWatch = first;
    BareBlock block;
    // The aliasing constructor yields a handle whose stored pointer is null but which still owns
    // the integer. Moving from the local matters: if it kept a share, the watch could not expire
    // when the block lets go.
    block.setCopyInfo(std::shared_ptr<BlockCopyInfo>(std::move(first), nullptr));
    EXPECT_FALSE(firstWatch.expired());
    block.setCopyInfo(std::shared_ptr<BlockCopyInfo>(std::move(second), nullptr));
    EXPECT_TRUE(firstWatch.expired());
    // The block is the only owner of the second integer. The count of 1 also shows that
    // getCopyInfo returns no new shared_ptr by value, since that would raise it to 2.
    EXPECT_EQ(block.getCopyInfo().use_count(), 1);
}

TEST(VNExecBlockDefaults, ForwardingAndTheIdentityJacobianPattern)
{
    // Multiplying by ten makes the answer depend on the argument: unnamed14(4) gives 40 only if
    // the 4 is passed through to unnamed10.
    struct Exec : VNExecBlock {
        using VNExecBlock::VNExecBlock;
        void Output(int) override {}
        int unnamed10(int tid) override { return tid * 10; }
    };
    BareBlock owner;
    // The size of the Jacobian pattern comes from the owning block, so it has to be set before the
    // pattern is asked for.
    owner.setCompNumJacobianInputs(3);
    Exec exec(&owner);
    EXPECT_EQ(exec.unnamed14(4), 40);
    EXPECT_EQ(exec.getExecFlags(), 0x20000u);
    EXPECT_EQ(exec.unnamed27(), 0);
    EXPECT_EQ(exec.unnamed30(), 0u);

    // The pattern is in compressed column form: the entries of column j sit at positions
    // columns[j] up to, but not including, columns[j + 1]. For 3 inputs that takes 3 rows, 3
    // values and 4 column offsets, the last being the total. The -1 filling exposes any element
    // left unwritten.
    int rows[3] = {-1, -1, -1};
    int columns[4] = {-1, -1, -1, -1};
    double values[3] = {0, 0, 0};
    exec.unnamedJacobianPattern(rows, columns, values);
    EXPECT_EQ(std::vector<int>(rows, rows + 3), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(std::vector<int>(columns, columns + 4), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(std::vector<double>(values, values + 3), (std::vector<double>{1.0, 1.0, 1.0}));
}

TEST(XCGBlockDefaults, TheForwardingOperationReachesItsTarget)
{
    // Overrides unnamed07, the target that unnamed09 forwards to; Plain below leaves it alone and
    // so gets the default 0.
    struct Constructor : XCG::Block {
        void cgOutput() override {}
        int unnamed07() override { return 5; }
    };
    struct Plain : XCG::Block {
        void cgOutput() override {}
    };
    Constructor c;
    EXPECT_EQ(c.unnamed09(), 5);
    Plain p;
    // These two return nothing to compare; calling them shows only that their defaults can run
    // without an override.
    p.cgStart();
    p.cgEnable();
    EXPECT_EQ(p.unnamed09(), 0);
}
