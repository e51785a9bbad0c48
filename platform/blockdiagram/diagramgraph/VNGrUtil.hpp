#pragma once
// Graph utilities.

#include "buildinfo/vn_export.hpp"

#include <string>

class VNBlock;
class vnPort;

class VN_EXPORT VNGrUtil {
public:
    // The live port with the handle, or null.
    static vnPort* Handle2port(double handle) noexcept;
    // The block's type as users read it (its block type name).
    static std::u16string vnuVantricTypeToString(const VNBlock* block);
};
