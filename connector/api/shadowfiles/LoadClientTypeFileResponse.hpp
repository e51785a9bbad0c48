#pragma once
// The shadow-files service's answer to a load: a flag of the service's, and no faults.

#include "buildinfo/vn_export.hpp"
#include "platform/connector/Message.hpp"

namespace connector::shadow_files::v1 {

class VN_EXPORT LoadClientTypeFileResponse : public connector::Message {
public:
    explicit LoadClientTypeFileResponse(bool result);
    ~LoadClientTypeFileResponse() override;

    bool result;
};

} // namespace connector::shadow_files::v1
