#pragma once
// A block diagram's editing parameters: the display options the editor keeps for the diagram.

#include "buildinfo/vn_export.hpp"

#include <cstdint>
#include <set>
#include <string>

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

    // The editor's flag byte (the engine's bits; value 4 is read together with the concurrent-tasks
    // setting of the configuration).
    std::uint8_t flagByte = 0;
    // Whether SIL and PIL model blocks may run in the diagram's compiles (the engine's flag).
    bool xilSimulationAllowed = true;

    // --- library-link instantiation
    // Of a library diagram: its protection state (0: not protected; the protected-library kinds
    // otherwise). Of any diagram: the option with which the engine creates blocks in it
    // (GetBlockCreateOptFromBd).
    int protectionState = 0;
    int blockCreateOpt = 0;
    // Of a library diagram: it is one of the built-in libraries (links into it are no user links).
    bool builtInLibrary = false;

    bool isPackageDirty() const noexcept { return packageDirty; }
    void setPackageClean() noexcept { packageDirty = false; }

    // --- model-file parts
    // The parts of the model file, by relationship id, that have changes to save (the next save
    // writes them again).
    std::set<std::u16string, std::less<>> dirtyParts;
    void setPartDirty(const std::u16string& id) { dirtyParts.insert(id); }
    bool isPartDirty(const std::u16string& id) const noexcept { return dirtyParts.find(id) != dirtyParts.end(); }

    // The diagram's parameters (null for no diagram).
    static vnBlockDiagramEditParams* get(const VNRootBD* diagram) noexcept;
};
