#pragma once
// Asks the shadow-files service to load a client-type file; the two texts are the service's. It
// carries no identifier and no version.

#include "buildinfo/vn_export.hpp"
#include "connector/api/MessageAPI.hpp"
#include "connector/api/shadowfiles/ShadowServiceProvider.hpp"

#include <string>

namespace connector::shadow_files::v1 {

class VN_EXPORT LoadClientTypeFile : public connector::MessageAPI<LoadClientTypeFile, ShadowServiceProvider> {
public:
    LoadClientTypeFile(const std::u16string& first, const std::u16string& second);
    ~LoadClientTypeFile() override;

    std::u16string first;
    std::u16string second;
};

} // namespace connector::shadow_files::v1
