#pragma once
// What a block supports, as its capabilities record says: the capability set it was made for, the
// flags the propagation and dimension checks read, and the capabilities a block added one by one
// (each with its support level and the reason text the engine shows for it).

#include "buildinfo/vn_export.hpp"

#include <string>
#include <vector>

struct VN_EXPORT VnBlockCapabilities {
    struct Entry {
        int capability = 0;
        int support = 0;
        std::string reason; // empty: none

        bool operator==(const Entry&) const = default;
    };

    int set = 0;
    bool supportsSymbolicDims = false;
    bool supportsFullyKnownDims = false;
    std::vector<Entry> entries; // in the order added

    void add(int capability, int support, const char* reason)
    {
        entries.push_back(Entry{capability, support, reason == nullptr ? std::string() : std::string(reason)});
    }
};
