#pragma once
// A memory resource for the large, long-lived blocks of one graph: each block of 2 MiB or more is
// a mapping of its own, aligned to 2 MiB and advised for large pages, so that passing over a graph
// of many blocks costs one address translation per 2 MiB rather than one per 4 KiB. Smaller blocks,
// blocks more aligned than that, and every block whose mapping or advice the system refuses come
// from the fallback resource. The mappings given back are kept, up to a bound, for the resources
// made after (by any thread); one resource is not shared between threads.

#include "buildinfo/vn_export.hpp"

#include <cstddef>
#include <memory_resource>
#include <vector>

namespace vn::sysarch {

class VN_EXPORT LargePageResource final : public std::pmr::memory_resource {
public:
    static constexpr std::size_t kLargePage = std::size_t{2} << 20U;

    explicit LargePageResource(std::pmr::memory_resource* fallback = std::pmr::new_delete_resource()) noexcept;
    LargePageResource(const LargePageResource&) = delete;
    LargePageResource& operator=(const LargePageResource&) = delete;
    // Gives back what is still mapped: whatever drew from the resource must be done with it.
    ~LargePageResource() override;

    // How many blocks are mappings of their own now.
    std::size_t mappedBlocks() const noexcept { return mMapped.size(); }

private:
    void* do_allocate(std::size_t bytes, std::size_t alignment) override;
    void do_deallocate(void* pointer, std::size_t bytes, std::size_t alignment) override;
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override { return this == &other; }

    struct Mapping {
        void* start;
        std::size_t length;
    };
    std::pmr::memory_resource* mFallback;
    // Few: the arenas that draw from the resource grow geometrically.
    std::vector<Mapping> mMapped;
};

} // namespace vn::sysarch
