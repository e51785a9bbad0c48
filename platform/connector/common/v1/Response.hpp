#pragma once
// Second base of every versioned response: the identifier (empty when built without one), the
// faults (empty on success) and the version.

#include "platform/connector/common/v1/Fault.hpp"
#include "platform/connector/common/v1/Version.hpp"

#include <string>
#include <vector>

namespace connector::common::v1 {

class Response {
public:
    explicit Response(Version version);
    Response(std::vector<Fault>&& faults, Version version);
    Response(const std::string& id, std::vector<Fault>&& faults, Version version);
    virtual ~Response();

    const std::string& id() const noexcept { return responseId; }
    const std::vector<Fault>& faults() const noexcept { return responseFaults; }
    Version version() const noexcept { return responseVersion; }

private:
    std::string responseId;
    std::vector<Fault> responseFaults;
    Version responseVersion;
};

} // namespace connector::common::v1
