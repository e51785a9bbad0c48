// Stages that follow the pairing key are created and destroyed while another thread keeps
// publishing the key: no key callback may run on a stage that is gone. AddressSanitizer reports one
// that does (every CI run); for data races, build this test under ThreadSanitizer by hand (one
// configure line):
//   cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVN_SANITIZE=OFF -DVN_BENCH=OFF
//         -DCMAKE_CXX_FLAGS=-fsanitize=thread -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=thread
//         -DCMAKE_SHARED_LINKER_FLAGS=-fsanitize=thread
//   cmake --build build/tsan -j4 --target pairingkey_tests
//   build/tsan/bin/pairingkey_tests --gtest_filter='StageTeardown*'

#include "connector/api/configuration/OptionValue.hpp"
#include "connector/pairingkey/BayeuxPairingKeyServiceProvider.hpp"
#include "connector/pairingkey/PairingKeyOptions.hpp"
#include "connector/pairingkey/v1/LengthCheckServiceProvider.hpp"
#include "connector/pairingkey/v1/PairingKeyHttpServiceProvider.hpp"
#include "platform/connector/configuration/ConfigurationImpl.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using connector::configuration::ConfigurationImpl;
using connector::configuration::OptionValue;

constexpr int roundsPerStage = 1500;

// Runs makeAndDrop roundsPerStage times on each of its own threads while one thread publishes the
// key as fast as it can.
void raceTheKeyWriter(ConfigurationImpl& store, const std::vector<std::function<void()>>& makeAndDrop)
{
    const std::string key(connector::pairing_key::keyOption);
    std::atomic<bool> stop{false};
    std::atomic<int> published{0};
    std::thread writer([&] {
        // Each value closes the web-socket stage's connections and changes every stage's key.
        const std::vector<std::string> keys = {"first-pairing-key", "second-key", ""};
        for (std::size_t i = 0; !stop; ++i) {
            store.setOption(key, OptionValue(keys[i % keys.size()]), "user");
            ++published;
        }
    });
    std::vector<std::thread> stages;
    for (const auto& round : makeAndDrop) {
        stages.emplace_back([&round] {
            for (int i = 0; i < roundsPerStage; ++i) {
                round();
            }
        });
    }
    for (auto& stage : stages) {
        stage.join();
    }
    stop = true;
    writer.join();
    EXPECT_GT(published.load(), 0);
}

TEST(StageTeardown, NoKeyCallbackRunsOnADestroyedStage)
{
    auto store = std::make_shared<ConfigurationImpl>();
    raceTheKeyWriter(*store, {
                                 [&] { connector::pairing_key::v1::PairingKeyHttpServiceProvider stage(store); },
                                 [&] {
                                     // Owned by a shared pointer, as its accepted connections require.
                                     auto stage =
                                         std::make_shared<connector::pairing_key::BayeuxPairingKeyServiceProvider>(store);
                                 },
                                 [&] { connector::pairing_key::v1::LengthCheckServiceProvider stage(store); },
                             });
    // Every stage took its subscriptions with it.
    EXPECT_EQ(store->subscriberCount(std::string(connector::pairing_key::keyOption)), 0u);
    EXPECT_EQ(store->subscriberCount(std::string(connector::pairing_key::handshakeTokenOption)), 0u);
    EXPECT_EQ(store->subscriberCount(std::string(connector::pairing_key::maxBodySizeOption)), 0u);
}

TEST(StageTeardown, StoreThatDoesNotReplayTheKeyIsRacedAsWell)
{
    // The first value then reaches a new stage from the writer's thread only.
    auto store = std::make_shared<ConfigurationImpl>(false);
    raceTheKeyWriter(*store, {
                                 [&] { connector::pairing_key::v1::PairingKeyHttpServiceProvider stage(store); },
                                 [&] {
                                     auto stage =
                                         std::make_shared<connector::pairing_key::BayeuxPairingKeyServiceProvider>(store);
                                 },
                                 [&] { connector::pairing_key::v1::LengthCheckServiceProvider stage(store); },
                             });
    EXPECT_EQ(store->subscriberCount(std::string(connector::pairing_key::keyOption)), 0u);
}

} // namespace
