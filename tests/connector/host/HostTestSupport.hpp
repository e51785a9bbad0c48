#pragma once
// The connector host as the desktop runs it: a framework in the process, the host stopped before and
// after each test, the construction log empty at its start.

#include "connector/host/HostApi.hpp"
#include "connector/host/HostSettings.hpp"
#include "connector/host/HostState.hpp"
#include "platform/connector/jni_native_bridge/JavaBridge.hpp"
#include "platform/connector/standin/ConstructionLog.hpp"
#include "platform/dxruntime/logging/basic_diagnostic_logger.hpp"
#include "platform/dxruntime/services/ShutdownRegistry.hpp"
#include "platform/dxruntime/services/dvm.hpp"
#include "platform/microservices/FrameworkInstance.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace host_test {

class HostTest : public testing::Test {
protected:
    void SetUp() override
    {
        framework = foundation::cppmicroservices::createFramework();
        connector::standin::ConstructionLog::clear();
        savedMask = connhost::logger.enabledEventTypes();
    }

    void TearDown() override
    {
        // Observers of a test body go before the host stops. The host lets go of the framework's
        // registration before the framework goes.
        connector::jni_native_bridge::setBridgeObserver({});
        connhost::logger.setEnabledEventTypes(savedMask);
        stop();
        stopManual();
        if (connhost::container) {
            stopMicroServices();
        }
        dvm::ProcessSession::setSession(nullptr);
        connhost::setRemoteFileServiceEndpoint(connhost::defaultRemoteFileServiceEndpoint);
        connhost::setLoginEndpoint(connhost::defaultLoginEndpoint);
        connhost::setInsecureLoginEndpointAllowed(false);
        framework.reset();
        foundation::cppmicroservices::releaseFramework();
        connector::standin::ConstructionLog::clear();
    }

    static std::size_t hooks()
    {
        auto names = ShutdownRegistry::registeredNames();
        return static_cast<std::size_t>(std::count(names.begin(), names.end(), "MicroServicesShutdown"));
    }

    static std::vector<connector::standin::Construction> built(const std::string& className)
    {
        return connector::standin::ConstructionLog::recordsOf(className);
    }

    // The inputs of the only object of the class built since the log was cleared.
    static std::vector<std::string> inputsOf(const std::string& className)
    {
        auto records = built(className);
        EXPECT_EQ(records.size(), 1u) << className;
        return records.empty() ? std::vector<std::string>{} : records.front().inputs;
    }

    std::shared_ptr<us::Framework> framework;
    unsigned savedMask = 0;
};

} // namespace host_test
