#include "platform/dxruntime/gfxu/UniqueName.hpp"

#include <cstdint>
#include <string>

namespace GFXU {

NameContext::~NameContext() = default;

std::u16string GetUniqueName(const std::u16string& candidate, const NameContext& context)
{
    if (!context.isNameTaken(candidate)) {
        return candidate;
    }
    std::size_t stemEnd = candidate.size();
    while (stemEnd > 0 && candidate[stemEnd - 1] >= u'0' && candidate[stemEnd - 1] <= u'9') {
        --stemEnd;
    }
    std::u16string stem = candidate.substr(0, stemEnd);
    std::uint64_t number = 1;
    const std::size_t digits = candidate.size() - stemEnd;
    if (digits > 0 && digits < 19) {
        number = 0;
        for (std::size_t i = stemEnd; i < candidate.size(); ++i) {
            number = number * 10 + static_cast<std::uint64_t>(candidate[i] - u'0');
        }
        ++number;
    } else if (digits > 0) {
        stem = candidate; // too many digits to count on: number after the whole text
    }
    for (;; ++number) {
        const std::string text = std::to_string(number);
        std::u16string name = stem;
        name.append(text.begin(), text.end());
        if (!context.isNameTaken(name)) {
            return name;
        }
    }
}

} // namespace GFXU
