#include "connector/api/desktop/Workspace.hpp"

namespace connector::desktop::v1 {

Workspace::Workspace() : connector::common::v1::Message(connector::common::v1::Version()) {}

Workspace::Workspace(const std::string& id) : connector::common::v1::Message(id, connector::common::v1::Version()) {}

Workspace::~Workspace() = default;

} // namespace connector::desktop::v1
