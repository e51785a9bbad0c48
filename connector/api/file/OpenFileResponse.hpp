#pragma once
// The file service's answer with the opened file, two numbers and a flag of the service. Without
// them (a failed answer, or one built with an identifier) the file is empty, the numbers are -1 and
// the flag is clear.

#include "buildinfo/vn_export.hpp"
#include "platform/connector/Message.hpp"
#include "platform/connector/common/v1/Response.hpp"
#include "platform/connector/common/v1/Version.hpp"
#include "platform/connector/file_common/v1/File.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace connector::file::v1 {

class VN_EXPORT OpenFileResponse : public connector::Message, public connector::common::v1::Response {
public:
    OpenFileResponse(connector::file_common::v1::File&& fileRecord, std::int32_t firstNumber, std::int32_t secondNumber,
                     bool openFlag);
    explicit OpenFileResponse(std::vector<connector::common::v1::Fault>&& faults);
    OpenFileResponse(const std::string& id, connector::file_common::v1::File&& fileRecord,
                     std::vector<connector::common::v1::Fault>&& faults, connector::common::v1::Version version);
    ~OpenFileResponse() override;

    connector::file_common::v1::File fileRecord;
    std::int32_t firstNumber;
    std::int32_t secondNumber;
    bool openFlag;
};

} // namespace connector::file::v1
