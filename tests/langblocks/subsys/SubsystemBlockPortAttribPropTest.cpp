// The subsystem's compiled-attribute setters and the lists the propagation run hands its ports.

#include "langblocks/subsys/InportBlock.hpp"
#include "langblocks/subsys/OutportBlock.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "messages/Vantric/DataType.hpp"
#include "messages/Vantric/SymbolicDims.hpp"
#include "messages/Vantric/blocks.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/compileengine/VneCompilerDataMem.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/modelservices/DiagnosticException.hpp"
#include "platform/blockdiagram/typesystem/VnDims.hpp"
#include "platform/dxruntime/i18n/MessageCatalog.hpp"
#include "platform/testing/RecordingPropCtx.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "propagation/BlocksQ.hpp"
#include "propagation/PropCtxHook.hpp"
#include "propagation/PropMgr.hpp"
#include "propagation/TypesProp.hpp"
#include "propagation/vnTypeInfo.hpp"
#include "tests/langblocks/subsys/SubsystemTestSupport.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"
#include "tests/langblocks/support/PortBlockKinds.hpp"
#include "tests/propagation/support/ScopedPropCtx.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using sstest::subsystemOf;
using vn_propagation::PropMgr;
using TypesProp = PropMgr::TypesProp;
using Mode = TypesProp::vnPropSignal;
using Runs = std::vector<std::pair<int, int>>;

using proptest::ScopedPropCtx;

// Call this after the diagram is compiled: the list comes from the compiler's own data. The vector
// is a copy, so its data pointer can be handed to the propagation code.
std::vector<VNBlock*> compiledBlocks(vntest::DiagramBuilder& b)
{
    return b.diagram().getCompBD()->getCompilerDataMem().blocks();
}

// A run over the compiled diagram in one mode, with every port's list made as a mode starts.
struct ManualRun {
    // Does the set-up by hand so that a test can pass one list to one port without a whole run.
    // The order matters: the blocks come from compiling, the memory is made for those blocks, and
    // the mode is set before the lists for it are made.
    ManualRun(vntest::DiagramBuilder& b, Mode mode) : run(b.diagram())
    {
        b.compile();
        blocks = compiledBlocks(b);
        run.setBlocksQ(new PropMgr::BlocksQ);
        run.setTypesProp(new TypesProp);
        TypesProp::AllocReqdMemory(blocks.data(), static_cast<int>(blocks.size()), run);
        run.getTypesProp()->setMode(mode);
        TypesProp::InitCompTypesAndTypeInfos(blocks.data(), static_cast<int>(blocks.size()), mode, run);
    }
    // Chains borrowed records in the given order: {{1, 0}, {1, 3}} becomes one element of value 0
    // followed by one of value 3. No runs give a null list.
    vnTypeInfo* list(const Runs& runs)
    {
        vnTypeInfo* head = nullptr;
        vnTypeInfo* last = nullptr;
        for (const auto& [count, value] : runs) {
            // The records come from the run's own types object, not from new. The end of the list
            // is not written here, so a borrowed record must arrive with a null next.
            vnTypeInfo* r = run.getTypesProp()->Loan();
            r->count = count;
            r->value = value;
            (last == nullptr ? head : last->next) = r;
            last = r;
        }
        return head;
    }
    PropMgr::BlocksQ* queue() { return run.getBlocksQ(); }

    // Declared before run and therefore destroyed after it.
    std::vector<VNBlock*> blocks;
    PropMgr run;
};

// Copies a list into values that can be compared and that stay the same when the list is later
// changed or given back. A null list gives no runs.
Runs runsOf(const vnTypeInfo* list)
{
    Runs runs;
    for (; list != nullptr; list = list->next) {
        runs.emplace_back(list->count, list->value);
    }
    return runs;
}

class SubsystemPortAttribTest : public lbtest::LangBlocksTest {
protected:
    // Replaces the enable port's factory in the fixture's own builder. Tests that create another
    // host have to register theirs again.
    SubsystemPortAttribTest() { b.factories().set(ENABLEPORT_BLOCK, lbtest::controlPortFactory(log)); }

    lbtest::HookLog log;
    vntest::ScopedEngineContexts contexts;
    // Must follow contexts, because it is bound to that object's engine recorder.
    vntest::RecordingVNContext& engine = contexts.engine;
};

// ---- setters ----------------------------------------------------------------------------------

TEST_F(SubsystemPortAttribTest, AnActionSignalMayLeaveOnlyAVirtualSubsystem)
{
    // Runs the same call on an atomic and on a virtual subsystem, so the subsystem's kind is the
    // only thing that decides between a diagnostic and a stored type.
    auto atomic = b.subsystem(u"A", 0, 1);
    atomic.block->setGrPrmValue(SubsystemBlock::PRM_TREAT_AS_ATOMIC_UNIT, "on");
    auto virt = b.subsystem(u"V", 0, 1, nullptr, true);
    b.compile();

    try {
        subsystemOf(atomic).setCompOutputPortDataTypeFcn(0, VN_DTYPE_ACTION);
        FAIL() << "no diagnostic";
    } catch (const vnsv::except::DiagnosticException& e) {
        EXPECT_EQ(e.get_message_id(), Vantric::blocks::InvInterSysActionConnection2(u"model/A"));
    }
    // Both sides of the boundary are still unset at -1, so the check is made before either port is
    // written.
    EXPECT_EQ(atomic.block->getCompOutputPortDataType(0), -1);
    EXPECT_EQ(atomic.outport(0)->getCompInputPortDataType(0), -1);

    subsystemOf(virt).setCompOutputPortDataTypeFcn(0, VN_DTYPE_ACTION);
    EXPECT_EQ(virt.block->getCompOutputPortDataType(0), VN_DTYPE_ACTION);
    EXPECT_EQ(virt.outport(0)->getCompInputPortDataType(0), VN_DTYPE_ACTION);
}

// The four input ports cover the cases: port 0 belongs to a virtual Inport, port 1 is plain, port
// 2 is already set, and port 3 is the enable port, which comes after the three Inports.
TEST_F(SubsystemPortAttribTest, DefaultDataTypeAndUnitSkipVirtualInportsButNeverControlPorts)
{
    auto ss = b.subsystem(u"S", 3, 0);
    b.addControlPort(ss, CONTROLPORT_ENABLE, 1);
    ss.inport(0)->setBlockFlag(VNBlock::BLK_FLAG_VIRTUAL, true);
    b.compile();
    SubsystemBlock& s = subsystemOf(ss);
    s.setCompInputPortDataType(2, VN_DTYPE_INT8); // already set: left alone
    s.setCompInputPortUnit(2, 4);
    // Drops the calls made while building and compiling, so that the texts below are those of the
    // default setter alone.
    ssContext.rec.clearCalls();

    // Ports 1 and 3 get the default type 0. Port 0 is passed over as virtual and port 2 because it
    // already has a type.
    s.setDefaultCompiledPortDataTypeFcn();
    EXPECT_EQ(ssContext.rec.texts(), (std::vector<std::string>{"setCompInputPortDataType(S, 1, 0)",
                                                               "setCompInputPortDataType(S, 3, 0)"}));

    // Units are stored directly and not through the context, on the subsystem's port and on the
    // inner block's facing port. Ports 0 to 3 end up with -1, 0, 4 and 0.
    s.setDefaultCompiledPortUnitFcn();
    EXPECT_EQ(s.getCompInputPortUnit(0), -1);
    EXPECT_EQ(ss.inport(0)->getCompOutputPortUnit(0), -1);
    EXPECT_EQ(s.getCompInputPortUnit(1), 0);
    EXPECT_EQ(ss.inport(1)->getCompOutputPortUnit(0), 0);
    EXPECT_EQ(s.getCompInputPortUnit(2), 4);
    EXPECT_EQ(s.getCompInputPortUnit(3), 0);
    EXPECT_EQ(ss.controlPort(CONTROLPORT_ENABLE)->getCompOutputPortUnit(0), 0);
}

// Input port 0 leads to the Inport and port 1 to the enable port, as control ports are numbered
// after the Inports. An input of the subsystem is written to the inner block's output, and an
// output to the Outport's input.
TEST_F(SubsystemPortAttribTest, SettersWriteThePortThatFacesTheBoundary)
{
    auto ss = b.subsystem(u"S", 1, 1);
    VNBlock& enable = b.addControlPort(ss, CONTROLPORT_ENABLE, 1);
    b.compile();
    SubsystemBlock& s = subsystemOf(ss);
    VNBlock& in = *ss.inport(0);
    VNBlock& out = *ss.outport(0);

    s.setCompOutputPortSymbolicDimsFcn(0, 3);
    EXPECT_EQ(out.getCompInputPortSymbolicDims(0), 3);
    EXPECT_EQ(s.getCompOutputPortSymbolicDims(0), -1); // only the Outport's input

    // Symbolic dimensions are kept on the inner port alone; the subsystem's own ports stay at -1.
    // The units below are different and are kept on both sides.
    s.setCompInputPortSymbolicDimsFcn(0, 5);
    s.setCompInputPortSymbolicDimsFcn(1, 6);
    EXPECT_EQ(in.getCompOutputPortSymbolicDims(0), 5);
    EXPECT_EQ(enable.getCompOutputPortSymbolicDims(0), 6);
    EXPECT_EQ(s.getCompInputPortSymbolicDims(0), -1);
    EXPECT_EQ(s.getCompInputPortSymbolicDims(1), -1);

    s.setCompInputPortUnitFcn(0, 2);
    s.setCompInputPortUnitFcn(1, 3);
    s.setCompOutputPortUnitFcn(0, 4);
    EXPECT_EQ(in.getCompOutputPortUnit(0), 2);
    EXPECT_EQ(s.getCompInputPortUnit(0), 2);
    EXPECT_EQ(enable.getCompOutputPortUnit(0), 3);
    EXPECT_EQ(s.getCompInputPortUnit(1), 3);
    EXPECT_EQ(out.getCompInputPortUnit(0), 4);
    EXPECT_EQ(s.getCompOutputPortUnit(0), 4);

    s.setCompInputPortComplexSignalFcn(1, 1);
    s.setCompOutputPortComplexSignalFcn(0, 1);
    EXPECT_EQ(s.getCompInputPortComplexSignal(1), 1);
    EXPECT_EQ(enable.getCompOutputPortComplexSignal(0), 1);
    EXPECT_EQ(out.getCompInputPortComplexSignal(0), 1);

    // Dimensions of an output are stored on both sides, like units.
    s.setCompOutputPortDimsFcn(0, VnDims(4));
    EXPECT_EQ(s.getCompOutputPortDims(0).getCompositeWidth(), 4);
    EXPECT_EQ(out.getCompInputPortDims(0).getCompositeWidth(), 4);

    // The store rule: a set value replaced by another marks the port.
    out.getCompInputPortRecord(0).setAttribChanged(false);
    s.setCompOutputPortDataTypeFcn(0, VN_DTYPE_INT8);
    EXPECT_FALSE(out.getCompInputPortRecord(0).getAttribChanged()); // from unset
    // The first type replaced the unset -1 and left the mark off; this one replaces INT8 by INT16
    // and sets it.
    s.setCompOutputPortDataTypeFcn(0, VN_DTYPE_INT16);
    EXPECT_TRUE(out.getCompInputPortRecord(0).getAttribChanged());
}

// These five setters pass their work to the subsystem context and do not store it themselves. The
// recorder stores nothing either, which is why the input's type is still -1 at the end.
TEST_F(SubsystemPortAttribTest, EngineSettingsGoToTheSubsystemContext)
{
    auto ss = b.subsystem(u"S", 1, 0);
    b.compile();
    SubsystemBlock& s = subsystemOf(ss);
    ssContext.rec.clearCalls();
    s.setCompInputPortDataTypeFcn(0, VN_DTYPE_INT8);
    s.setCompInputPortDimsFcn(0, VnDims(2));
    s.setInputPortSigHierInfoFcn(0, nullptr);
    s.setInputPortBusTypeFcn(0, BusType_T{});
    s.initBlockBusTypeFcn(nullptr);
    EXPECT_EQ(ssContext.rec.ops(), (std::vector<std::string>{"setCompInputPortDataType", "setCompInputPortDims",
                                                             "setInputPortSigHierInfo", "setInputPortBusType",
                                                             "initBlockBusType"}));
    EXPECT_EQ(s.getCompInputPortDataType(0), -1); // the context decides
}

// ---- lists handed to the ports --------------------------------------------------------------------

enum class PortKind { Inport, VirtualInport, Enable, Trigger, Outport };

// One list handed to one boundary port and what must come of it. modelRef and strictOutport are
// the scripted answers of the engine context; diagnostic is null when the list has to be accepted.
struct ListCase {
    const char* name;
    PortKind kind;
    Mode mode;
    Runs list;
    bool modelRef;
    bool strictOutport;
    const char* diagnostic;  // identifier, or null
    Runs handedInward;       // the port block's list afterwards (empty: left as it was)
    int storedUnit;          // the subsystem port's unit afterwards (unit cases; else unused)
};

// Reads the first item, so it must be given a diagnostic that has at least one.
std::string identifierOf(const vnsv::except::DiagnosticException& e)
{
    return e.diagnostic().items.front().identifier();
}

// Feeds a list straight to one boundary port for every row. Mixed types, numeric types and
// symbolic dimensions are refused where the port block is real and strict, and passed inward where
// it is virtual or lenient. A mixed unit is not an error at Inports and Outports, but it is at a
// control port.
TEST_F(SubsystemPortAttribTest, MixedValuesAtTheBoundary)
{
    // In the unit rows {{1, 1}, {1, 2}} is one element of unit 1 and one of unit 2. A real Inport
    // or a strict Outport then stores 0 on the subsystem's port, a virtual Inport leaves it at -1,
    // and the list itself goes inward unchanged.
    const ListCase cases[] = {
        {"mixed data type, Inport feeding a block", PortKind::Inport, TypesProp::DATA_TYPE, {{1, 0}, {1, 3}}, false,
         false, "Vantric:DataType:InputPortCannotAcceptMixedDataTypeWithHint_Feedback", {}, -1},
        {"mixed data type, model-reference wording", PortKind::Inport, TypesProp::DATA_TYPE, {{1, 0}, {1, 3}}, true,
         false, "Vantric:DataType:MdlRefInputPortCannotAcceptMixedDataTypeWithHint", {}, -1},
        {"mixed numeric type at an Inport", PortKind::Inport, TypesProp::COMPLEXITY, {{1, 0}, {1, 1}}, false, false,
         "Vantric:DataType:InputPortCannotAcceptMixedSignalWithHint", {}, -1},
        {"mixed symbolic dims, model reference", PortKind::Inport, TypesProp::SYMBOLIC_DIMS, {{1, 0}, {1, 2}}, true,
         false, "Vantric:SymbolicDims:MdlRefInputPortCannotAcceptMixedSymbolicDims", {}, -1},
        {"mixed data type at a virtual Inport", PortKind::VirtualInport, TypesProp::DATA_TYPE, {{1, 0}, {1, 3}}, false,
         false, nullptr, {{1, 0}, {1, 3}}, -1},
        {"mixed unit at an Inport gives 0", PortKind::Inport, TypesProp::UNIT, {{1, 1}, {1, 2}}, false, false, nullptr,
         {{1, 1}, {1, 2}}, 0},
        {"mixed unit at a virtual Inport stores nothing", PortKind::VirtualInport, TypesProp::UNIT, {{1, 1}, {1, 2}},
         false, false, nullptr, {{1, 1}, {1, 2}}, -1},
        {"mixed unit at a control port", PortKind::Enable, TypesProp::UNIT, {{1, 1}, {1, 2}}, false, false,
         "Vantric:DataType:InputPortCannotAcceptMixedSignal", {}, -1},
        {"mixed data type at a control port", PortKind::Enable, TypesProp::DATA_TYPE, {{1, 0}, {1, 3}}, true, false,
         "Vantric:DataType:InputPortCannotAcceptMixedDataType", {}, -1},
        {"a trigger port gets no list", PortKind::Trigger, TypesProp::UNIT, {{2, 1}}, false, false, nullptr, {}, 1},
        {"mixed data type at a strict Outport", PortKind::Outport, TypesProp::DATA_TYPE, {{1, 0}, {1, 3}}, false, true,
         "Vantric:DataType:OutputPortCannotAcceptMixedDataType", {}, -1},
        {"mixed numeric type at a strict Outport", PortKind::Outport, TypesProp::COMPLEXITY, {{1, 0}, {1, 1}}, false,
         true, "Vantric:DataType:OutputPortCannotAcceptMixedSignal", {}, -1},
        {"mixed data type at an Outport that takes it", PortKind::Outport, TypesProp::DATA_TYPE, {{1, 0}, {1, 3}},
         false, false, nullptr, {{1, 0}, {1, 3}}, -1},
        {"mixed unit at a strict Outport gives 0", PortKind::Outport, TypesProp::UNIT, {{1, 1}, {1, 2}}, false, true,
         nullptr, {{1, 1}, {1, 2}}, 0},
    };
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new host for each row keeps the ports and lists of one row out of the next. The engine
        // recorder is the fixture's and is shared by the rows.
        lbtest::LangBlocksHost h;
        vntest::DiagramBuilder& d = h.builder();
        // The new host has its own builder, so the control port factories have to be registered
        // before addControlPort is used below.
        d.factories().set(ENABLEPORT_BLOCK, lbtest::controlPortFactory(log));
        d.factories().set(TRIGGERPORT_BLOCK, lbtest::controlPortFactory(log));
        auto& src = d.block(CONSTANT_BLOCK, u"Src", 0, 1);
        auto ss = d.subsystem(u"S", 1, 1);
        auto& inner = d.block(DIFFERENCE_BLOCK, u"Inner", 1, 1, ss.graph);
        d.connect(src, 0, *ss.block, 0);
        d.connect(*ss.inport(0), 0, inner, 0);
        d.connect(inner, 0, *ss.outport(0), 0);
        VNBlock* control = nullptr;
        if (c.kind == PortKind::Enable || c.kind == PortKind::Trigger) {
            control = &d.addControlPort(ss, c.kind == PortKind::Enable ? CONTROLPORT_ENABLE : CONTROLPORT_TRIGGER, 1);
        }
        if (c.kind == PortKind::VirtualInport) {
            // The flag has to be set before ManualRun compiles the diagram.
            ss.inport(0)->setBlockFlag(VNBlock::BLK_FLAG_VIRTUAL, true);
        }
        // Every port on the path is two elements wide, because the counts in each row's list add
        // up to 2.
        for (const auto& [block, input] :
             {std::pair<VNBlock*, bool>{&src, false}, {ss.block, true}, {ss.inport(0), false}, {&inner, true},
              {&inner, false}, {ss.outport(0), true}}) {
            d.setWidth(*block, input, 0, 2);
        }
        if (control != nullptr) {
            // With one Inport, the control port is the subsystem's input 1. Its outer and inner
            // side get the same width as the rest.
            d.setWidth(*ss.block, true, 1, 2);
            d.setWidth(*control, false, 0, 2);
        }
        // Both answers are scripted in every row, also when false, since the shared recorder would
        // otherwise still give the previous row's answer. Clearing the calls keeps the query
        // counts below to this row.
        engine.rec.answer("isModelRefInport", c.modelRef);
        engine.rec.answer("isStrictOutport", c.strictOutport);
        engine.rec.clearCalls();
        ManualRun m(d, c.mode);
        SubsystemBlock& s = subsystemOf(ss);
        const bool output = c.kind == PortKind::Outport;
        const int port = control != nullptr ? 1 : 0;
        VNBlock* portBlock = output ? ss.outport(0) : control != nullptr ? control : ss.inport(0);
        // Taken before the call because an empty handedInward means "unchanged" and not "no list":
        // the port already has a list from the set-up in ManualRun.
        const Runs before = runsOf(output ? portBlock->getCompInputPortTypeInfo(0)
                                          : portBlock->getCompOutputPortTypeInfo(0));
        vnTypeInfo* list = m.list(c.list);
        std::optional<std::string> raised;
        try {
            // The block is its own propagation interface here, so it is both the object called and
            // the block passed as first argument.
            if (output) {
                s.SetCompOutputPortTypePropInfo(&s, port, list, c.mode, m.queue(), m.run);
            } else {
                s.SetCompInputPortTypePropInfo(&s, port, list, c.mode, m.queue(), m.run);
            }
        } catch (const vnsv::except::DiagnosticException& e) {
            raised = identifierOf(e);
        }
        EXPECT_EQ(raised.value_or(""), c.diagnostic == nullptr ? "" : c.diagnostic);
        const Runs after =
            runsOf(output ? portBlock->getCompInputPortTypeInfo(0) : portBlock->getCompOutputPortTypeInfo(0));
        // Covers the refused lists and the trigger port, which keeps its old list although its
        // unit is stored.
        EXPECT_EQ(after, c.handedInward.empty() ? before : c.handedInward);
        if (c.mode == TypesProp::UNIT) {
            EXPECT_EQ(output ? s.getCompOutputPortUnit(0) : s.getCompInputPortUnit(port), c.storedUnit);
        }
        // The model-reference query is asked once for an Inport's diagnostic, never for a control port.
        const bool inportDiagnostic = c.diagnostic != nullptr && !output && control == nullptr;
        EXPECT_EQ(engine.rec.count("isModelRefInport"), inportDiagnostic ? 1u : 0u);
        // A refusal must leave nothing behind: no type on the subsystem's port and no request to
        // the subsystem context.
        if (c.diagnostic != nullptr) {
            EXPECT_EQ(s.getCompInputPortDataType(0), -1);
            EXPECT_EQ(h.subsystemContext().rec.count("setCompInputPortDataType"), 0u);
        }
    }
}

// Checks the complete messages, arguments included. The two Inports are wired differently on
// purpose: In1 feeds a block, while In2 goes straight to Out1, and the data type wording depends
// on that.
TEST_F(SubsystemPortAttribTest, TheDiagnosticsNameThePortsAndPaths)
{
    auto& src = b.block(CONSTANT_BLOCK, u"Src", 0, 1);
    auto ss = b.subsystem(u"S", 2, 1);
    auto& inner = b.block(DIFFERENCE_BLOCK, u"Inner", 1, 1, ss.graph);
    b.connect(src, 0, *ss.block, 1);
    b.connect(*ss.inport(1), 0, *ss.outport(0), 0); // In2 feeds Out1 straight
    b.connect(*ss.inport(0), 0, inner, 0);
    ManualRun m(b, TypesProp::DATA_TYPE);
    SubsystemBlock& s = subsystemOf(ss);
    // Sets the run to the asked mode first, so that one compiled diagram serves all modes. If
    // nothing is raised it returns an id of "none", which matches no expected message.
    auto messageOf = [&](int port, Mode mode) {
        m.run.getTypesProp()->setMode(mode);
        try {
            s.SetCompInputPortTypePropInfo(&s, port, m.list({{1, 0}, {1, 2}}), mode, m.queue(), m.run);
        } catch (const vnsv::except::DiagnosticException& e) {
            return e.get_message_id();
        }
        return resource_core::BaseMsgID("none", "none", 0);
    };
    // In2 feeds Out1, so the message names these two blocks and needs no port number.
    EXPECT_EQ(messageOf(1, TypesProp::DATA_TYPE),
              Vantric::DataType::InputPortCannotAcceptMixedDataTypeWithHint(u"model/S/In2", u"model/S/Out1"));
    // In1 feeds a block, which selects the feedback wording. Port index 0 appears as number 1,
    // since the messages count ports from one.
    EXPECT_EQ(messageOf(0, TypesProp::DATA_TYPE),
              Vantric::DataType::InputPortCannotAcceptMixedDataTypeWithHint_Feedback(1, u"model/S", u"model/S/In1"));
    EXPECT_EQ(messageOf(1, TypesProp::COMPLEXITY),
              Vantric::DataType::InputPortCannotAcceptMixedSignalWithHint(2, u"model/S", u"model/S/In2"));
    // The words for the kind of port are a catalogue message too, so they are looked up first and
    // then passed as an argument of the larger message.
    const std::u16string inputText = fl::i18n::MessageCatalog::get_message(Vantric::SymbolicDims::InputPortStrUC(),
                                                                           fl::i18n::KrLocale::global());
    EXPECT_EQ(messageOf(1, TypesProp::SYMBOLIC_DIMS),
              Vantric::SymbolicDims::PortCannotAcceptMixedSymbolicDims(inputText, 2, u"model/S"));
    // From here on the same port and mode give the model-reference wording, with the same number
    // and paths as the message above.
    engine.rec.answer("isModelRefInport", true);
    EXPECT_EQ(messageOf(1, TypesProp::COMPLEXITY),
              Vantric::DataType::MdlRefInputPortCannotAcceptMixedSignalWithHint(2, u"model/S", u"model/S/In2"));
    // The diagnostic is made through the engine context for the subsystem alone.
    ASSERT_NE(engine.rec.last("createDiagnosticForBlocks"), nullptr);
    EXPECT_EQ(engine.rec.last("createDiagnosticForBlocks")->args.at(1), "1");
}

// The first list is known throughout, the second only in part. Both lead to a single stored unit.
TEST_F(SubsystemPortAttribTest, KnownValuesAreStoredAndUnknownCandidatesFilledFirst)
{
    auto ss = b.subsystem(u"S", 1, 0);
    b.setWidth(*ss.block, true, 0, 2);
    b.setWidth(*ss.inport(0), false, 0, 2);
    ManualRun m(b, TypesProp::UNIT);
    SubsystemBlock& s = subsystemOf(ss);

    vnTypeInfo* whole = m.list({{2, 3}});
    s.SetCompInputPortTypePropInfo(&s, 0, whole, TypesProp::UNIT, m.queue(), m.run);
    EXPECT_EQ(s.getCompInputPortUnit(0), 3);
    EXPECT_EQ(runsOf(whole), (Runs{{2, 3}}));

    // One element has unit 5 and the other is unknown at -1. The unknown one takes the 5, the two
    // runs become one run of two elements, and this counts as a known value and not as a mixed
    // one.
    vnTypeInfo* partly = m.list({{1, 5}, {1, -1}});
    s.SetCompInputPortTypePropInfo(&s, 0, partly, TypesProp::UNIT, m.queue(), m.run);
    EXPECT_EQ(s.getCompInputPortUnit(0), 5);
    EXPECT_EQ(runsOf(partly), (Runs{{2, 5}})); // the unknown candidate took the value
    // The Inport's output holds the list after it was filled, so the blocks inside see the
    // completed value too.
    EXPECT_EQ(runsOf(ss.inport(0)->getCompOutputPortTypeInfo(0)), (Runs{{2, 5}}));
}

// ---- a whole run ---------------------------------------------------------------------------------

struct RunDiagram {
    // Builds source, subsystem with one inner block, and sink in a row. The members are
    // initialised in the order of their declaration, so ss has to stay above inner, which is
    // created in its graph.
    explicit RunDiagram(vntest::DiagramBuilder& d)
        : src(d.block(CONSTANT_BLOCK, u"Src", 0, 1)),
          ss(d.subsystem(u"S", 1, 1)),
          inner(d.block(DIFFERENCE_BLOCK, u"Inner", 1, 1, ss.graph)),
          sink(d.block(TOWORKSPACE_BLOCK, u"Sink", 1, 0))
    {
        d.connect(src, 0, *ss.block, 0);
        d.connect(*ss.inport(0), 0, inner, 0);
        d.connect(inner, 0, *ss.outport(0), 0);
        d.connect(*ss.block, 0, sink, 0);
    }
    // Compiles here and not in the constructor, so that a test can preset types on the blocks in
    // between. The scratch array has to be as long as the block list.
    void execute(vntest::DiagramBuilder& d)
    {
        d.compile();
        std::vector<VNBlock*> blocks = compiledBlocks(d);
        std::vector<VNBlock*> scratch(blocks.size());
        TypesProp::Execute(blocks.data(), static_cast<int>(blocks.size()), scratch.data(), d.diagram());
    }
    vntest::TestBlock& src;
    vntest::DiagramBuilder::Subsystem ss;
    vntest::TestBlock& inner;
    vntest::TestBlock& sink;
};

// The type is set on the source alone and must cross the boundary inward to reach the inner block.
TEST_F(SubsystemPortAttribTest, ARunCarriesTheSourceDataTypeThroughTheInport)
{
    // Has to be in place before the run and stays so until the end of the test.
    ScopedPropCtx hook;
    RunDiagram r(b);
    r.src.setPreCompOutputPortDataType(0, VN_DTYPE_INT8);
    r.execute(b);
    EXPECT_EQ(r.inner.getCompInputPortDataType(0), VN_DTYPE_INT8);
    // The subsystem's own input port is set through its context.
    EXPECT_NE(std::find(ssContext.rec.texts().begin(), ssContext.rec.texts().end(),
                        "setCompInputPortDataType(S, 0, " + std::to_string(VN_DTYPE_INT8) + ")"),
              ssContext.rec.texts().end());
}

// The Inport is wired straight to the Outport, so there is no inner block that could change or
// stop the type. It must show up on the Outport, on the subsystem's output and on the sink.
TEST_F(SubsystemPortAttribTest, ARunCarriesTheTypeOutThroughTheOutport)
{
    ScopedPropCtx hook;
    auto& src = b.block(CONSTANT_BLOCK, u"Src", 0, 1);
    auto ss = b.subsystem(u"S", 1, 1);
    auto& sink = b.block(TOWORKSPACE_BLOCK, u"Sink", 1, 0);
    b.connect(src, 0, *ss.block, 0);
    b.connect(*ss.inport(0), 0, *ss.outport(0), 0);
    b.connect(*ss.block, 0, sink, 0);
    src.setPreCompOutputPortDataType(0, VN_DTYPE_UINT8);
    b.compile();
    std::vector<VNBlock*> blocks = compiledBlocks(b);
    std::vector<VNBlock*> scratch(blocks.size());
    TypesProp::Execute(blocks.data(), static_cast<int>(blocks.size()), scratch.data(), b.diagram());
    EXPECT_EQ(ss.outport(0)->getCompInputPortDataType(0), VN_DTYPE_UINT8);
    EXPECT_EQ(ss.block->getCompOutputPortDataType(0), VN_DTYPE_UINT8);
    EXPECT_EQ(sink.getCompInputPortDataType(0), VN_DTYPE_UINT8);
}

// The preset lies on the inner block's input, so the type travels against the signal: first to the
// Inport's output, then across the boundary to the source's output.
TEST_F(SubsystemPortAttribTest, ARunCarriesATypeKnownInsideBackOutThroughTheInport)
{
    ScopedPropCtx hook;
    RunDiagram r(b);
    r.inner.setPreCompInputPortDataType(0, VN_DTYPE_INT16);
    r.execute(b);
    EXPECT_EQ(r.ss.inport(0)->getCompOutputPortDataType(0), VN_DTYPE_INT16);
    EXPECT_EQ(r.src.getCompOutputPortDataType(0), VN_DTYPE_INT16);
}

// The whole-run counterpart of the mixed rows above: presetting -2 on the source must make the run
// stop with a diagnostic, worded by whether the port counts as a model reference input.
TEST_F(SubsystemPortAttribTest, ARunWithAMixedDataTypeAtTheInport)
{
    for (const bool modelRef : {false, true}) {
        SCOPED_TRACE(modelRef);
        ScopedPropCtx hook;
        lbtest::LangBlocksHost h;
        RunDiagram r(h.builder());
        r.src.setPreCompOutputPortDataType(0, -2);
        engine.rec.answer("isModelRefInport", modelRef);
        try {
            r.execute(h.builder());
            // Leaves the whole test, so a first pass without a diagnostic also skips the second
            // one.
            FAIL() << "no diagnostic";
        } catch (const vnsv::except::DiagnosticException& e) {
            std::vector<std::string> ids;
            // The run may wrap the port's diagnostic as a cause of another, so the identifiers are
            // gathered through all levels. The lambda is a std::function because it has to call
            // itself by name.
            std::function<void(const vnsvDiagnosticImpl&)> collect = [&](const vnsvDiagnosticImpl& d) {
                for (const auto& item : d.items) {
                    ids.push_back(item.identifier());
                    for (const auto& cause : item.causes) {
                        collect(cause);
                    }
                }
            };
            collect(e.diagnostic());
            const std::string wanted = modelRef ? "Vantric:DataType:MdlRefInputPortCannotAcceptMixedDataTypeWithHint"
                                                : "Vantric:DataType:InputPortCannotAcceptMixedDataTypeWithHint_Feedback";
            EXPECT_NE(std::find(ids.begin(), ids.end(), wanted), ids.end());
        }
    }
}

// A block that takes whatever list reaches its input and keeps a copy.
class ListRecorder final : public vntest::TestBlock, public PropMgr::EngInterface {
public:
    // Poses as a difference block to the diagram; what sets it apart is the propagation interface
    // that it implements.
    ListRecorder() : vntest::TestBlock(DIFFERENCE_BLOCK) {}
    // A clone starts with no recorded lists, so a test has to look at the block it placed itself.
    VNBlock* Clone() const override { return new ListRecorder; }
    void SetCompInputPortTypePropInfo(VNBlock* block, int port, vnTypeInfo* list, Mode mode, PropMgr::BlocksQ* queue,
                                      PropMgr&) override
    {
        // Copied as runs before the list is passed on, because the list can be changed or reused
        // later in the run.
        inputs.emplace_back(mode, runsOf(list));
        // Recording alone is not enough: the port still has to receive the list and the block has
        // to be queued, as in an ordinary block.
        TypesProp::SetCompInputPortTypeInfoAndEnqueBlock(block, port, list, queue);
    }
    // Lists for outputs are dropped, so nothing moves through this block from its output side.
    void SetCompOutputPortTypePropInfo(VNBlock*, int, vnTypeInfo*, Mode, PropMgr::BlocksQ*, PropMgr&) override {}
    std::vector<std::pair<Mode, Runs>> inputs;
};

// The same preset of -2 as in the test before, but the Inport is virtual: it makes no check, so
// the run ends normally and the list arrives at the inner block.
TEST_F(SubsystemPortAttribTest, ARunWithAMixedDataTypeAtAVirtualInportGoesOn)
{
    ScopedPropCtx hook;
    auto& src = b.block(CONSTANT_BLOCK, u"Src", 0, 1);
    auto ss = b.subsystem(u"S", 1, 0);
    auto& inner = b.adopt(std::make_unique<ListRecorder>(), u"Inner", ss.graph);
    // The input has to exist before the connection to it is made below.
    inner.setGrNumInputPorts(1);
    b.connect(src, 0, *ss.block, 0);
    b.connect(*ss.inport(0), 0, inner, 0);
    ss.inport(0)->setBlockFlag(VNBlock::BLK_FLAG_VIRTUAL, true);
    src.setPreCompOutputPortDataType(0, -2);
    b.compile();
    std::vector<VNBlock*> blocks = compiledBlocks(b);
    std::vector<VNBlock*> scratch(blocks.size());
    EXPECT_NO_THROW(TypesProp::Execute(blocks.data(), static_cast<int>(blocks.size()), scratch.data(), b.diagram()));
    EXPECT_EQ(ssContext.rec.count("setCompInputPortDataType"), 0u); // the port keeps its value
    EXPECT_EQ(engine.rec.count("isModelRefInport"), 0u);
    // The recorder sees lists from several modes, so one matching entry is enough: in data type
    // mode, a single run of one element with the source's value -2.
    const bool mixedReachedInner =
        std::any_of(inner.inputs.begin(), inner.inputs.end(), [](const std::pair<Mode, Runs>& in) {
            return in.first == TypesProp::DATA_TYPE && in.second == Runs{{1, -2}};
        });
    EXPECT_TRUE(mixedReachedInner);
}

} // namespace
