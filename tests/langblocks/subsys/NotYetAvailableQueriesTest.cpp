// Queries whose data is filled by parts not built yet answer loudly instead of guessing.

#include "langblocks/subsys/InitTermResetMgr.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "platform/blockdiagram/modelservices/DiagnosticException.hpp"
#include "tests/langblocks/subsys/SubsystemTestSupport.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

class NotYetAvailableQueriesTest : public lbtest::LangBlocksTest {};

} // namespace

TEST_F(NotYetAvailableQueriesTest, ThrowAnInternalError)
{
    auto ss = b.subsystem(u"S", 0, 0);
    const SubsystemBlock& S = sstest::subsystemOf(ss);
    // Each lambda throws away its query's result, so queries with different return types fit in
    // one list and one loop can run them all.
    const std::vector<std::function<void()>> queries = {
        [&] { (void)S.UpdateMethodExists(); },
        [&] { (void)S.DerivMethodExists(); },
        [&] { (void)S.ConstraintsMethodExists(); },
        [&] { (void)S.ForcingFunctionMethodExists(); },
        [&] { (void)S.MassMatrixMethodExists(); },
        [&] { (void)S.ProjectionMethodExists(); },
        [&] { (void)S.IsVariantSubsystemConfigForCodeVariants(); },
        [&] { (void)InitTermResetMgr::GetParentInitTermResetSS(&S); },
    };
    for (std::size_t i = 0; i < queries.size(); ++i) {
        // The trace names a failing query by its place in the list; 6, for example, is
        // IsVariantSubsystemConfigForCodeVariants.
        SCOPED_TRACE(i);
        try {
            queries[i]();
            // Reached only when the query returned normally. The failure is non-fatal, so the
            // remaining queries still run.
            ADD_FAILURE() << "no exception";
        } catch (const vnsv::except::DiagnosticException& e) {
            // Only a DiagnosticException is caught here; an exception of another type leaves the
            // loop and fails the whole test.
            EXPECT_EQ(e.diagnostic().items.at(0).message->getKey(), "InternalError");
        }
    }
}
