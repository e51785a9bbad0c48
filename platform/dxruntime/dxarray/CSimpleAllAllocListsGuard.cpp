#include "platform/dxruntime/dxarray/CSimpleAllAllocListsGuard.hpp"

#include "platform/dxruntime/dxarray/dxAllocationList.hpp"

CSimpleAllAllocListsGuard::CSimpleAllAllocListsGuard(int /*lists*/, void* /*context*/)
    : mStart(dxdetail::allocationMark())
{
}

CSimpleAllAllocListsGuard::~CSimpleAllAllocListsGuard()
{
    if (mMarked) {
        dxdetail::destroyTemporariesSince(mStart);
    }
}
