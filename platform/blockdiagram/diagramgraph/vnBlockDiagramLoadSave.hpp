#pragma once
// What a block diagram keeps about loading and saving it: the load-save flag word (bit 0: the
// diagram is being loaded) and a second flag word, the reader of the package file the diagram was
// loaded from and the options of a save under way. The engine sets them; the blocks read them.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/diagramgraph/VNBlockPathList.hpp"

#include <cstdint>
#include <memory>

class VNRootBD;
class vnsForwardingTable;
class vnSaveOptions;
class vnsPackageReader;

struct VN_EXPORT vnBlockDiagramLoadSave {
    static constexpr std::uint32_t FLAG_LOADING = 0x1;
    // Bit of the second flag word: the diagram is being saved in the packaged model-file format.
    static constexpr std::uint32_t FLAG_SAVING_VNX = 0x100;
    // A bit of the second flag word the engine sets while it saves (it keeps the product fields of
    // links from being looked up again; its meaning is the engine's).
    static constexpr std::uint32_t FLAG2_KEEP_PRODUCT_FIELDS = 0x2;
    // --- package reader withheld
    // A bit of the first flag word: the diagram's package reader is not to be handed to those who
    // read the referenced model's file (they open the file themselves; its meaning is the engine's).
    static constexpr std::uint32_t FLAG_PACKAGE_READER_WITHHELD = 0x8;

    std::uint32_t flags = 0;
    std::uint32_t flags2 = 0;

    vnBlockDiagramLoadSave();
    ~vnBlockDiagramLoadSave();
    vnBlockDiagramLoadSave(const vnBlockDiagramLoadSave&) = delete;
    vnBlockDiagramLoadSave& operator=(const vnBlockDiagramLoadSave&) = delete;

    bool isLoading() const noexcept { return (flags & FLAG_LOADING) != 0; }

    // The reader of the package the diagram was read from (null: none); the record owns it.
    vnsPackageReader* getPackageReader() const noexcept { return mPackageReader.get(); }
    void setPackageReader(std::unique_ptr<vnsPackageReader> reader) noexcept;
    // The options of the save under way (null outside a save; not owned).
    const vnSaveOptions* getSaveOptions() const noexcept { return mSaveOptions; }
    void setSaveOptions(const vnSaveOptions* options) noexcept { mSaveOptions = options; }
    void setLoading(bool on) noexcept { flags = on ? (flags | FLAG_LOADING) : (flags & ~FLAG_LOADING); }

    // Library loading. The forwarding table of an open library (null: none); the load state (3: the
    // diagram is completely loaded; less: only some of its blocks are); the library blocks that the
    // diagram refers to (the blocks a partial load of those libraries must bring in).
    static constexpr int LOAD_STATE_COMPLETE = 3;
    std::shared_ptr<vnsForwardingTable> forwardingTable;
    int loadState = LOAD_STATE_COMPLETE;
    VNBlockPathArray referencedLibraryBlockPaths;

    const vnsForwardingTable* getForwardingTable() const noexcept { return forwardingTable.get(); }
    int getLoadState() const noexcept { return loadState; }
    const VNBlockPathList& getReferencedLibraryBlockPaths() const noexcept { return referencedLibraryBlockPaths; }

    // --- library-link update
    // The skip-link-update mark: the engine keeps every link of the diagram as it is (no link of it
    // is updated while the mark is set).
    bool skipLinkUpdate = false;

    // The diagram's record (null for no diagram).
    static vnBlockDiagramLoadSave* get(const VNRootBD* diagram) noexcept;

private:
    std::unique_ptr<vnsPackageReader> mPackageReader;
    const vnSaveOptions* mSaveOptions = nullptr;
};

// Whether the diagram is being saved in the packaged model-file format (the load-save record's
// flag FLAG_SAVING_VNX; false for no diagram).
VN_EXPORT bool gbd_is_saving_vnx(const VNRootBD* diagram) noexcept;
