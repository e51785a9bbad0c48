#pragma once
// Builds little diagrams for tests and compiles them the way the engine would, so that code under
// test runs on real blocks, graphs, compiled ports, compiler data, rates and simulation records.
//
//   DiagramBuilder b;                                   // a diagram "model" with a root graph
//   auto& A = b.block(CONSTANT_BLOCK, u"A", 0, 1);       // a TestBlock in the root graph
//   auto ss = b.subsystem(u"S", 1, 1);                   // a subsystem with In1 / Out1 inside
//   auto& G = b.add(GROUND_BLOCK, u"G", 1, 1, ss.graph); // the type's factory's block (else a TestBlock)
//   b.connect(A, 0, *ss.block, 0);
//   b.connect(*ss.inport(0), 0, G, 0);
//   b.compile();
//
// Every block the builder makes gets the builder's recording block context (blockContext()) and
// lives in its graph; Inport and Outport blocks are entered in their graph's port map in creation
// order (unless their add template put them there).
//
// Block factories. A factory per block type code makes the blocks of that type for add(), for the
// subsystem, Inport and Outport blocks of subsystem() and for the control-port blocks of
// addControlPort() (and, given at construction, the root subsystem). A factory answering null, or
// no factory, leaves the block to a TestBlock; block() always makes a TestBlock.
//
// compile() runs the engine's steps in order, each followed by the compile hooks:
//   Systems          a new compiled diagram (installed at once, so blocks reach it through their
//                    context's diagram); the system list (the root subsystem, then every
//                    non-virtual subsystem depth first) with a compiled information record each
//                    (owner: the enclosing system's record; descendant count); a virtual
//                    subsystem's graph belongs to the system around it; the root system lists
//                    the root graph's Outport and Inport blocks as its root outputs and inputs.
//   BlockOrder       every block's compiled records (AllocateCompiledData, compiled dimensions
//                    from setWidth, 1 otherwise); the compiled block list, depth first (a
//                    subsystem's contents right after it), without virtual subsystems and their
//                    port blocks; each listed block's compiler data (levels from setLevel),
//                    owning system and sorted-order index (its place in the list; -1 for the
//                    others).
//   Connections      direct connections (the lines, followed through the ports of virtual
//                    subsystems), active and bounded ones (below).
//   Rates            every listed block's initSampleTimes (the base registers the rate its
//                    pre-compile rate record asks for, else the inherited rate); then an
//                    inherited (or missing) block rate is taken from the first input whose active
//                    source has a known rate (a port block of a non-virtual subsystem: from the
//                    subsystem's port), else from a destination, until nothing changes; then every
//                    port gets its rate (an input its source's, an output its block's; a subsystem
//                    output its Outport's), stored in the sampling record (unless the block
//                    registered a rate of its own for the port, e.g. at initSampleTimes) and handed
//                    to the block's setComp{Input,Output}PortTsFcn.
//   ExecutionRecords executionDiagram(): per system a list of simulation records, one per
//                    non-virtual block in compiled order (the root system's is the main list, each
//                    other system's a partition keyed by its system key, the address of its compiled
//                    information record); each block's owner key and index; the per-system table,
//                    in system-list order.
// Compiling again starts from scratch. createExecutionBlocks() then asks every non-virtual compiled
// block for its execution block (CreateExecutionBlock) and puts the ones it gets in place of their
// plain records; the builder owns them. It ends with the lasting hooks' ExecutionBlocks step: where
// the engine binds what the execution blocks reach at run time before a simulation starts. The
// execution diagram also has the root system's own record (VNExecBD::getRootSystemRecord: the root
// subsystem's, the model's external ports as its signals).
//
// Active connections follow lines through blocks with the virtual mark: into a virtual subsystem
// through its Inport (or control-port) blocks, out of it through its Outport blocks, and through any
// virtual block of several inputs and one output (a virtual bus) from every input to output 0, in
// input order, through any other virtual block from input k to output k, except the inline variant kinds (146, 147), which
// are followed through their walk-throughs (walkThroughToInputFcn / walkThroughToOutputFcn) only. Bounded connections stay in the block's graph: they
// pass only virtual blocks that are neither subsystems nor port blocks.

#include "platform/blockdiagram/VnSharedConstants.hpp"
#include "platform/testing/RecordingBlockContext.hpp"
#include "platform/testing/TestBlock.hpp"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class VNCompBD;
class VNExecBD;
class VNExecBlock;
class VNRootBD;
class vnGraph;
class vnSegment;
struct vnSimBlock_tag;

namespace vntest {

// What a block factory is asked to make.
struct BlockRequest {
    InternalBlockTypeEnum type = UNKNOWN_BLOCK;
    std::u16string name;
    vnGraph* graph = nullptr;          // where the block goes (null for the root subsystem)
    VnBlockContext* context = nullptr; // the builder's block context
    int numInputs = 0;
    int numOutputs = 0;
    bool isVirtual = false;        // a virtual subsystem, or a port block of one
    bool isRootSubsystem = false;  // the diagram's root subsystem (in no graph)
    int controlPortType = -1;      // a control-port block: its kind (ControlPortType)
    int portNumber = 0;            // an Inport or Outport block of subsystem(): its number (1, 2, ...)
};

// Makes the block of a request (the builder names it, sets the requested port counts when they
// differ, and places it); null leaves the request to a TestBlock.
using BlockFactory = std::function<std::unique_ptr<VNBlock>(const BlockRequest&)>;

// Factories by block type code.
class BlockFactories {
public:
    // Registers the factory for the type (an empty one removes it).
    void set(InternalBlockTypeEnum type, BlockFactory factory);
    const BlockFactory* find(InternalBlockTypeEnum type) const noexcept;

private:
    std::map<InternalBlockTypeEnum, BlockFactory> mFactories;
};

class DiagramBuilder {
public:
    struct Subsystem {
        VNBlock* block = nullptr;
        vnGraph* graph = nullptr;
        VNBlock* inport(int i) const;
        VNBlock* outport(int i) const;
        // The control-port block of a kind (ControlPortType), or null.
        VNBlock* controlPort(int type) const;
    };

    enum class CompileStep { Systems, BlockOrder, Connections, Rates, ExecutionRecords, ExecutionBlocks };
    // Called after each step of compile(): the place for what the engine does to block classes
    // between the steps.
    using CompileHook = std::function<void(CompileStep, DiagramBuilder&)>;

    explicit DiagramBuilder(std::u16string name = u"model", BlockFactories factories = {});
    ~DiagramBuilder();
    DiagramBuilder(const DiagramBuilder&) = delete;
    DiagramBuilder& operator=(const DiagramBuilder&) = delete;

    VNRootBD& diagram() noexcept { return *mDiagram; }
    vnGraph& root() noexcept;
    // The context every block the builder makes holds.
    RecordingBlockContext& blockContext() noexcept { return mContext; }
    // The diagram's root subsystem (type 131, in no graph; its owned graph is the root graph).
    VNBlock& rootSubsystem() noexcept { return *mRootSubsystem; }
    BlockFactories& factories() noexcept { return mFactories; }

    // A test block of the type with the ports, in the graph (the root graph by default).
    TestBlock& block(InternalBlockTypeEnum type, const std::u16string& name, int numInputs = 1, int numOutputs = 1,
                     vnGraph* graph = nullptr);
    // A block of the type as its factory makes it (a TestBlock without one), with the ports, in the
    // graph.
    VNBlock& add(InternalBlockTypeEnum type, const std::u16string& name, int numInputs = 1, int numOutputs = 1,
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
    // mark (a TestBlock also answers isVirtual). As the engine loads a model, the graph is there
    // before the block enters its parent graph (whose add path may hand the graph what it inherits).
    Subsystem subsystem(const std::u16string& name, int numInputs, int numOutputs, vnGraph* parent = nullptr,
                        bool isVirtual = false);
    // Adds a control port of the kind (ControlPortType) to the subsystem: a control-port block in the
    // graph's slot and an input port of that kind on the block, after its data ports (ports already
    // there keep their lines); a trigger port sets the port map's trigger flag.
    VNBlock& addControlPort(const Subsystem& subsystem, int type, int numOutputs = 0);

    // A line from an output port to an input port (both blocks in the same graph).
    vnSegment* connect(VNBlock& src, int srcPort, VNBlock& dst, int dstPort);

    // Edits. Each ends the simulation of the last compile (its execution records and blocks go; a
    // stepper made before must not be used again) and leaves the compiled diagram in place, as the
    // engine does until it compiles again.
    // Takes the block out of its graph (its remove template runs; its lines go) and hands it to the
    // caller; the widths and levels set for it and for every block inside it are forgotten.
    std::unique_ptr<VNBlock> remove(VNBlock& block);
    // Removes the block and deletes it (a subsystem with its graph and everything inside).
    void destroy(VNBlock& block);
    // Moves the block into another graph of the diagram: out of its own (its lines go), then in
    // through the graph's add path, which may refuse it (the exception passes on; the block then
    // stays where it was). An Inport or Outport block no template filed is entered in the port map.
    void move(VNBlock& block, vnGraph& to);
    // Deletes the line into the input port; false when it has none.
    bool disconnect(VNBlock& dst, int dstPort);

    // Compiled widths and levels, used by compile().
    void setWidth(const VNBlock& block, bool input, int port, int width);
    void setLevel(const VNBlock& block, int level);

    void addCompileHook(CompileHook hook) { mHooks.push_back(std::move(hook)); }
    VNCompBD& compile();
    // A compile whose steps are each followed by the hooks, then by `also` (for this compile only).
    VNCompBD& compile(const CompileHook& also);
    // The execution diagram of the last compile (empty before).
    VNExecBD& executionDiagram() noexcept { return *mExec; }
    // Asks the compiled blocks for their execution blocks (see above).
    void createExecutionBlocks();
    // The execution block createExecutionBlocks got from the block, or null.
    VNExecBlock* executionBlockOf(const VNBlock& block) const noexcept;
    // Changes whenever the execution records are made anew or released (a compile, new execution
    // blocks, an edit): a stepper checks it before it touches the records it laid out.
    std::uint64_t executionGeneration() const noexcept { return mExecutionGeneration; }

private:
    struct Lines;
    struct Compilation;

    void place(std::unique_ptr<VNBlock> block, const std::u16string& name, vnGraph* graph);
    void enterInPortMap(VNBlock& block);
    void forget(const VNBlock& block);
    VNBlock& make(const BlockRequest& request);
    // The block of the request, named and marked as asked but in no graph yet.
    std::unique_ptr<VNBlock> create(const BlockRequest& request);
    void runHooks(CompileStep step, const CompileHook& also);
    void compileSystems();
    void compileBlockOrder();
    void compileConnections();
    void compileRates();
    void compileExecutionRecords();
    void buildExecution(bool withExecutionBlocks);
    void releaseExecution() noexcept;

    RecordingBlockContext mContext; // outlives the blocks that hold it
    BlockFactories mFactories;
    std::unique_ptr<VNRootBD> mDiagram;
    VNBlock* mRootSubsystem = nullptr;
    std::map<std::pair<double, int>, int> mWidths; // (block handle, port as 2i / 2i+1) -> width
    std::map<double, int> mLevels;
    std::vector<CompileHook> mHooks;
    std::unique_ptr<Compilation> mCompilation;
    // Destroyed before the diagram: they point at its blocks.
    std::unique_ptr<VNExecBD> mExec;
    std::vector<std::unique_ptr<vnSimBlock_tag>> mRecords;
    std::vector<std::pair<double, std::unique_ptr<VNExecBlock>>> mExecBlocks; // (owner handle, block)
    std::uint64_t mExecutionGeneration = 0;
};

} // namespace vntest
