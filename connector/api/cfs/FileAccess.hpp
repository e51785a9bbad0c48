#pragma once
// Reading and changing the items stored on the remote file service.

#include "buildinfo/vn_export.hpp"
#include "connector/api/Future.hpp"
#include "platform/connector/common/DataBuffer.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace connector::cfs {

class VN_EXPORT FileAccess {
public:
    FileAccess();
    virtual ~FileAccess() = 0;

    virtual Future<std::string> itemInfo(const std::u16string& path) = 0;
    virtual Future<std::vector<std::u16string>> listItems(const std::u16string& path) = 0;
    virtual Future<bool> createFolder(const std::u16string& path) = 0;
    virtual Future<bool> uploadFile(const std::u16string& path, connector::common::DataBuffer&& content) = 0;
    virtual Future<connector::common::DataBuffer> downloadFile(const std::u16string& path) = 0;
    virtual Future<bool> deleteItems(const std::vector<std::u16string>& paths) = 0;
    virtual Future<bool> moveItems(const std::vector<std::u16string>& paths, const std::u16string& target) = 0;
    virtual Future<bool> copyItems(const std::vector<std::u16string>& paths, const std::u16string& target) = 0;
    virtual Future<bool> renameItem(const std::u16string& path, const std::u16string& name) = 0;
    virtual Future<bool> restoreItems(const std::vector<std::u16string>& paths) = 0;
    virtual Future<std::vector<std::u16string>> listDeletedItems() = 0;
    virtual Future<bool> purgeDeletedItems() = 0;
    virtual Future<std::vector<std::u16string>> searchItems(const std::u16string& text) = 0;
    virtual Future<std::uint64_t> storageQuota() = 0;
    virtual Future<std::vector<std::u16string>> recentChanges(const std::string& since) = 0;
    virtual Future<std::u16string> itemPath(const std::string& itemId) = 0;
    virtual Future<bool> exists(const std::u16string& path) = 0;
};

} // namespace connector::cfs
