#pragma once
// The compile-time logging manager of a model: how the model's logging is set up for the
// compilation under way.

#include "buildinfo/vn_export.hpp"

namespace vng {

class VN_EXPORT CompLoggingManager {
public:
    // Whether the model streams its signals (normal mode) or logs them to a file.
    bool getSigstreamNormalOrLoggingToFile() const noexcept { return mSigstreamOrFile; }
    void setSigstreamNormalOrLoggingToFile(bool on) noexcept { mSigstreamOrFile = on; }

private:
    bool mSigstreamOrFile = false;
};

} // namespace vng
