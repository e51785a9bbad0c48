/*
 * Builds the highlighting answer from results, from faults, or from both under a given identifier.
 * The vectors are moved in, and each path stamps a default-built version.
 */
#include "connector/api/editor/SyntaxHighlightingResponse.hpp"

#include <utility>

namespace connector::editor::v1 {

// Stores the lists as they come and does not compare their lengths, so a reader must not assume
// that they match.
SyntaxHighlightingResponse::SyntaxHighlightingResponse(bool flag, std::vector<std::uint16_t>&& shortValues,
                                                       std::vector<std::uint32_t>&& firstValues,
                                                       std::vector<std::uint32_t>&& secondValues)
    : connector::common::v1::Response(connector::common::v1::Version()), flag(flag),
      shortValues(std::move(shortValues)), firstValues(std::move(firstValues)), secondValues(std::move(secondValues))
{
}

// The flag has to be set here because a bool left out of the list would hold an indeterminate
// value; the three vectors start empty by themselves.
SyntaxHighlightingResponse::SyntaxHighlightingResponse(std::vector<connector::common::v1::Fault>&& faults)
    : connector::common::v1::Response(std::move(faults), connector::common::v1::Version()), flag(false)
{
}

// Results and faults are not checked against each other, so one answer can carry both.
SyntaxHighlightingResponse::SyntaxHighlightingResponse(const std::string& id, bool flag,
                                                       std::vector<std::uint16_t>&& shortValues,
                                                       std::vector<std::uint32_t>&& firstValues,
                                                       std::vector<std::uint32_t>&& secondValues,
                                                       std::vector<connector::common::v1::Fault>&& faults)
    : connector::common::v1::Response(id, std::move(faults), connector::common::v1::Version()), flag(flag),
      shortValues(std::move(shortValues)), firstValues(std::move(firstValues)), secondValues(std::move(secondValues))
{
}

SyntaxHighlightingResponse::~SyntaxHighlightingResponse() = default;

} // namespace connector::editor::v1
