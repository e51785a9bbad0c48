#include "platform/dxruntime/services/ShutdownObject.hpp"
#include "platform/dxruntime/services/ShutdownRegistry.hpp"
#include "platform/dxruntime/services/dvm.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

std::vector<std::string> ran;

class Hook final : public ShutdownObject {
public:
    Hook(const char* name, bool fails) : ShutdownObject(name), fails(fails) {}
    void shutdown() override
    {
        ran.push_back(name());
        if (fails) {
            throw std::runtime_error(name() + " failed");
        }
    }

private:
    bool fails;
};

TEST(ShutdownRegistryTest, TheExitRunsEveryHookInOrderFreesThemAndPassesOnTheFirstFailure)
{
    ran.clear();
    const std::size_t before = ShutdownObject::liveObjects();
    ShutdownRegistry::RegisterObject(new Hook("one", false));
    ShutdownRegistry::RegisterObject(new Hook("two", true));
    ShutdownRegistry::RegisterObject(new Hook("three", true));
    EXPECT_EQ(ShutdownObject::liveObjects(), before + 3);
    EXPECT_THROW(
        {
            try {
                ShutdownRegistry::runShutdown();
            } catch (const std::runtime_error& failure) {
                EXPECT_EQ(std::string(failure.what()), "two failed");
                throw;
            }
        },
        std::runtime_error);
    EXPECT_EQ(ran, (std::vector<std::string>{"one", "two", "three"}));
    EXPECT_EQ(ShutdownObject::liveObjects(), before);
    EXPECT_TRUE(ShutdownRegistry::registeredNames().empty());
    EXPECT_THROW(ShutdownRegistry::RegisterObject(nullptr), std::invalid_argument);
}

TEST(DvmTest, TheSessionAndTheLocalEngineAreWhatWasInstalled)
{
    EXPECT_EQ(dvm::ProcessSession::session(), nullptr);
    auto session = std::make_shared<dvm::ProcessSession>(true, std::make_shared<int>(7));
    dvm::ProcessSession::setSession(session);
    EXPECT_EQ(dvm::ProcessSession::session(), session);
    dvm::ProcessSession::setSession(nullptr);

    auto standard = dvm::Factory::getCurrentLocalDVM();
    ASSERT_TRUE(standard);
    EXPECT_EQ(dvm::Factory::getCurrentLocalDVM(), standard);
    boost::shared_ptr<dvm::DVM> installed(new dvm::DVM("other"));
    dvm::Factory::setCurrentLocalDVM(installed);
    EXPECT_EQ(dvm::Factory::getCurrentLocalDVM(), installed);
    dvm::Factory::setCurrentLocalDVM(nullptr);
    EXPECT_EQ(dvm::Factory::getCurrentLocalDVM(), standard);
}

} // namespace
