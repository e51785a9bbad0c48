#include "connector/api/session/ListSessionResponse.hpp"

#include <utility>

namespace connector::session::v1 {

ListSessionResponse::ListSessionResponse(std::vector<std::u16string>&& sessionNames)
    : connector::common::v1::Response(connector::common::v1::Version()), sessionNames(std::move(sessionNames))
{
}

ListSessionResponse::ListSessionResponse(std::vector<connector::common::v1::Fault>&& faults)
    : connector::common::v1::Response(std::move(faults), connector::common::v1::Version())
{
}

ListSessionResponse::ListSessionResponse(const std::string& id, std::vector<std::u16string>&& sessionNames,
                                         std::vector<connector::common::v1::Fault>&& faults)
    : connector::common::v1::Response(id, std::move(faults), connector::common::v1::Version()),
      sessionNames(std::move(sessionNames))
{
}

ListSessionResponse::~ListSessionResponse() = default;

} // namespace connector::session::v1
