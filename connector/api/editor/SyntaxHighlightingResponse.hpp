#pragma once
// The editor service's highlighting of a text: a flag and three lists of the service's. A
// failed answer has the flag clear and the lists empty.

#include "buildinfo/vn_export.hpp"
#include "platform/connector/Message.hpp"
#include "platform/connector/common/v1/Response.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace connector::editor::v1 {

class VN_EXPORT SyntaxHighlightingResponse : public connector::Message, public connector::common::v1::Response {
public:
    SyntaxHighlightingResponse(bool flag, std::vector<std::uint16_t>&& shortValues,
                               std::vector<std::uint32_t>&& firstValues, std::vector<std::uint32_t>&& secondValues);
    explicit SyntaxHighlightingResponse(std::vector<connector::common::v1::Fault>&& faults);
    SyntaxHighlightingResponse(const std::string& id, bool flag, std::vector<std::uint16_t>&& shortValues,
                               std::vector<std::uint32_t>&& firstValues, std::vector<std::uint32_t>&& secondValues,
                               std::vector<connector::common::v1::Fault>&& faults);
    ~SyntaxHighlightingResponse() override;

    bool flag;
    std::vector<std::uint16_t> shortValues;
    std::vector<std::uint32_t> firstValues;
    std::vector<std::uint32_t> secondValues;
};

} // namespace connector::editor::v1
