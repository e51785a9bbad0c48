#include "propagation/RunMemory.hpp"

#include "messages/FileStatics.hpp"
#include "propagation/BlocksQ.hpp"
#include "propagation/TypesProp.hpp"

#include <utility>

namespace vn_propagation {

RunMemory& RunMemory::local() noexcept
{
    // Runs do not cross threads; a run on another thread keeps its own.
    thread_local RunMemory memory;
    return memory;
}

void RunMemory::lendTo(PropMgr& run)
{
    if (!mQueue) {
        mQueue = std::make_unique<PropMgr::BlocksQ>();
    }
    if (mTypesProp) {
        mTypesProp->prepareForNextRun();
    } else {
        mTypesProp = std::make_unique<PropMgr::TypesProp>();
    }
    run.setBlocksQ(mQueue.release());
    run.setTypesProp(mTypesProp.release());
    mArrays.clear();
    std::swap(run.mArrays, mArrays);
}

void RunMemory::takeBack(PropMgr& run) noexcept
{
    // The queue is empty at the end of a run that ended normally; one that ended early may leave
    // blocks in it, whose marks go.
    if (run.mQueue) {
        run.mQueue->clear();
        run.mQueue->leaveRun();
    }
    mQueue = std::move(run.mQueue);
    mTypesProp = std::move(run.mTypesProp);
    std::swap(run.mArrays, mArrays);
}

RunMemory::Loan::Loan(PropMgr& run) : mRun(run)
{
    local().lendTo(run);
}

RunMemory::Loan::~Loan()
{
    local().takeBack(mRun);
}

} // namespace vn_propagation

VN_FILE_STATICS();
