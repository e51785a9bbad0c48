#include "connector/api/fileversioning/SetActiveVersionResponse.hpp"

#include "connector/api/EmptyFileRecords.hpp"

#include <utility>

namespace connector::file_versioning::v1 {

SetActiveVersionResponse::SetActiveVersionResponse(connector::file_common::v1::File&& file)
    : connector::common::v1::Response(connector::common::v1::Version()), file(std::move(file))
{
}

SetActiveVersionResponse::SetActiveVersionResponse(std::vector<connector::common::v1::Fault>&& faults)
    : connector::common::v1::Response(std::move(faults), connector::common::v1::Version()),
      file(connector::detail::emptyFile())
{
}

SetActiveVersionResponse::SetActiveVersionResponse(const std::string& id, connector::file_common::v1::File&& file,
                                                   std::vector<connector::common::v1::Fault>&& faults)
    : connector::common::v1::Response(id, std::move(faults), connector::common::v1::Version()), file(std::move(file))
{
}

SetActiveVersionResponse::~SetActiveVersionResponse() = default;

} // namespace connector::file_versioning::v1
