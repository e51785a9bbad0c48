// A whole run: modes, the alias step, failures and clean-up, the printable form of a list, the trace
// and the statistics.

#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/diagramgraph/VNConfigSet.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/modelservices/DiagnosticException.hpp"
#include "platform/blockdiagram/typesystem/DataTypeTable.hpp"
#include "platform/blockdiagram/typesystem/SymbolicDimsTable.hpp"
#include "platform/blockdiagram/units/UnitTable.hpp"
#include "propagation/BlocksQ.hpp"
#include "propagation/PropCtxHook.hpp"
#include "propagation/StatData.hpp"
#include "propagation/vnTypeInfo.hpp"
#include "tests/propagation/support/PropTestBlocks.hpp"
#include "tests/propagation/support/PropTestSupport.hpp"

#include <gtest/gtest.h>

#include <algorithm>

using namespace proptest;
using vntest::DiagramBuilder;

namespace {

// Every port's data type, in block order (outputs, then inputs).
std::vector<int> dataTypes(DiagramBuilder& b)
{
    // The result is flat, with no mark between blocks, so comparing it with N equal values checks
    // the total number of ports as well as their types.
    std::vector<int> out;
    for (VNBlock* block : compiledBlocks(b)) {
        for (int i = 0; i < block->getGrNumOutputPorts(); ++i) {
            out.push_back(block->getCompOutputPortDataType(i));
        }
        for (int i = 0; i < block->getGrNumInputPorts(); ++i) {
            out.push_back(block->getCompInputPortDataType(i));
        }
    }
    return out;
}

// Reads the marks kept in the blocks themselves, so it can be asked once the queues of a run are
// gone. Blocks that a run's queue marks by index do not show up here.
bool anyQueued(DiagramBuilder& b)
{
    const auto blocks = compiledBlocks(b);
    return std::any_of(blocks.begin(), blocks.end(), [](const VNBlock* x) { return PropMgr::BlocksQ::isMarked(x); });
}

// A port has a list attached while its type info pointer is not null. Lists are built from records
// on loan from a run, so a pointer left behind would lead to records that were given back.
bool anyListAttached(DiagramBuilder& b)
{
    for (VNBlock* block : compiledBlocks(b)) {
        for (int i = 0; i < block->getGrNumOutputPorts(); ++i) {
            if (block->getCompOutputPortTypeInfo(i) != nullptr) {
                return true;
            }
        }
        for (int i = 0; i < block->getGrNumInputPorts(); ++i) {
            if (block->getCompInputPortTypeInfo(i) != nullptr) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

TEST(PropagationRun, AChainWhereOneEndIsKnownGetsThatTypeEverywhere)
{
    // The type is set at one end only, A's output or D's input, so in the second pass it has to
    // travel against the direction of the signals.
    for (const bool sourceKnown : {true, false}) {
        SCOPED_TRACE(sourceKnown ? "forward" : "backward");
        ScopedPropCtx ctx;
        DiagramBuilder b;
        auto& A = sameType(b, u"A", 0, 1);
        auto& B = sameType(b, u"B", 1, 1);
        auto& C = sameType(b, u"C", 1, 1);
        auto& D = sameType(b, u"D", 1, 0);
        b.connect(A, 0, B, 0);
        b.connect(B, 0, C, 0);
        b.connect(C, 0, D, 0);
        if (sourceKnown) {
            A.setPreCompOutputPortDataType(0, VN_DTYPE_INT8);
        } else {
            D.setPreCompInputPortDataType(0, VN_DTYPE_INT8);
        }
        execute(b);
        // Six ports in all: one output on A, an output and an input on each of B and C, one input
        // on D.
        EXPECT_EQ(dataTypes(b), (std::vector<int>(6, VN_DTYPE_INT8)));
        // The hook is told of the run once, not once for each mode.
        EXPECT_EQ(ctx.hook.rec.count("beginRun"), 1u);
        EXPECT_FALSE(anyQueued(b));
        EXPECT_FALSE(anyListAttached(b));
    }
}

TEST(PropagationRun, AFeedbackLoopSettlesOnTheSourceType)
{
    ScopedPropCtx ctx;
    DiagramBuilder b;
    auto& A = b.block(CONSTANT_BLOCK, u"A", 0, 1);
    // Sum's output takes the type of its first input; the delay carries it around the loop.
    auto& Sum = b.adopt(std::make_unique<HookedTestBlock>(CONCATENATE_BLOCK), u"Sum");
    Sum.setGrNumInputPorts(2);
    Sum.setGrNumOutputPorts(1);
    Sum.onInput = passFirstInputOn;
    auto& Delay = b.adopt(std::make_unique<RoutingTestBlock>(GROUND_BLOCK), u"Delay");
    Delay.setGrNumInputPorts(1);
    Delay.setGrNumOutputPorts(1);
    auto& Out = b.block(TOWORKSPACE_BLOCK, u"Out", 1, 0);
    b.connect(A, 0, Sum, 0);
    b.connect(Sum, 0, Delay, 0);
    // This closes the loop: Sum's second input is known only after Sum's own output is. Sum can
    // still settle because its output depends on the first input, which A feeds.
    b.connect(Delay, 0, Sum, 1);
    b.connect(Sum, 0, Out, 0);
    A.setPreCompOutputPortDataType(0, VN_DTYPE_UINT16);
    execute(b);
    // Seven ports: A has one, Sum three, Delay two and Out one.
    EXPECT_EQ(dataTypes(b), (std::vector<int>(7, VN_DTYPE_UINT16)));
}

TEST(PropagationRun, ModesFollowTheDiagramsUnitAndSymbolicDimensionSettings)
{
    // The last three fields are the results expected at B's input. An id of -1 means that nothing
    // arrived there.
    struct Case {
        bool units;
        bool symbolicDims;
        int resolveCalls;
        int unit;
        int symbolicDimsId;
    };
    // The four cases cover each combination of the two settings. With units on and symbolic
    // dimensions off, B gets unit 1 and dimensions -1, and the unit table is resolved once.
    for (const Case c : {Case{true, true, 1, 1, 0}, Case{false, true, 0, -1, 0}, Case{false, false, 0, -1, -1},
                         Case{true, false, 1, 1, -1}}) {
        SCOPED_TRACE(std::to_string(c.units) + std::to_string(c.symbolicDims));
        ScopedPropCtx ctx;
        DiagramBuilder b;
        b.diagram().setUnitsAllowed(c.units);
        b.diagram().setSymbolicDimsAllowed(c.symbolicDims);
        // Both tables are in use in all four cases, so a difference in the results can only come
        // from the two settings above.
        b.diagram().getUnitTable().setInUse(true);
        b.diagram().getSymbolicDimsTable().setInUse(true);
        const int m = b.diagram().getUnitTable().addUnit("m", "length");
        auto& A = b.block(CONSTANT_BLOCK, u"A", 0, 1);
        auto& B = b.block(TOWORKSPACE_BLOCK, u"B", 1, 0);
        b.connect(A, 0, B, 0);
        A.setPreCompOutputPortDataType(0, VN_DTYPE_INT8);
        A.setPreCompOutputPortUnit(0, m);
        A.setPreCompOutputPortSymbolicDims(0, 0);
        execute(b);
        EXPECT_EQ(b.diagram().getUnitTable().numResolveCalls(), c.resolveCalls);
        EXPECT_EQ(B.getCompInputPortUnit(0), c.unit);
        // The data type has to reach B whichever of the other modes are left out.
        EXPECT_EQ(B.getCompInputPortDataType(0), VN_DTYPE_INT8);
        EXPECT_EQ(B.getCompInputPortSymbolicDims(0), c.symbolicDimsId);
    }
}

TEST(PropagationRun, AnEmptyRunStillBeginsAndDefinesAliasTypes)
{
    ScopedPropCtx ctx;
    DiagramBuilder b;
    // The alias step depends on this setting, so it is switched on here to show that the step does
    // not need blocks.
    b.diagram().setSettingWord(VNRootBD::SETTING_DEFINE_ALIAS_TYPES);
    TypesProp::Execute(nullptr, 0, nullptr, b.diagram());
    EXPECT_EQ(ctx.hook.rec.texts(), (std::vector<std::string>{"beginRun(null, 0)"}));
    // An unknown name gives -1, so this one comparison checks that the alias exists and that its
    // id lies behind those of the built-in types.
    EXPECT_GE(b.diagram().getDataTypeTable().getDataTypeId("adt_0"), VN_NUM_BUILTIN_DTYPES);
}

TEST(PropagationRun, WithoutAHookTheRunFailsWithADiagnostic)
{
    // The hook is global state. It is kept here and put back at the end, so that the tests that
    // run later find what they had.
    const vn_propagation::PropCtx* previous = vn_propagation::getPropCtx();
    vn_propagation::setPropCtx(nullptr);
    DiagramBuilder b;
    try {
        TypesProp::Execute(nullptr, 0, nullptr, b.diagram());
        // This records a failure without leaving the function, so the hook is put back on this
        // path too.
        ADD_FAILURE() << "no exception";
    } catch (const vnsv::except::DiagnosticException& e) {
        EXPECT_EQ(identifiers(e.diagnostic()), (std::vector<std::string>{"Vantric:General:NoEngineContext"}));
    }
    vn_propagation::setPropCtx(previous);
}

TEST(PropagationRun, AliasTypesStandInForBuiltInAndFixedPointTypes)
{
    for (const bool purelyInteger : {false, true}) {
        SCOPED_TRACE(purelyInteger);
        DiagramBuilder b;
        VNTypeSys::DataTypeTable& t = b.diagram().getDataTypeTable();
        const int fix = t.registerDataType("fix16", 0);
        t.getDataType(fix)->category = VNTypeSys::DT_CATEGORY_FIXPT;
        const int other = t.registerDataType("point", 0); // neither built in nor fixed point
        // Same category as fix16, so the two differ only in their place: this one is registered
        // last, which is what keeps the step from reaching it.
        const int lastFix = t.registerDataType("fix32", 0);
        t.getDataType(lastFix)->category = VNTypeSys::DT_CATEGORY_FIXPT;
        b.diagram().getActiveConfigSet()->setBoolProp("PurelyIntegerCode", purelyInteger);
        // Taken before the step runs. As ids follow on from the count, this is also the id of the
        // first alias type that the step registers.
        const int before = t.getNumDataTypes();

        TypesProp::DefineAliasTypes(b.diagram());

        for (int id = 0; id < VN_NUM_BUILTIN_DTYPES; ++id) {
            const int alias = t.getDataTypeId("adt_" + std::to_string(id));
            // With purely integer code the two floating-point types get no alias, so the lookup
            // has to give -1 for exactly those two ids.
            const bool skipped = purelyInteger && (id == VN_DTYPE_DOUBLE || id == VN_DTYPE_SINGLE);
            EXPECT_EQ(alias == -1, skipped) << id;
            if (alias != -1) {
                // The links run both ways: the original type is replaced by its alias, the alias
                // stands for itself, and following the alias leads back to the original.
                EXPECT_EQ(t.getDataTypeReplacementId(id), alias);
                EXPECT_EQ(t.getDataTypeReplacementId(alias), alias);
                EXPECT_EQ(t.getDataTypeAliasedThruTo(alias), id);
                EXPECT_EQ(t.getDataType(alias)->source, 10);
            }
        }
        EXPECT_NE(t.getDataTypeId("adt_" + std::to_string(fix)), -1);
        EXPECT_EQ(t.getDataTypeId("adt_" + std::to_string(other)), -1);
        // The step visits the ids below the last one, as it was taken before it began.
        EXPECT_EQ(t.getDataTypeId("adt_" + std::to_string(lastFix)), -1);
        EXPECT_EQ(t.getDataTypeReplacementId(lastFix), VN_DTYPE_NONE);
        // Nor does it visit what it registered itself.
        EXPECT_EQ(t.getDataTypeId("adt_" + std::to_string(before)), -1);
    }
}

namespace {

// A -> S -> T, four elements wide: S hands T a list of two runs, T refuses it.
struct FailingRun {
    // Owns the blocks that S and T point to, so both pointers are good only as long as this object
    // lives.
    DiagramBuilder b;
    HookedTestBlock* S = nullptr;
    HookedTestBlock* T = nullptr;

    FailingRun()
    {
        auto& A = b.block(CONSTANT_BLOCK, u"A", 0, 1);
        S = &b.adopt(std::make_unique<HookedTestBlock>(GROUND_BLOCK), u"S");
        S->setGrNumInputPorts(1);
        S->setGrNumOutputPorts(1);
        T = &b.adopt(std::make_unique<HookedTestBlock>(TOWORKSPACE_BLOCK), u"T");
        T->setGrNumInputPorts(1);
        b.connect(A, 0, *S, 0);
        b.connect(*S, 0, *T, 0);
        // With the third argument false the width goes to an output port, with true to an input
        // port. All four ports get width 4, which the two runs of two elements below add up to.
        for (const VNBlock* x : {static_cast<VNBlock*>(&A), static_cast<VNBlock*>(S)}) {
            b.setWidth(*x, false, 0, 4);
        }
        b.setWidth(*S, true, 0, 4);
        b.setWidth(*T, true, 0, 4);
        A.setPreCompOutputPortDataType(0, VN_DTYPE_INT8);
        // S turns the list it receives into {2 x int8, 2 x unknown}. The second record is an extra
        // loan from the pool, so a failure further on has more to give back than one record per
        // port.
        S->onInput = [](VNBlock* self, int, vnTypeInfo* list, Mode, PropMgr::BlocksQ* queue, PropMgr& run) {
            vnTypeInfo* out = self->getCompOutputPortTypeInfo(0);
            out->count = 2;
            out->value = list->value;
            out->next = run.getTypesProp()->Loan();
            out->next->count = 2;
            out->next->value = -1;
            TypesProp::SetCompOutputPortTypeInfoAndEnqueBlock(self, 0, out, queue);
        };
        // T throws from inside its hook, while the lists handed along the chain are still in use.
        // The clean-up therefore has to happen as the exception passes through.
        T->onInput = [](VNBlock* self, int, vnTypeInfo*, Mode, PropMgr::BlocksQ*, PropMgr&) {
            self->CreateDiagnosticAndThrow(Vantric::General::InternalError("refused"), "");
        };
    }
};

} // namespace

TEST(PropagationRun, AFailureInAModeGivesBackEveryRecordAndDetachesEveryList)
{
    ScopedPropCtx ctx;
    FailingRun f;
    // The run is built by hand for a single mode, so that its pool can still be looked at after
    // the exception.
    ManualRun m(f.b, TypesProp::DATA_TYPE);
    m.queueAll();
    EXPECT_THROW(TypesProp::Propagate(m.blocks.data(), static_cast<int>(m.blocks.size()), m.scratch.data(), nullptr,
                                      m.queue(), m.run),
                 vnsv::except::DiagnosticException);
    // Without at least one chunk the next check would compare zero with zero and prove nothing.
    ASSERT_GE(m.state().getNumPoolChunks(), 1);
    // A chunk adds its size less one to the free records, so equality means that no record is
    // still on loan. With two chunks that is twice POOL_CHUNK_SIZE - 1.
    EXPECT_EQ(m.state().getNumFreeRecords(), m.state().getNumPoolChunks() * (TypesProp::POOL_CHUNK_SIZE - 1));
    EXPECT_FALSE(anyListAttached(f.b));
}

TEST(PropagationRun, AFailureReachesTheCallerAsTheBlocksDiagnosticAndThePropagationError)
{
    ScopedPropCtx ctx;
    FailingRun f;
    try {
        execute(f.b);
        ADD_FAILURE() << "no exception";
    } catch (const vnsv::except::DiagnosticException& e) {
        const vnsvDiagnosticImpl& d = e.diagnostic();
        // The order matters: the block's own error comes first and the propagation error is added
        // after it.
        EXPECT_EQ(identifiers(d), (std::vector<std::string>{"Vantric:General:InternalError",
                                                            "Vantric:DataType:PropForwardDataTypeError"}));
        ASSERT_EQ(d.size(), 2u);
        // The text shows the list S sent, one known run and one unknown. The port is given as 1
        // although S's ports have index 0, so the count in the message starts at one.
        EXPECT_EQ(d.items[1].message->getArguments(),
                  (std::vector<resource_core::MsgArgument>{std::u16string(u"data type {int8, unknown}"),
                                                           std::u16string(u"model/S"), std::int64_t{1}}));
        ASSERT_EQ(d.items[1].handles.size(), 1u);
        // The error points at S, which passed the list on, and not at T, which refused it.
        EXPECT_EQ(d.items[1].handles[0], f.S->getHandle());
    }
    EXPECT_FALSE(anyQueued(f.b)); // nothing stays marked for the next run
    EXPECT_FALSE(anyListAttached(f.b));
}

TEST(PropagationRun, TypeValueTexts)
{
    struct Case {
        Mode mode;
        Runs list;
        std::u16string text;
    };
    // One known value is named alone; a known value beside unknown ones goes in braces, known
    // first whatever the order in the list; two different known values are "mixed". So {1, -1},
    // {1, 1} gives {complex, unknown}. Symbolic dimensions have one text for known and unknown
    // alike.
    const Case cases[] = {
        {TypesProp::UNIT, {{2, 1}}, u"unit m"},
        {TypesProp::UNIT, {{1, 1}, {1, -1}}, u"unit {m, unknown}"},
        {TypesProp::UNIT, {{1, 1}, {1, 2}}, u"mixed unit"},
        {TypesProp::UNIT, {{2, -1}}, u"unknown unit"},
        {TypesProp::DATA_TYPE, {{2, VN_DTYPE_INT8}}, u"data type 'int8'"},
        {TypesProp::DATA_TYPE, {{1, VN_DTYPE_INT8}, {1, -1}}, u"data type {int8, unknown}"},
        {TypesProp::DATA_TYPE, {{1, VN_DTYPE_INT8}, {1, VN_DTYPE_DOUBLE}}, u"mixed data type"},
        {TypesProp::DATA_TYPE, {{2, -1}}, u"unknown data type"},
        {TypesProp::COMPLEXITY, {{2, 0}}, u"numeric type real"},
        {TypesProp::COMPLEXITY, {{1, 0}, {1, -1}}, u"numeric type {real, unknown}"},
        {TypesProp::COMPLEXITY, {{1, -1}, {1, 1}}, u"numeric type {complex, unknown}"},
        {TypesProp::COMPLEXITY, {{1, 0}, {1, 1}}, u"mixed numeric type"},
        {TypesProp::COMPLEXITY, {{2, -1}}, u"unknown numeric type"},
        {TypesProp::SYMBOLIC_DIMS, {{2, 3}}, u"symbolic dimensions"},
        {TypesProp::SYMBOLIC_DIMS, {{2, -1}}, u"symbolic dimensions"},
    };
    DiagramBuilder b;
    // The cases refer to these units by id: m is 1 and s is 2, in the order they are added.
    b.diagram().getUnitTable().addUnit("m", "length");
    b.diagram().getUnitTable().addUnit("s", "time");
    PropMgr run(b.diagram());
    run.setTypesProp(new TypesProp);
    for (const Case& c : cases) {
        run.getTypesProp()->setMode(c.mode);
        vnTypeInfo* list = makeList(run, c.list);
        EXPECT_EQ(TypesProp::GetTypeValueAsString(list, c.mode, run), c.text) << text(c.list);
    }
}

TEST(PropagationRun, TraceLinesAppearOnlyWithTheTestingHookAbove0)
{
    for (const int hook : {0, 1}) {
        ScopedPropCtx ctx;
        DiagramBuilder b;
        auto& A = b.block(CONSTANT_BLOCK, u"A", 0, 1);
        auto& B = b.block(TOWORKSPACE_BLOCK, u"B", 1, 0);
        b.connect(A, 0, B, 0);
        A.setPreCompOutputPortDataType(0, VN_DTYPE_INT8);
        vnfeature::ScopedValue trace(*VNFEAT_TypesPropPrintDebugInfo, hook);
        // The use count goes on from earlier runs, so only the difference across this run can be
        // checked.
        const long usesBefore = VNFEAT_TypesPropPrintDebugInfo->uses();
        // Capturing starts after the diagram is built, so the lines come from the run alone.
        CapturedOutput out;
        execute(b);
        // One use per run, with the trace on or off: the setting is not read again for each block.
        EXPECT_EQ(VNFEAT_TypesPropPrintDebugInfo->uses(), usesBefore + 1);
        const auto lines = out.lines();
        const bool traced = std::find(lines.begin(), lines.end(), "Forward to: model/B") != lines.end();
        EXPECT_EQ(traced, hook > 0);
        EXPECT_EQ(std::find(lines.begin(), lines.end(), "model/A\t------------------------------") != lines.end(),
                  hook > 0);
        if (hook == 0) {
            EXPECT_TRUE(lines.empty());
        }
    }
}

TEST(PropagationRun, StatisticsPrintTheModeAndTheCountersAcrossMidnight)
{
    TypesProp::StatData stats;
    stats.numFwdPropBlocks = 7;
    // Starting clears the counters, so the 7 set above must be gone. This call comes before the
    // capture, which keeps its output out of the lines counted below.
    stats.Display(TypesProp::STAT_START, TypesProp::DATA_TYPE);
    EXPECT_EQ(stats.numFwdPropBlocks, 0);
    stats.numFwdPropBlocks = 3;
    stats.numBwdPropBlocks = 3;
    stats.numDefaultLoopIterations = 2;
    CapturedOutput out;
    stats.Display(TypesProp::STAT_END, TypesProp::COMPLEXITY);
    // The heading follows the mode given at the end, complexity, and not the data type mode given
    // at the start.
    const auto lines = out.lines();
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[1], "Complex Signal propagation statistics");
    EXPECT_EQ(lines[4], "Num forward prop blocks    : 3");
    EXPECT_EQ(lines[5], "Num backward prop blocks   : 3");
    EXPECT_EQ(lines[6], "Num default loop iterations: 2");
    // The time itself differs from run to run, so only the start of the line is compared: rfind
    // from position 0 gives 0 for a matching prefix.
    EXPECT_EQ(lines[3].rfind("Overall time taken         : ", 0), 0u);

    // The fields are year, month, day, hour, minute and second. From 23:59:59.5 on 31 December to
    // 00:00:01.5 on 1 January is 2 seconds, though each field but the last jumps.
    const double start[6] = {2024, 12, 31, 23, 59, 59.5};
    const double end[6] = {2025, 1, 1, 0, 0, 1.5};
    std::copy(start, start + 6, stats.start);
    std::copy(end, end + 6, stats.end);
    EXPECT_DOUBLE_EQ(stats.elapsedSeconds(), 2.0);
}

TEST(PropagationRun, AQueueOfARunMarksTheRunsBlocksByIndexAndOthersInTheirFlags)
{
    DiagramBuilder b;
    auto& A = sameType(b, u"A", 0, 1);
    auto& B = sameType(b, u"B", 1, 0);
    b.connect(A, 0, B, 0);
    DiagramBuilder other;
    auto& X = sameType(other, u"X", 0, 0);
    ManualRun m(b, TypesProp::DATA_TYPE);
    // The indices used below rest on this order: A is 0 and B is 1. X belongs to another diagram
    // and has no index here.
    ASSERT_EQ(m.blocks, (std::vector<VNBlock*>{&A, &B}));
    PropMgr::BlocksQ& q = m.queue();
    EXPECT_TRUE(q.isSetUpFor(m.run));
    q.push_back(&B);
    q.push_back(&X);
    q.push_back(&A, 0); // the caller knows A's place in the run
    q.push_back(&B, 1); // once only, however it is asked
    q.push_back(&X);
    // Five pushes leave three entries, in the order B, X, A. The repeated B and X are dropped and
    // do not move to the back.
    EXPECT_EQ(q.size(), 3u);
    EXPECT_TRUE(q.isQueued(&A));
    EXPECT_TRUE(q.isQueued(&B));
    EXPECT_TRUE(q.isQueued(&X));
    // The run's blocks keep their own flag words as they were; the outside block is marked in its.
    EXPECT_FALSE(PropMgr::BlocksQ::isMarked(&A));
    EXPECT_FALSE(PropMgr::BlocksQ::isMarked(&B));
    EXPECT_TRUE(PropMgr::BlocksQ::isMarked(&X));
    // No pop gives -2, so a value left unwritten would be noticed.
    int index = -2;
    EXPECT_EQ(q.pop_front(index), &B);
    EXPECT_EQ(index, 1);
    EXPECT_FALSE(q.isQueued(&B));
    EXPECT_EQ(q.pop_front(index), &X);
    // A block from outside the run comes back with -1 in place of an index.
    EXPECT_EQ(index, -1);
    EXPECT_FALSE(PropMgr::BlocksQ::isMarked(&X));
    // B may enter again because popping it cleared its mark. It now stands behind A, so the order
    // is A, B.
    q.push_back(&B);
    q.leaveRun(); // not empty: the run's marks stay with the blocks still in it
    EXPECT_TRUE(q.isQueued(&B));
    EXPECT_EQ(q.pop_front(index), &A);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(q.pop_front(index), &B);
    EXPECT_EQ(index, 1);
    EXPECT_FALSE(q.isQueued(&A));
    // The queue is empty now, so this time it does let go of the run.
    q.leaveRun();
    EXPECT_FALSE(q.isSetUpFor(m.run));
    q.push_back(&A); // a queue of no run marks every block in its flag word
    EXPECT_TRUE(PropMgr::BlocksQ::isMarked(&A));
    EXPECT_EQ(q.pop_front(index), &A);
    EXPECT_EQ(index, -1);
    EXPECT_FALSE(PropMgr::BlocksQ::isMarked(&A));
}

TEST(PropagationRun, AQueueThatGoesClearsTheMarksOfTheBlocksStillInIt)
{
    DiagramBuilder b;
    auto& A = b.block(CONSTANT_BLOCK, u"A", 0, 1);
    auto& B = b.block(CONSTANT_BLOCK, u"B", 0, 1);
    {
        // The inner scope ends the queue's life while B is still in it. A has been popped, so B's
        // mark is the one left to clear.
        PropMgr::BlocksQ q;
        q.push_back(&A);
        q.push_back(&B);
        q.push_back(&A); // once only
        EXPECT_EQ(q.size(), 2u);
        EXPECT_EQ(q.pop_front(), &A);
        EXPECT_FALSE(q.isQueued(&A));
        EXPECT_TRUE(q.isQueued(&B));
    }
    EXPECT_FALSE(PropMgr::BlocksQ::isMarked(&B));
}

TEST(PropagationRun, TheQueueKeepsItsOrderAcrossChunks)
{
    DiagramBuilder b;
    std::vector<VNBlock*> blocks;
    // Three full chunks and five blocks more, so both ends of the queue cross chunk borders and
    // stop inside a fourth.
    for (int i = 0; i < 3 * PropMgr::BlocksQ::CHUNK_SIZE + 5; ++i) {
        blocks.push_back(&b.block(CONSTANT_BLOCK, u"X", 0, 0));
    }
    PropMgr::BlocksQ q;
    // The second round uses the drained queue again. It works only if each pop cleared its block's
    // mark, since a marked block would not be taken in twice.
    for (int round = 0; round < 2; ++round) {
        for (VNBlock* x : blocks) {
            q.push_back(x);
        }
        for (VNBlock* x : blocks) {
            ASSERT_EQ(q.pop_front(), x);
        }
        EXPECT_TRUE(q.empty());
        // Popping an empty queue is allowed and gives null.
        EXPECT_EQ(q.pop_front(), nullptr);
    }
}
