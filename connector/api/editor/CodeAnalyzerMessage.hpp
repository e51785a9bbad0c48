#pragma once
// One finding of the code analyzer: its text, a number and three values of the editor service's.

#include "buildinfo/vn_export.hpp"

#include <cstdint>
#include <string>

namespace connector::editor::v1 {

class VN_EXPORT CodeAnalyzerMessage {
public:
    CodeAnalyzerMessage(const std::u16string& text, std::int32_t number, std::uint32_t value1, std::uint32_t value2,
                        std::uint32_t value3);

    std::u16string text;
    std::int32_t number;
    std::uint32_t value1;
    std::uint32_t value2;
    std::uint32_t value3;
};

} // namespace connector::editor::v1
