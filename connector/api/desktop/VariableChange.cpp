#include "connector/api/desktop/VariableChange.hpp"

namespace connector::desktop::v1 {

VariableChange::VariableChange() : connector::common::v1::Message(connector::common::v1::Version()) {}

VariableChange::VariableChange(const std::string& id)
    : connector::common::v1::Message(id, connector::common::v1::Version())
{
}

VariableChange::~VariableChange() = default;

} // namespace connector::desktop::v1
