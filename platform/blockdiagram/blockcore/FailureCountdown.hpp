#pragma once
// A test hook of the block stand-ins: after a set number of operations that succeed, the next one
// is refused once; a negative number (the default) refuses none.

#include <atomic>

namespace BlockUtilities {

class FailureCountdown {
public:
    void arm(int succeedingFirst) noexcept { mLeft.store(succeedingFirst < 0 ? -1 : succeedingFirst); }

    // Counts one operation; true for the one that is to be refused.
    bool refuseNext() noexcept
    {
        int left = mLeft.load();
        while (left >= 0) {
            if (mLeft.compare_exchange_weak(left, left - 1)) {
                return left == 0;
            }
        }
        return false;
    }

private:
    std::atomic<int> mLeft{-1};
};

} // namespace BlockUtilities
