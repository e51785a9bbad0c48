/*
 * Copies the path, line, number and flag into the request exactly as given, without checking any
 * of them.
 */
#include "connector/api/editor/OpenToLineInEditor.hpp"

namespace connector::editor::v1 {

OpenToLineInEditor::OpenToLineInEditor(const std::u16string& path, std::int32_t line, std::int32_t number, bool flag)
    : path(path), line(line), number(number), flag(flag)
{
}

OpenToLineInEditor::~OpenToLineInEditor() = default;

} // namespace connector::editor::v1
