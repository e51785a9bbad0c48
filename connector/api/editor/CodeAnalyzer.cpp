#include "connector/api/editor/CodeAnalyzer.hpp"

#include <utility>

namespace connector::editor::v1 {

CodeAnalyzer::CodeAnalyzer(std::u16string&& text, const std::u16string& auxText)
    : connector::common::v1::Message(connector::common::v1::Version()), text(std::move(text)), auxText(auxText)
{
}

CodeAnalyzer::CodeAnalyzer(const std::string& id, std::u16string&& text, const std::u16string& auxText)
    : connector::common::v1::Message(id, connector::common::v1::Version()), text(std::move(text)), auxText(auxText)
{
}

CodeAnalyzer::~CodeAnalyzer() = default;

} // namespace connector::editor::v1
