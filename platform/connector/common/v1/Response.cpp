/*
 * Builds responses by taking over the caller's fault list, while the identifier is copied.
 */
#include "platform/connector/common/v1/Response.hpp"

#include <utility>

namespace connector::common::v1 {

Response::Response(Version version) : responseVersion(version) {}

Response::Response(std::vector<Fault>&& faults, Version version)
    : responseFaults(std::move(faults)), responseVersion(version)
{
}

Response::Response(const std::string& id, std::vector<Fault>&& faults, Version version)
    : responseId(id), responseFaults(std::move(faults)), responseVersion(version)
{
}

// Virtual, so deleting through this base also destroys the derived response.
Response::~Response() = default;

} // namespace connector::common::v1
