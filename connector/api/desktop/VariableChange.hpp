#pragma once
// Asks the desktop service about a variable change; it carries no payload.

#include "buildinfo/vn_export.hpp"
#include "connector/api/MessageAPI.hpp"
#include "connector/api/desktop/DesktopServiceProvider.hpp"
#include "platform/connector/common/v1/Message.hpp"

#include <string>

namespace connector::desktop::v1 {

class VN_EXPORT VariableChange : public connector::MessageAPI<VariableChange, DesktopServiceProvider>,
                                 public connector::common::v1::Message {
public:
    VariableChange();
    explicit VariableChange(const std::string& id);
    ~VariableChange() override;
};

} // namespace connector::desktop::v1
