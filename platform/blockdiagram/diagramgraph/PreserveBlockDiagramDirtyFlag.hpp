#pragma once
// Keeps a diagram's dirty flag as it was while values are written into its blocks that are no edit
// of the user's: enable() notes the flag, disable() puts it back (and so does the destructor while
// enabled).

#include "buildinfo/vn_export.hpp"

class VNRootBD;

class VN_EXPORT PreserveBlockDiagramDirtyFlag {
public:
    explicit PreserveBlockDiagramDirtyFlag(VNRootBD* diagram) noexcept : mDiagram(diagram) {}
    ~PreserveBlockDiagramDirtyFlag();
    PreserveBlockDiagramDirtyFlag(const PreserveBlockDiagramDirtyFlag&) = delete;
    PreserveBlockDiagramDirtyFlag& operator=(const PreserveBlockDiagramDirtyFlag&) = delete;

    void enable() noexcept;
    void disable() noexcept;

private:
    VNRootBD* mDiagram;
    bool mEnabled = false;
    bool mWasDirty = false;
};
