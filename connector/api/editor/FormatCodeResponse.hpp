#pragma once
// The editor service's formatted text with five numbers of the service's. A failed answer has an
// empty text and every number at -1.

#include "buildinfo/vn_export.hpp"
#include "platform/connector/Message.hpp"
#include "platform/connector/common/v1/Response.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace connector::editor::v1 {

class VN_EXPORT FormatCodeResponse : public connector::Message, public connector::common::v1::Response {
public:
    FormatCodeResponse(std::u16string&& text, std::int32_t number1, std::int32_t number2, std::int32_t number3,
                       std::int32_t number4, std::int32_t number5);
    explicit FormatCodeResponse(std::vector<connector::common::v1::Fault>&& faults);
    FormatCodeResponse(const std::string& id, std::u16string&& text, std::int32_t number1, std::int32_t number2,
                       std::int32_t number3, std::int32_t number4, std::int32_t number5,
                       std::vector<connector::common::v1::Fault>&& faults);
    ~FormatCodeResponse() override;

    std::u16string text;
    std::int32_t number1;
    std::int32_t number2;
    std::int32_t number3;
    std::int32_t number4;
    std::int32_t number5;
};

} // namespace connector::editor::v1
