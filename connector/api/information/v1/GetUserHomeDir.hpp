#pragma once
// Asks the service for the user's home folder.

#include "buildinfo/vn_export.hpp"
#include "connector/api/MessageAPI.hpp"
#include "platform/connector/common/v1/Message.hpp"
#include "platform/connector/common/v1/Version.hpp"

namespace connector::information::v1 {

class VN_EXPORT InformationServiceProvider;

class VN_EXPORT GetUserHomeDir : public MessageAPI<GetUserHomeDir, InformationServiceProvider>,
                                 public common::v1::Message {
public:
    GetUserHomeDir();
    ~GetUserHomeDir() override;
};

} // namespace connector::information::v1
