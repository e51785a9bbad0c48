#pragma once
// Builds little diagrams for tests and compiles them the way the engine would, so that code under
// test runs on real blocks, graphs, compiled ports and compiler data.
//
//   DiagramBuilder b;                                   // a diagram "model" with a root graph
//   auto& A = b.block(CONSTANT_BLOCK, u"A", 0, 1);       // in the root graph
//   auto& B = b.block(GROUND_BLOCK, u"B", 1, 1);
//   auto ss = b.subsystem(u"S", 1, 1);                   // a subsystem with In1 / Out1 inside
//   auto& C = b.block(GROUND_BLOCK, u"C", 1, 0, ss.graph);
//   b.connect(A, 0, B, 0); b.connect(B, 0, *ss.block, 0);
//   b.connect(*ss.inport(0), 0, C, 0);
//   b.compile();                                         // compiler data and compiled ports
//
// Every block the builder makes gets the builder's recording block context (blockContext()) and
// lives in its graph; Inport and Outport blocks are entered in their graph's port map in creation
// order. compile() gives every block its compiled records (AllocateCompiledData, compiled
// dimensions from the widths set with setWidth, 1 otherwise) and fills the diagram's compiled
// diagram: the compiled block list (depth first: a subsystem's contents right after it), each
// block's compiler data (direct, active and bounded connections, levels set with setLevel) and the
// system list (the root subsystem first, then every subsystem depth first). Compiling again starts
// from scratch.
//
// Active connections follow lines through blocks with the virtual mark: into a virtual subsystem
// through its Inport (or control-port) blocks, out of it through its Outport blocks, and through any
// other virtual block from input k to output k. Bounded connections stay in the block's graph: they
// pass only virtual blocks that are neither subsystems nor port blocks.

#include "platform/blockdiagram/VnSharedConstants.hpp"
#include "platform/testing/RecordingBlockContext.hpp"
#include "platform/testing/TestBlock.hpp"

#include <map>
#include <memory>
#include <string>
#include <utility>

class VNCompBD;
class VNRootBD;
class vnGraph;
class vnSegment;

namespace vntest {

class DiagramBuilder {
public:
    struct Subsystem {
        TestBlock* block = nullptr;
        vnGraph* graph = nullptr;
        VNBlock* inport(int i) const;
        VNBlock* outport(int i) const;
        // The control-port block of a kind (ControlPortType), or null.
        VNBlock* controlPort(int type) const;
    };

    explicit DiagramBuilder(std::u16string name = u"model");
    ~DiagramBuilder();
    DiagramBuilder(const DiagramBuilder&) = delete;
    DiagramBuilder& operator=(const DiagramBuilder&) = delete;

    VNRootBD& diagram() noexcept { return *mDiagram; }
    vnGraph& root() noexcept;
    // The context every block the builder makes holds.
    RecordingBlockContext& blockContext() noexcept { return mContext; }
    // The diagram's root subsystem (type 131, in no graph; its owned graph is the root graph).
    TestBlock& rootSubsystem() noexcept { return *mRootSubsystem; }

    // A test block of the type with the ports, in the graph (the root graph by default).
    TestBlock& block(InternalBlockTypeEnum type, const std::u16string& name, int numInputs = 1, int numOutputs = 1,
                     vnGraph* graph = nullptr);
    // Takes a block made elsewhere (a block class under test), names it and puts it in the graph.
    template <class T>
    T& adopt(std::unique_ptr<T> block, const std::u16string& name, vnGraph* graph = nullptr)
    {
        T& b = *block;
        place(std::move(block), name, graph);
        return b;
    }
    // A subsystem block with that many data ports, its graph, and one Inport and one Outport block
    // inside per port ("In1", "Out1", ...). A virtual subsystem and its port blocks carry the virtual
    // mark.
    Subsystem subsystem(const std::u16string& name, int numInputs, int numOutputs, vnGraph* parent = nullptr,
                        bool isVirtual = false);
    // Adds a control port of the kind (ControlPortType) to the subsystem: a control-port block in the
    // graph's slot and an input port of that kind on the block, after its data ports.
    VNBlock& addControlPort(const Subsystem& subsystem, int type, int numOutputs = 0);

    // A line from an output port to an input port (both blocks in the same graph).
    vnSegment* connect(VNBlock& src, int srcPort, VNBlock& dst, int dstPort);

    // Compiled widths and levels, used by compile().
    void setWidth(const VNBlock& block, bool input, int port, int width);
    void setLevel(const VNBlock& block, int level);

    VNCompBD& compile();

private:
    void place(std::unique_ptr<VNBlock> block, const std::u16string& name, vnGraph* graph);

    RecordingBlockContext mContext; // outlives the blocks that hold it
    std::unique_ptr<VNRootBD> mDiagram;
    TestBlock* mRootSubsystem = nullptr;
    std::map<std::pair<double, int>, int> mWidths; // (block handle, port as 2i / 2i+1) -> width
    std::map<double, int> mLevels;
};

} // namespace vntest
