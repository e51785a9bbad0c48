#pragma once
// A holder of one integer that logging blocks pass along with their descriptions.

#include "buildinfo/vn_export.hpp"

namespace vng_blk {

class VN_EXPORT ValuesDescript {
public:
    explicit ValuesDescript(int value);
    ~ValuesDescript();

private:
    int mValue;
};

} // namespace vng_blk
