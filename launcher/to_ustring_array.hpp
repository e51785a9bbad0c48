#pragma once
// Byte strings to the UTF-16 strings the runtime takes.

#include "platform/dxruntime/i18n/UnicodeConversions.hpp"

#include <ranges>
#include <string>
#include <string_view>
#include <vector>

namespace foundation::msg_svc::i18n {

// One UTF-16 string per byte string (UTF-8), in order.
template <std::ranges::input_range Strings>
    requires std::convertible_to<std::ranges::range_reference_t<Strings>, std::string_view>
std::vector<std::u16string> to_ustring_array(const Strings& strings)
{
    std::vector<std::u16string> out;
    if constexpr (std::ranges::sized_range<Strings>) {
        out.reserve(std::ranges::size(strings));
    }
    for (const auto& bytes : strings) {
        out.push_back(fl::i18n::to_ustring(std::string_view(bytes)));
    }
    return out;
}

} // namespace foundation::msg_svc::i18n
