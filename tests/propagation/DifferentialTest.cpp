// Whole runs over a corpus of diagrams against the answers recorded for them (RunRecord.hpp): every
// port's attributes, the diagnostics and unit notices with their arguments and order, and the calls
// into the blocks' and the engine's propagation hooks in order. How a run is organised inside may
// change; what it shows may not. The propagation tests' own runs are compared the same way (their
// execute helper records them).
//
// The generated diagrams come in two flavours: with the diagram's units and symbolic dimensions
// unused (their modes only set defaults), and, as "+units", in use with the sources carrying a unit
// and a symbol, so that all four modes propagate.

#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/VnFeature.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/blockcore/VNBlockTypeRecord.hpp"
#include "platform/blockdiagram/blockcore/VNRootBlockPlatformInfo.hpp"
#include "platform/blockdiagram/blockcore/VnBlockCapabilities.hpp"
#include "platform/blockdiagram/blockcore/vnDialogInfo.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmDesc.hpp"
#include "platform/blockdiagram/typesystem/DataTypeTable.hpp"
#include "platform/blockdiagram/typesystem/SymbolicDimsTable.hpp"
#include "platform/blockdiagram/units/UnitTable.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "platform/testing/StateAccessorTestBlock.hpp"
#include "propagation/StateOwnerAndAccessorInfo.hpp"
#include "propagation/TypesProp.hpp"
#include "propagation/vnTypeInfo.hpp"
#include "tests/propagation/support/PropTestBlocks.hpp"
#include "tests/propagation/support/PropTestSupport.hpp"
#include "tests/propagation/support/RunRecord.hpp"
#include "tests/propagation/support/TracedBlocks.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace proptest;
using vntest::DiagramBuilder;

namespace {

// Widens each char to one char16_t with no decoding, so the result is right for ASCII names such
// as the ones the corpus uses. A multi-byte character would come out as several wrong units.
std::u16string u16(const std::string& s)
{
    return std::u16string(s.begin(), s.end());
}

// An Inport that also hands what reaches its output back to the subsystem input it serves, and an
// Outport that hands what reaches its input on to the subsystem output it serves, as the subsystem's
// port blocks carry attributes across its boundary.
void handAcross(VNBlock* to, int port, bool toInput, vnTypeInfo* list, PropMgr::BlocksQ* queue, PropMgr& run)
{
    // The list already attached to the far port is the one updated and stored, so what that port
    // knew before takes part in the merge instead of being replaced by the arriving list.
    vnTypeInfo* there = toInput ? to->getCompInputPortTypeInfo(port) : to->getCompOutputPortTypeInfo(port);
    bool changed = false;
    vnTypeInfo::Update(list, there, run, &changed);
    // The far port is stored only when Update reports a change. A second delivery of the same
    // attributes ends here, which matters because both sides of a boundary hand lists to each
    // other: the subsystem's hooks inward, the port blocks outward.
    if (changed) {
        storeListAndValue(to, port, toInput, there, queue, run);
    }
}

// The list on to the subsystem port the port block serves (its number), when the block sits in one.
void handToSubsystem(VNBlock* portBlock, int number, bool toInput, vnTypeInfo* list, PropMgr::BlocksQ* queue,
                     PropMgr& run)
{
    VNBlock* ss = VNRootBlockPlatformInfo::getParentOfOwnerGraph(portBlock);
    // Port numbers count from 1 and port indexes from 0, hence number - 1. The bound covers a port
    // block whose number exceeds the subsystem's ports: number 2 in a subsystem with one input
    // gives 1 < 1, and nothing is handed on. A block whose graph has no parent block stops at the
    // null test.
    if (ss != nullptr && number - 1 < (toInput ? ss->getGrNumInputPorts() : ss->getGrNumOutputPorts())) {
        handAcross(ss, number - 1, toInput, list, queue, run);
    }
}

// An Inport or Outport whose list, once stored, reaches the subsystem port the block serves too.
template <class Base>
class BoundaryPort : public Base {
public:
    // The default serves a block made outside the factories; Corpus::factories overwrites it with
    // the requested port number before the builder receives the block.
    int number = 1;
    void SetCompOutputPortTypePropInfoHelper(VNBlock* block, int port, vnTypeInfo* list, Mode mode,
                                             PropMgr::BlocksQ* queue, PropMgr& run) override
    {
        // The base class runs first, so the block's own port has been dealt with before the list
        // leaves for the subsystem. If the base hook throws, nothing crosses the boundary.
        Base::SetCompOutputPortTypePropInfoHelper(block, port, list, mode, queue, run);
        handOn(block, true, list, queue, run);
    }
    void SetCompInputPortTypePropInfoHelper(VNBlock* block, int port, vnTypeInfo* list, Mode mode,
                                            PropMgr::BlocksQ* queue, PropMgr& run) override
    {
        Base::SetCompInputPortTypePropInfoHelper(block, port, list, mode, queue, run);
        handOn(block, false, list, queue, run);
    }

private:
    // An Inport's output reaches the subsystem's input, an Outport's input the subsystem's output.
    void handOn(VNBlock* block, bool fromOutput, vnTypeInfo* list, PropMgr::BlocksQ* queue, PropMgr& run)
    {
        // The comparison picks two of four cases. An Inport's output gives true == true and an
        // Outport's input gives false == false, and both go on. An Inport's input or an Outport's
        // output gives unequal sides and stays where it is. The same flag then serves as toInput:
        // an Inport's output goes to the subsystem's input, an Outport's input to its output.
        if (fromOutput == (block->getBlockType() == INPORT_BLOCK)) {
            handToSubsystem(block, number, fromOutput, list, queue, run);
        }
    }
};
using BoundaryInport = BoundaryPort<InportTestBlock>;
using BoundaryOutport = BoundaryPort<OutportTestBlock>;

// A subsystem that hands a list reaching one of its data ports to the port block inside.
void hookSubsystem(HookedTestBlock& ss)
{
    // The hooks capture nothing and work on the self they are passed, so one pair of lambdas suits
    // every subsystem, nested ones included.
    ss.onInput = [](VNBlock* self, int port, vnTypeInfo* list, Mode, PropMgr::BlocksQ* queue, PropMgr& run) {
        storeListAndValue(self, port, true, list, queue, run);
        VNBlock* in = VnGrClasses::GetVNContext().getSubsystemInportBlock(self, port);
        // Control inputs are numbered after the data inputs, so the last test keeps an enable or
        // trigger input from being treated as one that an Inport serves. With one data input and
        // an enable port, index 0 passes and index 1 fails. The null and port-count tests cover a
        // data input without a usable Inport inside.
        if (in != nullptr && in->getGrNumOutputPorts() > 0 && port < self->getGrNumDataInputPorts()) {
            handAcross(in, 0, false, list, queue, run);
        }
    };
    ss.onOutput = [](VNBlock* self, int port, vnTypeInfo* list, Mode, PropMgr::BlocksQ* queue, PropMgr& run) {
        storeListAndValue(self, port, false, list, queue, run);
        VNBlock* out = VnGrClasses::GetVNContext().getSubsystemOutportBlock(self, port);
        // An output may have no Outport inside, or one that has no input port yet; the list then
        // stays on the subsystem's own port.
        if (out != nullptr && out->getGrNumInputPorts() > 0) {
            handAcross(out, 0, true, list, queue, run);
        }
    };
}

// An S-Function whose own attribute check refuses the mode it is told.
class RefusingSFunction : public vntest::TestBlock {
public:
    RefusingSFunction() : vntest::TestBlock(SFUNCTION_BLOCK) {}
    // The attribute numbers asked for are 1 for data types and 2 for complexity, as
    // ModeInitTest.cpp checks, so -1 refuses neither until an entry sets the field.
    int refuses = -1;
    vnsvDiagnosticImpl* checkSFcnPortAttributes(int attribute) override
    {
        // The refusal is returned, not thrown, and null means the attribute is accepted. What
        // becomes of the diagnostic is up to the run that asked.
        return attribute == refuses ? CreateDiagnostic(Vantric::General::InternalError("port attributes"), "")
                                    : nullptr;
    }
};

// One diagram of the corpus, built in the flavour asked for, with the test host around it.
class Corpus {
public:
    // Members are initialised in declaration order: the flavour, the engine contexts, the
    // propagation context, then the diagram builder. The builder therefore starts with both
    // contexts in place and is destroyed before them. Keep b below contexts and ctx when adding
    // members.
    explicit Corpus(bool units) : units(units), b(u"model", factories())
    {
        if (units) {
            VNUnitSys::UnitTable& table = b.diagram().getUnitTable();
            meter = table.addUnit("m", "length");
            // Metre and kilometre share the quantity "length" and differ by the factor 1000, which
            // lets an entry bring two different but convertible units together.
            km = table.addUnit("km", "length", 1000.0);
            table.setInUse(true);
            symbol = b.diagram().getSymbolicDimsTable().getSymbolicDimsId("N");
            b.diagram().getSymbolicDimsTable().setInUse(true);
        }
    }

    const bool units;
    vntest::ScopedEngineContexts contexts;
    ScopedPropCtx ctx;
    DiagramBuilder b;
    // The three ids stay -1 in the plain flavour, because the tables are filled only when units is
    // true. Builders that use them directly should test c.units first if -1 is not what they want
    // to set.
    int meter = -1;
    int km = -1;
    int symbol = -1;

    Traced<SameTypeTestBlock>& same(const std::string& name, int in, int out, vnGraph* graph = nullptr)
    {
        // The builder takes ownership of the block; the reference returned stays good as long as
        // the Corpus does. The block type is fixed to GROUND_BLOCK, so an entry that needs
        // SameType behaviour under another type has to adopt its own block.
        auto& x = b.adopt(std::make_unique<Traced<SameTypeTestBlock>>(GROUND_BLOCK), u16(name), graph);
        ports(x, in, out);
        return x;
    }
    Traced<vntest::TestBlock>& plain(InternalBlockTypeEnum type, const std::string& name, int in, int out,
                                     vnGraph* graph = nullptr)
    {
        // Adopting the block directly bypasses the factories. An INPORT_BLOCK or OUTPORT_BLOCK
        // made here is a plain test block without the boundary hand-over of BoundaryPort.
        auto& x = b.adopt(std::make_unique<Traced<vntest::TestBlock>>(type), u16(name), graph);
        ports(x, in, out);
        return x;
    }
    TracedEng<RoutingTestBlock>& routing(const std::string& name, int in, int out, vnGraph* graph = nullptr)
    {
        auto& x = b.adopt(std::make_unique<TracedEng<RoutingTestBlock>>(GOTO_BLOCK), u16(name), graph);
        ports(x, in, out);
        return x;
    }
    TracedEng<HookedTestBlock>& hooked(InternalBlockTypeEnum type, const std::string& name, int in, int out,
                                       vnGraph* graph = nullptr)
    {
        auto& x = b.adopt(std::make_unique<TracedEng<HookedTestBlock>>(type), u16(name), graph);
        ports(x, in, out);
        return x;
    }
    // A source: its data type, and in the units flavour its unit and symbol.
    VNBlock& source(VNBlock& x, int dataType = VN_DTYPE_INT8, int port = 0)
    {
        // The values go on the output port as pre-compiled ones, so a block used as a source needs
        // at least port + 1 outputs, and the call has to come before the diagram is compiled.
        x.setPreCompOutputPortDataType(port, dataType);
        if (units) {
            x.setPreCompOutputPortUnit(port, meter);
            x.setPreCompOutputPortSymbolicDims(port, symbol);
        }
        // Handing the block back lets a builder nest the call, as in connecting
        // c.source(c.same(...)) in one expression.
        return x;
    }
    // A subsystem whose ports carry attributes across its boundary.
    DiagramBuilder::Subsystem subsystem(const std::string& name, int in, int out, vnGraph* parent = nullptr)
    {
        return b.subsystem(u16(name), in, out, parent);
    }

private:
    static void ports(VNBlock& x, int in, int out)
    {
        x.setGrNumInputPorts(in);
        x.setGrNumOutputPorts(out);
    }

    static vntest::BlockFactories factories()
    {
        // These factories cover the blocks the builder makes on its own, for subsystem() and
        // addControlPort(). Without them those blocks would be neither traced nor able to carry
        // attributes across a boundary.
        vntest::BlockFactories f;
        f.set(INPORT_BLOCK, [](const vntest::BlockRequest& r) -> std::unique_ptr<VNBlock> {
            auto x = std::make_unique<TracedPort<BoundaryInport>>();
            // The number has to be set here, since handToSubsystem derives the subsystem's port
            // index from it. With the default of 1, the second Inport of a subsystem would feed
            // the first input.
            x->number = r.portNumber;
            return x;
        });
        f.set(OUTPORT_BLOCK, [](const vntest::BlockRequest& r) -> std::unique_ptr<VNBlock> {
            auto x = std::make_unique<TracedPort<BoundaryOutport>>();
            x->number = r.portNumber;
            return x;
        });
        f.set(SUBSYSTEM_BLOCK, [](const vntest::BlockRequest& r) -> std::unique_ptr<VNBlock> {
            // The root is no block with a boundary to cross, so the factory supplies no hooked
            // subsystem for it.
            if (r.isRootSubsystem) {
                return nullptr;
            }
            auto x = std::make_unique<TracedEng<HookedTestBlock>>(SUBSYSTEM_BLOCK);
            hookSubsystem(*x);
            return x;
        });
        f.set(ENABLEPORT_BLOCK, [](const vntest::BlockRequest&) -> std::unique_ptr<VNBlock> {
            return std::make_unique<TracedEng<ControlPortTestBlock>>(ENABLEPORT_BLOCK);
        });
        return f;
    }
};

using Build = std::function<void(Corpus&)>;

// Only BOTH gives an entry two runs, and so two recorded answers. The test skips the units pass
// for the other two values.
enum Flavours { BOTH, WITHOUT_UNITS, TRACED };

struct Entry {
    // The name is part of the key under which the answer was recorded, so it must be unique and
    // renaming an entry detaches it from its record.
    const char* name;
    Build build;
    Flavours flavours = BOTH; // TRACED: without units, with the run's trace on
};

// A line of blocks after the first: SameType, a plain block, a routing block, in turn.
void line(Corpus& c, VNBlock* first, int n, const std::string& prefix, VNBlock** last = nullptr)
{
    // The count n includes the first block, so n - 1 blocks are added. For n = 9 and prefix "B"
    // these are B1 (SameType), B2 (plain), B3 (routing) and so on to B8, which is plain and has no
    // output because nothing follows it.
    VNBlock* prev = first;
    for (int i = 1; i < n; ++i) {
        const std::string name = prefix + std::to_string(i);
        const int outputs = i + 1 < n ? 1 : 0;
        // The casts give the branches of the conditional one common type; the three helpers return
        // references to unrelated instantiations.
        VNBlock* next = i % 3 == 2 ? static_cast<VNBlock*>(&c.plain(GROUND_BLOCK, name, 1, outputs))
                        : i % 3 == 1 ? static_cast<VNBlock*>(&c.same(name, 1, outputs))
                                     : static_cast<VNBlock*>(&c.routing(name, 1, outputs));
        c.b.connect(*prev, 0, *next, 0);
        prev = next;
    }
    if (last != nullptr) {
        *last = prev;
    }
}

// A line of n SameType blocks A, B1, B2, ...
std::vector<VNBlock*> sameChain(Corpus& c, int n)
{
    // The first block is made whatever n is, so callers may use back() without a check. For n = 6
    // the chain is A, B1 to B5, and B5 has no output.
    std::vector<VNBlock*> blocks{&c.same("A", 0, 1)};
    for (int i = 1; i < n; ++i) {
        blocks.push_back(&c.same("B" + std::to_string(i), 1, i + 1 < n ? 1 : 0));
        // The new block is already in the vector, so its predecessor sits at size() - 2.
        c.b.connect(*blocks[blocks.size() - 2], 0, *blocks.back(), 0);
    }
    return blocks;
}

const std::vector<Entry>& corpus()
{
    // The list is built once, but it holds only functions: each run gets a fresh Corpus, and no
    // diagram is shared between entries or flavours.
    static const std::vector<Entry> entries = {
        {"chain, known at its start",
         [](Corpus& c) { line(c, &c.source(c.same("S", 0, 1)), 9, "B"); }},
        {"chain of SameType blocks, known at its end",
         [](Corpus& c) {
             // The type is set on the input of B5, the last block, so it has to travel against the
             // connections to reach A. source() would not do here, since it sets output ports and
             // B5 has none.
             VNBlock* last = sameChain(c, 6).back();
             last->setPreCompInputPortDataType(0, VN_DTYPE_UINT16);
             if (c.units) {
                 last->setPreCompInputPortUnit(0, c.km);
                 last->setPreCompInputPortSymbolicDims(0, c.symbol);
             }
         }},
        {"chain known in its middle", [](Corpus& c) { c.source(*sameChain(c, 7)[3], VN_DTYPE_INT32); }},
        {"fan-out",
         [](Corpus& c) {
             VNBlock& s = c.source(c.same("S", 0, 1));
             for (int i = 0; i < 5; ++i) {
                 const std::string name = "D" + std::to_string(i);
                 VNBlock& d = i % 2 == 0 ? static_cast<VNBlock&>(c.same(name, 1, 0))
                                         : static_cast<VNBlock&>(c.plain(TOWORKSPACE_BLOCK, name, 1, 0));
                 c.b.connect(s, 0, d, 0);
             }
         }},
        {"bus of two types through routing blocks",
         [](Corpus& c) {
             auto& bus = c.b.adopt(std::make_unique<TracedEng<BusCreatorTestBlock>>(), u"Bus");
             bus.setGrNumInputPorts(3);
             bus.setGrNumOutputPorts(1);
             // The output is as wide as the inputs together: three constants of width 3 give 9.
             c.b.setWidth(bus, false, 0, 9);
             for (int i = 0; i < 3; ++i) {
                 auto& s = c.plain(CONSTANT_BLOCK, "C" + std::to_string(i), 0, 1);
                 // The middle constant is UINT8 between two of INT8, so the nine elements cannot
                 // be described by a single type: elements 0 to 2 and 6 to 8 differ from 3 to 5.
                 c.source(s, i == 1 ? VN_DTYPE_UINT8 : VN_DTYPE_INT8);
                 c.b.setWidth(s, false, 0, 3);
                 c.b.setWidth(bus, true, i, 3);
                 c.b.connect(s, 0, bus, i);
             }
             VNBlock* prev = &bus;
             for (int i = 0; i < 3; ++i) {
                 auto& r = c.routing("R" + std::to_string(i), 1, i < 2 ? 1 : 0);
                 c.b.setWidth(r, true, 0, 9);
                 c.b.setWidth(r, false, 0, 9);
                 c.b.connect(*prev, 0, r, 0);
                 prev = &r;
             }
         }},
        {"bus partly known reaching a block that takes one value",
         [](Corpus& c) {
             auto& bus = c.b.adopt(std::make_unique<TracedEng<BusCreatorTestBlock>>(), u"Bus");
             bus.setGrNumInputPorts(2);
             bus.setGrNumOutputPorts(1);
             c.b.setWidth(bus, false, 0, 4);
             // K fills elements 0 and 1 of the bus, and U, which is never made a source, leaves 2
             // and 3 open. The list of width 4 that passes through R to D is thus only half known.
             auto& known = c.source(c.plain(CONSTANT_BLOCK, "K", 0, 1));
             auto& open = c.plain(CONSTANT_BLOCK, "U", 0, 1);
             // The pair type is spelled out because the two blocks have different static types,
             // and a braced list needs one element type.
             for (auto [s, i] : {std::pair<VNBlock*, int>{&known, 0}, {&open, 1}}) {
                 c.b.setWidth(*s, false, 0, 2);
                 c.b.setWidth(bus, true, i, 2);
                 c.b.connect(*s, 0, bus, i);
             }
             auto& r = c.routing("R", 1, 1);
             c.b.setWidth(r, true, 0, 4);
             c.b.setWidth(r, false, 0, 4);
             auto& d = c.same("D", 1, 0);
             c.b.setWidth(d, true, 0, 4);
             c.b.connect(bus, 0, r, 0);
             c.b.connect(r, 0, d, 0);
         }},
        {"feedback loop around a block of two inputs",
         [](Corpus& c) {
             auto& a = c.source(c.plain(CONSTANT_BLOCK, "A", 0, 1), VN_DTYPE_UINT16);
             auto& sum = c.hooked(CONCATENATE_BLOCK, "Sum", 2, 1);
             sum.onInput = passFirstInputOn;
             c.b.connect(a, 0, sum, 0);
             VNBlock* prev = &sum;
             for (int i = 0; i < 4; ++i) {
                 auto& r = c.routing("D" + std::to_string(i), 1, 1);
                 c.b.connect(*prev, 0, r, 0);
                 prev = &r;
             }
             // After the loop above, prev is D3, so this connection closes the cycle Sum, D0 to
             // D3, Sum. The known type enters at input 0 and comes round again at input 1; the run
             // has to settle instead of going round for ever.
             c.b.connect(*prev, 0, sum, 1);
             c.b.connect(sum, 0, c.same("Out", 1, 0), 0);
         }},
        {"diamond without anything known, in partitions",
         [](Corpus& c) {
             auto& a = c.same("A", 0, 1);
             auto& b1 = c.same("B", 1, 1);
             auto& b2 = c.plain(GROUND_BLOCK, "C", 1, 1);
             auto& d = c.same("D", 2, 1);
             auto& e = c.plain(TOWORKSPACE_BLOCK, "E", 1, 0);
             c.b.connect(a, 0, b1, 0);
             c.b.connect(a, 0, b2, 0);
             c.b.connect(b1, 0, d, 0);
             c.b.connect(b2, 0, d, 1);
             c.b.connect(d, 0, e, 0);
             // C gets a lower level than B although it was created later, so taking blocks by
             // level gives another order than taking them by creation.
             c.b.setLevel(b1, 2);
             c.b.setLevel(b2, 1);
             c.b.setLevel(d, 3);
         }},
        {"defaults for conversion, virtual and logging blocks",
         [](Corpus& c) {
             // Despite its name this is an ordinary SameType block of type GROUND_BLOCK; the block
             // of the conversion type is Conv2 below. No source is set anywhere in the entry, so
             // defaults have to decide every type.
             auto& conv = c.same("Conv", 1, 1);
             auto& v = c.plain(GROUND_BLOCK, "V", 1, 1);
             v.setBlockFlag(VNBlock::BLK_FLAG_VIRTUAL, true);
             auto& log = c.plain(TOWORKSPACE_BLOCK, "Log", 1, 0);
             log.answers.isLoggingBlock = true;
             auto& half = c.same("Half", 2, 1);
             auto& src = c.same("Src", 0, 1);
             c.b.connect(src, 0, conv, 0);
             c.b.connect(conv, 0, v, 0);
             c.b.connect(v, 0, half, 0);
             c.b.connect(half, 0, log, 0);
             // Adopted by hand because same() cannot give a SameType block the conversion type.
             // Its output joins the other branch at the second input of Half.
             auto& conv2 = c.b.adopt(std::make_unique<Traced<SameTypeTestBlock>>(DATATYPECONVERSION_BLOCK), u"Conv2");
             conv2.setGrNumInputPorts(1);
             conv2.setGrNumOutputPorts(1);
             c.b.connect(c.same("Src2", 0, 1), 0, conv2, 0);
             c.b.connect(conv2, 0, half, 1);
         }},
        {"nested subsystems with an enable port",
         [](Corpus& c) {
             auto& src = c.source(c.same("Src", 0, 1));
             auto outer = c.subsystem("S1", 1, 1);
             auto inner = c.subsystem("S2", 1, 1, outer.graph);
             auto& x = c.same("X", 1, 1, inner.graph);
             c.b.connect(*inner.inport(0), 0, x, 0);
             c.b.connect(x, 0, *inner.outport(0), 0);
             auto& y = c.routing("Y", 1, 1, outer.graph);
             c.b.connect(*outer.inport(0), 0, y, 0);
             c.b.connect(y, 0, *inner.block, 0);
             c.b.connect(*inner.block, 0, *outer.outport(0), 0);
             // The enable port adds a control input behind the one data input, so it is input 1 of
             // the outer block and En is connected there. The last argument gives the enable block
             // an output, whose type is set on the next line.
             VNBlock& enable = c.b.addControlPort(outer, CONTROLPORT_ENABLE, 1);
             enable.setPreCompOutputPortDataType(0, VN_DTYPE_BOOLEAN);
             auto& en = c.source(c.plain(CONSTANT_BLOCK, "En", 0, 1), VN_DTYPE_BOOLEAN);
             // From here the source's type crosses four boundaries: into S1, through Y into S2,
             // through X out of S2, and out of S1 to Sink.
             c.b.connect(src, 0, *outer.block, 0);
             c.b.connect(en, 0, *outer.block, 1);
             c.b.connect(*outer.block, 0, c.same("Sink", 1, 0), 0);
         }},
        {"subsystems only, one with an open enable input",
         [](Corpus& c) {
             c.subsystem("S1", 1, 1);
             auto s2 = c.subsystem("S2", 1, 1);
             c.b.addControlPort(s2, CONTROLPORT_ENABLE, 1);
         }},
        {"blocks the hook reconsiders when the queue runs empty",
         [](Corpus& c) {
             auto& x = c.plain(DYNAMIC_BLOCK, "X", 1, 1);
             auto& y = c.plain(DYNAMIC_BLOCK, "Y", 1, 0);
             c.b.connect(c.source(c.same("S", 0, 1)), 0, x, 0);
             c.b.connect(x, 0, y, 0);
             // The counter is shared because the answer below runs after this builder has
             // returned; a local int would be gone by then.
             auto requeues = std::make_shared<int>(2);
             c.ctx.hook.rec.answerWith("reconsiderBlock", [&y, requeues](const vntest::RecordedCall& call) {
                 // The counter goes down only when the block asked about is Y, because && stops
                 // early for others. From 2, the first two questions about Y are answered yes (2 >
                 // 0, 1 > 0) and the third is not (0 > 0), so the requeueing comes to an end.
                 // Argument 0 is the block, argument 3 the flag to set.
                 if (call.arg<VNBlock*>(0) == &y && (*requeues)-- > 0) {
                     *call.arg<bool*>(3) = true;
                 }
             });
         }},
        {"an S-Function between known blocks",
         [](Corpus& c) {
             auto& f = c.plain(SFUNCTION_BLOCK, "F", 1, 1);
             c.b.connect(c.source(c.same("S", 0, 1)), 0, f, 0);
             c.b.connect(f, 0, c.same("D", 1, 0), 0);
         }},
        {"an S-Function refusing complex signals",
         [](Corpus& c) {
             auto& f = c.b.adopt(std::make_unique<Traced<RefusingSFunction>>(), u"F");
             // Attribute 2 is complexity, so the data type check, attribute 1, passes and the
             // refusal comes only at the later mode.
             f.refuses = 2;
             f.setGrNumInputPorts(1);
             c.b.connect(c.source(c.same("S", 0, 1)), 0, f, 0);
         }},
        {"a parameter port taking its parameter's attributes",
         [](Corpus& c) {
             auto& p = c.same("P", 2, 1);
             // The record is static because setTypeRecord takes its address and the run happens
             // after this function has returned. It is a copy of P's own record with parameter
             // ports added, so other blocks of the type are unaffected. The initialiser runs once
             // per process, which fits an entry built in a single flavour.
             static VNBlockTypeRecord type = [&p] {
                 VNBlockTypeRecord t = *p.getTypeRecord();
                 t.flagByte |= VNBlockTypeRecord::HAS_PARAM_PORTS;
                 t.paramPorts = {{1, 2, 1}};
                 return t;
             }();
             p.setTypeRecord(&type);
             struct Parameters {
                 VNPrmDesc first{"P0", VN_PRM_DXARRAY};
                 VNPrmDesc second{"P1", VN_PRM_DXARRAY};
                 Parameters() { second.setID(2); }
             };
             // Also static: the dialog info keeps pointers to these two descriptions, and they are
             // read when the diagram runs.
             static Parameters parameters;
             p.getDialogInfo()->prmDescs = {&parameters.first, &parameters.second};
             c.b.connect(c.source(c.same("S", 0, 1)), 0, p, 0);
             c.b.connect(p, 0, c.same("D", 1, 0), 0);
         },
         WITHOUT_UNITS},
        {"a mismatch across a connection",
         [](Corpus& c) {
             auto& x = c.same("X", 1, 1);
             // The input demands INT16 while the source S offers the default INT8, and neither
             // side can give way.
             x.setPreCompInputPortDataType(0, VN_DTYPE_INT16);
             c.b.connect(c.source(c.same("S", 0, 1)), 0, x, 0);
             c.b.connect(x, 0, c.same("D", 1, 0), 0);
         }},
        {"a block whose hook refuses the data type it is given",
         [](Corpus& c) {
             auto& x = c.hooked(GROUND_BLOCK, "X", 1, 0);
             // This hook replaces the usual handling of the input. In the other modes it returns
             // without storing the list; in the data type mode it throws from inside the
             // propagation.
             x.onInput = [](VNBlock* self, int, vnTypeInfo*, Mode mode, PropMgr::BlocksQ*, PropMgr&) {
                 if (mode == TypesProp::DATA_TYPE) {
                     self->CreateDiagnosticAndThrow(Vantric::General::InternalError("refused"), "");
                 }
             };
             c.b.connect(c.source(c.same("S", 0, 1)), 0, x, 0);
         }},
        {"the hook refusing under-specified data types",
         [](Corpus& c) {
             c.b.connect(c.same("A", 0, 1), 0, c.same("B", 1, 0), 0);
             c.ctx.hook.rec.failWith("underSpecifiedDataTypesDiagnostic",
                                     Vantric::General::InternalError("under-specified"));
         }},
        {"a complex signal reaching a boolean input",
         [](Corpus& c) {
             auto& s = c.source(c.same("S", 0, 1));
             s.setPreCompOutputPortComplexSignal(0, 1);
             auto& d = c.plain(TOWORKSPACE_BLOCK, "D", 1, 0);
             d.setPreCompInputPortDataType(0, VN_DTYPE_BOOLEAN);
             c.b.connect(s, 0, d, 0);
         }},
        {"units of one quantity meeting",
         [](Corpus& c) {
             // A offers metres and D asks for kilometres, a pair that can be converted. In the
             // plain flavour km is still -1, whereas the unresolved "furlong" for E is added to
             // the table in both flavours.
             c.b.diagram().setAllowAutomaticUnitConversions(1);
             auto& a = c.source(c.plain(INPORT_BLOCK, "A", 0, 1));
             auto& d = c.plain(OUTPORT_BLOCK, "D", 1, 0);
             d.setPreCompInputPortUnit(0, c.km);
             c.b.connect(a, 0, d, 0);
             auto& e = c.plain(OUTPORT_BLOCK, "E", 1, 0);
             e.setPreCompInputPortUnit(0, c.b.diagram().getUnitTable().addUnresolvedUnit("furlong"));
             c.b.connect(c.source(c.plain(INPORT_BLOCK, "B", 0, 1)), 0, e, 0);
         }},
        {"a trace of the run",
         [](Corpus& c) {
             auto& s = c.source(c.same("S", 0, 1));
             c.b.connect(s, 0, c.same("D", 1, 0), 0);
             // The second pair has nothing known, so the trace covers a connection left to the
             // defaults as well as a propagated type.
             c.b.connect(c.same("U", 0, 1), 0, c.plain(TOWORKSPACE_BLOCK, "E", 1, 0), 0);
         },
         TRACED},
        {"alias types for the built-in types",
         [](Corpus& c) {
             // The bit is added to the word already there, so the diagram's other settings stay as
             // they are.
             c.b.diagram().setSettingWord(c.b.diagram().getSettingWord() | VNRootBD::SETTING_DEFINE_ALIAS_TYPES);
             c.b.connect(c.source(c.same("S", 0, 1)), 0, c.same("D", 1, 0), 0);
         },
         WITHOUT_UNITS},
        {"a state owner's data type through its reader",
         [](Corpus& c) {
             auto& o = c.plain(GROUND_BLOCK, "O", 0, 0);
             auto& r = c.b.adopt(std::make_unique<Traced<vntest::StateAccessorTestBlock>>(STATEREADER_BLOCK), u"R");
             auto& d = c.same("D", 1, 0);
             c.b.connect(r, 0, d, 0);
             o.setExternalAccessToState(true);
             // O and R share no connection. This entry, keyed by the owner's handle, is the only
             // link through which O's type can reach R and then D.
             c.b.diagram().getStateOwnerMap()[o.getHandle()].addStateAccessorBlock(&r);
             // The state's record cannot be filled in while building, because compilation has not
             // started. The hook waits for the execution record step, and sets the count before it
             // touches record 0.
             c.b.addCompileHook([&o](DiagramBuilder::CompileStep step, DiagramBuilder&) {
                 if (step == DiagramBuilder::CompileStep::ExecutionRecords) {
                     o.setCompNumDWork(1);
                     o.getCompDWork(0).dataType = VN_DTYPE_UINT16;
                 }
             });
         },
         WITHOUT_UNITS},
        {"symbols meeting a block without symbol support",
         [](Corpus& c) {
             // S and M declare support for symbolic dimensions; Sink is left without the
             // declaration, so the symbol meets its limit at the last connection.
             auto& s = c.source(c.same("S", 0, 1));
             s.AllocCapabilities(1)->supportsSymbolicDims = true;
             auto& mid = c.same("M", 1, 1);
             mid.AllocCapabilities(1)->supportsSymbolicDims = true;
             c.b.connect(s, 0, mid, 0);
             c.b.connect(mid, 0, c.same("Sink", 1, 0), 0);
         }},
        {"a long chain across queue chunks",
         [](Corpus& c) {
             // The 530 blocks come from sameType rather than c.same, so they are not wrapped in
             // Traced.
             VNBlock* prev = &c.source(sameType(c.b, u"S", 0, 1));
             for (int i = 1; i < 530; ++i) {
                 VNBlock& next = sameType(c.b, u"B", 1, i + 1 < 530 ? 1 : 0);
                 c.b.connect(*prev, 0, next, 0);
                 prev = &next;
             }
         }},
    };
    return entries;
}

} // namespace

TEST(Differential, EveryDiagramOfTheCorpusShowsWhatItShowedBefore)
{
    for (const Entry& e : corpus()) {
        for (const bool units : {false, true}) {
            if (units && e.flavours != BOTH) {
                continue;
            }
            const std::string key = std::string("corpus: ") + e.name + (units ? " +units" : "");
            SCOPED_TRACE(key);
            // A new Corpus for each key keeps unit tables, hook answers and compiled values of one
            // run out of the next.
            Corpus c(units);
            e.build(c);
            c.b.compile();
            // The setting is made after compile, so it is in force for the recorded run only. It
            // is set to 0 explicitly for the other entries, so that a value left on elsewhere
            // cannot add trace output to their answers.
            const vnfeature::ScopedValue trace(*VNFEAT_TypesPropPrintDebugInfo, e.flavours == TRACED ? 1 : 0);
            expectRecordedAnswer(key, recordRun(c.b));
        }
    }
}
