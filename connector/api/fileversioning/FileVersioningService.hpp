#pragma once
// What the file-versioning service does with the versions of files, handed to the provider built on
// it.

#include "buildinfo/vn_export.hpp"
#include "connector/api/Future.hpp"
#include "platform/connector/file_common/v1/File.hpp"
#include "platform/connector/file_common/v1/FileInfo.hpp"

#include <vector>

namespace connector::file_versioning::v1 {

class VN_EXPORT FileVersioningService {
public:
    virtual ~FileVersioningService() = 0;

    virtual Future<file_common::v1::File> displayVersion(file_common::v1::FileInfo&& fileInfo) = 0;
    virtual Future<file_common::v1::File> setActiveVersion(file_common::v1::FileInfo&& fileInfo) = 0;
    virtual Future<std::vector<file_common::v1::FileInfo>> listVersions(file_common::v1::FileInfo&& fileInfo) = 0;
    virtual Future<bool> hasVersions(const file_common::v1::FileInfo& fileInfo) = 0;
    virtual bool isAvailable() const = 0;
};

} // namespace connector::file_versioning::v1
