#include "platform/testing/DiagramBuilder.hpp"

#include "platform/blockdiagram/blockcore/VNBlockTypeRecord.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/compileengine/VneCompilerData.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/diagramgraph/vnPort.hpp"
#include "platform/blockdiagram/diagramgraph/vnSegment.hpp"
#include "platform/testing/RecordingVNContext.hpp"

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace vntest {

namespace {

using Visited = std::set<std::pair<const VNBlock*, int>>;

std::u16string numbered(const char16_t* prefix, int n)
{
    const std::string digits = std::to_string(n);
    std::u16string name = prefix;
    name.append(digits.begin(), digits.end());
    return name;
}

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
    static const char16_t* names[] = {u"Enable", u"Trigger", u"Action", u"Reset"};
    return names[type];
}

bool isPortBlock(const VNBlock* b)
{
    const VNBlockTypeRecord* t = b->getTypeRecord();
    return b->getBlockType() == INPORT_BLOCK || b->getBlockType() == OUTPORT_BLOCK || (t != nullptr && t->isControlPort);
}

bool isVirtualBlock(const VNBlock* b)
{
    return b->testBlockFlag(VNBlock::BLK_FLAG_VIRTUAL);
}

// Whether a walk goes through the block rather than ending at it.
bool passes(const VNBlock* b, bool bounded)
{
    if (!isVirtualBlock(b)) {
        return false;
    }
    return !bounded || (b->getBlockType() != SUBSYSTEM_BLOCK && !isPortBlock(b));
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

int portWidth(const VNBlock* b, bool input, int port)
{
    return input ? b->getCompInputPortWidth(port) : b->getCompOutputPortWidth(port);
}

const VneCompilerData* dataOf(const VNBlock* b)
{
    return b->getCompilerData();
}

// Active or bounded destinations of output `port` of `b`. Blocks passed through are remembered, so a
// loop of virtual blocks ends.
void forward(const VNBlock* b, int port, bool bounded, VneActDsts& out, Visited& seen)
{
    const VneCompilerData* data = dataOf(b);
    if (data == nullptr) {
        return;
    }
    for (const VneBlockPort& d : data->getDsts(port)) {
        VNBlock* dst = d.block;
        if (!passes(dst, bounded)) {
            out.emplace_back(dst, d.port, 0, portWidth(dst, true, d.port), 0);
        } else if (dst->getBlockType() == SUBSYSTEM_BLOCK) {
            VNBlock* inner = subsystemInportBlock(dst, d.port);
            if (inner != nullptr && seen.insert({inner, 0}).second) {
                forward(inner, 0, bounded, out, seen);
            }
        } else if (dst->getBlockType() == OUTPORT_BLOCK && dst->getGraph() != nullptr &&
                   dst->getGraph()->GraphGetOwner() != nullptr) {
            VNBlock* owner = dst->getGraph()->GraphGetOwner();
            const int index = indexIn(dst->getGraph()->getPortMap(), dst, false);
            if (index >= 0 && index < owner->getGrNumOutputPorts() && seen.insert({owner, index}).second) {
                forward(owner, index, bounded, out, seen);
            }
        } else if (d.port < dst->getGrNumOutputPorts() && seen.insert({dst, d.port}).second) {
            forward(dst, d.port, bounded, out, seen);
        }
    }
}

// Active or bounded sources of input `port` of `b`, as forward.
void backward(const VNBlock* b, int port, bool bounded, VneActSrcs& out, int& dstStart, Visited& seen)
{
    const VneCompilerData* data = dataOf(b);
    if (data == nullptr) {
        return;
    }
    const VneBlockPort s = data->getSrc(port);
    VNBlock* src = s.block;
    if (src == nullptr) {
        return;
    }
    if (!passes(src, bounded)) {
        const int width = portWidth(src, false, s.port);
        out.emplace_back(src, s.port, 0, width, dstStart, width);
        dstStart += width > 0 ? width : 0;
        return;
    }
    vnGraph* g = src->getGraph();
    VNBlock* owner = g == nullptr ? nullptr : g->GraphGetOwner();
    if (src->getBlockType() == SUBSYSTEM_BLOCK) {
        VNBlock* inner = subsystemOutportBlock(src, s.port);
        if (inner != nullptr && seen.insert({inner, 0}).second) {
            backward(inner, 0, bounded, out, dstStart, seen);
        }
    } else if (src->getBlockType() == INPORT_BLOCK && owner != nullptr) {
        const int index = indexIn(g->getPortMap(), src, true);
        if (index >= 0 && index < owner->getGrNumInputPorts() && seen.insert({owner, index}).second) {
            backward(owner, index, bounded, out, dstStart, seen);
        }
    } else if (isPortBlock(src) && owner != nullptr) {
        for (int i = owner->getGrNumInputPorts() - 1; i >= 0; --i) {
            if (subsystemInportBlock(owner, i) == src) {
                if (seen.insert({owner, i}).second) {
                    backward(owner, i, bounded, out, dstStart, seen);
                }
                break;
            }
        }
    } else if (s.port < src->getGrNumInputPorts() && seen.insert({src, s.port}).second) {
        backward(src, s.port, bounded, out, dstStart, seen);
    }
}

void collect(vnGraph* graph, std::vector<VNBlock*>& order, std::vector<VNBlock*>& subsystems)
{
    for (VNBlock* b : graph->getBlocks()) {
        order.push_back(b);
        if (vnGraph* owned = b->getOwnedGraph(); owned != nullptr && owned != graph) {
            subsystems.push_back(b);
            collect(owned, order, subsystems);
        }
    }
}

} // namespace

VNBlock* DiagramBuilder::Subsystem::inport(int i) const
{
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

DiagramBuilder::DiagramBuilder(std::u16string name) : mDiagram(std::make_unique<VNRootBD>(name))
{
    auto rootSubsystem = std::make_unique<TestBlock>(SUBSYSTEM_BLOCK, &mContext);
    rootSubsystem->setGrName(name);
    mRootSubsystem = rootSubsystem.get();
    mDiagram->setRootSubsystem(std::move(rootSubsystem));
}

DiagramBuilder::~DiagramBuilder() = default;

vnGraph& DiagramBuilder::root() noexcept
{
    return *mDiagram->getRootGraph();
}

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
    block.release();
    GraphPortMap& map = graph->getPortMap();
    if (b->getBlockType() == INPORT_BLOCK) {
        map.setInport(map.nInports(), b);
    } else if (b->getBlockType() == OUTPORT_BLOCK) {
        map.setOutport(map.nOutports(), b);
    }
}

TestBlock& DiagramBuilder::block(InternalBlockTypeEnum type, const std::u16string& name, int numInputs, int numOutputs,
                                 vnGraph* graph)
{
    auto b = std::make_unique<TestBlock>(type, &mContext);
    b->setGrNumInputPorts(numInputs);
    b->setGrNumOutputPorts(numOutputs);
    return adopt(std::move(b), name, graph);
}

DiagramBuilder::Subsystem DiagramBuilder::subsystem(const std::u16string& name, int numInputs, int numOutputs,
                                                    vnGraph* parent, bool isVirtual)
{
    Subsystem ss;
    ss.block = &block(SUBSYSTEM_BLOCK, name, numInputs, numOutputs, parent);
    ss.graph = mDiagram->createSubsystemGraph(ss.block);
    auto mark = [isVirtual](TestBlock& b) {
        b.setBlockFlag(VNBlock::BLK_FLAG_VIRTUAL, isVirtual);
        b.answers.isVirtual = isVirtual;
    };
    mark(*ss.block);
    for (int i = 0; i < numInputs; ++i) {
        mark(block(INPORT_BLOCK, numbered(u"In", i + 1), 0, 1, ss.graph));
    }
    for (int i = 0; i < numOutputs; ++i) {
        mark(block(OUTPORT_BLOCK, numbered(u"Out", i + 1), 1, 0, ss.graph));
    }
    return ss;
}

VNBlock& DiagramBuilder::addControlPort(const Subsystem& subsystem, int type, int numOutputs)
{
    if (subsystem.block == nullptr || subsystem.graph == nullptr) {
        throw std::invalid_argument("not a subsystem of this builder");
    }
    const InternalBlockTypeEnum blockType = controlPortBlockType(type);
    if (subsystem.graph->getControlPortBlock(type) != nullptr) {
        throw std::logic_error("the subsystem already has that control port");
    }
    TestBlock& port = block(blockType, controlPortName(type), 0, numOutputs, subsystem.graph);
    subsystem.graph->setControlPortBlock(type, &port);

    TestBlock& ss = *subsystem.block;
    InputPortCounts counts;
    counts.numInports = ss.getGrNumDataInputPorts();
    int* flags[] = {&counts.hasEnable, &counts.hasTrigger, &counts.hasAction, &counts.hasReset};
    for (int t = CONTROLPORT_ENABLE; t <= CONTROLPORT_RESET; ++t) {
        *flags[t] = subsystem.graph->getControlPortBlock(t) != nullptr ? 1 : 0;
    }
    ss.setGrNumInputPorts(ss.getGrNumInputPorts() + 1, &counts);
    return port;
}

vnSegment* DiagramBuilder::connect(VNBlock& src, int srcPort, VNBlock& dst, int dstPort)
{
    vnPort* from = src.getGrOutputPort(srcPort);
    vnPort* to = dst.getGrInputPort(dstPort);
    if (from == nullptr || to == nullptr) {
        throw std::out_of_range("connect: no such port");
    }
    if (src.getGraph() == nullptr || src.getGraph() != dst.getGraph()) {
        throw std::invalid_argument("connect: the blocks are not in one graph");
    }
    if (to->isConnected()) {
        throw std::logic_error("connect: the input port already has a line");
    }
    vnSegment* segment = src.getGraph()->addSegment();
    SegmentSetSourcePort(segment, from);
    SegmentSetDestPort(segment, to, false);
    return segment;
}

void DiagramBuilder::setWidth(const VNBlock& block, bool input, int port, int width)
{
    mWidths[{block.getHandle(), 2 * port + (input ? 0 : 1)}] = width;
}

void DiagramBuilder::setLevel(const VNBlock& block, int level)
{
    mLevels[block.getHandle()] = level;
}

VNCompBD& DiagramBuilder::compile()
{
    VNRootBD& bd = *mDiagram;
    bd.setCompBD(nullptr);
    auto compiled = std::make_unique<VNCompBD>(&bd);

    std::vector<VNBlock*> order;
    std::vector<VNBlock*> subsystems;
    collect(&root(), order, subsystems);

    auto widthOf = [this](const VNBlock* b, bool input, int port) {
        const auto it = mWidths.find({b->getHandle(), 2 * port + (input ? 0 : 1)});
        return it == mWidths.end() ? 1 : it->second;
    };
    for (VNBlock* b : order) {
        b->AllocateCompiledData();
        for (int i = 0; i < b->getGrNumInputPorts(); ++i) {
            b->setCompInputPortDims(i, VnDims(widthOf(b, true, i)));
        }
        for (int i = 0; i < b->getGrNumOutputPorts(); ++i) {
            b->setCompOutputPortDims(i, VnDims(widthOf(b, false, i)));
        }
        VneCompilerData* data = compiled->addBlock(b);
        if (const auto level = mLevels.find(b->getHandle()); level != mLevels.end()) {
            data->setLevel(level->second);
        }
    }

    // Direct connections, graph by graph, in the order the lines were drawn.
    std::vector<vnGraph*> graphs{&root()};
    for (VNBlock* ss : subsystems) {
        graphs.push_back(ss->getOwnedGraph());
    }
    for (vnGraph* g : graphs) {
        for (const auto& segment : g->getSegments()) {
            const vnPort* from = segment->getSourcePort();
            const vnPort* to = segment->getDestPort();
            if (from == nullptr || to == nullptr || from->getOwner()->getCompilerData() == nullptr ||
                to->getOwner()->getCompilerData() == nullptr) {
                continue;
            }
            from->getOwner()->getCompilerData()->addDst(from->getIndex(), to->getOwner(), to->getIndex());
            to->getOwner()->getCompilerData()->setSrc(to->getIndex(), from->getOwner(), from->getIndex());
        }
    }

    // Active and bounded connections.
    for (VNBlock* b : order) {
        VneCompilerData* data = b->getCompilerData();
        for (int o = 0; o < b->getGrNumOutputPorts(); ++o) {
            for (bool bounded : {false, true}) {
                VneActDsts dsts;
                Visited seen;
                forward(b, o, bounded, dsts, seen);
                for (const VneActDst& d : dsts) {
                    bounded ? data->addBoundedDst(o, d) : data->addActDst(o, d);
                }
            }
        }
        for (int i = 0; i < b->getGrNumInputPorts(); ++i) {
            for (bool bounded : {false, true}) {
                VneActSrcs srcs;
                Visited seen;
                int start = 0;
                backward(b, i, bounded, srcs, start, seen);
                for (const VneActSrc& s : srcs) {
                    bounded ? data->addBoundedSrc(i, s) : data->addActSrc(i, s);
                }
            }
        }
    }

    vnDescSysList& systems = compiled->getDescSysList();
    systems.add(vnSysEntry{mRootSubsystem, &root(), false});
    for (VNBlock* ss : subsystems) {
        systems.add(vnSysEntry{ss, ss->getOwnedGraph(), false});
    }

    bd.setCompBD(std::move(compiled));
    return *bd.getCompBD();
}

} // namespace vntest
