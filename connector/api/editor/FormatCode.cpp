#include "connector/api/editor/FormatCode.hpp"

#include <utility>

namespace connector::editor::v1 {

FormatCode::FormatCode(std::u16string&& text, const std::u16string& auxText, std::int32_t number1, std::int32_t number2,
                       std::int32_t number3)
    : connector::common::v1::Message(connector::common::v1::Version()), text(std::move(text)), auxText(auxText),
      number1(number1), number2(number2), number3(number3)
{
}

FormatCode::FormatCode(const std::string& id, std::u16string&& text, const std::u16string& auxText,
                       std::int32_t number1, std::int32_t number2, std::int32_t number3)
    : connector::common::v1::Message(id, connector::common::v1::Version()), text(std::move(text)), auxText(auxText),
      number1(number1), number2(number2), number3(number3)
{
}

FormatCode::~FormatCode() = default;

} // namespace connector::editor::v1
