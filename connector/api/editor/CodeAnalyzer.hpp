#pragma once
// Asks the editor service to analyse a text; the second text is the service's.

#include "buildinfo/vn_export.hpp"
#include "connector/api/MessageAPI.hpp"
#include "connector/api/editor/EditorServiceProvider.hpp"
#include "platform/connector/common/v1/Message.hpp"

#include <string>

namespace connector::editor::v1 {

class VN_EXPORT CodeAnalyzer : public connector::MessageAPI<CodeAnalyzer, EditorServiceProvider>,
                               public connector::common::v1::Message {
public:
    CodeAnalyzer(std::u16string&& text, const std::u16string& auxText);
    CodeAnalyzer(const std::string& id, std::u16string&& text, const std::u16string& auxText);
    ~CodeAnalyzer() override;

    std::u16string text;
    std::u16string auxText;
};

} // namespace connector::editor::v1
