#pragma once
// A scope guard over the allocation list of temporary arrays. Code that calls out to a block's
// callbacks opens one; when the scope ends abnormally the caller marks the guard, and the guard then
// destroys every array that became temporary inside its scope and is still temporary. An unmarked
// guard leaves the list alone: temporaries handed out stay their receiver's.

#include "buildinfo/vn_export.hpp"

class VN_EXPORT CSimpleAllAllocListsGuard {
public:
    // The two arguments are the allocator's own (callers pass 0 and null).
    CSimpleAllAllocListsGuard(int lists, void* context);
    ~CSimpleAllAllocListsGuard();
    CSimpleAllAllocListsGuard(const CSimpleAllAllocListsGuard&) = delete;
    CSimpleAllAllocListsGuard& operator=(const CSimpleAllAllocListsGuard&) = delete;

    // The scope is ending through a failure.
    void mark() noexcept { mMarked = true; }
    bool marked() const noexcept { return mMarked; }

private:
    unsigned long long mStart;
    bool mMarked = false;
};
