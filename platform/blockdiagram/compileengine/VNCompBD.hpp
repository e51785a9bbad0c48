#pragma once
// A diagram's compiled form: its compiled blocks in order, the compiler data of each (owned here),
// the list of its compiled systems, and the engine's build flags.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/compileengine/VneCompilerDataMem.hpp"
#include "platform/blockdiagram/compileengine/vnDescSysList.hpp"

#include <cstdint>
#include <memory>
#include <vector>

class VNBlock;
class VNRootBD;
class VneCompilerData;

class VN_EXPORT VNCompBD {
public:
    explicit VNCompBD(VNRootBD* diagram);
    // Clears the blocks' pointers to the compiler data it owned.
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

    std::uint32_t getBuildFlags() const noexcept { return mBuildFlags; }
    void setBuildFlags(std::uint32_t flags) noexcept { mBuildFlags = flags; }

private:
    VNRootBD* mDiagram;
    VneCompilerDataMem mMem;
    vnDescSysList mSystems;
    std::vector<std::unique_ptr<VneCompilerData>> mData;
    std::vector<double> mHandles; // of the blocks, parallel to mData
    std::uint32_t mBuildFlags = 0;
};
