#pragma once
// Asks the desktop service about a variable; it carries no payload.

#include "buildinfo/vn_export.hpp"
#include "connector/api/MessageAPI.hpp"
#include "connector/api/desktop/DesktopServiceProvider.hpp"
#include "platform/connector/common/v1/Message.hpp"

#include <string>

namespace connector::desktop::v1 {

class VN_EXPORT Variable : public connector::MessageAPI<Variable, DesktopServiceProvider>,
                           public connector::common::v1::Message {
public:
    Variable();
    explicit Variable(const std::string& id);
    ~Variable() override;
};

} // namespace connector::desktop::v1
