#pragma once
// Tells the desktop service the current folder. The only desktop message whose creator chooses its
// version (in the form with an identifier).

#include "buildinfo/vn_export.hpp"
#include "connector/api/MessageAPI.hpp"
#include "connector/api/desktop/DesktopServiceProvider.hpp"
#include "platform/connector/common/v1/Message.hpp"
#include "platform/connector/common/v1/Version.hpp"

#include <string>

namespace connector::desktop::v1 {

class VN_EXPORT CurrentFolder : public connector::MessageAPI<CurrentFolder, DesktopServiceProvider>,
                                public connector::common::v1::Message {
public:
    explicit CurrentFolder(const std::u16string& path);
    CurrentFolder(const std::string& id, const std::u16string& path, connector::common::v1::Version version);
    ~CurrentFolder() override;

    std::u16string path;
};

} // namespace connector::desktop::v1
