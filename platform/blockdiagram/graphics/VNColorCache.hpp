#pragma once
// The editor's cache of colours: blocks hold their colours as entries of the cache, taken with
// getColor (one reference each) and given back with releaseColor. Equal colours share one entry.
// An entry lives as long as the process; its count says how many holders it has.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/graphics/WinRec_tag.hpp"

#include <list>

class VN_EXPORT VNColorCache {
public:
    static VNColorCache& getInstance();

    // The entry equal to the colour (null for null), with one more reference.
    const Color_tag* getColor(const Color_tag* color);
    // One reference less on the entry (null, and colours that are not entries, are ignored; a count
    // never goes below 0).
    void releaseColor(const Color_tag* color) noexcept;
    // The entry's references (0 for anything else).
    int getReferenceCount(const Color_tag* color) const noexcept;

private:
    VNColorCache() = default;
    struct Entry {
        Color_tag color;
        int references = 0;
    };
    Entry* find(const Color_tag* color) noexcept;
    std::list<Entry> mEntries; // stable addresses
};
