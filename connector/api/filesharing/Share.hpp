#pragma once
// One share of the file-sharing service: two texts and a list of item texts, all the service's.

#include "buildinfo/vn_export.hpp"

#include <string>
#include <vector>

namespace connector::file_sharing::v1 {

struct VN_EXPORT Share {
    std::u16string primaryText;
    std::u16string secondaryText;
    std::vector<std::u16string> itemTexts;

    friend bool operator==(const Share&, const Share&) = default;
};

} // namespace connector::file_sharing::v1
