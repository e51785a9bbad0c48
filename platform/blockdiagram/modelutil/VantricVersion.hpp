#pragma once
// A release of the modelling product as files and the running product name it: major and minor
// number, ordered by major then minor. A major below 0 stands for no release.

#include "buildinfo/vn_export.hpp"

#include <compare>

namespace vnu {

struct VN_EXPORT VantricVersion {
    int major = -1;
    int minor = 0;

    friend constexpr auto operator<=>(const VantricVersion&, const VantricVersion&) noexcept = default;

    // The running release.
    static VantricVersion getCurrent() noexcept;
};

} // namespace vnu
