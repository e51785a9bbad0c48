#pragma once
// Asks the editor service to open the file at a path, creating it when it is missing. It carries
// no identifier and no version.

#include "buildinfo/vn_export.hpp"
#include "connector/api/MessageAPI.hpp"
#include "connector/api/editor/EditorServiceProvider.hpp"

#include <string>

namespace connector::editor::v1 {

class VN_EXPORT OpenOrCreateInEditor : public connector::MessageAPI<OpenOrCreateInEditor, EditorServiceProvider> {
public:
    explicit OpenOrCreateInEditor(const std::u16string& path);
    ~OpenOrCreateInEditor() override;

    std::u16string path;
};

} // namespace connector::editor::v1
