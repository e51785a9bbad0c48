#pragma once
// A block diagram's editing parameters: the display options the editor keeps for the diagram.

#include "buildinfo/vn_export.hpp"

class VNRootBD;

struct VN_EXPORT vnBlockDiagramEditParams {
    // Show the data types (units) of the ports when propagation fails.
    bool showPortDataTypesOnError = false;
    bool showPortUnitsOnError = false;
    // Whether the diagram's block-diagram part of the model file has changes to save.
    bool blockDiagramPartDirty = false;

    void setBlockDiagramPartDirty() noexcept { blockDiagramPartDirty = true; }
    bool isBlockDiagramPartDirty() const noexcept { return blockDiagramPartDirty; }

    // Of a library diagram: links into it compare per-block times (the block-time mark), and links
    // keep their library info (the library-info mark). The package has changes not yet written
    // (every link into the library is then out of date).
    bool blockTimeMark = false;
    bool libraryInfoMark = false;
    bool packageDirty = false;

    bool isPackageDirty() const noexcept { return packageDirty; }
    void setPackageClean() noexcept { packageDirty = false; }

    // The diagram's parameters (null for no diagram).
    static vnBlockDiagramEditParams* get(const VNRootBD* diagram) noexcept;
};
