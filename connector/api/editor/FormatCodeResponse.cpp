#include "connector/api/editor/FormatCodeResponse.hpp"

#include <utility>

namespace connector::editor::v1 {

FormatCodeResponse::FormatCodeResponse(std::u16string&& text, std::int32_t number1, std::int32_t number2,
                                       std::int32_t number3, std::int32_t number4, std::int32_t number5)
    : connector::common::v1::Response(connector::common::v1::Version()), text(std::move(text)), number1(number1),
      number2(number2), number3(number3), number4(number4), number5(number5)
{
}

FormatCodeResponse::FormatCodeResponse(std::vector<connector::common::v1::Fault>&& faults)
    : connector::common::v1::Response(std::move(faults), connector::common::v1::Version()), number1(-1), number2(-1),
      number3(-1), number4(-1), number5(-1)
{
}

FormatCodeResponse::FormatCodeResponse(const std::string& id, std::u16string&& text, std::int32_t number1,
                                       std::int32_t number2, std::int32_t number3, std::int32_t number4,
                                       std::int32_t number5, std::vector<connector::common::v1::Fault>&& faults)
    : connector::common::v1::Response(id, std::move(faults), connector::common::v1::Version()), text(std::move(text)),
      number1(number1), number2(number2), number3(number3), number4(number4), number5(number5)
{
}

FormatCodeResponse::~FormatCodeResponse() = default;

} // namespace connector::editor::v1
