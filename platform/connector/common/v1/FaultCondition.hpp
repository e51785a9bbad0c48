#pragma once
// One condition of a fault: its identifier and the texts that fill it in.

#include <string>
#include <utility>
#include <vector>

namespace connector::common::v1 {

class FaultCondition {
public:
    FaultCondition() = default;
    FaultCondition(std::string id, std::vector<std::string> arguments)
        : conditionId(std::move(id)), conditionArguments(std::move(arguments))
    {
    }

    const std::string& id() const noexcept { return conditionId; }
    const std::vector<std::string>& arguments() const noexcept { return conditionArguments; }

    friend bool operator==(const FaultCondition&, const FaultCondition&) = default;

private:
    std::string conditionId;
    std::vector<std::string> conditionArguments;
};

} // namespace connector::common::v1
