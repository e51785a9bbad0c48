/*
 * Defines an answer that is both a connector message and a common response with faults and a
 * version. Nothing in it tells whether the file was opened or newly created.
 */
#pragma once
// The file service's answer with the opened or created file; a failed answer carries an empty
// file.

#include "buildinfo/vn_export.hpp"
#include "platform/connector/Message.hpp"
#include "platform/connector/common/v1/Response.hpp"
#include "platform/connector/common/v1/Version.hpp"
#include "platform/connector/file_common/v1/File.hpp"

#include <string>
#include <vector>

namespace connector::file::v1 {

class VN_EXPORT OpenOrCreateFileResponse : public connector::Message, public connector::common::v1::Response {
public:
    // This overload and the next differ only in their argument type: a file makes a successful
    // answer, a list of faults a failed one.
    explicit OpenOrCreateFileResponse(connector::file_common::v1::File&& fileRecord);
    explicit OpenOrCreateFileResponse(std::vector<connector::common::v1::Fault>&& faults);
    OpenOrCreateFileResponse(const std::string& id, connector::file_common::v1::File&& fileRecord,
                             std::vector<connector::common::v1::Fault>&& faults,
                             connector::common::v1::Version version);
    ~OpenOrCreateFileResponse() override;

    connector::file_common::v1::File fileRecord;
};

} // namespace connector::file::v1
