#pragma once
// The propagation run object: one lives on the stack of TypesProp::Execute and is handed by reference
// to every block operation and attribute handler of the run.
//
// It holds the root diagram and its data-type table, the per-block propagation states (bit 0
// backward complete, bit 1 forward complete), one state word per input and per output port of every
// block of the run (bit 0: the port needs no more work in its direction), the block queue and the
// per-attribute run state. The maps are filled once per run; their nodes and the port-state arrays
// come from one arena that lives as long as the run object.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/VnFeature.hpp"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <memory_resource>
#include <typeinfo>
#include <unordered_map>
#include <vector>

class VNBlock;
class VNRootBD;
namespace VNTypeSys {
class DataTypeTable;
}

// The run's trace switch: a value above 0 at the start of a run turns its trace on.
VN_DECLARE_TESTING_HOOK(TypesPropPrintDebugInfo);

namespace vn_propagation {

class VN_EXPORT PropMgr {
public:
    class EngInterface;
    class BlocksQ;
    class TypesProp;
    class ResetBlockTypesPropStates;

    using PropState = std::uint8_t;
    static constexpr PropState PROP_STATE_BWD_COMPLETE = 0x1;
    static constexpr PropState PROP_STATE_FWD_COMPLETE = 0x2;

    using PropStateOfGrSrcDst = std::uint32_t;
    static constexpr PropStateOfGrSrcDst PORT_STATE_DONE = 0x1;

    explicit PropMgr(VNRootBD& root);
    ~PropMgr();
    PropMgr(const PropMgr&) = delete;
    PropMgr& operator=(const PropMgr&) = delete;

    VNRootBD& getRootBD() const noexcept { return *mRoot; }
    const VNTypeSys::DataTypeTable* getDataTypeTable() const noexcept { return mDataTypes; }

    // Enters a block with clear flags and port states for its ports (AllocReqdMemory).
    void addBlock(const VNBlock* block, int numInputs, int numOutputs);
    // Sizes the maps for that many blocks.
    void reserveBlocks(std::size_t n);

    // The block's state, or null for a block that is not part of the run.
    PropState* getPropState(const VNBlock* block) noexcept
    {
        const auto it = mStates.find(block);
        return it == mStates.end() ? nullptr : &it->second;
    }
    // The block's port states (one per port), or null when the block has none or is not part of the
    // run.
    PropStateOfGrSrcDst* getInputPortStates(const VNBlock* block) noexcept { return find(mInputStates, block); }
    PropStateOfGrSrcDst* getOutputPortStates(const VNBlock* block) noexcept { return find(mOutputStates, block); }
    // Clears the flags of every block of the run.
    void clearPropStates() noexcept;

    BlocksQ* getBlocksQ() const noexcept { return mQueue.get(); }
    // Installs a new queue (taken over) and frees the previous one.
    void setBlocksQ(BlocksQ* queue);

    TypesProp* getTypesProp() const noexcept { return mTypesProp.get(); }
    // Installs the run state (taken over) and frees the previous one.
    void setTypesProp(TypesProp* typesProp);

    bool getTrace() const noexcept { return mTrace; }
    void setTrace(bool on) noexcept { mTrace = on; }

    // How many propagated lists the run has handed to blocks so far.
    std::uint64_t getNumListsHandedToBlocks() const noexcept { return mListsHanded; }
    void countListHandedToBlock() noexcept { ++mListsHanded; }

    // The block as EngInterface, or null when its class does not implement it (a dynamic cast,
    // remembered per block class for the run).
    EngInterface* getEngInterface(VNBlock* block);

private:
    using StateMap = std::pmr::unordered_map<const VNBlock*, PropState>;
    using PortStateMap = std::pmr::unordered_map<const VNBlock*, PropStateOfGrSrcDst*>;

    static PropStateOfGrSrcDst* find(const PortStateMap& map, const VNBlock* block) noexcept
    {
        const auto it = map.find(block);
        return it == map.end() ? nullptr : it->second;
    }

    VNRootBD* mRoot;
    const VNTypeSys::DataTypeTable* mDataTypes;
    std::pmr::monotonic_buffer_resource mArena; // before the maps: they give their memory back to it
    StateMap mStates;
    PortStateMap mInputStates;
    PortStateMap mOutputStates;
    std::unique_ptr<BlocksQ> mQueue;
    std::unique_ptr<TypesProp> mTypesProp;
    bool mTrace = false;
    std::uint64_t mListsHanded = 0;
    // Per block class: where its EngInterface lies from its VNBlock part (or that it has none).
    struct EngInterfaceOffset {
        const std::type_info* type;
        bool implements;
        std::ptrdiff_t offset;
    };
    std::vector<EngInterfaceOffset> mEngInterfaces;
};

} // namespace vn_propagation
