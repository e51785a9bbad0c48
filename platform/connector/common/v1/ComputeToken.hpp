#pragma once
// The token that ties a container request to the compute session it runs in; an empty token means
// none. A plain, copyable value.

#include <string>
#include <utility>

namespace connector::common::v1 {

class ComputeToken {
public:
    ComputeToken() = default;
    explicit ComputeToken(std::string value) : tokenValue(std::move(value)) {}

    const std::string& value() const noexcept { return tokenValue; }
    bool empty() const noexcept { return tokenValue.empty(); }

    friend bool operator==(const ComputeToken&, const ComputeToken&) = default;

private:
    std::string tokenValue;
};

} // namespace connector::common::v1
