#pragma once
// The signal-stream manager of a model's logging: where streamed signals go.

#include "buildinfo/vn_export.hpp"

namespace sigstg {

class VN_EXPORT SigStreamManager {
public:
    // Whether streamed data is logged to a file.
    bool logToFile() const noexcept { return mLogToFile; }
    void setLogToFile(bool on) noexcept { mLogToFile = on; }

private:
    bool mLogToFile = false;
};

} // namespace sigstg
