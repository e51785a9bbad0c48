#pragma once
// Tells a client to open a location in its browser. A notification: it has no provider and is never
// delivered.

#include "buildinfo/vn_export.hpp"
#include "platform/connector/Message.hpp"
#include "platform/connector/common/v1/Message.hpp"
#include "platform/connector/common/v1/Version.hpp"

#include <string>

namespace connector::file::v1 {

class VN_EXPORT OpenWithBrowser : public connector::Message, public connector::common::v1::Message {
public:
    OpenWithBrowser();
    OpenWithBrowser(const std::string& id, const std::string& browserLocation, connector::common::v1::Version version);
    ~OpenWithBrowser() override;

    std::string browserLocation;
};

} // namespace connector::file::v1
