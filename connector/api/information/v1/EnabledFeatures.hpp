#pragma once
// Asks which of the named features are enabled.

#include "buildinfo/vn_export.hpp"
#include "connector/api/MessageAPI.hpp"
#include "platform/connector/common/v1/Message.hpp"
#include "platform/connector/common/v1/Version.hpp"

#include <string>
#include <vector>

namespace connector::information::v1 {

class VN_EXPORT InformationServiceProvider;

class VN_EXPORT EnabledFeatures : public MessageAPI<EnabledFeatures, InformationServiceProvider>,
                                  public common::v1::Message {
public:
    explicit EnabledFeatures(std::vector<std::string>&& features);
    EnabledFeatures(const std::string& id, std::vector<std::string>&& features);
    ~EnabledFeatures() override;

    std::vector<std::string> features;
};

} // namespace connector::information::v1
