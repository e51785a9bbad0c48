/*
 * Builds block diagrams in memory for tests and compiles them in a fixed run of steps. The
 * building calls fill graphs owned by the diagram; compile then collects graphs, blocks and drawn
 * lines in a Compilation and derives systems, block order, connections, rates and execution
 * records from it, each step reading what earlier ones left. Widths and levels set by a test are
 * kept by block handle and applied at the next compile. Execution records point at blocks, so the
 * calls that remove or move a block, or delete a line, release them first. Hooks run after each
 * step.
 */
#include "platform/testing/DiagramBuilder.hpp"

#include "platform/blockdiagram/blockcore/BlockSamplingInfo.hpp"
#include "platform/blockdiagram/blockcore/VNBlockTypeRecord.hpp"
#include "platform/blockdiagram/blockcore/VNExecBD.hpp"
#include "platform/blockdiagram/blockcore/VNExecBlock.hpp"
#include "platform/blockdiagram/blockcore/vnSimBlock_tag.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/compileengine/VneCompilerData.hpp"
#include "platform/blockdiagram/compileengine/bdCompInfo.hpp"
#include "platform/blockdiagram/diagramgraph/VNConnectionInfoToken.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramSimParams.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/diagramgraph/vnPort.hpp"
#include "platform/blockdiagram/diagramgraph/vnSegment.hpp"
#include "platform/blockdiagram/sampletime/SampleTime.hpp"
#include "platform/testing/RecordingVNContext.hpp"

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>

namespace vntest {

namespace {

using Visited = std::set<std::pair<const VNBlock*, int>>;
using Rate = VNBlock::SampleTimeHandle;
using PortKey = std::pair<const VNBlock*, int>;

std::u16string numbered(const char16_t* prefix, int n)
{
    const std::string digits = std::to_string(n);
    std::u16string name = prefix;
    // The digits are plain ASCII, so widening each char gives the same character: u"In" and 3
    // become u"In3".
    name.append(digits.begin(), digits.end());
    return name;
}

// Throws on an unknown kind. addControlPort relies on that, as it calls this before
// controlPortName, which indexes its table without a check.
InternalBlockTypeEnum controlPortBlockType(int type)
{
    switch (type) {
    case CONTROLPORT_ENABLE:
        return ENABLEPORT_BLOCK;
    case CONTROLPORT_TRIGGER:
        return TRIGGERPORT_BLOCK;
    case CONTROLPORT_ACTION:
        return ACTIONPORT_BLOCK;
    case CONTROLPORT_RESET:
        return RESETPORT_BLOCK;
    default:
        throw std::invalid_argument("no such control-port kind");
    }
}

const char16_t* controlPortName(int type)
{
    // Indexed by the control-port kind itself, so the names have to stay in the order of the
    // CONTROLPORT_ values.
    static const char16_t* names[] = {u"Enable", u"Trigger", u"Action", u"Reset"};
    return names[type];
}

bool isPortBlock(const VNBlock* b)
{
    // Control ports are recognised by their type record, not by a list of types; a block without a
    // record counts as a port block only if it is an Inport or Outport.
    const VNBlockTypeRecord* t = b->getTypeRecord();
    return b->getBlockType() == INPORT_BLOCK || b->getBlockType() == OUTPORT_BLOCK || (t != nullptr && t->isControlPort);
}

bool isVirtualBlock(const VNBlock* b)
{
    return b->testBlockFlag(VNBlock::BLK_FLAG_VIRTUAL);
}

// A block that owns a graph of its own.
bool ownsGraph(const VNBlock* b)
{
    // The second test matters to the recursive walks in forget and compile: a block whose owned
    // graph were the one it lies in would send them round without end.
    return b->getOwnedGraph() != nullptr && b->getOwnedGraph() != b->getGraph();
}

// A virtual block that chooses which of its ports are connected (the inline variant kinds): the
// engine follows it through its walk-throughs only, never from input k to output k.
bool choosesItsPorts(const VNBlock* b)
{
    return b->getBlockType() == VARIANTSOURCE_BLOCK || b->getBlockType() == VARIANTSINK_BLOCK;
}

bool isVirtualSubsystem(const VNBlock* b)
{
    return isVirtualBlock(b) && ownsGraph(b);
}

// The subsystem whose graph holds the block, or null at the root.
VNBlock* ownerOf(const VNBlock* b)
{
    const vnGraph* g = b->getGraph();
    // A block that is in no graph gives null as well, so callers need only one test.
    return g == nullptr ? nullptr : g->GraphGetOwner();
}

// A port block of a virtual subsystem: it goes with its subsystem when the diagram is compiled.
bool isElidedPortBlock(const VNBlock* b)
{
    const VNBlock* owner = ownerOf(b);
    // The owner's virtual flag decides, not the port block's own, so the port blocks of a
    // non-virtual subsystem stay in the compiled list.
    return isPortBlock(b) && owner != nullptr && isVirtualBlock(owner);
}

bool isElided(const VNBlock* b)
{
    // compileBlockOrder leaves these blocks out of the compiled list, and the direct walks go
    // through them. The two have to agree, or a direct connection would end at a block that is not
    // listed.
    return isVirtualSubsystem(b) || isElidedPortBlock(b);
}

int indexIn(const GraphPortMap& map, const VNBlock* b, bool inports)
{
    const int n = inports ? map.nInports() : map.nOutports();
    for (int i = 0; i < n; ++i) {
        if ((inports ? map.inport(i) : map.outport(i)) == b) {
            return i;
        }
    }
    return -1;
}

bool inPortMap(const GraphPortMap& map, const VNBlock* b)
{
    return indexIn(map, b, true) >= 0 || indexIn(map, b, false) >= 0;
}

// The input port of the subsystem that an Inport or control-port block inside it serves, or -1.
int servedInput(const VNBlock* portBlock)
{
    // Finds the way out of a subsystem for the walks that go against the signal: the result is the
    // owner's input port whose line feeds this block.
    const VNBlock* owner = ownerOf(portBlock);
    if (owner == nullptr) {
        return -1;
    }
    if (portBlock->getBlockType() == INPORT_BLOCK) {
        const int index = indexIn(portBlock->getGraph()->getPortMap(), portBlock, true);
        // A block missing from the port map has index -1, which passes the test unchanged, so that
        // case and a place beyond the owner's inputs both give -1.
        return index < owner->getGrNumInputPorts() ? index : -1;
    }
    // A control port is found the other way round, by asking for each input which inner block it
    // leads to.
    for (int i = owner->getGrNumInputPorts() - 1; i >= 0; --i) {
        if (subsystemInportBlock(owner, i) == portBlock) {
            return i;
        }
    }
    return -1;
}

// The output port of the subsystem that an Outport block inside it serves, or -1.
int servedOutput(const VNBlock* outport)
{
    const VNBlock* owner = ownerOf(outport);
    if (owner == nullptr || outport->getBlockType() != OUTPORT_BLOCK) {
        return -1;
    }
    const int index = indexIn(outport->getGraph()->getPortMap(), outport, false);
    // As in servedInput, -1 from the search comes through as -1.
    return index < owner->getGrNumOutputPorts() ? index : -1;
}

int portWidth(const VNBlock* b, bool input, int port)
{
    // These are compiled widths, set by compileBlockOrder, so the walks that read them can run
    // only after that step.
    return input ? b->getCompInputPortWidth(port) : b->getCompOutputPortWidth(port);
}

bool known(const Rate& rate)
{
    // An inherited rate counts as unknown just as a missing one does; compileRates goes on
    // searching for both.
    return rate && rate->getKind() != vnexec::execspec::sampletime::SampleTime::INHERITED;
}

Rate blockRate(const VNBlock* b)
{
    return BlockSamplingInfo::getBlockRate(b, 0);
}

} // namespace

// ---- factories -----------------------------------------------------------------------------------

void BlockFactories::set(InternalBlockTypeEnum type, BlockFactory factory)
{
    // An empty factory takes the entry out instead of being stored, so a factory that find returns
    // can be called without a further test.
    if (factory) {
        mFactories[type] = std::move(factory);
    } else {
        mFactories.erase(type);
    }
}

const BlockFactory* BlockFactories::find(InternalBlockTypeEnum type) const noexcept
{
    const auto it = mFactories.find(type);
    return it == mFactories.end() ? nullptr : &it->second;
}

// ---- what one compilation works on ---------------------------------------------------------------

// The lines of every graph, as drawn.
struct DiagramBuilder::Lines {
    // An output may feed many inputs, kept in the order their lines were drawn, while an input has
    // one source, because connect refuses a second line.
    std::map<PortKey, std::vector<VneBlockPort>> dsts;
    std::map<PortKey, VneBlockPort> srcs;

    const std::vector<VneBlockPort>& dstsOf(const VNBlock* b, int port) const
    {
        // One shared empty list lets the function return a reference for a port without lines too.
        static const std::vector<VneBlockPort> none;
        const auto it = dsts.find({b, port});
        return it == dsts.end() ? none : it->second;
    }
    VneBlockPort srcOf(const VNBlock* b, int port) const
    {
        const auto it = srcs.find({b, port});
        // The default value, with no block in it, stands for "no line"; directSrc and backward
        // test for it.
        return it == srcs.end() ? VneBlockPort{} : it->second;
    }

    // Direct destinations and source: the lines, followed through the ports of virtual subsystems.
    void directDsts(const VNBlock* b, int port, std::vector<VneBlockPort>& out, Visited& seen) const
    {
        // With Gain wired to Out1 of virtual subsystem S, and output 0 of S wired to Scope, the
        // direct destination of Gain is Scope.
        for (const VneBlockPort& d : dstsOf(b, port)) {
            if (isVirtualSubsystem(d.block)) {
                // Going inward, input port k of the subsystem continues at output 0 of the inner
                // block that serves it.
                VNBlock* inner = subsystemInportBlock(d.block, d.port);
                // insert reports whether the port is new. That ends loops through subsystems and
                // keeps a port reached twice from being followed twice.
                if (inner != nullptr && seen.insert({inner, 0}).second) {
                    directDsts(inner, 0, out, seen);
                }
            } else if (isElidedPortBlock(d.block) && d.block->getBlockType() == OUTPORT_BLOCK) {
                // Going outward, the Outport's line continues at the output of its owner that it
                // serves.
                const int o = servedOutput(d.block);
                VNBlock* owner = ownerOf(d.block);
                if (o >= 0 && seen.insert({owner, o}).second) {
                    directDsts(owner, o, out, seen);
                }
            } else {
                // Other virtual blocks, such as a virtual bus, end a direct walk; only forward and
                // backward go through those.
                out.push_back(d);
            }
        }
    }
    VneBlockPort directSrc(const VNBlock* b, int port, Visited& seen) const
    {
        const VneBlockPort s = srcOf(b, port);
        if (s.block == nullptr) {
            return s;
        }
        if (isVirtualSubsystem(s.block)) {
            // The source is inside the subsystem: whatever feeds input 0 of the Outport that
            // serves this output.
            VNBlock* inner = subsystemOutportBlock(s.block, s.port);
            // A dead end or a port already visited gives an empty result, and compileConnections
            // then sets no source.
            return inner != nullptr && seen.insert({inner, 0}).second ? directSrc(inner, 0, seen) : VneBlockPort{};
        }
        // What is left after excluding Outports are Inports and control ports, whose signal comes
        // from outside, at the owner's input.
        if (isElidedPortBlock(s.block) && s.block->getBlockType() != OUTPORT_BLOCK) {
            const int i = servedInput(s.block);
            VNBlock* owner = ownerOf(s.block);
            return i >= 0 && seen.insert({owner, i}).second ? directSrc(owner, i, seen) : VneBlockPort{};
        }
        return s;
    }

    // Whether a walk goes through the block rather than ending at it.
    static bool passes(const VNBlock* b, bool bounded)
    {
        if (!isVirtualBlock(b)) {
            return false;
        }
        // An unbounded walk goes through all virtual blocks. A bounded one also ends at subsystems
        // and port blocks, so it stays within one graph level while still passing buses and the
        // like.
        return !bounded || (b->getBlockType() != SUBSYSTEM_BLOCK && !isPortBlock(b));
    }

    // Active or bounded destinations of output `port` of `b`. Blocks passed through are remembered,
    // so a loop of virtual blocks ends.
    void forward(const VNBlock* b, int port, bool bounded, VneActDsts& out, Visited& seen) const
    {
        for (const VneBlockPort& d : dstsOf(b, port)) {
            VNBlock* dst = d.block;
            // The order of the cases matters: ends are taken first, then the kinds with a rule of
            // their own, and the plain rule of input k to output k comes after them.
            if (!passes(dst, bounded)) {
                out.emplace_back(dst, d.port, 0, portWidth(dst, true, d.port), 0);
            } else if (dst->getBlockType() == SUBSYSTEM_BLOCK) {
                VNBlock* inner = subsystemInportBlock(dst, d.port);
                if (inner != nullptr && seen.insert({inner, 0}).second) {
                    forward(inner, 0, bounded, out, seen);
                }
            } else if (dst->getBlockType() == OUTPORT_BLOCK && ownerOf(dst) != nullptr) {
                // A subsystem is left through the output that the Outport serves. An Outport
                // without an owner has nowhere to go out to and does not take this branch.
                VNBlock* owner = ownerOf(dst);
                const int index = servedOutput(dst);
                if (index >= 0 && seen.insert({owner, index}).second) {
                    forward(owner, index, bounded, out, seen);
                }
            } else if (choosesItsPorts(dst)) {
                for (const VneBlockPort& next : walkThrough(dst, d.port, false)) {
                    // A walk-through may name a port that the block does not have as an output;
                    // such an answer is dropped before the port is used.
                    if (next.port < next.block->getGrNumOutputPorts() && seen.insert({next.block, next.port}).second) {
                        forward(next.block, next.port, bounded, out, seen);
                    }
                }
            } else if (gathers(dst)) {
                // Output 0 is followed once, even when the walk reaches the block through two of
                // its inputs.
                if (seen.insert({dst, 0}).second) {
                    forward(dst, 0, bounded, out, seen);
                }
            } else if (d.port < dst->getGrNumOutputPorts() && seen.insert({dst, d.port}).second) {
                forward(dst, d.port, bounded, out, seen);
            } else if (!bounded && dst->getGrNumOutputPorts() == 0) {
                // A virtual block without outputs (a Goto) goes on where its walk-through leads.
                for (const VneBlockPort& next : walkThrough(dst, d.port, false)) {
                    if (next.port < next.block->getGrNumOutputPorts() && seen.insert({next.block, next.port}).second) {
                        forward(next.block, next.port, bounded, out, seen);
                    }
                }
            }
        }
    }

    // A virtual block of several inputs and one output (a virtual bus) puts its inputs out one
    // after another: every input reaches output 0.
    static bool gathers(const VNBlock* b)
    {
        // One output and three inputs qualify; one output and one input do not, and follow the
        // plain rule of equal port numbers.
        return b->getGrNumOutputPorts() == 1 && b->getGrNumInputPorts() > 1;
    }

    // Where a virtual block's walk-through leads: to inputs (from an output of a block without
    // inputs) or to outputs (from an input of a block without outputs).
    static std::vector<VneBlockPort> walkThrough(const VNBlock* b, int port, bool toInput)
    {
        VNConnectionInfoToken token;
        // The port number is read as an output when walking to inputs and as an input when walking
        // to outputs.
        toInput ? b->walkThroughToInputFcn(port, &token, false) : b->walkThroughToOutputFcn(port, &token, false);
        std::vector<VneBlockPort> out;
        // Places without a block are left out, so callers can use the block of each result without
        // a null test.
        for (int i = 0; i < token.GetNumberOfBlocks(); ++i) {
            if (token.GetBlock(i) != nullptr) {
                out.push_back(VneBlockPort{token.GetBlock(i), token.GetPort(i)});
            }
        }
        return out;
    }

    // Active or bounded sources of input `port` of `b`, as forward.
    void backward(const VNBlock* b, int port, bool bounded, VneActSrcs& out, int& dstStart, Visited& seen) const
    {
        const VneBlockPort s = srcOf(b, port);
        VNBlock* src = s.block;
        if (src == nullptr) {
            return;
        }
        if (!passes(src, bounded)) {
            const int width = portWidth(src, false, s.port);
            out.emplace_back(src, s.port, 0, width, dstStart, width);
            // Sources of widths 2 and 3 behind a virtual bus start at 0 and 2 and leave 5 for the
            // next. A width of zero or less adds nothing, so the place never moves back.
            dstStart += width > 0 ? width : 0;
            return;
        }
        VNBlock* owner = ownerOf(src);
        if (src->getBlockType() == SUBSYSTEM_BLOCK) {
            VNBlock* inner = subsystemOutportBlock(src, s.port);
            if (inner != nullptr && seen.insert({inner, 0}).second) {
                backward(inner, 0, bounded, out, dstStart, seen);
            }
        } else if (isPortBlock(src) && owner != nullptr) {
            // An Inport or control port inside a subsystem reads what is wired to its owner's
            // input.
            const int i = servedInput(src);
            if (i >= 0 && seen.insert({owner, i}).second) {
                backward(owner, i, bounded, out, dstStart, seen);
            }
        } else if (choosesItsPorts(src)) {
            for (const VneBlockPort& next : walkThrough(src, s.port, true)) {
                if (next.port < next.block->getGrNumInputPorts() && seen.insert({next.block, next.port}).second) {
                    backward(next.block, next.port, bounded, out, dstStart, seen);
                }
            }
        } else if (gathers(src)) {
            // The inputs are taken in ascending order because the start places depend on it. A
            // block of width 2 wired to both inputs is listed twice, at 0 and at 2.
            for (int i = 0; i < src->getGrNumInputPorts(); ++i) {
                if (seen.insert({src, i}).second) {
                    backward(src, i, bounded, out, dstStart, seen);
                }
            }
        } else if (s.port < src->getGrNumInputPorts() && seen.insert({src, s.port}).second) {
            backward(src, s.port, bounded, out, dstStart, seen);
        } else if (!bounded && src->getGrNumInputPorts() == 0) {
            // A virtual block without inputs (a From) reads where its walk-through leads.
            for (const VneBlockPort& next : walkThrough(src, s.port, true)) {
                if (next.port < next.block->getGrNumInputPorts() && seen.insert({next.block, next.port}).second) {
                    backward(next.block, next.port, bounded, out, dstStart, seen);
                }
            }
        }
    }
};

// Working data of one compile call, filled step by step and dropped after the last hook. The
// pointers own nothing: the blocks and graphs belong to the diagram.
struct DiagramBuilder::Compilation {
    VNCompBD* compiled = nullptr;
    std::vector<vnGraph*> graphs; // every graph reached, root first, depth first
    std::vector<VNBlock*> all;    // every block, depth first
    std::vector<VNBlock*> listed; // the compiled block list
    Lines lines;
};

// ---- building ------------------------------------------------------------------------------------

VNBlock* DiagramBuilder::Subsystem::inport(int i) const
{
    // A Subsystem that has no graph yet answers null here and in the two functions below.
    return graph == nullptr ? nullptr : graph->getPortMap().inport(i);
}

VNBlock* DiagramBuilder::Subsystem::outport(int i) const
{
    return graph == nullptr ? nullptr : graph->getPortMap().outport(i);
}

VNBlock* DiagramBuilder::Subsystem::controlPort(int type) const
{
    return graph == nullptr ? nullptr : graph->getControlPortBlock(type);
}

DiagramBuilder::DiagramBuilder(std::u16string name, BlockFactories factories)
    : mFactories(std::move(factories)), mDiagram(std::make_unique<VNRootBD>(name)), mExec(std::make_unique<VNExecBD>())
{
    std::unique_ptr<VNBlock> rootSubsystem;
    // A registered factory may supply the root subsystem too; isRootSubsystem lets it tell this
    // request from one for an ordinary subsystem.
    if (const BlockFactory* factory = mFactories.find(SUBSYSTEM_BLOCK)) {
        BlockRequest request;
        request.type = SUBSYSTEM_BLOCK;
        request.name = name;
        request.context = &mContext;
        request.isRootSubsystem = true;
        rootSubsystem = (*factory)(request);
    }
    // Reached both when no factory is registered and when the factory declines by returning null.
    if (rootSubsystem == nullptr) {
        rootSubsystem = std::make_unique<TestBlock>(SUBSYSTEM_BLOCK, &mContext);
    }
    // A context that the factory has already given the block is kept.
    if (rootSubsystem->getBlockContext() == nullptr) {
        rootSubsystem->setBlockContext(&mContext);
    }
    rootSubsystem->setGrName(name);
    // The plain pointer has to be taken before the move below empties the owning one. It is used
    // later to refuse edits of the root and to head the system list.
    mRootSubsystem = rootSubsystem.get();
    mDiagram->setRootSubsystem(std::move(rootSubsystem));
    // The engine records the simulation status of every diagram it runs: a normal simulation, until
    // a test sets another.
    vnBlockDiagramSimParams::of(*mDiagram).set("RapidAcceleratorSimStatus", vnRapidAcceleratorSimStatus{0});
}

DiagramBuilder::~DiagramBuilder()
{
    // Has to run while the diagram still exists, since the blocks are looked up and told to drop
    // their execution data.
    releaseExecution();
}

vnGraph& DiagramBuilder::root() noexcept
{
    return *mDiagram->getRootGraph();
}

// Takes the block over: on success the graph owns it, and if addBlock throws it is destroyed here.
// The name and context are set first, so they are there when the graph receives the block.
void DiagramBuilder::place(std::unique_ptr<VNBlock> block, const std::u16string& name, vnGraph* graph)
{
    if (graph == nullptr) {
        graph = &root();
    }
    if (block->getBlockContext() == nullptr) {
        block->setBlockContext(&mContext);
    }
    block->setGrName(name);
    VNBlock* b = block.get();
    graph->addBlock(b, 0); // may refuse the block: it is still ours then
    // Ownership is given up only once the graph has accepted the block; releasing it earlier would
    // leak a refused one.
    block.release();
    enterInPortMap(*b);
}

// Makes sure that a port block has a place in its graph's port map, which servedInput and
// servedOutput search. The block has to be in a graph already.
void DiagramBuilder::enterInPortMap(VNBlock& block)
{
    GraphPortMap& map = block.getGraph()->getPortMap();
    if (inPortMap(map, &block)) {
        return; // its add template entered it
    }
    if (block.getBlockType() == INPORT_BLOCK) {
        // The new block goes at the end, so the order of adding sets the port order: the third
        // Inport gets place 2.
        map.setInport(map.nInports(), &block);
    } else if (block.getBlockType() == OUTPORT_BLOCK) {
        map.setOutport(map.nOutports(), &block);
    }
}

// ---- editing -------------------------------------------------------------------------------------

void DiagramBuilder::forget(const VNBlock& block)
{
    // Drops the widths and level set for the block and, by recursion, for the blocks inside it. A
    // block taken out with remove and added again therefore has to be given them anew.
    const double handle = block.getHandle();
    std::erase_if(mWidths, [handle](const auto& entry) { return entry.first.first == handle; });
    mLevels.erase(handle);
    if (ownsGraph(&block)) {
        for (const VNBlock* inner : block.getOwnedGraph()->getBlocks()) {
            forget(*inner);
        }
    }
}

std::unique_ptr<VNBlock> DiagramBuilder::remove(VNBlock& block)
{
    vnGraph* graph = block.getGraph();
    if (graph == nullptr || &block == mRootSubsystem) {
        throw std::invalid_argument("remove: the block is in no graph");
    }
    // Comes before the block leaves its graph, because the execution data refers to it.
    releaseExecution();
    forget(block);
    // removeBlock hands back a plain pointer; from here the caller owns the block.
    return std::unique_ptr<VNBlock>(graph->removeBlock(&block));
}

void DiagramBuilder::destroy(VNBlock& block)
{
    // Read before the block is destroyed, as it cannot be asked afterwards.
    vnGraph* owned = ownsGraph(&block) ? block.getOwnedGraph() : nullptr;
    remove(block).reset();
    // A block that leaves the graph it was given to the diagram (a test block) takes it along.
    const auto& kept = mDiagram->getSubsystemGraphs();
    // The graph may have gone with its block, so the saved pointer is only compared with those the
    // diagram keeps and not followed unless it is found among them.
    if (owned != nullptr && std::any_of(kept.begin(), kept.end(), [owned](const auto& g) { return g.get() == owned; })) {
        mDiagram->destroySubsystemGraph(owned);
    }
}

void DiagramBuilder::move(VNBlock& block, vnGraph& to)
{
    if (block.getGraph() == nullptr || &block == mRootSubsystem) {
        throw std::invalid_argument("move: the block is in no graph");
    }
    // Climbs from the target graph through its owners. Moving A into the graph of B, which lies in
    // A, meets B first and then A, and is refused.
    for (const vnGraph* g = &to; g != nullptr;) {
        const VNBlock* owner = g->GraphGetOwner();
        if (owner == &block) {
            throw std::invalid_argument("move: a block cannot go inside itself");
        }
        g = owner == nullptr ? nullptr : owner->getGraph();
    }
    // All checks are done by now, so a refused move leaves the execution records alone. forget is
    // not called, so the block keeps its widths and level.
    releaseExecution();
    to.addBlock(&block, 0);
    enterInPortMap(block);
}

bool DiagramBuilder::disconnect(VNBlock& dst, int dstPort)
{
    vnGraph* graph = dst.getGraph();
    const vnPort* to = dst.getGrInputPort(dstPort);
    if (graph == nullptr || to == nullptr) {
        throw std::out_of_range("disconnect: no such port");
    }
    for (const auto& segment : graph->getSegments()) {
        // An input has at most one line, so its destination port is enough to identify the
        // segment.
        if (segment->getDestPort() == to) {
            releaseExecution();
            graph->deleteSegment(segment.get());
            // Returning at once is needed, since deleting the segment changes the list being
            // walked. When no line is found, nothing is released.
            return true;
        }
    }
    return false;
}

VNBlock& DiagramBuilder::make(const BlockRequest& request)
{
    std::unique_ptr<VNBlock> b = create(request);
    // The reference is taken before the block is moved into place; it stays good because place
    // moves the ownership, not the block.
    VNBlock& made = *b;
    place(std::move(b), request.name, request.graph);
    return made;
}

std::unique_ptr<VNBlock> DiagramBuilder::create(const BlockRequest& request)
{
    std::unique_ptr<VNBlock> b;
    // The factory for the type is asked first; a test block stands in when there is none or it
    // returns null.
    if (const BlockFactory* factory = mFactories.find(request.type)) {
        b = (*factory)(request);
    }
    if (b == nullptr) {
        auto t = std::make_unique<TestBlock>(request.type, &mContext);
        t->answers.isVirtual = request.isVirtual;
        b = std::move(t);
    }
    // The port count is set only where it differs, so a block that came with the right ports keeps
    // them as they are.
    if (b->getGrNumInputPorts() != request.numInputs) {
        b->setGrNumInputPorts(request.numInputs);
    }
    if (b->getGrNumOutputPorts() != request.numOutputs) {
        b->setGrNumOutputPorts(request.numOutputs);
    }
    // The flag is only set here and not cleared, so a block that its factory made virtual stays so
    // when the request does not ask for it.
    if (request.isVirtual) {
        b->setBlockFlag(VNBlock::BLK_FLAG_VIRTUAL, true);
    }
    return b;
}

TestBlock& DiagramBuilder::block(InternalBlockTypeEnum type, const std::u16string& name, int numInputs, int numOutputs,
                                 vnGraph* graph)
{
    // Goes round the factories, so the result is a TestBlock even for a type that has one
    // registered; add is the call that asks them.
    auto b = std::make_unique<TestBlock>(type, &mContext);
    b->setGrNumInputPorts(numInputs);
    b->setGrNumOutputPorts(numOutputs);
    return adopt(std::move(b), name, graph);
}

VNBlock& DiagramBuilder::add(InternalBlockTypeEnum type, const std::u16string& name, int numInputs, int numOutputs,
                             vnGraph* graph)
{
    BlockRequest request;
    request.type = type;
    request.name = name;
    // Null is replaced by the root graph here, so a factory sees the real graph in its request.
    request.graph = graph == nullptr ? &root() : graph;
    request.context = &mContext;
    request.numInputs = numInputs;
    request.numOutputs = numOutputs;
    return make(request);
}

DiagramBuilder::Subsystem DiagramBuilder::subsystem(const std::u16string& name, int numInputs, int numOutputs,
                                                    vnGraph* parent, bool isVirtual)
{
    BlockRequest request;
    request.type = SUBSYSTEM_BLOCK;
    request.name = name;
    request.graph = parent == nullptr ? &root() : parent;
    request.context = &mContext;
    request.numInputs = numInputs;
    request.numOutputs = numOutputs;
    request.isVirtual = isVirtual;
    Subsystem ss;
    // As the engine loads a model: the subsystem's graph is there before the subsystem enters its
    // parent, so that what the parent hands down on that entry reaches the graph too.
    std::unique_ptr<VNBlock> made = create(request);
    ss.block = made.get();
    // A block that brings its own graph keeps it. Only a graph made below for a block without one
    // is remembered in given, to be undone on failure.
    ss.graph = ss.block->getOwnedGraph();
    vnGraph* given = nullptr;
    if (ss.graph == nullptr) {
        ss.graph = given = mDiagram->createSubsystemGraph(ss.block);
    }
    try {
        place(std::move(made), request.name, request.graph);
    } catch (...) {
        // Refused, and so gone: the graph given to the diagram for it goes too.
        if (given != nullptr) {
            mDiagram->destroySubsystemGraph(given);
        }
        throw;
    }
    BlockRequest port;
    port.graph = ss.graph;
    port.context = &mContext;
    // The port blocks share the subsystem's virtual setting, because the walks go through a port
    // block only when it is virtual itself.
    port.isVirtual = isVirtual;
    for (int i = 0; i < numInputs; ++i) {
        port.type = INPORT_BLOCK;
        port.name = numbered(u"In", i + 1);
        port.numInputs = 0;
        port.numOutputs = 1;
        // Port numbers count from 1 and places in the port map from 0, so In1 is found at place 0.
        port.portNumber = i + 1;
        make(port);
    }
    for (int i = 0; i < numOutputs; ++i) {
        port.type = OUTPORT_BLOCK;
        port.name = numbered(u"Out", i + 1);
        // The same request is used again, so each field that differs from an Inport's has to be
        // set anew.
        port.numInputs = 1;
        port.numOutputs = 0;
        port.portNumber = i + 1;
        make(port);
    }
    return ss;
}

VNBlock& DiagramBuilder::addControlPort(const Subsystem& subsystem, int type, int numOutputs)
{
    if (subsystem.block == nullptr || subsystem.graph == nullptr) {
        throw std::invalid_argument("not a subsystem of this builder");
    }
    // Has to come before controlPortName below, since it is what rejects an unknown kind.
    const InternalBlockTypeEnum blockType = controlPortBlockType(type);
    if (subsystem.graph->getControlPortBlock(type) != nullptr) {
        throw std::logic_error("the subsystem already has that control port");
    }
    BlockRequest request;
    request.type = blockType;
    request.name = controlPortName(type);
    request.graph = subsystem.graph;
    request.context = &mContext;
    request.numOutputs = numOutputs;
    request.controlPortType = type;
    VNBlock& port = make(request);
    // What the block's add template may have done already; doing it again changes nothing.
    subsystem.graph->setControlPortBlock(type, &port);
    if (type == CONTROLPORT_TRIGGER) {
        subsystem.graph->getPortMap().setHasTriggerPort(true);
    }
    VNBlock& ss = *subsystem.block;
    InputPortCounts counts;
    counts.numInports = ss.getGrNumDataInputPorts();
    // Indexed by control-port kind in the loop below, so the order of the fields has to match the
    // CONTROLPORT_ values.
    int* flags[] = {&counts.hasEnable, &counts.hasTrigger, &counts.hasAction, &counts.hasReset};
    int numControl = 0;
    // The control ports are counted afresh from the graph, not added to the old total: 2 data
    // inputs with an Enable already there and a new Trigger give 4 input ports.
    for (int t = CONTROLPORT_ENABLE; t <= CONTROLPORT_RESET; ++t) {
        *flags[t] = subsystem.graph->getControlPortBlock(t) != nullptr ? 1 : 0;
        numControl += *flags[t];
    }
    ss.setGrNumInputPorts(counts.numInports + numControl, &counts);
    return port;
}

vnSegment* DiagramBuilder::connect(VNBlock& src, int srcPort, VNBlock& dst, int dstPort)
{
    vnPort* from = src.getGrOutputPort(srcPort);
    vnPort* to = dst.getGrInputPort(dstPort);
    if (from == nullptr || to == nullptr) {
        throw std::out_of_range("connect: no such port");
    }
    // A line stays within one graph; a signal crosses a subsystem's border through its ports and
    // the Inport or Outport inside.
    if (src.getGraph() == nullptr || src.getGraph() != dst.getGraph()) {
        throw std::invalid_argument("connect: the blocks are not in one graph");
    }
    // Keeps each input at one source, which the source map built in compileConnections depends on.
    if (to->isConnected()) {
        throw std::logic_error("connect: the input port already has a line");
    }
    // The segment is made only after all checks, so a refused call leaves no half-drawn line in
    // the graph.
    vnSegment* segment = src.getGraph()->addSegment();
    SegmentSetSourcePort(segment, from);
    SegmentSetDestPort(segment, to, false);
    return segment;
}

void DiagramBuilder::setWidth(const VNBlock& block, bool input, int port, int width)
{
    // Input and output ports share one number range: input 1 has key 2 and output 1 has key 3.
    // compileBlockOrder has to use the same formula to find the width again.
    mWidths[{block.getHandle(), 2 * port + (input ? 0 : 1)}] = width;
}

void DiagramBuilder::setLevel(const VNBlock& block, int level)
{
    mLevels[block.getHandle()] = level;
}

// ---- compiling -----------------------------------------------------------------------------------

VNCompBD& DiagramBuilder::compile()
{
    return compile(CompileHook());
}

// The steps cannot change places: connections read the widths from the block order, rates follow
// the connections, and records use the blocks that each system was given. The returned reference
// is good until the next compile, which replaces the compiled diagram.
VNCompBD& DiagramBuilder::compile(const CompileHook& also)
{
    mCompilation = std::make_unique<Compilation>();
    compileSystems();
    runHooks(CompileStep::Systems, also);
    compileBlockOrder();
    runHooks(CompileStep::BlockOrder, also);
    compileConnections();
    runHooks(CompileStep::Connections, also);
    compileRates();
    // Set before the hooks of this step run, so they already see the rates marked as propagated.
    mDiagram->getCompBD()->setSampleTimesPropagated(true);
    runHooks(CompileStep::Rates, also);
    compileExecutionRecords();
    runHooks(CompileStep::ExecutionRecords, also);
    mCompilation.reset();
    return *mDiagram->getCompBD();
}

void DiagramBuilder::runHooks(CompileStep step, const CompileHook& also)
{
    // The lasting hooks run first, in their stored order, then the one given to this call. An
    // empty one is passed when there is none, and is skipped.
    for (const CompileHook& hook : mHooks) {
        hook(step, *this);
    }
    if (also) {
        also(step, *this);
    }
}

// Gives each non-virtual subsystem a system of its own and lets a virtual one share the system
// around it. Also collects the graphs in the order that compileConnections goes through them.
void DiagramBuilder::compileSystems()
{
    // The execution records belong to the compiled diagram that is about to be replaced, so they
    // go first.
    releaseExecution();
    VNRootBD& bd = *mDiagram;
    bd.setCompBD(nullptr);
    bd.setCompBD(std::make_unique<VNCompBD>(&bd));
    Compilation& c = *mCompilation;
    c.compiled = bd.getCompBD();

    bdCompInfo* top = c.compiled->addSystem(mRootSubsystem, &root(), nullptr);
    for (VNBlock* b : root().getBlocks()) {
        // Only blocks directly in the root graph count as the model's external ports; those in
        // subsystems serve their owner.
        if (b->getBlockType() == OUTPORT_BLOCK) {
            top->addRootOutputBlock(b);
        } else if (b->getBlockType() == INPORT_BLOCK) {
            top->addRootInputBlock(b);
        }
    }
    c.graphs.push_back(&root());
    std::function<void(vnGraph*, bdCompInfo*)> walk = [&](vnGraph* g, bdCompInfo* system) {
        for (VNBlock* b : g->getBlocks()) {
            if (!ownsGraph(b)) {
                continue;
            }
            vnGraph* owned = b->getOwnedGraph();
            c.graphs.push_back(owned);
            if (isVirtualBlock(b)) {
                // This entry lets compileBlockOrder find the system of a block from its graph,
                // even inside several virtual subsystems.
                c.compiled->setCompInfoOfGraph(owned, system);
                walk(owned, system);
            } else {
                bdCompInfo* inner = c.compiled->addSystem(b, owned, system);
                // A new system counts for each one above it: A in the root and B in A add 2 to the
                // root and 1 to A.
                for (bdCompInfo* up = system; up != nullptr; up = up->getOwner()) {
                    up->setNumDescendantSubsystems(up->getNumDescendantSubsystems() + 1);
                }
                walk(owned, inner);
            }
        }
    };
    walk(&root(), top);
}

void DiagramBuilder::compileBlockOrder()
{
    Compilation& c = *mCompilation;
    std::function<void(vnGraph*)> collect = [&](vnGraph* g) {
        for (VNBlock* b : g->getBlocks()) {
            // A subsystem comes before its contents. Elided blocks go into this list but not into
            // the listed one.
            c.all.push_back(b);
            if (!isElided(b)) {
                c.listed.push_back(b);
            }
            if (ownsGraph(b)) {
                collect(b->getOwnedGraph());
            }
        }
    };
    collect(&root());

    auto widthOf = [this](const VNBlock* b, bool input, int port) {
        const auto it = mWidths.find({b->getHandle(), 2 * port + (input ? 0 : 1)});
        // A port without a width set by the test is a scalar.
        return it == mWidths.end() ? 1 : it->second;
    };
    // Elided blocks need dimensions as well, because a bounded walk can end at a virtual subsystem
    // and reads its port width. The allocation has to come before the dimensions are set.
    for (VNBlock* b : c.all) {
        b->AllocateCompiledData();
        for (int i = 0; i < b->getGrNumInputPorts(); ++i) {
            b->setCompInputPortDims(i, VnDims(widthOf(b, true, i)));
        }
        for (int i = 0; i < b->getGrNumOutputPorts(); ++i) {
            b->setCompOutputPortDims(i, VnDims(widthOf(b, false, i)));
        }
    }
    int sortedIndex = 0;
    for (VNBlock* b : c.listed) {
        // The index numbers the listed blocks from 0 in the order collected, across all systems;
        // it does not follow the data flow.
        b->setCompSortedOrderIndex(sortedIndex++);
        VneCompilerData* data = c.compiled->addBlock(b);
        // Without a level set by the test, the compiler data keeps the one it was made with.
        if (const auto level = mLevels.find(b->getHandle()); level != mLevels.end()) {
            data->setLevel(level->second);
        }
        if (bdCompInfo* system = c.compiled->getCompInfoOfGraph(b->getGraph())) {
            b->setCompOwnerSystem(system);
            system->addBlock(b);
        }
    }
}

void DiagramBuilder::compileConnections()
{
    Compilation& c = *mCompilation;
    // The lines, graph by graph, in the order they were drawn.
    for (vnGraph* g : c.graphs) {
        for (const auto& segment : g->getSegments()) {
            const vnPort* from = segment->getSourcePort();
            const vnPort* to = segment->getDestPort();
            // A line that lacks an end connects nothing and is left out of both maps.
            if (from == nullptr || to == nullptr) {
                continue;
            }
            c.lines.dsts[{from->getOwner(), from->getIndex()}].push_back(VneBlockPort{to->getOwner(), to->getIndex()});
            c.lines.srcs[{to->getOwner(), to->getIndex()}] = VneBlockPort{from->getOwner(), from->getIndex()};
        }
    }
    for (VNBlock* b : c.listed) {
        // Exists because compileBlockOrder has added each listed block to the compiled diagram.
        VneCompilerData* data = b->getCompilerData();
        for (int o = 0; o < b->getGrNumOutputPorts(); ++o) {
            std::vector<VneBlockPort> direct;
            Visited seenDirect;
            c.lines.directDsts(b, o, direct, seenDirect);
            for (const VneBlockPort& d : direct) {
                data->addDst(o, d.block, d.port);
            }
            // The first round stores the active connections, the second the bounded ones. Each
            // walk starts with an empty visited set, since ports seen in one would otherwise be
            // missing from the next.
            for (bool bounded : {false, true}) {
                VneActDsts dsts;
                Visited seen;
                c.lines.forward(b, o, bounded, dsts, seen);
                for (const VneActDst& d : dsts) {
                    bounded ? data->addBoundedDst(o, d) : data->addActDst(o, d);
                }
            }
        }
        for (int i = 0; i < b->getGrNumInputPorts(); ++i) {
            Visited seenDirect;
            const VneBlockPort s = c.lines.directSrc(b, i, seenDirect);
            if (s.block != nullptr) {
                data->setSrc(i, s.block, s.port);
            }
            for (bool bounded : {false, true}) {
                VneActSrcs srcs;
                Visited seen;
                // The place starts again at 0 for each input and each kind of walk, because the
                // start of a source is relative to its own input port.
                int start = 0;
                c.lines.backward(b, i, bounded, srcs, start, seen);
                for (const VneActSrc& s : srcs) {
                    bounded ? data->addBoundedSrc(i, s) : data->addActSrc(i, s);
                }
            }
        }
    }
}

// Blocks first set up their own rates; unknown ones are then filled from neighbours until nothing
// changes, and the results are written to the ports last. The active connections have to be there,
// as the rates travel along them.
void DiagramBuilder::compileRates()
{
    const std::vector<VNBlock*>& listed = mCompilation->listed;
    for (VNBlock* b : listed) {
        b->initSampleTimes();
    }

    // The rate an output port carries: a subsystem's that of its Outport, else the port's own, else
    // its block's.
    std::function<Rate(const VNBlock*, int)> outputRate = [&](const VNBlock* b, int port) -> Rate {
        if (ownsGraph(b)) {
            // The Outport inside tells more about this output than the subsystem's own rate, since
            // a subsystem's outputs may run at different rates.
            const VNBlock* outport = subsystemOutportBlock(b, port);
            if (outport != nullptr && known(blockRate(outport))) {
                return blockRate(outport);
            }
        }
        if (Rate r = BlockSamplingInfo::getOutputPortRate(b, port); known(r)) {
            return r;
        }
        return blockRate(b);
    };
    // The first known rate among the active sources of an input port.
    auto inputRate = [&](const VNBlock* b, int port) -> Rate {
        // Gives a known rate or an empty one, not an inherited one, so a caller can test the
        // result as a plain handle.
        if (const VneActSrcs* srcs = vneGetActSrcs(b, port)) {
            for (const VneActSrc& s : *srcs) {
                if (Rate r = outputRate(s.getBlock(), s.getPort()); known(r)) {
                    return r;
                }
            }
        }
        return {};
    };
    auto fromInputs = [&](const VNBlock* b) -> Rate {
        // No line ends at an Inport or control port inside a subsystem, so its rate comes from
        // what feeds the owner's input and, failing that, from the owner itself.
        if (isPortBlock(b) && b->getBlockType() != OUTPORT_BLOCK) {
            const VNBlock* owner = ownerOf(b);
            const int i = servedInput(b);
            if (owner != nullptr && i >= 0) {
                if (Rate r = inputRate(owner, i); known(r)) {
                    return r;
                }
                return known(blockRate(owner)) ? blockRate(owner) : Rate();
            }
        }
        for (int i = 0; i < b->getGrNumInputPorts(); ++i) {
            if (Rate r = inputRate(b, i); known(r)) {
                return r;
            }
        }
        return {};
    };
    auto fromOutputs = [&](const VNBlock* b) -> Rate {
        for (int o = 0; o < b->getGrNumOutputPorts(); ++o) {
            for (VneActDstsConstIterator it = vneGetActDstsIter(b, o); it; ++it) {
                // Looks at the rate of the destination block, not at that of the port the line
                // ends at.
                if (Rate r = blockRate(it->getBlock()); known(r)) {
                    return r;
                }
            }
        }
        return {};
    };
    // Blocks with a known rate are left alone, and a round that sets nothing ends the loop.
    for (bool changed = true; changed;) {
        changed = false;
        for (VNBlock* b : listed) {
            if (!known(blockRate(b))) {
                if (Rate r = fromInputs(b)) {
                    // The setter stands on the left of || so that it runs even when changed is
                    // already true; the other way round it would be skipped.
                    changed = b->setCompBlockRate(r) || changed;
                }
            }
        }
        // Going backwards carries a rate up a whole chain in one sweep: with A, B, C wired and
        // listed in that order and only C known, B takes the rate of C and then A that of B.
        for (auto it = listed.rbegin(); it != listed.rend(); ++it) {
            if (!known(blockRate(*it))) {
                if (Rate r = fromOutputs(*it)) {
                    changed = (*it)->setCompBlockRate(r) || changed;
                }
            }
        }
    }

    for (VNBlock* b : listed) {
        for (int i = 0; i < b->getGrNumInputPorts(); ++i) {
            Rate r = inputRate(b, i);
            if (!r) {
                // The block's rate is taken as it is, so a block that stayed inherited passes that
                // on to the port.
                r = blockRate(b);
            }
            if (r) {
                // A port whose block registered a rate of its own keeps it for the block's setter
                // to decide on.
                if (!BlockSamplingInfo::getInputPortRate(b, i)) {
                    BlockSamplingInfo::setInputPortRate(b, i, r);
                }
                // Called whether or not the port had a rate before, with the rate found for it and
                // not the one it registered.
                b->setCompInputPortTsFcn(i, r);
            }
        }
        for (int o = 0; o < b->getGrNumOutputPorts(); ++o) {
            if (Rate r = outputRate(b, o)) {
                if (!BlockSamplingInfo::getOutputPortRate(b, o)) {
                    BlockSamplingInfo::setOutputPortRate(b, o, r);
                }
                b->setCompOutputPortTsFcn(o, r);
            }
        }
    }
}

void DiagramBuilder::compileExecutionRecords()
{
    // Without execution blocks, each non-virtual block gets a plain record that only points back
    // to it.
    buildExecution(false);
}

void DiagramBuilder::createExecutionBlocks()
{
    if (mDiagram->getCompBD() == nullptr) {
        throw std::logic_error("createExecutionBlocks: the diagram is not compiled");
    }
    // The plain records from compile go first; buildExecution adds to the lists and does not clear
    // them.
    releaseExecution();
    buildExecution(true);
    // Only the lasting hooks run here, since a hook given to compile was for that call.
    runHooks(CompileStep::ExecutionBlocks, CompileHook());
}

VNExecBlock* DiagramBuilder::executionBlockOf(const VNBlock& block) const noexcept
{
    // Gives null until createExecutionBlocks has run, and for a block that made no execution
    // block.
    for (const auto& [handle, exec] : mExecBlocks) {
        if (handle == block.getHandle()) {
            return exec.get();
        }
    }
    return nullptr;
}

// Makes one list of records per system and tells each block its place there. It expects the
// earlier records to have been released, which both ways of reaching it do beforehand.
void DiagramBuilder::buildExecution(bool withExecutionBlocks)
{
    // Also raised by releaseExecution, so a full rebuild adds two.
    ++mExecutionGeneration;
    *mExec = VNExecBD();
    VNCompBD* compiled = mDiagram->getCompBD();
    compiled->setExecBD(mExec.get());
    // The root system's own record, whose port signals are the model's external ports.
    mRecords.push_back(std::make_unique<vnSimBlock_tag>());
    mRecords.back()->block = mRootSubsystem;
    // This record is in no system's list. Plain pointers to records stay good while mRecords
    // grows, as each record is allocated on its own.
    mExec->setRootSystemRecord(mRecords.back().get());
    vnSysIterator it(compiled->getDescSysList());
    while (const vnSysEntry* e = it.next()) {
        bdCompInfo* system = e->compInfo;
        if (system == nullptr) {
            continue;
        }
        // The key ties together the blocks, the partition and the system entry. The root has 0;
        // for the others the address of the system is unique as long as the compiled diagram
        // lives.
        const std::uintptr_t key = system->isRoot() ? 0 : reinterpret_cast<std::uintptr_t>(system);
        std::vector<vnSimBlock_tag*> list;
        for (VNBlock* b : system->getBlocks()) {
            if (isVirtualBlock(b)) {
                // A virtual block takes no place in the list: A, a virtual V and B get the places
                // 0, -1 and 1.
                b->setCompSimBlockLocation(key, -1);
                continue;
            }
            vnSimBlock_tag* record = nullptr;
            if (withExecutionBlocks) {
                if (VNExecBlock* exec = b->CreateExecutionBlock()) {
                    // The builder owns the execution block, and the list holds a plain pointer to
                    // it as a record. The handle is stored to find the block again on release.
                    mExecBlocks.emplace_back(b->getHandle(), std::unique_ptr<VNExecBlock>(exec));
                    record = exec;
                }
            }
            // Covers both the plain build and a block that returns no execution block, so each
            // non-virtual block ends up with a record.
            if (record == nullptr) {
                mRecords.push_back(std::make_unique<vnSimBlock_tag>());
                record = mRecords.back().get();
                record->block = b;
            }
            // Read before the record is added, so the size of the list is the place it is about to
            // get.
            b->setCompSimBlockLocation(key, static_cast<int>(list.size()));
            list.push_back(record);
        }
        VNSysExecInfo info{e->block, system, key, -1};
        if (system->isRoot()) {
            mExec->setMainList(std::move(list));
        } else {
            // The number of the partition is known only after it has been added, so the system
            // entry is stored last.
            info.partition = mExec->addPartition(std::move(list));
            mExec->setSystemPartition(key, info.partition);
        }
        mExec->addSystemExecInfo(info);
    }
}

void DiagramBuilder::releaseExecution() noexcept
{
    ++mExecutionGeneration;
    *mExec = VNExecBD();
    // The execution diagram was emptied above, so it no longer points at the records freed from
    // here on.
    for (auto& [handle, exec] : mExecBlocks) {
        // The block is looked up by handle and not through a stored pointer, so one that no longer
        // exists is passed over.
        if (VNBlock* owner = VNBlock::Handle2Block(handle)) {
            // Called before the execution block is deleted, so the block can let go of its data
            // while that still exists.
            owner->DestroyDataForExecution();
        }
        exec.reset();
    }
    mExecBlocks.clear();
    mRecords.clear();
}

} // namespace vntest
