#pragma once
// Asks the desktop service about the workspace; it carries no payload.

#include "buildinfo/vn_export.hpp"
#include "connector/api/MessageAPI.hpp"
#include "connector/api/desktop/DesktopServiceProvider.hpp"
#include "platform/connector/common/v1/Message.hpp"

#include <string>

namespace connector::desktop::v1 {

class VN_EXPORT Workspace : public connector::MessageAPI<Workspace, DesktopServiceProvider>,
                            public connector::common::v1::Message {
public:
    Workspace();
    explicit Workspace(const std::string& id);
    ~Workspace() override;
};

} // namespace connector::desktop::v1
