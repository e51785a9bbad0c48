// The unit and symbolic-dimension handlers.

#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/blockcore/VNCompPortRecord.hpp"
#include "platform/blockdiagram/blockcore/VnBlockCapabilities.hpp"
#include "platform/blockdiagram/blockcore/VnBlockContext.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramEditParams.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/modelservices/DiagnosticException.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/typesystem/SymbolicDimsTable.hpp"
#include "platform/blockdiagram/units/UnitTable.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "propagation/AttributeHandler.hpp"
#include "propagation/vnTypeInfo.hpp"
#include "tests/propagation/support/PropTestBlocks.hpp"
#include "tests/propagation/support/PropTestSupport.hpp"

#include <gtest/gtest.h>

using namespace proptest;
using vntest::DiagramBuilder;

namespace {

// A -> B, both two elements wide, in a run of the mode with the lists attached.
struct Pair {
    // Members are destroyed in reverse order, so the run in m goes before the builder b from which
    // it was made. Keep b declared first.
    DiagramBuilder b;
    VNBlock* A = nullptr;
    VNBlock* B = nullptr;
    std::unique_ptr<ManualRun> m;
    // Unit ids as addUnit returned them. They stay -1, the value the lists use for an unknown
    // unit, until the constructor fills them in.
    int meter = -1, km = -1, s = -1, ms = -1;

    // Units, blocks, the line and the widths are all set up before ManualRun is built from the
    // builder, and the type infos are initialised last, over a diagram that is complete. A test
    // can therefore take the list heads of both ports right after construction.
    explicit Pair(Mode mode)
    {
        VNUnitSys::UnitTable& units = b.diagram().getUnitTable();
        meter = units.addUnit("m", "length");
        // The same quantity as "m" but with a factor of 1000, so the two differ and can still be
        // converted. The "time" units give a second quantity that cannot be converted to a length.
        km = units.addUnit("km", "length", 1000.0);
        s = units.addUnit("s", "time");
        ms = units.addUnit("ms", "time", 0.001);
        units.setInUse(true);
        A = &b.block(GROUND_BLOCK, u"A", 0, 1);
        B = &b.block(GROUND_BLOCK, u"B", 1, 0);
        b.connect(*A, 0, *B, 0);
        // The flag picks the side: false for A's output, true for B's input. Two elements are the
        // least that lets a list hold two different runs, such as 1 x m and 1 x s.
        b.setWidth(*A, false, 0, 2);
        b.setWidth(*B, true, 0, 2);
        m = std::make_unique<ManualRun>(b, mode);
        TypesProp::InitCompTypesAndTypeInfos(m->blocks.data(), 2, mode, m->run);
    }
    // Rewrites a port's list in place. The head stays the same object, so pointers to it that a
    // test took earlier remain valid; only the tail is given back and rebuilt from the second run
    // on. For {{1, m}, {1, s}} the head becomes 1 x m and the new tail is a single record 1 x s.
    // At least one run is required, since runs[0] is read unconditionally.
    void setList(vnTypeInfo* head, const Runs& runs)
    {
        // The old tail goes back to the run's state before next is overwritten, because head->next
        // is the pointer this function reaches it by.
        m->state().Recover(head->next);
        head->count = runs[0].first;
        head->value = runs[0].second;
        head->next = runs.size() > 1 ? makeList(m->run, Runs(runs.begin() + 1, runs.end())) : nullptr;
    }
    TypesProp::AttributeHandler& handler() { return *m->state().getHandler(); }
    vntest::CallRecorder& notices() { return b.blockContext().rec; }
    // Tests using this look at side effects, either the recorded notices or the relations in the
    // symbolic table, so the returned diagnostic is dropped. The final true asks for the forward
    // direction, in which A is the block that acts.
    void mismatch() { vnsvDiscardDiagnostic(handler().TypeMismatchError(A, 0, B, 0, u"", u"", m->run, true)); }
};

} // namespace

TEST(UnitHandler, UnitsOfOneQuantityAreConvertedOrReportedOnce)
{
    // The expected texts hold unit ids as numbers: m is added first and gets 1, km gets 2. A side
    // whose list holds two different units shows -2 in place of an id.
    struct Case {
        const char* name;
        int allowConversion;
        bool twoPairs;
        std::vector<std::string> notices;
    };
    for (const Case& c :
         {Case{"conversion allowed", 1, false, {"notifyAutomaticUnitConversion(ptr, A, 0, B, 0)"}},
          Case{"conversion not allowed", 0, false, {"reportUnitMismatch(ptr, A, 0, 1, ?, B, 0, 2, ?, 4)"}},
          Case{"two differing pairs", 1, true, {"reportUnitMismatch(ptr, A, 0, -2, ?, B, 0, -2, ?, 9)"}}}) {
        SCOPED_TRACE(c.name);
        // A new Pair for each case gives a new diagram and an empty recorder, so no notice carries
        // over from the case before.
        Pair p(TypesProp::UNIT);
        p.b.diagram().setAllowAutomaticUnitConversions(c.allowConversion);
        if (c.twoPairs) {
            // Element 1 pairs m with km and element 2 pairs s with ms. Each pair stays within one
            // quantity and conversion is allowed, yet the expected result is one mismatch for the
            // port and no conversion notice.
            p.setList(p.A->getCompOutputPortTypeInfo(0), {{1, p.meter}, {1, p.s}});
            p.setList(p.B->getCompInputPortTypeInfo(0), {{1, p.km}, {1, p.ms}});
        } else {
            p.setList(p.A->getCompOutputPortTypeInfo(0), {{2, p.meter}});
            p.setList(p.B->getCompInputPortTypeInfo(0), {{2, p.km}});
        }
        p.mismatch();
        // The whole list of notices is compared, so a second notice for the same pair of ports
        // would fail here too.
        EXPECT_EQ(p.notices().texts(), c.notices);
    }
}

TEST(UnitHandler, TheEmptyUnitBlocksConversionAndNotFullyKnownListsGiveNoNotice)
{
    {
        Pair p(TypesProp::UNIT);
        p.b.diagram().setAllowAutomaticUnitConversions(1);
        p.b.diagram().getUnitTable().setEquivalence(0, p.meter, 0);
        // Conversion is allowed and element 2, s against ms, is of one quantity. Element 1 sets
        // unit 0 against m, and the outcome is the mismatch notice for two mixed lists.
        p.setList(p.A->getCompOutputPortTypeInfo(0), {{1, 0}, {1, p.s}});
        p.setList(p.B->getCompInputPortTypeInfo(0), {{1, p.meter}, {1, p.ms}});
        p.mismatch();
        EXPECT_EQ(p.notices().texts(), (std::vector<std::string>{"reportUnitMismatch(ptr, A, 0, -2, ?, B, 0, -2, ?, 9)"}));
    }
    {
        Pair p(TypesProp::UNIT);
        // Element 1 already differs, m against km, but element 2 of A is still unknown (-1). No
        // notice may be given until both lists are known throughout.
        p.setList(p.A->getCompOutputPortTypeInfo(0), {{1, p.meter}, {1, -1}});
        p.setList(p.B->getCompInputPortTypeInfo(0), {{2, p.km}});
        p.mismatch();
        EXPECT_TRUE(p.notices().calls().empty());
    }
}

TEST(UnitHandler, TheMismatchNoticeNamesWhereEachSidesUnitWasSpecified)
{
    ScopedPropCtx ctx;
    DiagramBuilder b;
    VNUnitSys::UnitTable& units = b.diagram().getUnitTable();
    const int m = units.addUnit("m", "length");
    const int km = units.addUnit("km", "length", 1000.0);
    units.setInUse(true);
    auto& A = b.block(INPORT_BLOCK, u"A", 0, 1);
    auto& B = b.block(OUTPORT_BLOCK, u"B", 1, 0);
    b.connect(A, 0, B, 0);
    A.setPreCompOutputPortUnit(0, m);
    B.setPreCompInputPortUnit(0, km);
    // The mismatch ends in a notice and not in an exception, so execute returns normally and the
    // compiled units can be read afterwards.
    execute(b);
    const vntest::RecordedCall* notice = b.blockContext().rec.last("reportUnitMismatch");
    // ASSERT stops the test here when no such notice was recorded, as the pointer is dereferenced
    // below.
    ASSERT_NE(notice, nullptr);
    // The recorder prints "?" for the two lists of specifying ports. Counting the arguments from 0
    // (ptr, A, 0, m, ?, B, 0, km, ?, 4), they are numbers 4 and 8, and they are compared by value
    // below.
    EXPECT_EQ(notice->text(), "reportUnitMismatch(ptr, A, 0, " + std::to_string(m) + ", ?, B, 0, " + std::to_string(km) +
                                  ", ?, 4)");
    // The last number is the port kind: 2 for A's output, 1 for B's input. Each side was specified
    // on the port itself, so each list holds just that port.
    EXPECT_EQ(notice->arg<std::vector<VnPortRef>>(4), (std::vector<VnPortRef>{{&A, 0, 2}}));
    EXPECT_EQ(notice->arg<std::vector<VnPortRef>>(8), (std::vector<VnPortRef>{{&B, 0, 1}}));
    // Neither unit wins: after the mismatch each port still has the one its own block specified.
    EXPECT_EQ(A.getCompOutputPortUnit(0), m);
    EXPECT_EQ(B.getCompInputPortUnit(0), km);
}

TEST(UnitHandler, EmptyAndMixedUnits)
{
    Pair p(TypesProp::UNIT);
    // An empty unit is never propagated.
    vnTypeInfo* a = p.A->getCompOutputPortTypeInfo(0);
    vnTypeInfo* bList = p.B->getCompInputPortTypeInfo(0);
    p.setList(a, {{2, 0}});
    EXPECT_FALSE(p.handler().QueryAndResolveBlockPairInCompatibilityForTypeProp(p.A, 0, a, p.B, 0, bList, nullptr, p.m->run,
                                                                                true));
    // The same call with the same destination list now succeeds, so the source's value alone made
    // the difference.
    p.setList(a, {{2, p.meter}});
    EXPECT_TRUE(p.handler().QueryAndResolveBlockPairInCompatibilityForTypeProp(p.A, 0, a, p.B, 0, bList, nullptr, p.m->run,
                                                                               true));
    // A mixed unit on a port is not an error: the port becomes unit 0.
    p.setList(bList, {{1, p.meter}, {1, p.s}});
    // The list is normalised along with the port: 1 x m and 1 x s become one run of two elements
    // with unit 0. bList is the head record, so it can still be read after the store.
    EXPECT_NO_THROW(TypesProp::SetCompInputPortTypePropInfo(p.B, 0, bList, TypesProp::UNIT, nullptr, p.m->run));
    EXPECT_EQ(p.B->getCompInputPortUnit(0), 0);
    EXPECT_EQ(text(runsOf(bList)), "[2x0]");
}

TEST(UnitHandler, UnknownUnitsEndAsTheEmptyUnitAndTheCountAsZero)
{
    Pair p(TypesProp::UNIT);
    p.setList(p.A->getCompOutputPortTypeInfo(0), {{2, p.meter}});
    // The source's unit is put in the port record as well as in the list, so that A counts as
    // known while only B has something left to fill.
    p.A->getCompOutputPortRecord(0).unit = p.meter;
    p.setList(p.B->getCompInputPortTypeInfo(0), {{1, p.s}, {1, -1}});
    // The count is passed as a variable because the handler changes it: 2 blocks go in and 0
    // remain.
    int n = 2;
    EXPECT_EQ(p.handler().CreateOrReportDiagnosticForUnderSpecifiedTypes(p.m->blocks.data(), n, &p.m->queue(), p.m->run),
              nullptr);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(p.B->getCompInputPortUnit(0), 0); // mixed after the fill: the empty unit
    // The fill works run by run: s stays, and only the unknown -1 turns into 0. The two runs still
    // differ, which is why the port as a whole has unit 0 while its list keeps s.
    EXPECT_EQ(text(runsOf(p.B->getCompInputPortTypeInfo(0))), text({{1, p.s}, {1, 0}}));
    // The source's known unit and the now filled input differ: the mismatch is noticed.
    EXPECT_EQ(p.notices().count("reportUnitMismatch"), 1u);
    // With a count of zero, null is accepted for both the block array and the queue, and there is
    // nothing to report.
    int none = 0;
    EXPECT_EQ(p.handler().CreateOrReportDiagnosticForUnderSpecifiedTypes(nullptr, none, nullptr, p.m->run), nullptr);
}

TEST(UnitHandler, UndefinedUnitsAreReportedWhereTheBlockSpecifiedThem)
{
    vntest::ScopedEngineContexts contexts;
    Pair p(TypesProp::UNIT);
    const int furlong = p.b.diagram().getUnitTable().addUnresolvedUnit("furlong");
    // Clears the recorder before the call, so the returned count belongs to this one call. The
    // diagnostic itself is dropped; only the notice matters here.
    auto check = [&](VNBlock* block, bool isInput) {
        p.notices().clearCalls();
        vnsvDiscardDiagnostic(p.handler().TypesHaveInvalidAttributesError(block, 0, furlong, p.m->run, isInput));
        return p.notices().count("reportUndefinedUnit");
    };
    EXPECT_EQ(check(p.A, false), 0u); // not the block's own unit
    // Now the undefined unit equals the one the block specified for this very port, which is the
    // condition for the notice.
    p.A->setPreCompOutputPortUnit(0, furlong);
    EXPECT_EQ(check(p.A, false), 1u);
    // The address of p serves only as a pointer that is not null. It is never reset, so further
    // checks on A would have to come before this step.
    p.A->getCompOutputPortRecord(0).resolvedSignalObject = &p; // a signal object decides the unit
    EXPECT_EQ(check(p.A, false), 0u);
    // B does specify a unit, but it is m and not the undefined one it is asked about.
    p.B->setPreCompInputPortUnit(0, p.meter);
    EXPECT_EQ(check(p.B, true), 0u);
}

TEST(UnitHandler, ModesWithBuiltInUnitsOnlyGiveEveryPortTheEmptyUnit)
{
    ScopedPropCtx ctx;
    DiagramBuilder b;
    auto& A = b.block(GROUND_BLOCK, u"A", 1, 1);
    b.diagram().getUnitTable().setInUse(true);
    // The block asks for unit 3 on its input and the table is in use, yet the run must end with 0
    // on both ports: in this kind of run a block's own unit does not count.
    A.setPreCompInputPortUnit(0, 3);
    execute(b);
    EXPECT_EQ(A.getCompInputPortUnit(0), 0);
    EXPECT_EQ(A.getCompOutputPortUnit(0), 0);
}

TEST(UnitHandler, UndefinedUnitsOfKindsCheckedElsewhereAreNotReported)
{
    struct Case {
        // An int, so that a bare number can stand in the table beside the enumerators. It is cast
        // back when the block is made.
        int type;
        bool reported;
    };
    for (const Case c : {Case{10, false}, Case{DIFFERENCE_BLOCK, false}, Case{DYNAMIC_BLOCK, false},
                         Case{INPORTSUBREF_BLOCK, false}, Case{OUTPORTSUBREF_BLOCK, false},
                         Case{SIGNALSPECIFICATION_BLOCK, false}, Case{GROUND_BLOCK, true}, Case{INPORT_BLOCK, true}}) {
        SCOPED_TRACE(c.type);
        DiagramBuilder b;
        const int furlong = b.diagram().getUnitTable().addUnresolvedUnit("furlong");
        auto& B = b.block(static_cast<InternalBlockTypeEnum>(c.type), u"B", 0, 1);
        // Each block specifies the undefined unit itself, which would normally be enough for a
        // notice. The block type is thus the one thing that differs between the cases.
        B.setPreCompOutputPortUnit(0, furlong);
        ManualRun m(b, TypesProp::UNIT);
        // The handler is called directly, without InitCompTypesAndTypeInfos: the answer rests on
        // the block and its specified unit, not on the lists.
        vnsvDiscardDiagnostic(m.state().getHandler()->TypesHaveInvalidAttributesError(&B, 0, furlong, m.run, false));
        EXPECT_EQ(b.blockContext().rec.count("reportUndefinedUnit"), c.reported ? 1u : 0u);
    }
}

TEST(UnitHandler, ASubsystemsUndefinedUnitIsTheOneItsPortBlockSpecified)
{
    struct Case {
        const char* name;
        const char16_t* parent; // the name of an enclosing subsystem, or null
        const char16_t* own;
        int port;
        bool isInput;
        bool reported;
    };
    const Case cases[] = {
        {"input through its Inport", nullptr, u"S", 0, true, true},
        {"output through its Outport", nullptr, u"S", 0, false, true},
        {"a port beyond the data inputs", nullptr, u"S", 1, true, false},
        {"inside a converter", u"Vantric-PS\nConverter", u"S", 0, true, false},
        {"a converter inside a converter", u"Vantric-PS\nConverter", u"PS-Vantric\nConverter", 0, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vntest::ScopedEngineContexts contexts;
        DiagramBuilder b;
        const int furlong = b.diagram().getUnitTable().addUnresolvedUnit("furlong");
        // The enclosing subsystem gets no ports, as only its name matters. With a null graph the
        // subsystem under test sits at the top level.
        vnGraph* graph = c.parent != nullptr ? b.subsystem(c.parent, 0, 0).graph : nullptr;
        auto ss = b.subsystem(c.own, 1, 1, graph);
        // The unit is set on the port blocks inside and not on the subsystem block. A notice
        // therefore shows that the handler went from port 0 of the subsystem to the Inport's
        // output or the Outport's input.
        ss.inport(0)->setPreCompOutputPortUnit(0, furlong);
        ss.outport(0)->setPreCompInputPortUnit(0, furlong);
        ManualRun m(b, TypesProp::UNIT);
        // The subsystem has one input, so port 1 with isInput set has no Inport behind it, and no
        // notice is expected.
        vnsvDiscardDiagnostic(
            m.state().getHandler()->TypesHaveInvalidAttributesError(ss.block, c.port, furlong, m.run, c.isInput));
        EXPECT_EQ(b.blockContext().rec.count("reportUndefinedUnit"), c.reported ? 1u : 0u);
    }
}

TEST(UnitHandler, PortUnitsAreShownAfterAFailedRunWhenTheEditorAsksForUnits)
{
    struct Case {
        bool units;
        bool dataTypes;
        int requests;
    };
    for (const Case c : {Case{true, false, 1}, Case{false, true, 0}, Case{false, false, 0}}) {
        Pair p(TypesProp::UNIT);
        // Both switches are written in every case, so no result depends on their defaults.
        vnBlockDiagramEditParams::get(&p.b.diagram())->showPortUnitsOnError = c.units;
        vnBlockDiagramEditParams::get(&p.b.diagram())->showPortDataTypesOnError = c.dataTypes;
        p.handler().SetShowAttributeForUserOnError(p.A, p.m->run, true);
        // Only the units switch leads to a request, and the request is for units. Switching on
        // data types alone gives 0 here and also 0 below, as this handler leaves that display
        // alone.
        EXPECT_EQ(p.b.diagram().getPortAttributeDisplayRequests(VNRootBD::PORT_DISPLAY_UNITS), c.requests);
        EXPECT_EQ(p.b.diagram().getPortAttributeDisplayRequests(VNRootBD::PORT_DISPLAY_DATA_TYPES), 0);
    }
}

// ---- symbolic dimensions --------------------------------------------------------------------------

TEST(SymbolicDimsHandler, AMismatchRelatesEachDimensionThatIsNot1)
{
    Pair p(TypesProp::SYMBOLIC_DIMS);
    VNTypeSys::SymbolicDimsTable& t = p.b.diagram().getSymbolicDimsTable();
    const int N = t.getSymbolicDimsId("N");
    const int M = t.getSymbolicDimsId("M");
    const int P = t.getSymbolicDimsId("P");
    const int Q = t.getSymbolicDimsId("Q");
    const int one = VNTypeSys::SymbolicDimsIntValue(t, 1);
    // A list value is one id for the whole set of dimensions, so one run covers the port. Compared
    // by position, the pairs are N with P, 1 with Q, and M with 1.
    p.setList(p.A->getCompOutputPortTypeInfo(0), {{2, VNTypeSys::SymbolicDimsND(t, {N, one, M})}});
    p.setList(p.B->getCompInputPortTypeInfo(0), {{2, VNTypeSys::SymbolicDimsND(t, {P, Q, one})}});
    p.mismatch();
    ASSERT_EQ(t.getEqualRelations().size(), 1u); // positions 2 and 3 hold the value 1 on one side
    EXPECT_EQ(t.getEqualRelations()[0].first, N);
    EXPECT_EQ(t.getEqualRelations()[0].second, P);
    // The call was a forward one, so the relation is recorded under the source block.
    EXPECT_EQ(t.getEqualRelations()[0].block, p.A);
}

TEST(SymbolicDimsHandler, DimensionsWithoutSymbolsAreRelatedByTheirSizes)
{
    Pair p(TypesProp::SYMBOLIC_DIMS);
    VNTypeSys::SymbolicDimsTable& t = p.b.diagram().getSymbolicDimsTable();
    // With 0 as its list value A has no symbols, and the relation has to come from its compiled
    // size 2 x 3. Its 6 elements match the run lengths below. The pairs are then 2 with N and 3
    // with M.
    p.A->setCompOutputPortDims(0, VnDims(std::vector<int>{2, 3}));
    const int N = t.getSymbolicDimsId("N");
    const int M = t.getSymbolicDimsId("M");
    p.setList(p.A->getCompOutputPortTypeInfo(0), {{6, 0}});
    p.setList(p.B->getCompInputPortTypeInfo(0), {{6, VNTypeSys::SymbolicDimsND(t, {N, M})}});
    // The last argument is false, the backward direction, so the relations belong to B and not to
    // A.
    vnsvDiscardDiagnostic(p.handler().TypeMismatchError(p.A, 0, p.B, 0, u"", u"", p.m->run, false));
    ASSERT_EQ(t.getEqualRelations().size(), 2u);
    EXPECT_EQ(t.getEqualRelations()[0].first, t.getIntValueId(2));
    EXPECT_EQ(t.getEqualRelations()[0].second, N);
    EXPECT_EQ(t.getEqualRelations()[1].first, t.getIntValueId(3));
    EXPECT_EQ(t.getEqualRelations()[1].block, p.B); // backward: the destination relates them
}

TEST(SymbolicDimsHandler, SymbolsReachABlockWithoutSupportOnlyAtTheEdgeOfTheDiagram)
{
    for (const bool sink : {true, false}) {
        SCOPED_TRACE(sink ? "sink" : "with outputs");
        ScopedPropCtx ctx;
        DiagramBuilder b;
        VNTypeSys::SymbolicDimsTable& t = b.diagram().getSymbolicDimsTable();
        t.setInUse(true);
        const int N = t.getSymbolicDimsId("N");
        auto& A = sameType(b, u"A", 0, 1);
        // Only A is declared to support symbolic dimensions. B is left without the capability,
        // which is what the propagation runs into.
        A.AllocCapabilities(1)->supportsSymbolicDims = true;
        auto& B = sameType(b, u"B", 1, sink ? 0 : 1);
        b.connect(A, 0, B, 0);
        A.setPreCompOutputPortSymbolicDims(0, N);
        // Without outputs B has nowhere to pass the symbol on to, so its input simply takes N and
        // the run completes.
        if (sink) {
            execute(b);
            EXPECT_EQ(B.getCompInputPortSymbolicDims(0), N);
            continue;
        }
        // Caught by hand and not with EXPECT_THROW, because the content of the diagnostic is
        // checked too. ADD_FAILURE covers a run that ends without throwing.
        try {
            execute(b);
            ADD_FAILURE() << "no exception";
        } catch (const vnsv::except::DiagnosticException& e) {
            const vnsvDiagnosticImpl& d = e.diagnostic();
            EXPECT_EQ(identifiers(d), (std::vector<std::string>{"Vantric:SymbolicDims:PropForwardSymbolicDimsError"}));
            // The outer message says that forward propagation failed; its single cause gives the
            // reason. The size is asserted before causes[0] is read.
            ASSERT_EQ(d.items[0].causes.size(), 1u);
            EXPECT_EQ(identifiers(d.items[0].causes[0]),
                      (std::vector<std::string>{"Vantric:SymbolicDims:BlockDoesNotSupportSymbolicDimsProp"}));
        }
    }
}

TEST(SymbolicDimsHandler, MixedSymbolicDimensionsAreRefusedWithThePortsWord)
{
    Pair p(TypesProp::SYMBOLIC_DIMS);
    for (const bool output : {true, false}) {
        // B has no output port, but the handler is asked about one all the same: the word in the
        // message follows the flag alone.
        vnsvDiagnosticImpl* d = p.handler().HandleMixedTypeValueOnPort(p.B, 0, output, nullptr, nullptr, p.m->run);
        ASSERT_EQ(vnsvGetNumItemsInDiagnostic(d), 1u);
        // Message arguments count ports from one, so port 0 is shown as 1. The block is named by
        // its full path.
        EXPECT_EQ(d->items[0].message->getArguments(),
                  (std::vector<resource_core::MsgArgument>{std::u16string(output ? u"Output port" : u"Input port"),
                                                           std::int64_t{1}, std::u16string(u"model/B")}));
        // The caller has to dispose of the returned diagnostic, and does so only after the last
        // read from it.
        vnsvDiscardDiagnostic(d);
    }
}

TEST(SymbolicDimsHandler, UnderSpecifiedPortsEndWithoutSymbols)
{
    ScopedPropCtx ctx;
    DiagramBuilder b;
    b.diagram().getSymbolicDimsTable().setInUse(true);
    auto& A = sameType(b, u"A", 0, 1);
    auto& B = sameType(b, u"B", 1, 0);
    b.connect(A, 0, B, 0);
    // Nothing specifies a symbol, so both ports are still open when propagation ends. They settle
    // on 0, which means no symbolic dimensions, and no error is raised.
    execute(b);
    EXPECT_EQ(A.getCompOutputPortSymbolicDims(0), 0);
    EXPECT_EQ(B.getCompInputPortSymbolicDims(0), 0);
}

TEST(SymbolicDimsHandler, AnIndirectStoreMakesTheHeadRecordCoverTheWholePort)
{
    for (const bool input : {true, false}) {
        SCOPED_TRACE(input ? "input" : "output");
        Pair p(TypesProp::SYMBOLIC_DIMS);
        VNTypeSys::SymbolicDimsTable& t = p.b.diagram().getSymbolicDimsTable();
        const int N = t.getSymbolicDimsId("N");
        const int M = t.getSymbolicDimsId("M");
        vnTypeInfo* list = input ? p.B->getCompInputPortTypeInfo(0) : p.A->getCompOutputPortTypeInfo(0);
        // Starts from two runs, so that a store which changed only the head's value would leave 1
        // x N and 1 x M behind.
        p.setList(list, {{1, N}, {1, M}});
        if (input) {
            p.handler().SetCompInputPortTypeValueHelper(p.B, 0, N, p.m->run, nullptr, false);
        } else {
            p.handler().SetCompOutputPortTypeValueHelper(p.A, 0, N, p.m->run, nullptr, false);
        }
        // The head's count has grown from 1 to 2 and the second run is gone, so the single value
        // read from the list is N.
        EXPECT_EQ(text(runsOf(list)), text({{2, N}}));
        EXPECT_EQ(vnTypeInfo::GetValue(list, p.m->run), N);
    }
}

TEST(SymbolicDimsHandler, TheDefaultPassesGoFromBlocksWithoutSymbolsToSourcesAndSubsystemInputsToTheRest)
{
    ScopedPropCtx ctx;
    vntest::ScopedEngineContexts contexts;
    DiagramBuilder b;
    std::vector<std::string> log;
    auto hooked = [&](const std::u16string& name, InternalBlockTypeEnum type, int in, int out, bool symbols) {
        auto& block = b.adopt(std::make_unique<HookedTestBlock>(type), name);
        block.setGrNumInputPorts(in);
        block.setGrNumOutputPorts(out);
        block.AllocCapabilities(1)->supportsSymbolicDims = symbols;
        const std::string n = fl::i18n::to_string(name);
        // The name is captured by value because n ends with this call of hooked, while the hook
        // runs later. The log is captured by reference and collects the entries of all blocks in
        // one order.
        block.onInput = [&log, n](VNBlock*, int port, vnTypeInfo*, Mode, PropMgr::BlocksQ*, PropMgr&) {
            log.push_back(n + " in" + std::to_string(port));
        };
        block.onOutput = [&log, n](VNBlock*, int port, vnTypeInfo*, Mode, PropMgr::BlocksQ*, PropMgr&) {
            log.push_back(n + " out" + std::to_string(port));
        };
    };
    hooked(u"P", GROUND_BLOCK, 1, 1, true);     // an ordinary block: pass 3
    hooked(u"S", SUBSYSTEM_BLOCK, 1, 1, true);  // a subsystem: inputs in pass 2, outputs in pass 3
    hooked(u"S0", SUBSYSTEM_BLOCK, 0, 1, true); // a subsystem without inputs is no source: pass 3
    hooked(u"G", GROUND_BLOCK, 0, 1, true);     // a source: outputs in pass 2
    hooked(u"X", GROUND_BLOCK, 1, 1, false);    // knows nothing of symbols: pass 1
    ManualRun m(b, TypesProp::SYMBOLIC_DIMS);
    TypesProp::InitCompTypesAndTypeInfos(m.blocks.data(), static_cast<int>(m.blocks.size()), TypesProp::SYMBOLIC_DIMS,
                                         m.run);
    // Initialisation may already have called the hooks. Clearing leaves only the calls made by the
    // step under test.
    log.clear();
    int n = static_cast<int>(m.blocks.size());
    EXPECT_EQ(m.state().getHandler()->CreateOrReportDiagnosticForUnderSpecifiedTypes(m.blocks.data(), n, &m.queue(),
                                                                                    m.run),
              nullptr);
    // Within a pass the blocks come in the order they were added, and a block's input comes before
    // its output. X was added last and is still first, because the pass outranks that order.
    EXPECT_EQ(log, (std::vector<std::string>{"X in0", "X out0",                        // pass 1
                                             "S in0", "G out0",                        // pass 2
                                             "P in0", "P out0", "S out0", "S0 out0"})); // pass 3
}
