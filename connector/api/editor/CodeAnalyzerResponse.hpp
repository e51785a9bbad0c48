#pragma once
// The editor service's findings on a text; a failed answer carries none.

#include "buildinfo/vn_export.hpp"
#include "connector/api/editor/CodeAnalyzerMessage.hpp"
#include "platform/connector/Message.hpp"
#include "platform/connector/common/v1/Response.hpp"

#include <string>
#include <vector>

namespace connector::editor::v1 {

class VN_EXPORT CodeAnalyzerResponse : public connector::Message, public connector::common::v1::Response {
public:
    explicit CodeAnalyzerResponse(std::vector<CodeAnalyzerMessage>&& analyzerMessages);
    explicit CodeAnalyzerResponse(std::vector<connector::common::v1::Fault>&& faults);
    CodeAnalyzerResponse(const std::string& id, std::vector<CodeAnalyzerMessage>&& analyzerMessages,
                         std::vector<connector::common::v1::Fault>&& faults);
    ~CodeAnalyzerResponse() override;

    std::vector<CodeAnalyzerMessage> analyzerMessages;
};

} // namespace connector::editor::v1
