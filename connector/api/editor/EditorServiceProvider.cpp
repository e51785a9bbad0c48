#include "connector/api/editor/EditorServiceProvider.hpp"

namespace connector::editor::v1 {

EditorServiceProvider::~EditorServiceProvider() = default;

} // namespace connector::editor::v1
