#pragma once
// A diagram's compiled form: its compiled blocks in order, the compiler data of each (owned here),
// the list of its compiled systems with their compiled information records (owned here), the
// engine's block-keyed maps, and the engine's build flags.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/compileengine/VneCompilerDataMem.hpp"
#include "platform/blockdiagram/compileengine/vnDescSysList.hpp"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

class VNBlock;
class VNRootBD;
class VneCompilerData;
class bdCompInfo;
class vnGraph;
namespace vn::fcncall {
class CompVantricFunctionCatalog;
}

class VN_EXPORT VNCompBD {
public:
    explicit VNCompBD(VNRootBD* diagram);
    // Clears the blocks' pointers to the compiler data and records it owned.
    ~VNCompBD();
    VNCompBD(const VNCompBD&) = delete;
    VNCompBD& operator=(const VNCompBD&) = delete;

    VNRootBD* getRootBD() const noexcept { return mDiagram; }

    // Makes the block's compiler data (sized for its ports), attaches it to the block and appends the
    // block to the compiled block list.
    VneCompilerData* addBlock(VNBlock* block);

    VneCompilerDataMem& getCompilerDataMem() noexcept { return mMem; }
    const VneCompilerDataMem& getCompilerDataMem() const noexcept { return mMem; }
    vnDescSysList& getDescSysList() noexcept { return mSystems; }
    const vnDescSysList& getDescSysList() const noexcept { return mSystems; }

    // Appends a compiled system to the system list with a new compiled information record (the
    // owner: the enclosing system's record, null for the root system) and answers the record.
    bdCompInfo* addSystem(VNBlock* block, vnGraph* graph, bdCompInfo* owner);
    // The root system's record (the diagram's compiled information), null before addSystem.
    bdCompInfo* getRootCompInfo() const noexcept;
    // The record of the system a graph belongs to (a virtual subsystem's graph: the enclosing
    // system's); null for a graph compilation did not reach.
    bdCompInfo* getCompInfoOfGraph(const vnGraph* graph) const noexcept;
    void setCompInfoOfGraph(const vnGraph* graph, bdCompInfo* info);

    // The block-keyed slots that hold a block's compiled-information pointer: the block's slot, or
    // null when it has none; a new zero-filled slot for the block, replacing (and freeing) the slot
    // it had.
    bdCompInfo** getCompInfoSlot(const VNBlock* block) const noexcept;
    bdCompInfo** newCompInfoSlot(const VNBlock* block);
    // The block-keyed execution-information indices: the block's entry, or null; a new entry holding
    // the index, replacing the one it had.
    const int* getExecInfoIndexEntry(const VNBlock* block) const noexcept;
    void setExecInfoIndexEntry(const VNBlock* block, int index);

    // The catalogue of the callable functions compiled with the diagram.
    vn::fcncall::CompVantricFunctionCatalog& getCompFunctionCatalog() const noexcept { return *mFunctionCatalog; }

    std::uint32_t getBuildFlags() const noexcept { return mBuildFlags; }
    void setBuildFlags(std::uint32_t flags) noexcept { mBuildFlags = flags; }

    // Whether sample-time propagation of the compilation has completed (compiled rates are known).
    bool getSampleTimesPropagated() const noexcept { return mSampleTimesPropagated; }
    void setSampleTimesPropagated(bool on) noexcept { mSampleTimesPropagated = on; }

private:
    VNRootBD* mDiagram;
    VneCompilerDataMem mMem;
    vnDescSysList mSystems;
    std::vector<std::unique_ptr<VneCompilerData>> mData;
    std::vector<double> mHandles; // of the blocks, parallel to mData
    std::vector<std::unique_ptr<bdCompInfo>> mCompInfos;
    std::unordered_map<const vnGraph*, bdCompInfo*> mGraphCompInfos;
    std::unordered_map<const VNBlock*, std::unique_ptr<bdCompInfo*>> mCompInfoSlots;
    std::unordered_map<const VNBlock*, std::unique_ptr<int>> mExecInfoIndices;
    std::uint32_t mBuildFlags = 0;
    bool mSampleTimesPropagated = false;
    std::unique_ptr<vn::fcncall::CompVantricFunctionCatalog> mFunctionCatalog;
};
