/*
 * Defines a request that is both a typed message for EditorServiceProvider and a common message
 * with a version. The text binds only to an rvalue, so a caller that still needs its string must
 * pass a copy.
 */
#pragma once
// Asks the editor service to highlight a text.

#include "buildinfo/vn_export.hpp"
#include "connector/api/MessageAPI.hpp"
#include "connector/api/editor/EditorServiceProvider.hpp"
#include "platform/connector/common/v1/Message.hpp"

#include <string>

namespace connector::editor::v1 {

class VN_EXPORT SyntaxHighlighting : public connector::MessageAPI<SyntaxHighlighting, EditorServiceProvider>,
                                     public connector::common::v1::Message {
public:
    explicit SyntaxHighlighting(std::u16string&& text);
    SyntaxHighlighting(const std::string& id, std::u16string&& text);
    ~SyntaxHighlighting() override;

    std::u16string text;
};

} // namespace connector::editor::v1
