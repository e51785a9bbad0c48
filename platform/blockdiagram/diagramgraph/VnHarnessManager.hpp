#pragma once
// The test harnesses of a block diagram. Which harnesses a diagram has and which of them are open is
// the harness product's business; the diagram only keeps the manager, and code that must not change
// a diagram under an open harness hands the manager to the listeners that know.

#include "buildinfo/vn_export.hpp"

class VNRootBD;

namespace vn::simharness {

class VN_EXPORT VnHarnessManager {
public:
    explicit VnHarnessManager(const VNRootBD* owner) noexcept : mOwner(owner) {}
    VnHarnessManager(const VnHarnessManager&) = delete;
    VnHarnessManager& operator=(const VnHarnessManager&) = delete;

    // The diagram whose harnesses this manager keeps.
    const VNRootBD* getOwner() const noexcept { return mOwner; }

private:
    const VNRootBD* mOwner;
};

} // namespace vn::simharness
