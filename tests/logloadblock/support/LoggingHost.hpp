#pragma once
// A logging block for the tests (a BusLoggingBlock with scriptable answers) and a fixture whose
// builder's block context offers the recording logging and data-type services.

#include "logloadblock/BusLoggingBlock.hpp"
#include "messages/BaseMsgID.hpp"
#include "platform/blockdiagram/modelservices/DiagnosticException.hpp"
#include "platform/testing/DiagramBuilder.hpp"
#include "platform/testing/RecordingDataTypeBlockContext.hpp"
#include "platform/testing/RecordingLoggingBlockContext.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace lltest {

class LoggerBlock : public vng_blk::BusLoggingBlock {
public:
    explicit LoggerBlock(VnBlockContext* context, InternalBlockTypeEnum type = TOWORKSPACE_BLOCK)
        : BusLoggingBlock(type, context)
    {
        configureDefaultBlock();
    }
    // The constructors that take the engine's flag.
    LoggerBlock(VnBlockContext* context, bool flag) : BusLoggingBlock(TOWORKSPACE_BLOCK, flag, context) {}
    LoggerBlock(const LoggerBlock* other, bool flag) : BusLoggingBlock(other, flag) {}
    explicit LoggerBlock(const LoggerBlock* other)
        : BusLoggingBlock(other),
          busesSupported(other->busesSupported),
          neverFixed(other->neverFixed),
          numInputsParam(other->numInputsParam)
    {
    }

    bool busesSupported = true;
    bool neverFixed = false;
    int numInputsParam = -1;
    const VnSigHierInfo* expandedBus = nullptr;
    int expandedBusCalls = 0;

    VNBlock* Clone() const override { return new LoggerBlock(this); }
    bool areBusesSupported() const override { return busesSupported; }
    bool isNeverFixedInMinorStep() override { return neverFixed; }
    void setExpandedBusInfo(const VnSigHierInfo* info) override
    {
        expandedBus = info;
        ++expandedBusCalls;
    }
    void unnamedLogging04() override {}
    int getNumInputPortsParamIndex() override { return numInputsParam; }
};

// The message of the diagnostic the call throws, or nothing when it throws none.
inline std::optional<resource_core::BaseMsgID> refusalOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const vnsv::except::DiagnosticException& e) {
        return resource_core::BaseMsgID(e.get_message_id());
    }
    return std::nullopt;
}

class LoggingTest : public ::testing::Test {
protected:
    LoggingTest()
    {
        b.blockContext().services["LoggingBlockContext"] = &log;
        b.blockContext().services["DataTypeBlockContext"] = &dataTypes;
    }

    // A logging block with n inputs in the root graph.
    LoggerBlock& logger(int n = 1, const std::u16string& name = u"Logger",
                        InternalBlockTypeEnum type = TOWORKSPACE_BLOCK)
    {
        LoggerBlock& l = b.adopt(std::make_unique<LoggerBlock>(&b.blockContext(), type), name);
        if (n != 1) {
            l.setGrNumInputPorts(n);
        }
        return l;
    }

    vntest::ScopedEngineContexts engine;
    vntest::RecordingLoggingBlockContext log;
    vntest::RecordingDataTypeBlockContext dataTypes;
    vntest::DiagramBuilder b; // destroyed first: its blocks go before the services they name
};

} // namespace lltest
