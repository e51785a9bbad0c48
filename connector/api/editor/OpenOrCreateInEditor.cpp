#include "connector/api/editor/OpenOrCreateInEditor.hpp"

namespace connector::editor::v1 {

OpenOrCreateInEditor::OpenOrCreateInEditor(const std::u16string& path) : path(path) {}

OpenOrCreateInEditor::~OpenOrCreateInEditor() = default;

} // namespace connector::editor::v1
