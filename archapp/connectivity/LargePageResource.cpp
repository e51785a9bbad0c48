#include "archapp/connectivity/LargePageResource.hpp"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <mutex>
#include <utility>
#include <vector>

namespace vn::sysarch {

namespace {

std::size_t roundUp(std::size_t value, std::size_t to) noexcept
{
    return (value + to - 1) / to * to;
}

// A mapping of `length` bytes (a multiple of the large page) that starts on a large page and is
// advised for large pages, or nullptr.
void* mapLargePages(std::size_t length) noexcept
{
    // Mapped one large page longer, so that an aligned start lies within; the rest is given back.
    const std::size_t mappedLength = length + LargePageResource::kLargePage;
    if (mappedLength < length) {
        return nullptr;
    }
    void* mapped = ::mmap(nullptr, mappedLength, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) {
        return nullptr;
    }
    const auto begin = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = roundUp(begin, LargePageResource::kLargePage);
    const std::size_t head = aligned - begin;
    const std::size_t tail = mappedLength - head - length;
    if (head != 0) {
        ::munmap(mapped, head);
    }
    if (tail != 0) {
        ::munmap(reinterpret_cast<void*>(aligned + length), tail);
    }
    void* start = reinterpret_cast<void*>(aligned);
    if (::madvise(start, length, MADV_HUGEPAGE) != 0) {
        // A system without large pages for such mappings: the ordinary heap serves as well.
        ::munmap(start, length);
        return nullptr;
    }
    return start;
}

// Mappings given back, kept for the next graph: a new mapping costs a fault and a cleared large page
// for every 2 MiB as it is first written, as much as the translations save over a graph's life.
// Bounded, so that a process that once held a very large graph does not keep all of it.
class KeptMappings {
public:
    static constexpr std::size_t kMaxKeptBytes = std::size_t{64} << 20U;

    // A kept mapping of at least `length` bytes and at most twice that, the shortest; or none.
    std::pair<void*, std::size_t> take(std::size_t length) noexcept
    {
        const std::lock_guard lock(mMutex);
        auto best = mKept.end();
        for (auto it = mKept.begin(); it != mKept.end(); ++it) {
            if (it->second >= length && it->second / 2 <= length && (best == mKept.end() || it->second < best->second)) {
                best = it;
            }
        }
        if (best == mKept.end()) {
            return {nullptr, 0};
        }
        const std::pair<void*, std::size_t> taken = *best;
        mKeptBytes -= taken.second;
        mKept.erase(best);
        return taken;
    }

    // Keeps the mapping when there is room; false when the caller is to unmap it.
    bool keep(void* start, std::size_t length) noexcept
    {
        const std::lock_guard lock(mMutex);
        if (mKeptBytes + length > kMaxKeptBytes || mKept.size() == mKept.capacity()) {
            return false;
        }
        mKept.emplace_back(start, length);
        mKeptBytes += length;
        return true;
    }

    KeptMappings() { mKept.reserve(kMaxKeptBytes / LargePageResource::kLargePage); }

private:
    std::mutex mMutex;
    std::vector<std::pair<void*, std::size_t>> mKept;
    std::size_t mKeptBytes = 0;
};

KeptMappings& keptMappings()
{
    // Never destroyed: a graph that outlives the statics still gives its mappings back.
    static KeptMappings* const kept = new KeptMappings;
    return *kept;
}

void release(void* start, std::size_t length) noexcept
{
    if (!keptMappings().keep(start, length)) {
        ::munmap(start, length);
    }
}

} // namespace

LargePageResource::LargePageResource(std::pmr::memory_resource* fallback) noexcept : mFallback(fallback) {}

LargePageResource::~LargePageResource()
{
    for (const Mapping& mapping : mMapped) {
        release(mapping.start, mapping.length);
    }
}

void* LargePageResource::do_allocate(std::size_t bytes, std::size_t alignment)
{
    if (bytes < kLargePage || alignment > kLargePage) {
        return mFallback->allocate(bytes, alignment);
    }
    const std::size_t length = roundUp(bytes, kLargePage);
    if (length < bytes) {
        return mFallback->allocate(bytes, alignment);
    }
    // Room in the list first: a mapping made and then not recorded would be lost.
    mMapped.reserve(mMapped.size() + 1);
    if (const auto [kept, keptLength] = keptMappings().take(length); kept != nullptr) {
        mMapped.push_back(Mapping{kept, keptLength});
        return kept;
    }
    void* start = mapLargePages(length);
    if (start == nullptr) {
        return mFallback->allocate(bytes, alignment);
    }
    mMapped.push_back(Mapping{start, length});
    return start;
}

void LargePageResource::do_deallocate(void* pointer, std::size_t bytes, std::size_t alignment)
{
    // The latest blocks are the largest and the likeliest to go first.
    const auto mapping = std::find_if(mMapped.rbegin(), mMapped.rend(),
                                      [pointer](const Mapping& entry) { return entry.start == pointer; });
    if (mapping == mMapped.rend()) {
        mFallback->deallocate(pointer, bytes, alignment);
        return;
    }
    release(mapping->start, mapping->length);
    mMapped.erase(std::next(mapping).base());
}

} // namespace vn::sysarch
