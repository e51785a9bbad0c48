#include "connector/api/cfs/AccessControlServiceProvider.hpp"
#include "connector/api/cfs/CfsSessionServiceProvider.hpp"
#include "connector/api/cfs/FileAccessServiceProvider.hpp"
#include "connector/api/cfs/VersioningServiceProvider.hpp"
#include "platform/connector/cfs/CopyItems.hpp"
#include "platform/connector/cfs/CreateFolder.hpp"
#include "platform/connector/cfs/DeleteItems.hpp"
#include "platform/connector/cfs/DownloadFile.hpp"
#include "platform/connector/cfs/EndSession.hpp"
#include "platform/connector/cfs/GetAccessList.hpp"
#include "platform/connector/cfs/GetItemInfo.hpp"
#include "platform/connector/cfs/GetItemPath.hpp"
#include "platform/connector/cfs/GetRecentChanges.hpp"
#include "platform/connector/cfs/GetStorageQuota.hpp"
#include "platform/connector/cfs/GrantAccess.hpp"
#include "platform/connector/cfs/ListDeletedItems.hpp"
#include "platform/connector/cfs/ListItemVersions.hpp"
#include "platform/connector/cfs/ListItems.hpp"
#include "platform/connector/cfs/MoveItems.hpp"
#include "platform/connector/cfs/PurgeDeletedItems.hpp"
#include "platform/connector/cfs/RenameItem.hpp"
#include "platform/connector/cfs/RenewSession.hpp"
#include "platform/connector/cfs/RestoreItemVersion.hpp"
#include "platform/connector/cfs/RestoreItems.hpp"
#include "platform/connector/cfs/RevokeAccess.hpp"
#include "platform/connector/cfs/SearchItems.hpp"
#include "platform/connector/cfs/StartSession.hpp"
#include "platform/connector/cfs/UploadFile.hpp"
#include "tests/connector/api/DispatchTable.hpp"
#include "tests/support/BuildFolders.hpp"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

using namespace connector::cfs;

TEST(CfsSessionServiceProvider, EachRequestReachesItsOwnHandle)
{
    connapi_testing::expectEachRequestReachesItsSlot<CfsSessionServiceProvider>(
        std::make_unique<StartSession>(), std::make_unique<EndSession>(), std::make_unique<RenewSession>());
}

TEST(FileAccessServiceProvider, EachRequestReachesItsOwnHandle)
{
    connapi_testing::expectEachRequestReachesItsSlot<FileAccessServiceProvider>(
        std::make_unique<GetItemInfo>(), std::make_unique<ListItems>(), std::make_unique<CreateFolder>(),
        std::make_unique<UploadFile>(), std::make_unique<DownloadFile>(), std::make_unique<DeleteItems>(),
        std::make_unique<MoveItems>(), std::make_unique<CopyItems>(), std::make_unique<RenameItem>(),
        std::make_unique<RestoreItems>(), std::make_unique<ListDeletedItems>(), std::make_unique<PurgeDeletedItems>(),
        std::make_unique<SearchItems>(), std::make_unique<GetStorageQuota>(), std::make_unique<GetRecentChanges>(),
        std::make_unique<GetItemPath>());
}

TEST(AccessControlServiceProvider, EachRequestReachesItsOwnHandle)
{
    connapi_testing::expectEachRequestReachesItsSlot<AccessControlServiceProvider>(
        std::make_unique<GetAccessList>(), std::make_unique<GrantAccess>(), std::make_unique<RevokeAccess>());
}

TEST(VersioningServiceProvider, EachRequestReachesItsOwnHandle)
{
    connapi_testing::expectEachRequestReachesItsSlot<VersioningServiceProvider>(std::make_unique<ListItemVersions>(),
                                                                                std::make_unique<RestoreItemVersion>());
}

TEST(VersioningServiceProvider, FileAccessRequestsAreRefusedWithTheVersioningProvidersType)
{
    auto provider = connapi_testing::runningRecorder<VersioningServiceProvider, ListItemVersions, RestoreItemVersion>();
    connapi_testing::expectRefused(provider, std::make_unique<GetItemInfo>());
    connapi_testing::expectRefused(provider, std::make_unique<StartSession>());
}

TEST(AccessControlServiceProvider, StoppedProviderRefusesItsOwnRequests)
{
    auto provider =
        connapi_testing::runningRecorder<AccessControlServiceProvider, GetAccessList, GrantAccess, RevokeAccess>();
    provider->setRunning(false);
    std::unique_ptr<connector::Message> request = std::make_unique<GrantAccess>();
    auto answer = provider->handleMessage(std::move(request), connector::Address(), nullptr);
    EXPECT_THROW(
        {
            try {
                answer.get();
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(), "Service exists but is not running.");
                throw;
            }
        },
        std::runtime_error);
    EXPECT_NE(request, nullptr);
    EXPECT_TRUE(provider->deliveries.empty());
}

TEST(CfsLibrary, ExportsTheConstructorAndDestructorOfEveryClass)
{
    // Implementations in other libraries construct these bases through the shipped library.
    const std::string path = vntest::binaryDir() + "/lib/libconnapi_cfs.so";
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    for (const std::string name : {"CfsSession", "FileAccess", "AccessControl", "Versioning", "CfsSessionServiceProvider",
                                   "FileAccessServiceProvider", "AccessControlServiceProvider",
                                   "VersioningServiceProvider"}) {
        const std::string mangled = "_ZN9connector3cfs" + std::to_string(name.size()) + name;
        for (const char* member : {"C1Ev", "C2Ev", "D2Ev"}) {
            EXPECT_NE(dlsym(library, (mangled + member).c_str()), nullptr) << name << " " << member;
        }
    }
    dlclose(library);
}

} // namespace
