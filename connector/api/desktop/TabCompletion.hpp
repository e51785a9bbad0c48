#pragma once
// Asks the desktop service to complete a text.

#include "buildinfo/vn_export.hpp"
#include "connector/api/MessageAPI.hpp"
#include "connector/api/desktop/DesktopServiceProvider.hpp"
#include "platform/connector/common/v1/Message.hpp"

#include <string>

namespace connector::desktop::v1 {

class VN_EXPORT TabCompletion : public connector::MessageAPI<TabCompletion, DesktopServiceProvider>,
                                public connector::common::v1::Message {
public:
    explicit TabCompletion(std::u16string&& text);
    TabCompletion(const std::string& id, std::u16string&& text);
    ~TabCompletion() override;

    std::u16string text;
};

} // namespace connector::desktop::v1
