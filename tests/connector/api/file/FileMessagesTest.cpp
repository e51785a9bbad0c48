#include "connector/api/file/CloseFile.hpp"
#include "connector/api/file/CloseFileResponse.hpp"
#include "connector/api/file/CreateFile.hpp"
#include "connector/api/file/CreateFileResponse.hpp"
#include "connector/api/file/DeleteFile.hpp"
#include "connector/api/file/DeleteFileResponse.hpp"
#include "connector/api/file/FileServiceProvider.hpp"
#include "connector/api/file/FileServiceVersions.hpp"
#include "connector/api/file/ListFolder.hpp"
#include "connector/api/file/ListFolderResponse.hpp"
#include "connector/api/file/MoveFile.hpp"
#include "connector/api/file/MoveFileResponse.hpp"
#include "connector/api/file/OpenFile.hpp"
#include "connector/api/file/OpenFileResponse.hpp"
#include "connector/api/file/OpenOrCreateFile.hpp"
#include "connector/api/file/OpenOrCreateFileResponse.hpp"
#include "connector/api/file/OpenWithBrowser.hpp"
#include "connector/api/file/RenameFile.hpp"
#include "connector/api/file/RenameFileResponse.hpp"
#include "connector/api/file/UpdateFile.hpp"
#include "connector/api/file/UpdateFileResponse.hpp"
#include "connector/api/session/LoadSession.hpp"
#include "tests/connector/api/DispatchTable.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

namespace {

using namespace connector::file::v1;
using connector::common::v1::Fault;
using connector::common::v1::Version;
using connector::file_common::v1::File;
using connector::file_common::v1::FileInfo;

File fileAt(const std::u16string& path)
{
    return File(FileInfo(path), "content");
}

std::vector<Fault> oneFault()
{
    std::vector<Fault> faults;
    faults.emplace_back("code", "message");
    return faults;
}

TEST(FileServiceVersions, CurrentAndBackwardsVersions)
{
    EXPECT_EQ(CURRENT_FS_VERSION, Version(1, 2));
    EXPECT_EQ(BACKWARDS_FS_VERSION, Version(1, 0));
    // The distinction below only means something if the default differs from the current version.
    EXPECT_NE(Version(), CURRENT_FS_VERSION);
}

TEST(FileServiceVersions, CurrentFolderResponseVersionKeepsOnlyOldClientsOnTheOldVersion)
{
    const std::pair<Version, Version> cases[] = {
        {Version(0, 0), Version(1, 0)}, {Version(1, 0), Version(1, 0)}, {Version(1, 1), Version(1, 2)},
        {Version(1, 2), Version(1, 2)}, {Version(2, 0), Version(1, 2)}, {Version(0, 1), Version(1, 2)},
    };
    for (const auto& [requested, expected] : cases) {
        EXPECT_EQ(getCurrentFolderResponseVersion(requested), expected)
            << requested.majorNumber() << "." << requested.minorNumber();
    }
}

// The second base of every request built from its payload alone: no identifier, and the version of
// its family (the common default for the two requests that carry a flag).
TEST(FileRequests, PayloadFormsCarryNoIdentifierAndTheirVersion)
{
    struct Case {
        const char* name;
        std::function<std::unique_ptr<connector::common::v1::Message>()> make;
        Version version;
    };
    const Case cases[] = {
        {"CreateFile", [] { return std::make_unique<CreateFile>(fileAt(u"a"), true); }, Version()},
        {"OpenOrCreateFile", [] { return std::make_unique<OpenOrCreateFile>(u"a"); }, Version(1, 2)},
        {"OpenFile", [] { return std::make_unique<OpenFile>(u"a"); }, Version(1, 2)},
        {"UpdateFile", [] { return std::make_unique<UpdateFile>(fileAt(u"a")); }, Version(1, 2)},
        {"CloseFile", [] { return std::make_unique<CloseFile>(fileAt(u"a"), false); }, Version()},
        {"RenameFile", [] { return std::make_unique<RenameFile>(u"a", u"b"); }, Version(1, 2)},
        {"MoveFile", [] { return std::make_unique<MoveFile>(u"a", u"b"); }, Version(1, 2)},
        {"DeleteFile", [] { return std::make_unique<DeleteFile>(u"a"); }, Version(1, 2)},
        {"ListFolder", [] { return std::make_unique<ListFolder>(u"a"); }, Version(1, 2)},
        {"OpenWithBrowser", [] { return std::make_unique<OpenWithBrowser>(); }, Version(1, 2)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto message = c.make();
        EXPECT_EQ(message->id(), "");
        EXPECT_EQ(message->version(), c.version);
    }
}

TEST(FileRequests, IdentifierFormsPassIdentifierAndVersionOnAndCarryTheirPayload)
{
    const Version asked(3, 7);
    File file = fileAt(u"/work/a.m");

    CreateFile create("c1", std::move(file), true, asked);
    EXPECT_EQ(create.id(), "c1");
    EXPECT_EQ(create.version(), asked);
    EXPECT_EQ(create.fileRecord.info().path(), u"/work/a.m");
    EXPECT_EQ(create.fileRecord.content(), "content");
    EXPECT_TRUE(create.createFlag);
    // The file was moved in: the sender is left with an empty one.
    EXPECT_EQ(file.info().path(), u"");
    EXPECT_EQ(file.content(), "");

    const std::u16string from = u"/work/a.m";
    const std::u16string to = u"/work/b.m";
    RenameFile rename("r1", from, to, asked);
    EXPECT_EQ(rename.id(), "r1");
    EXPECT_EQ(rename.version(), asked);
    EXPECT_EQ(rename.filePath, from);
    EXPECT_EQ(rename.targetPath, to);
    // Texts are copied.
    EXPECT_EQ(from, u"/work/a.m");

    CloseFile close("x", fileAt(u"c"), false, Version(1, 2));
    EXPECT_EQ(close.version(), Version(1, 2));
    EXPECT_FALSE(close.closeFlag);

    OpenWithBrowser browser("b1", "https://localhost:31515/index.html", Version(1, 0));
    EXPECT_EQ(browser.id(), "b1");
    EXPECT_EQ(browser.version(), Version(1, 0));
    EXPECT_EQ(browser.browserLocation, "https://localhost:31515/index.html");
    EXPECT_EQ(OpenWithBrowser().browserLocation, "");
}

// The six answers that carry one file description share their three forms.
template <class R>
class FileInfoResponseTest : public testing::Test {
};

using FileInfoResponses = testing::Types<CreateFileResponse, UpdateFileResponse, CloseFileResponse, RenameFileResponse,
                                         MoveFileResponse, DeleteFileResponse>;
TYPED_TEST_SUITE(FileInfoResponseTest, FileInfoResponses);

TYPED_TEST(FileInfoResponseTest, PayloadFaultsAndIdentifierForms)
{
    FileInfo info(u"/work/a.m");
    TypeParam fromPayload(std::move(info));
    EXPECT_EQ(fromPayload.fileInfo.path(), u"/work/a.m");
    EXPECT_EQ(info.path(), u"");
    EXPECT_TRUE(fromPayload.faults().empty());
    EXPECT_EQ(fromPayload.id(), "");
    EXPECT_EQ(fromPayload.version(), Version(1, 2));

    TypeParam failed(oneFault());
    EXPECT_EQ(failed.fileInfo.path(), u"");
    EXPECT_EQ(failed.faults(), oneFault());
    EXPECT_EQ(failed.id(), "");
    EXPECT_EQ(failed.version(), Version(1, 2));

    TypeParam withId("r7", FileInfo(u"b"), oneFault(), Version(1, 0));
    EXPECT_EQ(withId.id(), "r7");
    EXPECT_EQ(withId.fileInfo.path(), u"b");
    EXPECT_EQ(withId.faults(), oneFault());
    EXPECT_EQ(withId.version(), Version(1, 0));
}

TEST(FileResponses, OpenOrCreateFileResponseFromFaultsCarriesAnEmptyFile)
{
    OpenOrCreateFileResponse failed(oneFault());
    EXPECT_EQ(failed.fileRecord.info().path(), u"");
    EXPECT_EQ(failed.fileRecord.content(), "");
    EXPECT_EQ(failed.version(), Version(1, 2));

    OpenOrCreateFileResponse opened(fileAt(u"a"));
    EXPECT_EQ(opened.fileRecord.info().path(), u"a");
    EXPECT_TRUE(opened.faults().empty());
}

TEST(FileResponses, OpenFileResponseNumbersAndFlagWithoutPayloadAreMinusOneAndFalse)
{
    OpenFileResponse opened(fileAt(u"a"), 4, 0, true);
    EXPECT_EQ(opened.fileRecord.info().path(), u"a");
    EXPECT_EQ(opened.firstNumber, 4);
    EXPECT_EQ(opened.secondNumber, 0);
    EXPECT_TRUE(opened.openFlag);
    EXPECT_EQ(opened.version(), Version(1, 2));
    EXPECT_TRUE(opened.faults().empty());

    OpenFileResponse failed(std::vector<Fault>{});
    EXPECT_EQ(failed.version(), Version(1, 2));
    EXPECT_EQ(failed.fileRecord.info().path(), u"");
    EXPECT_EQ(failed.firstNumber, -1);
    EXPECT_EQ(failed.secondNumber, -1);
    EXPECT_FALSE(failed.openFlag);

    OpenFileResponse withId("o1", fileAt(u"b"), oneFault(), Version(1, 0));
    EXPECT_EQ(withId.id(), "o1");
    EXPECT_EQ(withId.version(), Version(1, 0));
    EXPECT_EQ(withId.fileRecord.info().path(), u"b");
    EXPECT_EQ(withId.faults(), oneFault());
    EXPECT_EQ(withId.firstNumber, -1);
    EXPECT_EQ(withId.secondNumber, -1);
    EXPECT_FALSE(withId.openFlag);
}

TEST(FileResponses, ListFolderResponseKeepsTheFolderItIsGivenWithFaults)
{
    std::vector<FileInfo> entries;
    entries.emplace_back(u"/f/a");
    entries.emplace_back(u"/f/b");
    ListFolderResponse listed(FileInfo(u"/f"), std::move(entries));
    EXPECT_EQ(listed.folderInfo.path(), u"/f");
    ASSERT_EQ(listed.folderEntries.size(), 2U);
    EXPECT_EQ(listed.folderEntries[1].path(), u"/f/b");
    EXPECT_TRUE(entries.empty());

    ListFolderResponse folderAndFaults(FileInfo(u"/f"), oneFault());
    EXPECT_EQ(folderAndFaults.folderInfo.path(), u"/f");
    EXPECT_TRUE(folderAndFaults.folderEntries.empty());
    EXPECT_EQ(folderAndFaults.faults(), oneFault());
    EXPECT_EQ(folderAndFaults.version(), Version(1, 2));

    ListFolderResponse failed(oneFault());
    EXPECT_EQ(failed.folderInfo.path(), u"");
    EXPECT_TRUE(failed.folderEntries.empty());

    std::vector<FileInfo> one;
    one.emplace_back(u"x");
    ListFolderResponse withId("l1", FileInfo(u"/g"), std::move(one), {}, Version(1, 0));
    EXPECT_EQ(withId.id(), "l1");
    EXPECT_EQ(withId.folderEntries.size(), 1U);
    EXPECT_EQ(withId.version(), Version(1, 0));
}

TEST(FileServiceProvider, EachRequestReachesItsOwnHandle)
{
    connapi_testing::expectEachRequestReachesItsSlot<FileServiceProvider>(
        std::make_unique<CreateFile>(fileAt(u"a"), true), std::make_unique<OpenOrCreateFile>(u"a"),
        std::make_unique<OpenFile>(u"a"), std::make_unique<UpdateFile>(fileAt(u"a")),
        std::make_unique<CloseFile>(fileAt(u"a"), true), std::make_unique<RenameFile>(u"a", u"b"),
        std::make_unique<MoveFile>(u"a", u"b"), std::make_unique<DeleteFile>(u"a"), std::make_unique<ListFolder>(u"a"));
}

TEST(FileServiceProvider, MessagesOfOtherFamiliesAndAnswersAreRefused)
{
    EXPECT_STREQ(typeid(connector::ServiceMessage<FileServiceProvider>).name(),
                 "N9connector14ServiceMessageINS_4file2v119FileServiceProviderEEE");
    EXPECT_STREQ(typeid(CreateFile).name(), "N9connector4file2v110CreateFileE");

    auto provider =
        connapi_testing::runningRecorder<FileServiceProvider, CreateFile, OpenOrCreateFile, OpenFile, UpdateFile,
                                         CloseFile, RenameFile, MoveFile, DeleteFile, ListFolder>();
    connapi_testing::expectRefused(provider, std::make_unique<connector::session::v1::LoadSession>(u"a", u"b"));
    connapi_testing::expectRefused(provider, std::make_unique<OpenWithBrowser>());
    connapi_testing::expectRefused(provider, std::make_unique<OpenFileResponse>(std::vector<Fault>{}));
}

} // namespace
