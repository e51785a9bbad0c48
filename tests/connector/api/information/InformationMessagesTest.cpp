#include "connector/api/information/v1/ClientType.hpp"
#include "connector/api/information/v1/ClientTypeResponse.hpp"
#include "connector/api/information/v1/EnabledFeaturesResponse.hpp"
#include "connector/api/information/v1/GetUserHomeDirResponse.hpp"
#include "connector/api/information/v1/InformationServiceProvider.hpp"
#include "connector/api/information/v1/ServiceRegistryResponse.hpp"
#include "connector/api/information/v1/SetUserHomeDirResponse.hpp"
#include "platform/connector/common/v1/Version.hpp"

#include <gtest/gtest.h>

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

using connector::common::v1::Fault;
using connector::common::v1::Version;
using namespace connector::information::v1;

using Properties = std::unordered_map<std::string, std::string>;

std::vector<Fault> oneFault()
{
    return {Fault("E1", "failed")};
}

TEST(InformationMessages, ContainersGivenAsRvaluesAreTakenAndLeftEmpty)
{
    Properties properties{{"pklen", "12"}, {"client", "mobile"}};
    const ClientType clientType(std::move(properties));
    EXPECT_TRUE(properties.empty());
    EXPECT_EQ(clientType.properties, (Properties{{"pklen", "12"}, {"client", "mobile"}}));
    EXPECT_EQ(clientType.id(), "");

    std::vector<std::string> names{"liveEditor", "cloudFiles"};
    const EnabledFeatures features("features-1", std::move(names));
    EXPECT_TRUE(names.empty());
    EXPECT_EQ(features.features, (std::vector<std::string>{"liveEditor", "cloudFiles"}));
    EXPECT_EQ(features.id(), "features-1");

    Properties entries{{"service", "address"}};
    const ServiceRegistryRequest registry(std::move(entries));
    EXPECT_TRUE(entries.empty());
    EXPECT_EQ(registry.entries.at("service"), "address");

    const std::u16string home = u"/Users/j\u00f6rg";
    const SetUserHomeDir setHome(home);
    EXPECT_EQ(setHome.homeDir, home);
    EXPECT_EQ(home, u"/Users/j\u00f6rg");
}

TEST(InformationMessages, ResponsesBuiltFromFaultsCarryEmptyPayloads)
{
    const EnabledFeaturesResponse features(oneFault());
    EXPECT_TRUE(features.features.empty());
    EXPECT_TRUE(features.text.empty());
    EXPECT_EQ(features.faults(), oneFault());

    const ServiceRegistryResponse registry(oneFault());
    EXPECT_TRUE(registry.entries.empty());
    EXPECT_EQ(registry.faults().size(), 1u);

    const GetUserHomeDirResponse homeFromFaults(oneFault());
    EXPECT_TRUE(homeFromFaults.homeDir.empty());
    EXPECT_EQ(homeFromFaults.faults(), oneFault());

    const GetUserHomeDirResponse homeWithBoth(oneFault(), u"/home/user");
    EXPECT_EQ(homeWithBoth.homeDir, u"/home/user");
    EXPECT_EQ(homeWithBoth.faults(), oneFault());

    const SetUserHomeDirResponse setFailed(oneFault());
    EXPECT_EQ(setFailed.faults().size(), 1u);

    const ClientTypeResponse empty;
    EXPECT_TRUE(empty.properties.empty());
    EXPECT_TRUE(empty.faults().empty());
}

TEST(InformationMessages, PayloadOnlyAndIdentifiedResponses)
{
    std::unordered_map<std::string, bool> flags{{"liveEditor", true}, {"cloudFiles", false}};
    const EnabledFeaturesResponse features(std::move(flags), u"ok");
    EXPECT_TRUE(flags.empty());
    EXPECT_EQ(features.features.size(), 2u);
    EXPECT_FALSE(features.features.at("cloudFiles"));
    EXPECT_EQ(features.text, u"ok");
    EXPECT_TRUE(features.faults().empty());
    EXPECT_EQ(features.id(), "");

    std::unordered_map<std::string, bool> moreFlags{{"x", true}};
    const EnabledFeaturesResponse identified("r-1", std::move(moreFlags), u"t", oneFault());
    EXPECT_EQ(identified.id(), "r-1");
    EXPECT_EQ(identified.features.size(), 1u);
    EXPECT_EQ(identified.faults(), oneFault());

    Properties properties{{"a", "b"}};
    const ClientTypeResponse clientType("r-2", std::move(properties), oneFault());
    EXPECT_TRUE(properties.empty());
    EXPECT_EQ(clientType.id(), "r-2");
    EXPECT_EQ(clientType.properties.at("a"), "b");
    EXPECT_EQ(clientType.faults(), oneFault());

    Properties entries{{"k", "v"}};
    const ServiceRegistryResponse registry("r-3", std::move(entries), {});
    EXPECT_EQ(registry.id(), "r-3");
    EXPECT_EQ(registry.entries.at("k"), "v");

    const GetUserHomeDirResponse home(u"/home/user");
    EXPECT_EQ(home.homeDir, u"/home/user");
    EXPECT_TRUE(home.faults().empty());
    EXPECT_TRUE(GetUserHomeDirResponse().homeDir.empty());
    EXPECT_TRUE(SetUserHomeDirResponse().faults().empty());
}

TEST(InformationMessages, EveryMessageReportsTheDefaultVersion)
{
    Properties none;
    std::vector<std::string> noNames;
    std::unordered_map<std::string, bool> noFlags;
    const std::vector<Version> versions = {
        ClientType(std::move(none)).version(),
        ClientTypeResponse().version(),
        EnabledFeatures(std::move(noNames)).version(),
        EnabledFeaturesResponse(std::move(noFlags), u"").version(),
        ServiceRegistryRequest(Properties()).version(),
        ServiceRegistryResponse(Properties()).version(),
        SetUserHomeDir(u"").version(),
        SetUserHomeDirResponse().version(),
        GetUserHomeDir().version(),
        GetUserHomeDirResponse().version(),
    };
    for (const auto& version : versions) {
        EXPECT_EQ(version, Version());
    }
}

} // namespace
