#pragma once
// The block diagrams open in the process, in the order they were made. A diagram enters the set when
// it is made and leaves it when it goes.

#include "buildinfo/vn_export.hpp"

#include <functional>
#include <string>

class VNBlockPath;
class VNRootBD;

class VN_EXPORT vnBlockDiagramSet {
public:
    // The first open diagram of that name (the one made first), else the first whose name differs
    // only in letter case (names are file names of a file system that ignores case), or null.
    static VNRootBD* nameToBlockDiagram(const std::u16string& name) noexcept;
    // The diagram the path's model name names; null when the path has no model name or none is open.
    static VNRootBD* nameToBlockDiagram(const VNBlockPath& path) noexcept;
    // Walking the set: the first diagram, and the one after the given one (null at the end).
    static VNRootBD* first() noexcept;
    static VNRootBD* next(const VNRootBD* diagram) noexcept;
    // --- graphical interface loaders
    // Closes an open diagram: the first installed holder that owns it lets it go (and so destroys
    // it); a diagram that no holder owns is deleted. A null diagram is ignored.
    static void destroyBlockDiagram(VNRootBD* diagram);
    // A holder answers true when it owned the diagram and has destroyed it. The key removes it.
    using Holder = std::function<bool(VNRootBD*)>;
    static int installHolder(Holder holder);
    static void removeHolder(int key) noexcept;

private:
    friend class VNRootBD;
    static void add(VNRootBD* diagram);
    static void remove(const VNRootBD* diagram) noexcept;
};
