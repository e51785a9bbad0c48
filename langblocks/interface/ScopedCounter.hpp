#pragma once
// Counts the activities of the port interface model that change how it treats its edits: while a
// copy from a scratch graph back into a model runs, the blocks that re-enter their interfaces are
// not new ports.

#include "buildinfo/vn_export.hpp"

#include <memory>

namespace vn::interfaceModel::utils {

class VN_EXPORT ScopedCounter {
public:
    // Keeps the copy-from-scratch activity on while the token lives (tokens nest).
    static std::shared_ptr<void> activateCopyFromScratch();
    static bool isCopyFromScratchActive() noexcept;
};

} // namespace vn::interfaceModel::utils
