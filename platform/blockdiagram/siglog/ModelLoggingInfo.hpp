#pragma once
// The logging library's record of which signals of one model instance are logged, and its
// lists of the signals a model block can log (available signals).

#include "buildinfo/vn_export.hpp"

#include <memory>
#include <string>
#include <vector>

namespace vng {

class VN_EXPORT ModelLoggingInfo {
public:
    ModelLoggingInfo() = default;
    ModelLoggingInfo(const ModelLoggingInfo&) = default;
    ModelLoggingInfo& operator=(const ModelLoggingInfo&) = default;
    virtual ~ModelLoggingInfo();

    std::vector<std::u16string> loggedSignals;
    bool logAsSpecifiedInModel = true;
};

} // namespace vng

// One signal of a referenced model that a model block can log.
struct VN_EXPORT AvailSigInterface {
    std::u16string blockPath;
    int portIndex = 0;
};
using AvailSigsVector = std::vector<std::shared_ptr<AvailSigInterface>>;

// A new copy of a list of available signals (the flag is the logging library's; callers pass false);
// a null list copies as a new empty list. Null when the copy cannot be made.
VN_EXPORT AvailSigsVector* CopyQBIVector(const AvailSigsVector* list, bool flag);
// For tests: the next `count` copies of a list answer null, as when memory runs out (0: none).
VN_EXPORT void failQBIVectorCopies(int count) noexcept;
