#include "connector/api/desktop/TabCompletionResponse.hpp"

#include <utility>

namespace connector::desktop::v1 {

TabCompletionResponse::TabCompletionResponse(std::vector<connector::common::v1::Fault>&& faults)
    : connector::common::v1::Response(std::move(faults), connector::common::v1::Version())
{
}

TabCompletionResponse::TabCompletionResponse(std::u16string&& text, std::vector<std::u16string>&& completions)
    : connector::common::v1::Response(connector::common::v1::Version()), text(std::move(text)),
      completions(std::move(completions))
{
}

TabCompletionResponse::TabCompletionResponse(const std::string& id, std::u16string&& text,
                                             std::vector<std::u16string>&& completions,
                                             std::vector<connector::common::v1::Fault>&& faults)
    : connector::common::v1::Response(id, std::move(faults), connector::common::v1::Version()), text(std::move(text)),
      completions(std::move(completions))
{
}

TabCompletionResponse::~TabCompletionResponse() = default;

} // namespace connector::desktop::v1
