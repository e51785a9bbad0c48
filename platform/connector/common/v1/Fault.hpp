/*
 * Bundles the three parts of a failure into a value that is set at construction and afterwards
 * read through const references, which live only as long as the fault.
 */
#pragma once
// A failure reported in a response: a code, a message and the conditions behind it.

#include "platform/connector/common/v1/FaultCondition.hpp"

#include <string>
#include <utility>
#include <vector>

namespace connector::common::v1 {

class Fault {
public:
    Fault() = default;
    Fault(std::string code, std::string message, std::vector<FaultCondition> conditions = {})
        : faultCode(std::move(code)), faultMessage(std::move(message)), faultConditions(std::move(conditions))
    {
    }

    const std::string& code() const noexcept { return faultCode; }
    const std::string& message() const noexcept { return faultMessage; }
    const std::vector<FaultCondition>& conditions() const noexcept { return faultConditions; }

    // Compares member by member, so the same conditions in a different order make two faults
    // unequal.
    friend bool operator==(const Fault&, const Fault&) = default;

private:
    std::string faultCode;
    std::string faultMessage;
    std::vector<FaultCondition> faultConditions;
};

} // namespace connector::common::v1
