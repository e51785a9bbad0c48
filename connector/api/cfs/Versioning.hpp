#pragma once
// The stored versions of the items on the remote file service.

#include "buildinfo/vn_export.hpp"
#include "connector/api/Future.hpp"
#include "platform/connector/common/DataBuffer.hpp"

#include <string>
#include <vector>

namespace connector::cfs {

class VN_EXPORT Versioning {
public:
    Versioning();
    virtual ~Versioning() = 0;

    virtual Future<connector::common::DataBuffer> readVersion(const std::u16string& path,
                                                              const std::string& versionId) = 0;
    virtual Future<std::vector<std::string>> listVersions(const std::u16string& path) = 0;
    virtual Future<bool> restoreVersion(const std::u16string& path, const std::string& versionId) = 0;
};

} // namespace connector::cfs
