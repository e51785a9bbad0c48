/*
 * Builds the answer to a folder listing, moving the folder's description, its entries and the
 * faults in as each form supplies them. The forms without a version parameter stamp
 * CURRENT_FS_VERSION.
 */
#include "connector/api/file/ListFolderResponse.hpp"

#include "connector/api/EmptyFileRecords.hpp"
#include "connector/api/file/FileServiceVersions.hpp"

#include <utility>

namespace connector::file::v1 {

ListFolderResponse::ListFolderResponse(connector::file_common::v1::FileInfo&& folderInfo,
                                       std::vector<connector::file_common::v1::FileInfo>&& folderEntries)
    : connector::common::v1::Response(CURRENT_FS_VERSION), folderInfo(std::move(folderInfo)),
      folderEntries(std::move(folderEntries))
{
}

// For a failure with no folder to describe: the description is a placeholder and the entries stay
// empty by default.
ListFolderResponse::ListFolderResponse(std::vector<connector::common::v1::Fault>&& faults)
    : connector::common::v1::Response(std::move(faults), CURRENT_FS_VERSION),
      folderInfo(connector::detail::emptyFileInfo())
{
}

// Accepts entries and faults together and does not check one against the other.
ListFolderResponse::ListFolderResponse(const std::string& id, connector::file_common::v1::FileInfo&& folderInfo,
                                       std::vector<connector::file_common::v1::FileInfo>&& folderEntries,
                                       std::vector<connector::common::v1::Fault>&& faults,
                                       connector::common::v1::Version version)
    : connector::common::v1::Response(id, std::move(faults), version), folderInfo(std::move(folderInfo)),
      folderEntries(std::move(folderEntries))
{
}

// For a failure where the folder's description is known. The entries stay empty, so an empty list
// alone does not tell an empty folder from a failed listing; the faults do.
ListFolderResponse::ListFolderResponse(connector::file_common::v1::FileInfo&& folderInfo,
                                       std::vector<connector::common::v1::Fault>&& faults)
    : connector::common::v1::Response(std::move(faults), CURRENT_FS_VERSION), folderInfo(std::move(folderInfo))
{
}

ListFolderResponse::~ListFolderResponse() = default;

} // namespace connector::file::v1
