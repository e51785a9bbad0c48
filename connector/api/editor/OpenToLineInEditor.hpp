#pragma once
// Asks the editor service to open the file at a path at a line; the number and the flag are the
// service's. It carries no identifier and no version.

#include "buildinfo/vn_export.hpp"
#include "connector/api/MessageAPI.hpp"
#include "connector/api/editor/EditorServiceProvider.hpp"

#include <cstdint>
#include <string>

namespace connector::editor::v1 {

class VN_EXPORT OpenToLineInEditor : public connector::MessageAPI<OpenToLineInEditor, EditorServiceProvider> {
public:
    OpenToLineInEditor(const std::u16string& path, std::int32_t line, std::int32_t number, bool flag);
    ~OpenToLineInEditor() override;

    std::u16string path;
    std::int32_t line;
    std::int32_t number;
    bool flag;
};

} // namespace connector::editor::v1
