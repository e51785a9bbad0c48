#pragma once
// Asks the editor service to format a text; the second text and the numbers are the service's.

#include "buildinfo/vn_export.hpp"
#include "connector/api/MessageAPI.hpp"
#include "connector/api/editor/EditorServiceProvider.hpp"
#include "platform/connector/common/v1/Message.hpp"

#include <cstdint>
#include <string>

namespace connector::editor::v1 {

class VN_EXPORT FormatCode : public connector::MessageAPI<FormatCode, EditorServiceProvider>,
                             public connector::common::v1::Message {
public:
    FormatCode(std::u16string&& text, const std::u16string& auxText, std::int32_t number1, std::int32_t number2,
               std::int32_t number3);
    FormatCode(const std::string& id, std::u16string&& text, const std::u16string& auxText, std::int32_t number1,
               std::int32_t number2, std::int32_t number3);
    ~FormatCode() override;

    std::u16string text;
    std::u16string auxText;
    std::int32_t number1;
    std::int32_t number2;
    std::int32_t number3;
};

} // namespace connector::editor::v1
