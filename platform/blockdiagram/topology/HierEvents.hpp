#pragma once
// The hierarchy events of the diagram topology: whoever keeps a view of the graph hierarchy (the
// topology caches, the editor's hierarchy browser) learns of changes through an events object. The
// low-level object is the one the engine's own edits announce on.
//
// The stand-in keeps the replacements it was told of, in order, for the ones who ask.

#include "buildinfo/vn_export.hpp"

#include <string>
#include <vector>

class VNBlock;

namespace vntopo {

class VN_EXPORT HierEvents {
public:
    // One announced replacement: the blocks (compare only; the old one is usually gone later) and
    // their names when announced.
    struct Replacement {
        const VNBlock* oldBlock;
        const VNBlock* newBlock;
        std::u16string oldName;
        std::u16string newName;
    };

    // The process-wide low-level events object.
    static HierEvents* lowLevelEvents() noexcept;
    // The connections of the old block now belong to the new one (a null events object or block:
    // nothing).
    static void replaceBlockConnections(HierEvents* events, VNBlock* oldBlock, VNBlock* newBlock);

    const std::vector<Replacement>& replacements() const noexcept { return mReplacements; }
    void clear() noexcept { mReplacements.clear(); }

private:
    std::vector<Replacement> mReplacements;
};

} // namespace vntopo
