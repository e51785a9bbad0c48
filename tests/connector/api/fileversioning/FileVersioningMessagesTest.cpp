#include "connector/api/file/OpenFile.hpp"
#include "connector/api/fileversioning/DisplayVersion.hpp"
#include "connector/api/fileversioning/DisplayVersionResponse.hpp"
#include "connector/api/fileversioning/FileVersioningServiceProvider.hpp"
#include "connector/api/fileversioning/ListVersion.hpp"
#include "connector/api/fileversioning/ListVersionResponse.hpp"
#include "connector/api/fileversioning/SetActiveVersion.hpp"
#include "connector/api/fileversioning/SetActiveVersionResponse.hpp"
#include "tests/connector/api/DispatchTable.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace connector::file_versioning::v1;
using connector::common::v1::Fault;
using connector::common::v1::Version;
using connector::file_common::v1::File;
using connector::file_common::v1::FileInfo;

std::vector<Fault> oneFault()
{
    std::vector<Fault> faults;
    faults.emplace_back("version.unknown", "No such version.");
    return faults;
}

TEST(FileVersioningRequests, RecordsAreMovedInAndEveryFormHasTheDefaultVersion)
{
    FileInfo info(u"/work/a.m");
    DisplayVersion display(std::move(info));
    EXPECT_EQ(display.fileInfo.path(), u"/work/a.m");
    EXPECT_EQ(info.path(), u"");
    EXPECT_EQ(display.id(), "");
    EXPECT_EQ(display.version(), Version());

    SetActiveVersion active("s1", FileInfo(u"b"));
    EXPECT_EQ(active.id(), "s1");
    EXPECT_EQ(active.fileInfo.path(), u"b");
    EXPECT_EQ(active.version(), Version());
}

TEST(FileVersioningResponses, FailedFileAnswersCarryAFileWithAnEmptyPath)
{
    DisplayVersionResponse displayed(oneFault());
    SetActiveVersionResponse activated(oneFault());
    for (const File* file : {&displayed.file, &activated.file}) {
        EXPECT_EQ(file->info().path(), u"");
        EXPECT_EQ(file->content(), "");
    }
    EXPECT_EQ(displayed.faults(), oneFault());
    EXPECT_EQ(activated.version(), Version());

    DisplayVersionResponse withId("d1", File(FileInfo(u"a"), "v2"), oneFault());
    EXPECT_EQ(withId.id(), "d1");
    EXPECT_EQ(withId.file.content(), "v2");
    EXPECT_EQ(withId.faults(), oneFault());
}

TEST(FileVersioningResponses, VersionListsKeepTheirOrder)
{
    ListVersionResponse failed(oneFault());
    EXPECT_TRUE(failed.versions.empty());
    EXPECT_EQ(failed.faults(), oneFault());

    ListVersionResponse none(std::vector<FileInfo>{});
    EXPECT_TRUE(none.versions.empty());
    EXPECT_TRUE(none.faults().empty());

    std::vector<FileInfo> versions;
    versions.emplace_back(u"v3");
    versions.emplace_back(u"v1");
    ListVersionResponse listed("l1", std::move(versions), {});
    ASSERT_EQ(listed.versions.size(), 2U);
    EXPECT_EQ(listed.versions[0].path(), u"v3");
    EXPECT_EQ(listed.versions[1].path(), u"v1");
    EXPECT_TRUE(versions.empty());
}

TEST(FileVersioningServiceProvider, EachRequestReachesItsOwnHandle)
{
    connapi_testing::expectEachRequestReachesItsSlot<FileVersioningServiceProvider>(
        std::make_unique<DisplayVersion>(FileInfo(u"a")), std::make_unique<SetActiveVersion>(FileInfo(u"a")),
        std::make_unique<ListVersion>(FileInfo(u"a")));
}

TEST(FileVersioningServiceProvider, MessagesOfOtherFamiliesAreRefused)
{
    auto provider = connapi_testing::runningRecorder<FileVersioningServiceProvider, DisplayVersion, SetActiveVersion,
                                                     ListVersion>();
    connapi_testing::expectRefused(provider, std::make_unique<connector::file::v1::OpenFile>(u"/work/a.m"));
}

} // namespace
