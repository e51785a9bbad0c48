#pragma once
// A model as plain data, and the host's diagram of the real block classes built from it.
//
//   lbtest::ModelDescription m;
//   m.add({"O", "", BlockKind::Subsystem});
//   m.add({"I", "O", BlockKind::Subsystem});
//   m.add({"A", "I", BlockKind::Assertion});
//   lbtest::LangBlocksHost host(u"m");
//   lbtest::BuiltModel built = lbtest::build(m, host);   // built.block("A") is the Assertion
//
// Every block has an id unique in the model (lines and parents name blocks by it) and a name unique
// in its graph; a block's parent is the subsystem that holds it (empty: the root graph). Blocks are
// listed in the order they entered their graphs, so that a graph built from the list holds them in
// the same order (a block that moved is listed where it arrived). A subsystem's Inport and Outport
// blocks are listed like any other block (their "Port" is their number); its control ports and
// iterator are blocks of their kinds inside it. Lines join two blocks of one graph and are listed in
// the order they were drawn.

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

class VNBlock;
class vnGraph;

namespace lbtest {

class LangBlocksHost;

enum class BlockKind {
    Subsystem,   // "Virtual" 1: virtual; "Atomic" 1: atomic unit
    Inport,      // "Port"
    Outport,     // "Port"
    Enable,      // control-port blocks, in their subsystem's graph: "ShowOutputPort" (Enable) 1: one output
    Trigger,     // "TriggerType" (3: function call)
    Action,
    ForEach,     // iterator blocks: "StateHandling" (For Each)
    ForIterator,
    WhileIterator,
    Source,      // a test block with one output: "Value", a number it puts out (plus the step's
                 // number; element k of a "Width" wider than 1 adds k), every "Period" seconds
    Sink,        // a test block with one input
    Gain,        // a test block with one input and one output
    Goto,        // "Tag", "Visibility" (local, scoped, global)
    From,        // "Tag"
    TagVisibility, // "Tag"
    VariantSource, // "Inputs", "Active" (the choice the engine evaluated)
    VariantSink,   // "Outputs", "Active"
    ModelBlock,  // "ModelName"
    StateOwner,  // a state owner of the test host
    StateReader, // "Owner": the owner's id
    StateWriter, // "Owner"
    Assertion,   // "Stop" 1: a failing assertion stops the simulation
    Integrator,  // the discrete integrator: "Period"; 1 for "Reset" and "ICPort" adds those inputs
                 // (after the signal), for "SatPort" and "StatePort" those outputs (after its own)
    EventListener, // "EventType": 7 initialize, 8 terminate, 9 reset
    UnitConfig,
    IdealClock,
    FcnCallLatch,      // function-call latch and split: the factory's blocks
    FcnCallSplit,
    AsyncTaskSpec,
    ParamReader,
    ParamWriter,
    EventDomainConfig,
    Ground,            // a test block with one output
};

const char* kindName(BlockKind kind);
// Whether blocks of the kind hold a graph of their own.
bool isSubsystemKind(BlockKind kind);
// The block's ports as built (the host's blocks may change them when their parameters are checked).
int numInputs(BlockKind kind, const std::map<std::string, std::string>& params);
int numOutputs(BlockKind kind, const std::map<std::string, std::string>& params);

struct BlockDesc {
    std::string id;
    std::string parent; // the id of the subsystem that holds it; empty: the root graph
    BlockKind kind = BlockKind::Source;
    std::map<std::string, std::string> params;
    std::string name;   // empty: the id; "Name" in an edit renames

    const std::string& displayName() const { return name.empty() ? id : name; }
    std::string param(const std::string& key, const std::string& otherwise = "") const;
};

struct LineDesc {
    std::string src;
    int srcPort = 0;
    std::string dst;
    int dstPort = 0;
    bool operator==(const LineDesc&) const = default;
};

struct ModelDescription {
    std::vector<BlockDesc> blocks;
    std::vector<LineDesc> lines;

    BlockDesc& add(BlockDesc block);
    const BlockDesc* find(const std::string& id) const;
    BlockDesc* find(const std::string& id);
    // The blocks the subsystem holds (empty id: the root graph), in list order.
    std::vector<const BlockDesc*> children(const std::string& parent) const;
    // Whether `id` is `ancestor` or lies inside it.
    bool within(const std::string& id, const std::string& ancestor) const;
    // The block and everything inside it leave, with every line at any of them.
    void removeSubtree(const std::string& id);
    // The line into the input port, if any.
    const LineDesc* lineInto(const std::string& dst, int port) const;
    // Whether the output port drives a line already.
    bool drives(const std::string& src, int port) const;
    std::string text() const;
};

// What build made: the blocks by id.
struct BuiltModel {
    std::map<std::string, VNBlock*> blocks;
    VNBlock* block(const std::string& id) const;
};

// A fault planted for the edit suite's checks of itself: when set, called at the end of every
// addBlock with the block made (a throw there is a throw inside the block's add). Empty by default.
using PlantedAddFault = std::function<void(const BlockDesc&, VNBlock&, LangBlocksHost&)>;
PlantedAddFault& plantedAddFault();

// Makes the block as the description says (its factory's block, its parameters) and puts it in the
// graph; Inport and Outport blocks and control ports also give their subsystem the port.
VNBlock& addBlock(LangBlocksHost& host, const BlockDesc& block, vnGraph& graph, BuiltModel& built);
// Sets a parameter the description knows on a built block, as the engine sets it (the parameter's
// check follows).
void setParam(VNBlock& block, BlockKind kind, const std::string& key, const std::string& value,
              const BuiltModel& built);
// The whole diagram, blocks then lines. A block its graph refuses throws, unless `refused` is
// given: it then gets the block's id (and `reasons`, when given, the refusal's text) and the block
// is left out with everything inside it and its lines.
BuiltModel build(const ModelDescription& model, LangBlocksHost& host, std::vector<std::string>* refused = nullptr,
                 std::vector<std::string>* reasons = nullptr);

} // namespace lbtest
