#include "connector/api/fileversioning/DisplayVersionResponse.hpp"

#include "connector/api/EmptyFileRecords.hpp"

#include <utility>

namespace connector::file_versioning::v1 {

DisplayVersionResponse::DisplayVersionResponse(connector::file_common::v1::File&& file)
    : connector::common::v1::Response(connector::common::v1::Version()), file(std::move(file))
{
}

DisplayVersionResponse::DisplayVersionResponse(std::vector<connector::common::v1::Fault>&& faults)
    : connector::common::v1::Response(std::move(faults), connector::common::v1::Version()),
      file(connector::detail::emptyFile())
{
}

DisplayVersionResponse::DisplayVersionResponse(const std::string& id, connector::file_common::v1::File&& file,
                                               std::vector<connector::common::v1::Fault>&& faults)
    : connector::common::v1::Response(id, std::move(faults), connector::common::v1::Version()), file(std::move(file))
{
}

DisplayVersionResponse::~DisplayVersionResponse() = default;

} // namespace connector::file_versioning::v1
