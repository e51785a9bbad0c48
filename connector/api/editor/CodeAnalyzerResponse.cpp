#include "connector/api/editor/CodeAnalyzerResponse.hpp"

#include <utility>

namespace connector::editor::v1 {

CodeAnalyzerResponse::CodeAnalyzerResponse(std::vector<CodeAnalyzerMessage>&& analyzerMessages)
    : connector::common::v1::Response(connector::common::v1::Version()), analyzerMessages(std::move(analyzerMessages))
{
}

CodeAnalyzerResponse::CodeAnalyzerResponse(std::vector<connector::common::v1::Fault>&& faults)
    : connector::common::v1::Response(std::move(faults), connector::common::v1::Version())
{
}

CodeAnalyzerResponse::CodeAnalyzerResponse(const std::string& id, std::vector<CodeAnalyzerMessage>&& analyzerMessages,
                                           std::vector<connector::common::v1::Fault>&& faults)
    : connector::common::v1::Response(id, std::move(faults), connector::common::v1::Version()),
      analyzerMessages(std::move(analyzerMessages))
{
}

CodeAnalyzerResponse::~CodeAnalyzerResponse() = default;

} // namespace connector::editor::v1
