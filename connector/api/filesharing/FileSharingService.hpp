#pragma once
// What the file-sharing service does with shares, handed to the provider built on it.

#include "buildinfo/vn_export.hpp"
#include "connector/api/Future.hpp"
#include "connector/api/filesharing/Share.hpp"

#include <string>
#include <vector>

namespace connector::file_sharing::v1 {

class VN_EXPORT FileSharingService {
public:
    virtual ~FileSharingService() = 0;

    virtual Future<bool> createShares(std::vector<Share>&& shares) = 0;
    virtual Future<std::vector<Share>> updateShares(std::vector<Share>&& shares) = 0;
    virtual Future<bool> deleteShares(std::vector<std::u16string>&& shareTexts) = 0;
    virtual Future<std::vector<Share>> shareInfo(std::vector<std::u16string>&& shareTexts) = 0;
    virtual bool isAvailable() const = 0;
};

} // namespace connector::file_sharing::v1
