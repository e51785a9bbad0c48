#pragma once
// The propagation run object: one lives on the stack of TypesProp::Execute and is handed by reference
// to every block operation and attribute handler of the run.
//
// It holds the root diagram and its data-type table, the per-block propagation states (bit 0
// backward complete, bit 1 forward complete), one state word per input and per output port of every
// block of the run (bit 0: the port needs no more work in its direction), the block queue and the
// per-attribute run state.
//
// The per-block and per-port state is dense: AllocReqdMemory gives every block of the run an index
// (its place in the run's block array, kept in the block's compiled data) and every port an index
// (a block's outputs, then its inputs, behind the ports of the blocks before it), and the states
// live in arrays at those indexes. The port graph the walk follows (the destinations of each output
// port, the source of each input port) is flattened once per run beside them, and so are the blocks'
// port objects, which passes read (and in a large run fetch ahead) without going through the blocks
// while no block has set its port counts since. A block that is not part of the run has no state:
// the lookups give null for it.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/VnFeature.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/diagramgraph/vnPort.hpp"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <typeinfo>
#include <vector>

class VNRootBD;
namespace VNTypeSys {
class DataTypeTable;
}

// The run's trace switch: a value above 0 at the start of a run turns its trace on.
VN_DECLARE_TESTING_HOOK(TypesPropPrintDebugInfo);

namespace vn_propagation {

class RunMemory;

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
    // Sizes the arrays for that many blocks.
    void reserveBlocks(std::size_t n);
    // Flattens the port graph of the blocks entered so far (AllocReqdMemory, after the last block).
    void buildPortGraph();

    // How many blocks the run has entered.
    int numBlocks() const noexcept { return static_cast<int>(mArrays.blocks.size()); }
    // The block's index in the run, or -1 for a block that is not part of it.
    int indexOf(const VNBlock* block) const noexcept
    {
        if (block != nullptr && block == mArrays.noted) {
            return mArrays.notedIndex;
        }
        const int i = block == nullptr ? -1 : block->getCompPropRunIndex();
        return i >= 0 && static_cast<std::size_t>(i) < mArrays.blocks.size() && mArrays.blocks[i].block == block ? i
                                                                                                             : -1;
    }
    // Remembers the index of a block the run is about to hand something (from its port graph), so
    // that the lookups of the hand-over read nothing of the block; index must be the block's
    // indexOf (anything else is not remembered).
    void noteIndex(const VNBlock* block, int index) noexcept
    {
        if (block != nullptr && isRunBlockAt(block, index)) {
            mArrays.noted = block;
            mArrays.notedIndex = index;
        }
    }
    // Whether no block was entered twice: then the run's block at each position has that index.
    bool entersEachBlockOnce() const noexcept { return !mArrays.repeated; }
    // The index of a block found at that position of a list: the position itself when the list is the
    // run's own block array there (nothing of the block is read then), else indexOf.
    int indexOfListEntry(const VNBlock* block, int position) const noexcept
    {
        return position >= 0 && static_cast<std::size_t>(position) < mArrays.blocks.size() &&
                       mArrays.blocks[position].block == block
                   ? position
                   : indexOf(block);
    }
    // The block type the block had when it was entered.
    InternalBlockTypeEnum blockTypeAt(int i) const noexcept { return mArrays.blocks[i].type; }
    // The block type of a block found at that position of a list: as entered for a block of the
    // run, else the block's own.
    InternalBlockTypeEnum blockTypeOfListEntry(const VNBlock* block, int position) const noexcept
    {
        const int i = indexOfListEntry(block, position);
        return i >= 0 ? mArrays.blocks[i].type : block->getBlockType();
    }
    // The block's state, or null for a block that is not part of the run.
    PropState* getPropState(const VNBlock* block) noexcept
    {
        const int i = indexOf(block);
        return i < 0 ? nullptr : &mArrays.blocks[i].state;
    }
    // The block's port states (one per port), or null when the block has none or is not part of the
    // run.
    PropStateOfGrSrcDst* getInputPortStates(const VNBlock* block) noexcept
    {
        const int i = indexOf(block);
        return i < 0 ? nullptr : inputPortStatesAt(i);
    }
    PropStateOfGrSrcDst* getOutputPortStates(const VNBlock* block) noexcept
    {
        const int i = indexOf(block);
        return i < 0 ? nullptr : outputPortStatesAt(i);
    }
    // Clears the flags of every block of the run.
    void clearPropStates() noexcept;

    // ---- the dense state by index (index from indexOf, at least 0) -------------------------------
    PropState& propStateAt(int i) noexcept { return mArrays.blocks[i].state; }
    PropStateOfGrSrcDst* inputPortStatesAt(int i) noexcept
    {
        const BlockEntry& e = mArrays.blocks[i];
        return e.numInputs > 0 ? &mArrays.portStates[e.firstPort + e.numOutputs] : nullptr;
    }
    PropStateOfGrSrcDst* outputPortStatesAt(int i) noexcept
    {
        const BlockEntry& e = mArrays.blocks[i];
        return e.numOutputs > 0 ? &mArrays.portStates[e.firstPort] : nullptr;
    }
    // The block's port states, outputs then inputs (null for a block without ports).
    PropStateOfGrSrcDst* portStatesAt(int i) noexcept
    {
        const BlockEntry& e = mArrays.blocks[static_cast<std::size_t>(i)];
        return e.numInputs + e.numOutputs > 0 ? &mArrays.portStates[static_cast<std::size_t>(e.firstPort)] : nullptr;
    }
    // The port counts the block had when it was entered.
    int numInputsAt(int i) const noexcept { return mArrays.blocks[i].numInputs; }
    int numOutputsAt(int i) const noexcept { return mArrays.blocks[i].numOutputs; }

    // A connection of the flattened port graph: the block and port at the other end, and that
    // block's index in the run (-1 when it is not part of it). The block may be null where the
    // compiled data names none.
    struct PortLink {
        VNBlock* block;
        std::int32_t port;
        std::int32_t index;
    };
    struct PortLinks {
        const PortLink* first;
        const PortLink* last;
        const PortLink* begin() const noexcept { return first; }
        const PortLink* end() const noexcept { return last; }
        std::size_t size() const noexcept { return static_cast<std::size_t>(last - first); }
    };
    // The level of the block's compiler data (0 without any): as read with the port graph for a block
    // of the run, else read now.
    int levelOf(const VNBlock* block) const noexcept;

    // Whether the block is the run's block at that position (of the run's block array).
    bool isRunBlockAt(const VNBlock* block, int position) const noexcept
    {
        return position >= 0 && static_cast<std::size_t>(position) < mArrays.blocks.size() &&
               mArrays.blocks[static_cast<std::size_t>(position)].block == block;
    }
    // The port objects the run's block at that position had when it was entered, outputs then
    // inputs; they are its ports while portsAsEntered holds. With them a pass over the ports reads
    // neither the block nor its port vectors, and can fetch the ports ahead.
    vnPort* const* enteredPortsAt(int position) const noexcept
    {
        return mArrays.ports.data() + mArrays.blocks[static_cast<std::size_t>(position)].firstPort;
    }
    // Whether the port objects of the blocks entered are still their ports: no block of the process
    // has set its port counts since (and every block had the counts it was entered with).
    bool portsAsEntered() const noexcept { return mPortGeneration == VNRootBlock::getGrPortLayoutGeneration(); }
    // Fetches the compiled (and, with preComp, the pre-compiled) port records of the run's block at
    // that position ahead of a pass that will read them (nothing for a position beyond the run).
    void prefetchPortsAt(int position, bool preComp = false) const noexcept
    {
        if (position >= 0 && static_cast<std::size_t>(position) < mArrays.blocks.size()) {
            const BlockEntry& e = mArrays.blocks[static_cast<std::size_t>(position)];
            vnPort* const* ports = mArrays.ports.data() + e.firstPort;
            for (int k = 0, n = e.numOutputs + e.numInputs; k < n; ++k) {
                if (ports[k] != nullptr) {
                    // What a pass reads of a port lies in the first 56 bytes of its compiled record.
                    const char* record = reinterpret_cast<const char*>(&ports[k]->comp());
                    __builtin_prefetch(record);
                    __builtin_prefetch(record + 55);
                    if (preComp) {
                        __builtin_prefetch(&ports[k]->preComp());
                    }
                }
            }
        }
    }

    // Whether buildPortGraph ran for the blocks of the run.
    bool hasPortGraph() const noexcept { return !mArrays.linkBegin.empty(); }
    // The destinations of output port o of block i, and the source of its input port p (one link);
    // only with a port graph.
    PortLinks destinationsAt(int i, int o) const noexcept
    {
        return linksOfPort(mArrays.blocks[i].firstPort + o);
    }
    const PortLink& sourceAt(int i, int p) const noexcept
    {
        const BlockEntry& e = mArrays.blocks[i];
        return mArrays.links[mArrays.linkBegin[e.firstPort + e.numOutputs + p]];
    }

    BlocksQ* getBlocksQ() const noexcept { return mQueue.get(); }
    // Installs a new queue (taken over) and frees the previous one.
    void setBlocksQ(BlocksQ* queue);

    TypesProp* getTypesProp() const noexcept { return mTypesProp.get(); }
    // Installs the run state (taken over) and frees the previous one.
    void setTypesProp(TypesProp* typesProp);

    bool getTrace() const noexcept { return mTrace; }
    void setTrace(bool on) noexcept { mTrace = on; }

    // Whether blocks may reach the state of other blocks: the switch is read at the run's first
    // question and that answer holds for the whole run (a run hands over a list for every
    // connection, and every read of a switch is a counted, shared write).
    bool externalStateAccessAllowed()
    {
        if (mExternalStateAccess < 0) {
            mExternalStateAccess = readExternalStateAccessSwitch() ? 1 : 0;
        }
        return mExternalStateAccess == 1;
    }

    // How many propagated lists the run has handed to blocks so far.
    std::uint64_t getNumListsHandedToBlocks() const noexcept { return mListsHanded; }
    void countListHandedToBlock() noexcept { ++mListsHanded; }

    // The block as EngInterface, or null when its class does not implement it (a dynamic cast,
    // remembered per block class for the run, and per block of the run when it is entered).
    EngInterface* getEngInterface(VNBlock* block)
    {
        const int i = indexOf(block);
        return i >= 0 ? mArrays.blocks[static_cast<std::size_t>(i)].engInterface : castToEngInterface(block);
    }

    // What a mode's start asks of the blocks, the same in every mode: read once, when the block is
    // entered.
    enum BlockFacts : std::uint8_t {
        // The second phase of a mode's start gives the block's ports their starting values.
        FACT_SECOND_PHASE = 0x1,
        // The block's type has parameter ports.
        FACT_PARAMETER_PORTS = 0x2,
        // The block is virtual (its virtual mark).
        FACT_VIRTUAL = 0x4,
        // The block logs or instruments signals (the default loop scores it below any other).
        FACT_LOGGING = 0x8,
        // The block is a subsystem (the first phase of a mode's start gives its boundary its values).
        FACT_SUBSYSTEM = 0x10,
    };
    static std::uint8_t factsOf(const VNBlock* block);
    bool hasFactAt(int i, BlockFacts fact) const noexcept
    {
        return (mArrays.blocks[static_cast<std::size_t>(i)].facts & fact) != 0;
    }
    // Whether any block of the run had the fact when it was entered.
    bool anyBlockHasFact(BlockFacts fact) const noexcept { return (mAllFacts & fact) != 0; }
    // One byte per port of the run, for a pass to keep something of each port in.
    std::uint8_t* portMarks() noexcept { return mArrays.marks.data(); }
    // The facts of a block found at that position of a list: as entered for a block of the run, else
    // read now.
    bool hasFact(const VNBlock* block, int position, BlockFacts fact) const
    {
        const int i = indexOfListEntry(block, position);
        return ((i >= 0 ? mArrays.blocks[static_cast<std::size_t>(i)].facts : factsOf(block)) & fact) != 0;
    }

private:
    friend class RunMemory;

    struct BlockEntry {
        const VNBlock* block;
        EngInterface* engInterface; // the block as EngInterface, or null
        std::int32_t firstPort;     // the index of its first output port; its inputs follow its outputs
        std::int32_t numOutputs;
        std::int32_t numInputs;
        InternalBlockTypeEnum type;
        std::int32_t level; // of its compiler data, read with the port graph
        PropState state;
        std::uint8_t facts; // BlockFacts
    };
    // Per block class: where its EngInterface lies from its VNBlock part (or that it has none).
    struct EngInterfaceOffset {
        const std::type_info* type;
        bool implements;
        std::ptrdiff_t offset;
    };
    // Everything of the dense state that grows with the diagram; a later run can take it over with
    // its capacity (RunMemory).
    struct Arrays {
        std::vector<BlockEntry> blocks;
        std::vector<PropStateOfGrSrcDst> portStates; // per port
        std::vector<vnPort*> ports;                  // per port: the block's port object
        std::vector<std::int32_t> linkBegin;        // per port, and one past the last: where its links start
        std::vector<PortLink> links;                 // outputs: their destinations; inputs: their source
        std::vector<EngInterfaceOffset> engInterfaces;
        std::vector<std::uint8_t> marks; // per port
        // The block noteIndex remembered, with its index; none while blocks are being entered.
        const VNBlock* noted = nullptr;
        int notedIndex = -1;
        bool repeated = false; // a block was entered twice
        void clear() noexcept;
    };

    EngInterface* castToEngInterface(VNBlock* block);

    PortLinks linksOfPort(int port) const noexcept
    {
        const PortLink* base = mArrays.links.data();
        return PortLinks{base + mArrays.linkBegin[port], base + mArrays.linkBegin[port + 1]};
    }

    static bool readExternalStateAccessSwitch();

    VNRootBD* mRoot;
    const VNTypeSys::DataTypeTable* mDataTypes;
    Arrays mArrays;
    // The port layout generation when the ports were entered; one that is never the generation when
    // a block's counts differed from the counts entered, or no block is entered.
    std::uint64_t mPortGeneration = ~std::uint64_t{0};
    std::unique_ptr<BlocksQ> mQueue;
    std::unique_ptr<TypesProp> mTypesProp;
    bool mTrace = false;
    std::int8_t mExternalStateAccess = -1; // -1 until the run first asks
    std::uint64_t mListsHanded = 0;
    std::uint8_t mAllFacts = 0;
    // The class asked for last (most calls ask for the class of the call before).
    EngInterfaceOffset mLastEngInterface{nullptr, false, 0};
};

} // namespace vn_propagation
