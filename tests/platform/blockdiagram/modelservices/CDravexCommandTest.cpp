/*
 * Exercises how CDravexCommand::execute wraps a command's body: it heeds canExecute, runs the
 * body, then cleanup, and returns a diagnostic or lets the exception out. Command supplies these
 * hooks and counts body and cleanup calls, so a test can see which steps ran. The flag given to
 * execute decides whether a foundation exception is returned or passed on.
 */
#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/modelservices/CDravexCommand.hpp"
#include "platform/blockdiagram/modelservices/DiagnosticException.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>

namespace {

class Command : public CDravexCommand {
public:
    explicit Command(std::function<void()> run, bool runs = true) : mRun(std::move(run)), mRuns(runs) {}
    int cleanups = 0;
    int bodies = 0;

protected:
    bool canExecute() const override { return mRuns; }
    void cleanup() override { ++cleanups; }
    void body() override
    {
        ++bodies;
        mRun();
    }

private:
    std::function<void()> mRun;
    bool mRuns;
};

void raiseInternalError()
{
    vnsvThrowIExceptionFromDiagnostic(vnsvCreateDiagnostic(Vantric::General::InternalError("body failed"), ""));
}

TEST(CDravexCommand, ABodyThatReturnsGivesNoDiagnostic)
{
    Command c([] {});
    EXPECT_EQ(c.execute(true), nullptr);
    EXPECT_EQ(c.bodies, 1);
    EXPECT_EQ(c.cleanups, 1);
}

TEST(CDravexCommand, WhatTheBodyRaisesComesBackAsTheDiagnostic)
{
    Command c(raiseInternalError);
    vnsvDiagnosticImpl* d = c.execute(true);
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->items.size(), 1U);
    EXPECT_EQ(d->items[0].message->getKey(), "InternalError");
    EXPECT_EQ(c.cleanups, 1);
    // The returned diagnostic belongs to the caller, who has to discard it.
    vnsvDiscardDiagnostic(d);
}

TEST(CDravexCommand, WithoutCatchingTheExceptionPassesAfterCleanup)
{
    Command c(raiseInternalError);
    EXPECT_THROW(c.execute(false), vnsv::except::DiagnosticException);
    EXPECT_EQ(c.cleanups, 1);

    // A std::runtime_error is not a foundation exception, so even execute(true) lets it out, yet
    // cleanup still runs once.
    Command other([] { throw std::runtime_error("not a foundation exception"); });
    EXPECT_THROW(other.execute(true), std::runtime_error);
    EXPECT_EQ(other.cleanups, 1);
}

TEST(CDravexCommand, ACommandThatCannotExecuteRunsNothing)
{
    // Null comes back for a refusal as well as for a success, so the two counters are needed to
    // tell them apart.
    Command c(raiseInternalError, false);
    EXPECT_EQ(c.execute(true), nullptr);
    EXPECT_EQ(c.bodies, 0);
    EXPECT_EQ(c.cleanups, 0);
}

} // namespace
