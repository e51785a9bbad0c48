#pragma once
// A library's forwarding table: entries that send an old library block path to a new one, some only
// for links saved with certain library versions, some through a transformation function that library
// authors write.
//
// The stand-in reads a table from the JSON text of a library file:
//
//     {"forwardingTable": [
//         {"old": "lib/A", "new": "lib/B"},
//         {"old": "lib/X", "new": "lib/X", "versions": [[1, 0], [1, 4]], "toVersion": [1, 5],
//          "transform": "lib_fwd"}]}
//
// "versions" is the inclusive range of library versions the entry applies to (absent: every
// version); "toVersion" the version it leads to ((0, 0) when absent); "new" and "transform" may be
// absent (empty). Entries are searched in file order; the first that applies answers.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/modelservices/vnsvString.hpp"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class VN_EXPORT vnsForwardingTable {
public:
    // A library version: (major, minor), compared major first.
    using Version = std::pair<std::int32_t, std::int32_t>;

    struct Entry {
        vnsvString oldPath;
        vnsvString newPath;
        bool anyVersion = true;
        Version fromVersion{0, 0};
        Version untilVersion{0, 0};
        Version toVersion{0, 0};
        vnsvString transformFcn;

        bool appliesTo(const Version& version) const noexcept
        {
            return anyVersion || (fromVersion <= version && version <= untilVersion);
        }
    };

    void addEntry(Entry entry) { mEntries.push_back(std::move(entry)); }
    const std::vector<Entry>& entries() const noexcept { return mEntries; }
    bool empty() const noexcept { return mEntries.empty(); }

    // The new path of the first entry for the path that names one; empty when none does.
    vnsvString getForwardingBlockName(const vnsvString& path) const;
    // The new path of the first entry for the path that applies to the block's version (possibly
    // empty); entryVersion and fcnName receive that entry's target version and transformation
    // function. Without such an entry: empty, (0, 0) and no function.
    vnsvString getForwardingBlockName(const vnsvString& path, const Version& blockVersion, Version& entryVersion,
                                      vnsvString& fcnName) const;
    // Whether an entry for the path names a transformation function.
    bool isTransformEntryPresent(const vnsvString& path) const;

    // Reads the entries from the JSON text of a library file (the form above). False when the text
    // holds no table; a malformed table raises Vantric:General:InternalError as a thrown diagnostic.
    bool readFromText(const std::string& text);

private:
    std::vector<Entry> mEntries;
};
