#pragma once
// Maps the paths of a client to the paths of their shadow copies.

#include "buildinfo/vn_export.hpp"

#include <string>

namespace connector::shadow_files {

class VN_EXPORT PathManager {
public:
    virtual ~PathManager() = 0;

    virtual std::u16string rootFolder() const = 0;
    virtual std::u16string toShadowPath(const std::u16string& path) const = 0;
    virtual std::u16string toClientPath(const std::u16string& shadowPath) const = 0;
};

} // namespace connector::shadow_files
