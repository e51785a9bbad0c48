#include "connector/api/desktop/Variable.hpp"

namespace connector::desktop::v1 {

Variable::Variable() : connector::common::v1::Message(connector::common::v1::Version()) {}

Variable::Variable(const std::string& id) : connector::common::v1::Message(id, connector::common::v1::Version()) {}

Variable::~Variable() = default;

} // namespace connector::desktop::v1
