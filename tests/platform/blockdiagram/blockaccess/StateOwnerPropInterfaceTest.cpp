// The state-owner interface registry: registration, what the state-access queries read from it, and
// a destroyed block leaving it.

#include "platform/blockdiagram/blockaccess/AccessStateUtil.hpp"
#include "platform/blockdiagram/blockaccess/StateOwnerPropInterface.hpp"
#include "platform/blockdiagram/fixpt/FixptProperties.hpp"
#include "platform/testing/BareBlock.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The answers are fixed and ignore the block passed in, so one object can stand for several owners
// at once; the test registers it for two blocks.
class NamedState final : public BlockAccess::StateOwnerPropInterface {
public:
    std::u16string getStateName(const VNBlock*) const override { return u"s"; }
    VnDims getStateDims(const VNBlock*) const override { return VnDims(2); }
    int getStateDataType(const VNBlock*) const override { return 1; }
    bool getStateComplexSignal(const VNBlock*) const override { return false; }
};

TEST(StateOwnerPropInterfaceRegistry, AnOwnersInterfaceNamesItsStateUntilTheOwnerGoes)
{
    // The registry is a shared instance while state lives on this stack, so both entries have to
    // be gone before the test returns.
    auto& registry = BlockAccess::StateOwnerPropInterfaceRegistry::getInstance();
    NamedState state;
    auto owner = std::make_unique<vntest::BareBlock>();
    EXPECT_EQ(registry.getBlkInterface(owner.get()), nullptr);
    EXPECT_EQ(BlockAccess::AccessStateUtil::getOwnerStateName(owner.get()), "");

    registry.registerBlkInterface(owner.get(), &state);
    EXPECT_EQ(registry.getBlkInterface(owner.get()), &state);
    EXPECT_EQ(BlockAccess::AccessStateUtil::getOwnerStateName(owner.get()), "s");
    // NamedState does not override this query, so the 0 is the interface's own default.
    EXPECT_EQ(state.getStateSymbolicDims(owner.get()), 0);

    fxpSetBlockFixptLoggingDesired(owner.get(), true);
    EXPECT_TRUE(fxpBlockFixptLoggingDesired(owner.get()));
    // The raw address is kept to serve as a key. After the reset it points at no object, so both
    // look-ups below must work from the pointer value without reading through it.
    const VNBlock* address = owner.get();
    owner.reset();
    EXPECT_EQ(registry.getBlkInterface(address), nullptr);
    EXPECT_FALSE(fxpBlockFixptLoggingDesired(address));

    // Registering null takes a block out.
    vntest::BareBlock other;
    registry.registerBlkInterface(&other, &state);
    registry.registerBlkInterface(&other, nullptr);
    EXPECT_EQ(registry.getBlkInterface(&other), nullptr);
}

} // namespace
