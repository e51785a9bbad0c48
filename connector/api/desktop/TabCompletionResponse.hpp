#pragma once
// The desktop service's completions of a text; a failed answer has an empty text and none.

#include "buildinfo/vn_export.hpp"
#include "platform/connector/Message.hpp"
#include "platform/connector/common/v1/Response.hpp"

#include <string>
#include <vector>

namespace connector::desktop::v1 {

class VN_EXPORT TabCompletionResponse : public connector::Message, public connector::common::v1::Response {
public:
    explicit TabCompletionResponse(std::vector<connector::common::v1::Fault>&& faults);
    TabCompletionResponse(std::u16string&& text, std::vector<std::u16string>&& completions);
    TabCompletionResponse(const std::string& id, std::u16string&& text, std::vector<std::u16string>&& completions,
                          std::vector<connector::common::v1::Fault>&& faults);
    ~TabCompletionResponse() override;

    std::u16string text;
    std::vector<std::u16string> completions;
};

} // namespace connector::desktop::v1
