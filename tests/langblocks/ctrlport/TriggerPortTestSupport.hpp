#pragma once
// What the trigger-port tests share: the diagnostic a call throws, and a fixture whose builder makes
// real trigger ports (and small enable and reset kinds to sit beside them).

#include "langblocks/ctrlport/TriggerPortBlock.hpp"
#include "langblocks/ctrlport/TriggerPortBlockPrmDescs.hpp"
#include "platform/blockdiagram/modelservices/DiagnosticException.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticImpl.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"
#include "tests/langblocks/support/PortBlockKinds.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace trigtest {

// The diagnostic the call throws, or none.
inline std::optional<vnsvDiagnosticImpl> thrown(const std::function<void()>& call)
{
    try {
        call();
    } catch (const vnsv::except::DiagnosticException& e) {
        return e.diagnostic();
    }
    return std::nullopt;
}

// The first message of a thrown diagnostic equals the expected one (catalogue, key, arguments).
inline ::testing::AssertionResult throwsMessage(const std::function<void()>& call,
                                                const resource_core::BaseMsgID& expected)
{
    const std::optional<vnsvDiagnosticImpl> d = thrown(call);
    if (!d) {
        return ::testing::AssertionFailure() << "nothing thrown, expected " << expected.getName();
    }
    if (d->items.empty() || d->items.front().message == nullptr) {
        return ::testing::AssertionFailure() << "an empty diagnostic";
    }
    if (!(*d->items.front().message == expected)) {
        return ::testing::AssertionFailure() << "thrown " << d->items.front().message->getName() << " ("
                                             << d->items.front().identifier() << "), expected "
                                             << expected.getName();
    }
    return ::testing::AssertionSuccess();
}

class TriggerPortTest : public lbtest::LangBlocksTest {
protected:
    TriggerPortTest()
    {
        b.factories().set(ENABLEPORT_BLOCK, lbtest::controlPortFactory(log));
        b.factories().set(RESETPORT_BLOCK, lbtest::controlPortFactory(log));
    }
    // The factory's trigger port in the subsystem's trigger slot.
    TriggerPortBlock& trigger(const vntest::DiagramBuilder::Subsystem& ss)
    {
        return dynamic_cast<TriggerPortBlock&>(b.addControlPort(ss, CONTROLPORT_TRIGGER));
    }
    // The factory's trigger port in the model's root graph.
    TriggerPortBlock& rootTrigger()
    {
        return dynamic_cast<TriggerPortBlock&>(b.add(TRIGGERPORT_BLOCK, u"Trigger", 0, 0));
    }
    static void evaluate(TriggerPortBlock& port, int mode = 0)
    {
        port.CheckPrmsAndCreateDlgPrmCache(static_cast<vnEvalParamsSimulationMode>(mode));
    }

    lbtest::HookLog log;
    vntest::ScopedEngineContexts contexts;
};

using P = TriggerPortBlockPrmDescs;

} // namespace trigtest
