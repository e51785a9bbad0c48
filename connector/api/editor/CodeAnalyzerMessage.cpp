#include "connector/api/editor/CodeAnalyzerMessage.hpp"

namespace connector::editor::v1 {

CodeAnalyzerMessage::CodeAnalyzerMessage(const std::u16string& text, std::int32_t number, std::uint32_t value1,
                                         std::uint32_t value2, std::uint32_t value3)
    : text(text), number(number), value1(value1), value2(value2), value3(value3)
{
}

} // namespace connector::editor::v1
