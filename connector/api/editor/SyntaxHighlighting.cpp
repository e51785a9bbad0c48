/*
 * Builds the highlighting request by moving the caller's text into it. Both constructors stamp a
 * default-built version; the one that takes an identifier gives no way to choose another.
 */
#include "connector/api/editor/SyntaxHighlighting.hpp"

#include <utility>

namespace connector::editor::v1 {

SyntaxHighlighting::SyntaxHighlighting(std::u16string&& text)
    : connector::common::v1::Message(connector::common::v1::Version()), text(std::move(text))
{
}

SyntaxHighlighting::SyntaxHighlighting(const std::string& id, std::u16string&& text)
    : connector::common::v1::Message(id, connector::common::v1::Version()), text(std::move(text))
{
}

SyntaxHighlighting::~SyntaxHighlighting() = default;

} // namespace connector::editor::v1
