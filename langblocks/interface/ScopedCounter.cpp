#include "langblocks/interface/ScopedCounter.hpp"

#include "messages/FileStatics.hpp"

namespace vn::interfaceModel::utils {

namespace {

int gCopyFromScratch = 0;

} // namespace

std::shared_ptr<void> ScopedCounter::activateCopyFromScratch()
{
    ++gCopyFromScratch;
    return std::shared_ptr<void>(&gCopyFromScratch, [](int* counter) { --*counter; });
}

bool ScopedCounter::isCopyFromScratchActive() noexcept
{
    return gCopyFromScratch > 0;
}

} // namespace vn::interfaceModel::utils

VN_FILE_STATICS();
