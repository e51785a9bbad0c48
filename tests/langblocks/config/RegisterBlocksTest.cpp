/*
 * Checks that a table of default blocks is filled once in a process, by the first call in which
 * each factory succeeds, and that later calls return that same table whatever context they pass.
 * The first test uses factories that count the blocks made and alive, one of them throwing on
 * demand, so the counts tell how far a call got and whether it cleaned up. The second test looks
 * at the table that RegisterBlocks returns for the real configurator kinds.
 */
#include "langblocks/config/RegisterBlocks.hpp"

#include "langblocks/config/ConfiguratorBlock.hpp"
#include "langblocks/config/ConfiguratorBlockMgr.hpp"
#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/modelservices/vnsvString.hpp"
#include "platform/testing/DiagramBuilder.hpp"
#include "tests/langblocks/config/ConfigTestSupport.hpp"
#include "tests/support/FreshProcess.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>

namespace {

// Follows constructors and destructors, while madeBlocks only grows; read together they tell
// blocks that were made and destroyed from blocks that were never made.
int liveBlocks = 0;
int madeBlocks = 0;
bool failThird = false;

class CountedBlock final : public ConfiguratorBlock {
public:
    explicit CountedBlock(VnBlockContext* context) : ConfiguratorBlock(NAMED_BLOCK, context) { ++liveBlocks; }
    ~CountedBlock() override { --liveBlocks; }
    // A clone runs the constructor and so counts as live, but not as made, since it does not pass
    // through make().
    VNBlock* Clone() const override { return new CountedBlock(getBlockContext()); }
    ConfiguratorBlockIndex getConfiguratorBlockIndex() const override { return CONFIGURATOR_STATE_CONTROL; }
};

VNBlock* make(VnBlockContext* context)
{
    ++madeBlocks;
    return new CountedBlock(context);
}

// Throws before make() is reached, so a failing third factory adds nothing to madeBlocks.
VNBlock* makeOrFail(VnBlockContext* context)
{
    if (failThird) {
        throw std::runtime_error("third factory failed");
    }
    return make(context);
}

// The failing factory stands third, so two blocks already exist when it throws and have to be
// destroyed.
const configurator_registration::Kinds kTestKinds = {{
    {"First", &make},
    {"Second", &make},
    {"Third", &makeOrFail},
    {"Fourth", &make},
}};

} // namespace

// The table is filled once in the life of a process: the scenario runs in a fresh one.
TEST(RegisterBlocks, OneTableFilledOnTheFirstSuccessfulCallAFailedCallLeavesNothing)
{
    const auto scenario = [] {
        // Two contexts, so that the default blocks reveal which call filled the table.
        vntest::DiagramBuilder first(u"first");
        vntest::DiagramBuilder second(u"second");
        failThird = true;
        EXPECT_THROW(configurator_registration::registerOnce<kTestKinds>(&first.blockContext()), std::runtime_error);
        EXPECT_EQ(madeBlocks, 2);
        EXPECT_EQ(liveBlocks, 0);

        failThird = false;
        BlockRegistrationEntry* table = configurator_registration::registerOnce<kTestKinds>(&second.blockContext());
        // The retry starts from the first factory again and reuses nothing of the failed call: 2
        // made before plus 4 now.
        EXPECT_EQ(madeBlocks, 6);
        EXPECT_EQ(liveBlocks, 4);
        const char* names[] = {"First", "Second", "Third", "Fourth"};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(table[i].blockTypeCode, 156);
            EXPECT_STREQ(table[i].blockType, names[i]);
            ASSERT_NE(table[i].defaultBlock, nullptr);
            EXPECT_EQ(table[i].defaultBlock->getBlockContext(), &second.blockContext());
        }
        const BlockRegistrationEntry zero{};
        // The entry after the last kind is compared byte by byte with a zero entry, which is how
        // the end of the table is marked.
        EXPECT_EQ(std::memcmp(&table[4], &zero, sizeof zero), 0);

        // The context of a later call is ignored: no factory runs, and the blocks keep the second
        // builder's context.
        EXPECT_EQ(configurator_registration::registerOnce<kTestKinds>(&first.blockContext()), table);
        EXPECT_EQ(madeBlocks, 6);
        EXPECT_EQ(table[0].defaultBlock->getBlockContext(), &second.blockContext());
    };
    VN_EXPECT_IN_A_FRESH_PROCESS(scenario);
}

TEST(RegisterBlocks, TheConfiguratorTableHoldsTheFourKindsThenAZeroEntry)
{
    vntest::DiagramBuilder builder;
    BlockRegistrationEntry* table = RegisterBlocks(&builder.blockContext());
    ASSERT_NE(table, nullptr);
    const char* names[] = {"StateControl", "UnitConfiguration", "IdealClock", "EventListener"};
    const char16_t* typeNames[] = {u"StateControl", u"UnitConfiguration", u"IdealClock", u"EventListener"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(table[i].blockTypeCode, 156);
        EXPECT_STREQ(table[i].blockType, names[i]);
        ASSERT_NE(table[i].defaultBlock, nullptr);
        EXPECT_EQ(table[i].defaultBlock->getBlockTypeName(), vnsvString(typeNames[i]));
        EXPECT_TRUE(ConfiguratorBlockMgr::IsConfiguratorBlock(table[i].defaultBlock));
    }
    const BlockRegistrationEntry zero{};
    EXPECT_EQ(std::memcmp(&table[4], &zero, sizeof zero), 0);
    vntest::DiagramBuilder other(u"other");
    // A different builder gets the same pointer, so the default blocks do not follow the caller's
    // context.
    EXPECT_EQ(RegisterBlocks(&other.blockContext()), table);
}
