#pragma once
// The connector object the framework makes: a Connector with a name.

#include "buildinfo/vn_export.hpp"
#include "platform/connector/Connector.hpp"

#include <string>

namespace connector {

class VN_EXPORT ConnectorImpl2 final : public Connector {
public:
    explicit ConnectorImpl2(std::string name);
    ~ConnectorImpl2() override;

    const std::string& name() const noexcept { return connectorName; }

private:
    std::string connectorName;
};

} // namespace connector
