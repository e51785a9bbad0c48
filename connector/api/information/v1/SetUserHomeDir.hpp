#pragma once
// Tells the service the user's home folder.

#include "buildinfo/vn_export.hpp"
#include "connector/api/MessageAPI.hpp"
#include "platform/connector/common/v1/Message.hpp"
#include "platform/connector/common/v1/Version.hpp"

#include <string>

namespace connector::information::v1 {

class VN_EXPORT InformationServiceProvider;

class VN_EXPORT SetUserHomeDir : public MessageAPI<SetUserHomeDir, InformationServiceProvider>,
                                 public common::v1::Message {
public:
    explicit SetUserHomeDir(const std::u16string& homeDir);
    ~SetUserHomeDir() override;

    std::u16string homeDir;
};

} // namespace connector::information::v1
