#pragma once
// What the initialize/terminate/reset manager and validator tests share: a fixture that builds IRT
// subsystems (a test event listener with its manager in the graph), atomic and virtual subsystems,
// and owns the diagnostics the checks return.

#include "langblocks/config/EventListenerBlockMgr.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "platform/blockdiagram/VnEngineFeatures.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/subsys/SubsystemTestSupport.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>

namespace irttest {

using Subsystem = vntest::DiagramBuilder::Subsystem;

// Event types of the listener.
constexpr int INIT = 7;
constexpr int TERM = 8;
constexpr int RESET = 9;

using Diagnostic = std::shared_ptr<vnsvDiagnosticImpl>;
inline Diagnostic own(vnsvDiagnosticImpl* d)
{
    return Diagnostic(d, [](vnsvDiagnosticImpl* p) { vnsvDiscardDiagnostic(p); });
}

class IRTTest : public lbtest::LangBlocksTest {
protected:
    vntest::ScopedEngineContexts contexts;
    vnfeature::ScopedValue featureOn{*VNFEAT_InitTermSubsystems, 1};
    std::deque<EventListenerBlockMgr> managers;

    // An IRT subsystem of the event type (a reset with `withInitialize` is a reset with initialize).
    Subsystem irt(const std::u16string& name, int type, vnGraph* parent = nullptr, const char* identifier = nullptr,
                  bool withInitialize = false, int numInputs = 0, int numOutputs = 0)
    {
        Subsystem ss = b.subsystem(name, numInputs, numOutputs, parent);
        sstest::addEventListener(b, ss.graph, managers.emplace_back()).configure(type, identifier, withInitialize);
        return ss;
    }
    Subsystem atomic(const std::u16string& name, vnGraph* parent = nullptr)
    {
        Subsystem ss = b.subsystem(name, 0, 0, parent);
        ss.block->setGrPrmValue(SubsystemBlock::PRM_TREAT_AS_ATOMIC_UNIT, "on");
        return ss;
    }
    Subsystem virtualSS(const std::u16string& name, vnGraph* parent = nullptr)
    {
        return b.subsystem(name, 0, 0, parent, true);
    }
    // A plain block; `placeable` false makes it one an IRT subsystem may not hold.
    vntest::TestBlock& plain(InternalBlockTypeEnum type, const std::u16string& name, vnGraph* graph = nullptr,
                             bool placeable = true)
    {
        vntest::TestBlock& t = b.block(type, name, 0, 0, graph);
        t.answers.canBePlacedWithinIRTSystem = placeable;
        return t;
    }
    vntest::TestBlock& virtualBlock(const std::u16string& name, vnGraph* graph)
    {
        vntest::TestBlock& t = b.block(GOTO_BLOCK, name, 0, 0, graph);
        t.setBlockFlag(VNBlock::BLK_FLAG_VIRTUAL, true);
        t.answers.isVirtual = true;
        return t;
    }
};

// Whether the diagnostic is one item of exactly that message (identifier and arguments).
inline ::testing::AssertionResult isOnly(const Diagnostic& d, const resource_core::BaseMsgID& expected)
{
    if (d == nullptr) {
        return ::testing::AssertionFailure() << "no diagnostic, expected " << expected.getName();
    }
    if (d->items.size() != 1) {
        return ::testing::AssertionFailure() << d->items.size() << " items, expected one " << expected.getName();
    }
    if (!(*d->items[0].message == expected)) {
        return ::testing::AssertionFailure() << "got " << d->items[0].identifier() << " (or other arguments), expected "
                                             << expected.getName();
    }
    return ::testing::AssertionSuccess();
}

} // namespace irttest
