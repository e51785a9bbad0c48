#pragma once
// Who may reach the items stored on the remote file service.

#include "buildinfo/vn_export.hpp"
#include "connector/api/Future.hpp"

#include <string>
#include <vector>

namespace connector::cfs {

class VN_EXPORT AccessControl {
public:
    AccessControl();
    virtual ~AccessControl() = 0;

    virtual Future<std::vector<std::string>> accessList(const std::u16string& path) = 0;
    virtual Future<bool> grantAccess(const std::u16string& path, const std::string& principal,
                                     const std::string& level) = 0;
    virtual Future<bool> revokeAccess(const std::u16string& path, const std::string& principal) = 0;
    virtual Future<bool> canWrite(const std::u16string& path) = 0;
};

} // namespace connector::cfs
