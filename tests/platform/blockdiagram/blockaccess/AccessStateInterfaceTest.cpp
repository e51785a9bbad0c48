/*
 * Follows the link between a block that accesses state and the block that owns it. The accessor is
 * first bound to an owner, by handle or by pointer, and only then connected, which creates its
 * compile and execution access objects. Reset or the owner's destruction ends the connection. The
 * last test covers the helper that reports bad owners as diagnostics on the accessor.
 */
#include "platform/blockdiagram/blockaccess/AccessStateInterface.hpp"

#include "platform/blockdiagram/blockaccess/AccessStateUtil.hpp"
#include "platform/blockdiagram/modelservices/DiagnosticException.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticImpl.hpp"
#include "platform/testing/DiagramBuilder.hpp"
#include "platform/testing/StateAccessorTestBlock.hpp"
#include "platform/testing/StateOwnerTestBlock.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

TEST(AccessStateInterface, ConnectsToTheBoundOwnerThroughItsAccessObjectsAndResets)
{
    vntest::DiagramBuilder b;
    auto& owner = b.adopt(std::make_unique<vntest::StateOwnerTestBlock>(), u"O");
    auto& reader = b.adopt(std::make_unique<vntest::StateAccessorTestBlock>(STATEREADER_BLOCK), u"R");
    BlockAccess::AccessStateInterface& state = *reader.getAccessStateInterface(u"");

    EXPECT_EQ(state.getStateName(), u"");
    // Comparing addresses shows that the name is returned as a reference to one lasting string,
    // not as a new copy for each call.
    EXPECT_EQ(&state.getStateName(), &state.getStateName());
    // Connecting without an owner is an ordinary false, not an exception, so callers have to check
    // the result.
    EXPECT_FALSE(state.connectToOwnerBlock()); // not bound
    EXPECT_FALSE(state.isConnected());

    state.setStateOwnerBlockHandle(owner.getHandle());
    // The previous handle is only stored and read back; 7.0 need not belong to a block, and it
    // does not affect which owner is connected.
    state.setPreviousStateOwnerBlockHandle(7.0);
    EXPECT_EQ(state.getStateOwnerBlock(), &owner);
    EXPECT_EQ(state.getPreviousStateOwnerBlockHandle(), 7.0);
    ASSERT_TRUE(state.connectToOwnerBlock());
    EXPECT_TRUE(state.isConnected());
    EXPECT_NE(state.getStateAccessCompInfo(), nullptr);
    EXPECT_NE(state.getStateAccessExecInfo(), nullptr);

    // Drops both access objects along with the connection.
    state.reset();
    EXPECT_FALSE(state.isConnected());
    EXPECT_EQ(state.getStateAccessCompInfo(), nullptr);
    EXPECT_EQ(state.getStateAccessExecInfo(), nullptr);
    // The compile-time object can also be created on its own, without connecting again.
    state.createStateAccessCompInfo();
    EXPECT_NE(state.getStateAccessCompInfo(), nullptr);
}

TEST(AccessStateInterface, AConnectionToAnOwnerThatIsGoneEnds)
{
    vntest::DiagramBuilder b;
    auto& reader = b.adopt(std::make_unique<vntest::StateAccessorTestBlock>(STATEREADER_BLOCK), u"R");
    BlockAccess::AccessStateInterface& state = *reader.getAccessStateInterface(u"");
    // The owner is held here instead of being adopted by the builder, so that the test can destroy
    // it while the reader lives on.
    auto owner = std::make_unique<vntest::StateOwnerTestBlock>();
    state.setStateOwnerBlock(owner.get());
    ASSERT_TRUE(state.connectToOwnerBlock());
    owner.reset();
    // The accessor must notice the destruction itself: nobody calls reset, yet the connection is
    // gone and the owner reads as null instead of a dangling pointer.
    EXPECT_FALSE(state.isConnected());
    EXPECT_EQ(state.getStateOwnerBlock(), nullptr);
}

TEST(AccessStateUtil, EachReportRaisesItsDiagnosticOnTheAccessor)
{
    vntest::DiagramBuilder b;
    auto& owner = b.block(CONSTANT_BLOCK, u"O", 0, 1);
    auto& reader = b.adopt(std::make_unique<vntest::StateAccessorTestBlock>(STATEREADER_BLOCK), u"R");
    using Report = std::function<void(const VNBlock*, const VNBlock*)>;
    // The reports share one signature, accessor first and owner second, so one loop can run them
    // all.
    const struct {
        Report report;
        const char* identifier;
    } cases[] = {
        {&BlockAccess::AccessStateUtil::reportErrorInvalidStateOwner, "Vantric:blocks:InvalidStateOwner"},
        {&BlockAccess::AccessStateUtil::reportErrorStateOwnerInDiffModel, "Vantric:blocks:StateOwnerInDiffModel"},
        {&BlockAccess::AccessStateUtil::reportErrorStateOwnerCommented, "Vantric:blocks:StateOwnerCommented"},
        {&BlockAccess::AccessStateUtil::reportErrorInactiveVariantStateOwner,
         "Vantric:blocks:InactiveVariantStateOwner"},
    };
    for (const auto& c : cases) {
        try {
            c.report(&reader, &owner);
            // Reached only if the report returns normally. It records the failure without
            // stopping, so the remaining reports are still tried.
            ADD_FAILURE() << "no exception for " << c.identifier;
        } catch (const vnsv::except::DiagnosticException& e) {
            const auto& item = e.diagnostic().items.at(0);
            EXPECT_EQ(item.identifier(), c.identifier);
            // The diagnostic carries the handle of the accessor alone; the owner's handle must not
            // appear in the list.
            EXPECT_EQ(item.handles, std::vector<double>{reader.getHandle()});
        }
    }
    // A null accessor is refused with a standard exception, not a diagnostic, so a handler for
    // diagnostics alone would not catch it.
    EXPECT_THROW(BlockAccess::AccessStateUtil::reportErrorInvalidStateOwner(nullptr, &owner), std::invalid_argument);
}

} // namespace
