#pragma once
// Graph utilities.

#include "buildinfo/vn_export.hpp"

class vnPort;

class VN_EXPORT VNGrUtil {
public:
    // The live port with the handle, or null.
    static vnPort* Handle2port(double handle) noexcept;
};
