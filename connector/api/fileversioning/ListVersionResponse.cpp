#include "connector/api/fileversioning/ListVersionResponse.hpp"

#include <utility>

namespace connector::file_versioning::v1 {

ListVersionResponse::ListVersionResponse(std::vector<connector::file_common::v1::FileInfo>&& versions)
    : connector::common::v1::Response(connector::common::v1::Version()), versions(std::move(versions))
{
}

ListVersionResponse::ListVersionResponse(std::vector<connector::common::v1::Fault>&& faults)
    : connector::common::v1::Response(std::move(faults), connector::common::v1::Version())
{
}

ListVersionResponse::ListVersionResponse(const std::string& id,
                                         std::vector<connector::file_common::v1::FileInfo>&& versions,
                                         std::vector<connector::common::v1::Fault>&& faults)
    : connector::common::v1::Response(id, std::move(faults), connector::common::v1::Version()),
      versions(std::move(versions))
{
}

ListVersionResponse::~ListVersionResponse() = default;

} // namespace connector::file_versioning::v1
