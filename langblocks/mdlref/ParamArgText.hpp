#pragma once
// The argument names and values of a model block travel as comma-separated texts; this cuts one.

#include <algorithm>
#include <string>
#include <vector>

namespace mdlref {

// The pieces of a text cut at every comma, empty pieces dropped, nothing trimmed.
inline std::vector<std::u16string> cutAtCommas(const std::u16string& text)
{
    std::vector<std::u16string> pieces;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t comma = std::min(text.find(u',', start), text.size());
        if (comma > start) {
            pieces.push_back(text.substr(start, comma - start));
        }
        start = comma + 1;
    }
    return pieces;
}

} // namespace mdlref
