#pragma once
// The shadow copies that the connector keeps of a client's files.

#include "buildinfo/vn_export.hpp"
#include "connector/api/Future.hpp"

#include <string>

namespace connector::shadow_files::v1 {

class VN_EXPORT ShadowService {
public:
    virtual ~ShadowService() = 0;

    virtual Future<bool> loadClientTypeFile(const std::u16string& first, const std::u16string& second) = 0;
    virtual std::u16string shadowPath(const std::u16string& path) const = 0;
    virtual bool hasShadow(const std::u16string& path) const = 0;
    virtual Future<bool> createShadow(const std::u16string& path) = 0;
    virtual Future<bool> removeShadow(const std::u16string& path) = 0;
    virtual void clearShadows() = 0;
};

} // namespace connector::shadow_files::v1
