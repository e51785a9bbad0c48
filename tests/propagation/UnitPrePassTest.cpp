// The unit pre-pass: units fixed at block level, the outward step, and where each unit came from.

#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/blockcore/VNCompPortRecord.hpp"
#include "platform/blockdiagram/compileengine/VneCompilerData.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/typesystem/DataTypeTable.hpp"
#include "platform/blockdiagram/units/UnitTable.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "propagation/DstToSrcPortMap.hpp"
#include "propagation/InitAtomicSubsystems.hpp"
#include "propagation/SpecSrcMgr.hpp"
#include "tests/propagation/support/PropTestSupport.hpp"

#include <gtest/gtest.h>

using namespace proptest;
using vntest::DiagramBuilder;
using vn_propagation::DstToSrcPortMap;
using vn_propagation::SpecSrcMgr;

namespace {

// Logs the unit stores the pre-pass makes on its ports.
class UnitLoggingBlock : public vntest::TestBlock {
public:
    // The log belongs to the test and is shared by several blocks, so entries from different
    // subsystems end up in one sequence.
    UnitLoggingBlock(InternalBlockTypeEnum type, std::vector<std::string>& log) : vntest::TestBlock(type), mLog(&log) {}
    // Writes an entry such as "Inner in0=1" and then forwards to TestBlock, so the unit is still
    // stored and later steps of the pre-pass can read it.
    void setCompInputPortUnitFcn(int port, int unit) override
    {
        mLog->push_back(fl::i18n::to_string(getName()) + " in" + std::to_string(port) + "=" + std::to_string(unit));
        vntest::TestBlock::setCompInputPortUnitFcn(port, unit);
    }
    // Expected logs without any "out" entry rely on this override: it would show a store on a
    // subsystem output.
    void setCompOutputPortUnitFcn(int port, int unit) override
    {
        mLog->push_back(fl::i18n::to_string(getName()) + " out" + std::to_string(port) + "=" + std::to_string(unit));
        vntest::TestBlock::setCompOutputPortUnitFcn(port, unit);
    }

private:
    std::vector<std::string>* mLog;
};

// Plain pointers into the diagram. The builder owns the blocks, so they are valid only as long as
// it lives.
struct Subsystem {
    UnitLoggingBlock* block;
    vnGraph* graph;
    VNBlock* in;
    VNBlock* out;
};

// A subsystem with In1 and Out1 whose own ports log their unit stores.
Subsystem loggedSubsystem(DiagramBuilder& b, const std::u16string& name, std::vector<std::string>& log,
                          vnGraph* parent = nullptr)
{
    // The builder takes over the block and hands back a reference, which is used from here on.
    auto& ss = b.adopt(std::make_unique<UnitLoggingBlock>(SUBSYSTEM_BLOCK, log), name, parent);
    // Ports are set by hand because the block was adopted, not made by b.block. The counts must
    // match the one Inport and one Outport placed inside below.
    ss.setGrNumInputPorts(1);
    ss.setGrNumOutputPorts(1);
    vnGraph* g = b.diagram().createSubsystemGraph(&ss);
    VNBlock& in = b.block(INPORT_BLOCK, u"In1", 0, 1, g);
    VNBlock& out = b.block(OUTPORT_BLOCK, u"Out1", 1, 0, g);
    return {&ss, g, &in, &out};
}

struct PrePass {
    DstToSrcPortMap map;
    SpecSrcMgr specSrcs;
    // Compiles and then runs the pre-pass at once. Tests that change compiled port records in
    // between have to do the two steps themselves.
    void run(DiagramBuilder& b)
    {
        b.compile();
        vn_propagation::PresetUnitsOnSS(b.diagram(), map, specSrcs);
    }
    // The port that specified a port's unit, as "block:port:kind", or "none".
    std::string specOf(const VNBlock* block, int port, vnTypeInfo::PortType kind) const
    {
        // Looks the port up without inserting it, so asking about a port that has no entry does
        // not change the map.
        const auto it = map.find({block, port, kind});
        if (it == map.end()) {
            return "none";
        }
        // Only the block's name is given, not its path, so ports in different subsystems can yield
        // the same text. The kind is printed as a number, 2 for an output port.
        return fl::i18n::to_string(it->second->block->getName()) + ":" + std::to_string(it->second->port) + ":" +
               std::to_string(it->second->kind);
    }
};

constexpr auto IN = vnTypeInfo::INPUT_PORT;
constexpr auto OUT = vnTypeInfo::OUTPUT_PORT;

} // namespace

TEST(UnitPrePass, NestedSubsystemsAreCompletedInnermostFirstEachOnce)
{
    DiagramBuilder b;
    const int m = b.diagram().getUnitTable().addUnit("m", "length");
    std::vector<std::string> log;
    Subsystem outer = loggedSubsystem(b, u"Outer", log);
    Subsystem inner = loggedSubsystem(b, u"Inner", log, outer.graph);
    b.connect(*outer.in, 0, *inner.block, 0);
    b.connect(*inner.block, 0, *outer.out, 0);
    b.connect(*inner.in, 0, *inner.out, 0);
    // Both levels specify the unit on their own Inport, so neither subsystem depends on the other
    // for its value and the log shows purely the order of the work.
    outer.in->setPreCompOutputPortUnit(0, m);
    inner.in->setPreCompOutputPortUnit(0, m);
    PrePass p;
    p.run(b);
    // One entry for each subsystem, the inner one first. A second completion would add an entry,
    // and a store on an output would appear as "out0".
    EXPECT_EQ(log, (std::vector<std::string>{"Inner in0=" + std::to_string(m), "Outer in0=" + std::to_string(m)}));
    // Each subsystem input names the Inport inside that specified it.
    EXPECT_EQ(p.specOf(inner.block, 0, IN), "In1:0:2");
    EXPECT_EQ(p.specOf(outer.block, 0, IN), "In1:0:2");
    // Both Inports are called In1, so the texts above cannot tell them apart. Comparing the
    // pointer shows that it is the inner one.
    EXPECT_EQ(p.map.at({inner.block, 0, IN})->block, inner.in);
}

TEST(UnitPrePass, TheDestinationsUnitGoesOutwardOntoUnitlessPlainSources)
{
    struct Source {
        InternalBlockTypeEnum type;
        // The unit the source block specified itself, with -1 for none. Such a unit outlasts a
        // disagreement, whereas one that exists only in the compiled record can be cleared.
        int pre;       // pre-compiled output unit
        int compiled;  // the compiled unit before the pre-pass
        int busType;
        bool structure;
    };
    struct Case {
        const char* name;
        std::vector<Source> sources;
        std::vector<int> units; // the sources' output units afterwards
    };
    // The table of cases needs the ids before any unit is added, so they are fixed here and
    // asserted against addUnit in each round.
    constexpr int M = 1;
    constexpr int KM = 2;
    const Case cases[] = {
        {"a unit-less source takes the unit", {{INPORT_BLOCK, -1, -1, 1, false}}, {M}},
        {"a source of a kind the pre-pass does not touch", {{GROUND_BLOCK, -1, -1, 1, false}}, {-1}},
        {"a bus never takes a unit", {{INPORT_BLOCK, -1, -1, 2, false}}, {-1}},
        {"a structure never takes a unit", {{INPORT_BLOCK, -1, -1, 1, true}}, {-1}},
        {"a source's own unit stays", {{SFUNCTION_BLOCK, KM, -1, 1, false}}, {KM}},
        {"a differing unit where some source has none: no outward step",
         {{INPORT_BLOCK, -1, -1, 1, false}, {SFUNCTION_BLOCK, -1, KM, 1, false}},
         {-1, KM}},
        {"a differing unit where every source has one is cleared",
         {{INPORT_BLOCK, M, -1, 1, false}, {SFUNCTION_BLOCK, -1, KM, 1, false}},
         {M, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DiagramBuilder b;
        VNUnitSys::UnitTable& units = b.diagram().getUnitTable();
        ASSERT_EQ(units.addUnit("m", "length"), M);
        ASSERT_EQ(units.addUnit("km", "length", 1000.0), KM);
        const int point = b.diagram().getDataTypeTable().registerDataType("Point", 0);
        b.diagram().getDataTypeTable().getDataType(point)->category = VNTypeSys::DT_CATEGORY_STRUCT;
        // E is the destination in every case and specifies m itself. That is the unit the pre-pass
        // tries to move outward to the sources.
        auto& E = b.block(SIGNALSPECIFICATION_BLOCK, u"E", 1, 0);
        E.setPreCompInputPortUnit(0, M);
        std::vector<VNBlock*> sources;
        for (std::size_t i = 0; i < c.sources.size(); ++i) {
            auto& s = b.block(c.sources[i].type, u"S", 0, 1);
            s.setPreCompOutputPortUnit(0, c.sources[i].pre);
            if (c.sources[i].structure) {
                s.setPreCompOutputPortDataType(0, point);
            }
            sources.push_back(&s);
        }
        // Only the first source has a line to E. Further sources are attached after the compile as
        // extra regions of the same input.
        b.connect(*sources[0], 0, E, 0);
        b.compile();
        for (std::size_t i = 0; i < sources.size(); ++i) {
            // Set after the compile, so that the pre-pass starts from exactly these values. In the
            // last case the sources then hold m, specified, and km, only compiled: all have a
            // unit, km differs from E's m and is cleared, giving {m, -1}. In the case before it
            // the first source has none, and nothing changes.
            sources[i]->getCompOutputPortRecord(0).unit = c.sources[i].compiled;
            sources[i]->getCompOutputPortRecord(0).busType = c.sources[i].busType;
            if (i > 0) { // a second region of the same input
                E.getCompilerData()->addBoundedSrc(0, VneActSrc(sources[i], 0, 0, 1, 0, 1));
            }
        }
        DstToSrcPortMap map;
        SpecSrcMgr specSrcs;
        vn_propagation::PresetUnitsOnSS(b.diagram(), map, specSrcs);
        std::vector<int> after;
        for (VNBlock* s : sources) {
            after.push_back(s->getCompOutputPortUnit(0));
        }
        EXPECT_EQ(after, c.units);
        // Whatever happens to the sources, the destination keeps the unit it specified.
        EXPECT_EQ(E.getCompInputPortUnit(0), M);
    }
}

TEST(UnitPrePass, AnSFunctionsUnitReachesTheOneOutportItDrives)
{
    DiagramBuilder b;
    const int m = b.diagram().getUnitTable().addUnit("m", "length");
    auto ss = b.subsystem(u"S", 0, 1);
    auto& F = b.block(SFUNCTION_BLOCK, u"F", 0, 1, ss.graph);
    // F drives the Outport directly and is the only block with a unit, so whatever appears on the
    // Outport or on the subsystem must come from it.
    b.connect(F, 0, *ss.outport(0), 0);
    F.setPreCompOutputPortUnit(0, m);
    PrePass p;
    p.run(b);
    EXPECT_EQ(ss.outport(0)->getCompInputPortUnit(0), m);
    // The Outport's input takes its unit from F's output, port 0 of kind 2. For the subsystem's
    // output the map names F again and not the Outport in between, so a look-up leads straight to
    // the origin.
    EXPECT_EQ(p.specOf(ss.outport(0), 0, IN), "F:0:2");
    // The subsystem's output names the Outport's specifier.
    EXPECT_EQ(p.specOf(ss.block, 0, OUT), "F:0:2");
}

TEST(UnitPrePass, PortsWithAUnitAreCheckedAgainstTheUnitSystemsOnceAtTheEnd)
{
    DiagramBuilder b;
    const int m = b.diagram().getUnitTable().addUnit("m", "length");
    auto& In = b.block(INPORT_BLOCK, u"In", 0, 1);
    auto& Empty = b.block(INPORT_BLOCK, u"Empty", 0, 1);
    auto& Out = b.block(OUTPORT_BLOCK, u"Out", 1, 0);
    b.connect(In, 0, Out, 0);
    In.setPreCompOutputPortUnit(0, m);
    // Unit 0 is a specified unit, unlike -1, and still needs no check.
    Empty.setPreCompOutputPortUnit(0, 0);
    PrePass p;
    p.run(b);
    // In's own unit is checked; Empty's unit 0 and Out's input, which has no unit, are not.
    EXPECT_EQ(b.blockContext().rec.count("checkAndReportDisallowedUnitSystems"), 1u);
    // The final false marks the port as an output, the one on which In specified its unit.
    EXPECT_EQ(b.blockContext().rec.last("checkAndReportDisallowedUnitSystems")->text(),
              "checkAndReportDisallowedUnitSystems(ptr, In, 0, " + std::to_string(m) + ", false)");
}

TEST(UnitPrePass, AnUntraceableSpecSourceEmptiesTheMapWithoutAnError)
{
    DiagramBuilder b;
    const int m = b.diagram().getUnitTable().addUnit("m", "length");
    auto& Known = b.block(SFUNCTION_BLOCK, u"K", 0, 1); // enters the map first
    auto& S = b.block(INPORT_BLOCK, u"S", 0, 1);
    auto& E = b.block(SIGNALSPECIFICATION_BLOCK, u"E", 1, 0);
    b.connect(S, 0, E, 0);
    Known.setPreCompOutputPortUnit(0, m);
    // The two steps of PrePass::run are spelled out here, because E's compiled record has to be
    // changed between them.
    b.compile();
    // E carries a unit that nothing specified: pushing it outward has no source to name.
    E.getCompInputPortRecord(0).unit = m;
    DstToSrcPortMap map;
    SpecSrcMgr specSrcs;
    EXPECT_NO_THROW(vn_propagation::PresetUnitsOnSS(b.diagram(), map, specSrcs));
    // K alone would have left an entry. An empty map therefore means that everything recorded was
    // dropped, not just the port that could not be traced.
    EXPECT_TRUE(map.empty());
    EXPECT_EQ(S.getCompOutputPortUnit(0), m); // what was set stays set
}

TEST(UnitPrePass, WhichPortsNeedAUnitSystemCheck)
{
    vntest::ScopedEngineContexts contexts;
    struct Case {
        const char* name;
        InternalBlockTypeEnum type;
        // The unit counts as the block's own when pre equals unit, and as propagated when pre is
        // -1 while unit is 1.
        int pre;
        int unit;
        // Being always checked matters only for port blocks: it brings in a propagated unit on one
        // of them, but the last case, a ground block with the same flag, stays unchecked.
        bool always;
        bool exempt;
        bool synthesized;
        bool checked;
    };
    const Case cases[] = {
        {"unit 0", INPORT_BLOCK, 0, 0, true, false, false, false},
        {"unit -1", GROUND_BLOCK, -1, -1, false, false, false, false},
        {"a port block's own unit", INPORT_BLOCK, 1, 1, false, false, false, true},
        {"a port block's propagated unit", OUTPORT_BLOCK, -1, 1, false, false, false, false},
        {"a port block that is always checked", DIFFERENCE_BLOCK, -1, 1, true, false, false, true},
        {"an exempt port block", DYNAMIC_BLOCK, 1, 1, false, true, false, false},
        {"a synthesized signal specification", SIGNALSPECIFICATION_BLOCK, 1, 1, false, false, true, false},
        {"another block's own unit", GROUND_BLOCK, 1, 1, false, false, false, true},
        {"another block's propagated unit", GROUND_BLOCK, -1, 1, true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DiagramBuilder b;
        b.diagram().getUnitTable().addUnit("m", "length");
        auto& B = b.block(c.type, u"B", 0, 1);
        B.setPreCompOutputPortUnit(0, c.pre);
        B.setBlockFlag(VNBlock::BLK_FLAG_SYNTHESIZED, c.synthesized);
        // The answers have to be in place before the helper is called. The final check answers
        // true, so the helper's result is true exactly when that check was reached.
        b.blockContext().rec.answer<bool>("isUnitAlwaysChecked", c.always);
        b.blockContext().rec.answer<bool>("isUnitCheckExempt", c.exempt);
        b.blockContext().rec.answer<bool>("checkAndReportDisallowedUnitSystems", true);
        EXPECT_EQ(vn_propagation::CheckAndReportDisallowedUnitSystemsHelper(b.diagram().getUnitTable(), &B, 0, c.unit, false),
                  c.checked);
        EXPECT_EQ(b.blockContext().rec.count("checkAndReportDisallowedUnitSystems"), c.checked ? 1u : 0u);
    }
}

TEST(UnitPrePass, ASubsystemPortIsCheckedThroughItsPortBlockUnlessItSitsInAConverter)
{
    struct Case {
        const char* name;
        // Stands for the block a subsystem was made from. The converter's name here suppresses the
        // check, unless the subsystem itself bears a converter's name.
        const char16_t* relatedName; // the first related block's name, or null
        const char16_t* ownName;
        bool checked;
    };
    const Case cases[] = {
        {"an ordinary subsystem", nullptr, u"S", true},
        {"made from a converter", u"Vantric-PS\nConverter", u"S", false},
        {"a converter itself", u"Vantric-PS\nConverter", u"PS-Vantric\nConverter", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DiagramBuilder b;
        b.diagram().getUnitTable().addUnit("m", "length");
        auto ss = b.subsystem(c.ownName, 1, 0);
        // The unit is specified on the Inport inside, and the subsystem block has none of its own.
        // Id 1 is the "m" added above, the first unit in the table.
        ss.inport(0)->setPreCompOutputPortUnit(0, 1);
        // This block exists in every case, but it is linked to the subsystem only when the case
        // gives a name. The ordinary subsystem thus has no related blocks.
        auto& related = b.block(GROUND_BLOCK, c.relatedName != nullptr ? c.relatedName : u"R", 0, 0);
        if (c.relatedName != nullptr) {
            ss.block->setCompRelatedBlocks({&related});
        }
        b.blockContext().rec.answer<bool>("checkAndReportDisallowedUnitSystems", true);
        EXPECT_EQ(vn_propagation::CheckAndReportDisallowedUnitSystemsHelper(b.diagram().getUnitTable(), ss.block, 0, 1, true),
                  c.checked);
        // A port index beyond the data inputs is never checked.
        EXPECT_FALSE(vn_propagation::CheckAndReportDisallowedUnitSystemsHelper(b.diagram().getUnitTable(), ss.block, 1, 1,
                                                                               true));
    }
}

TEST(UnitPrePass, EachSubsystemIsCompletedOnceWhateverItsDepth)
{
    // The innermost graph is walked once while its parents are completed and once as a system of its
    // own; a subsystem completed twice would walk it again.
    for (const int depth : {1, 2, 3}) {
        SCOPED_TRACE(depth);
        DiagramBuilder b;
        const int m = b.diagram().getUnitTable().addUnit("m", "length");
        vnGraph* graph = nullptr;
        // Each subsystem is created in the graph of the one before, starting from null for the top
        // level. After the loop, graph is the innermost one.
        for (int d = 0; d < depth; ++d) {
            graph = b.subsystem(u"S" + fl::i18n::to_ustring(std::to_string(d)), 0, 0, graph).graph;
        }
        // The only block with a unit. The exemption query about it is used to count how often its
        // graph was walked.
        auto& E = b.block(SIGNALSPECIFICATION_BLOCK, u"E", 0, 1, graph);
        E.setPreCompOutputPortUnit(0, m);
        PrePass p;
        p.run(b);
        std::size_t walks = 0;
        for (const vntest::RecordedCall& c : b.blockContext().rec.calls()) {
            // Argument 0 of the query is the block asked about, so queries for other blocks are
            // left out. The total must be 2 for depths 1, 2 and 3 alike; a count that grew with
            // the depth would mean repeated work.
            walks += c.op == "isUnitCheckExempt" && c.arg<const VNBlock*>(0) == &E ? 1 : 0;
        }
        EXPECT_EQ(walks, 2u);
    }
}

TEST(UnitPrePass, ASubsystemPortFallsBackOnTheSubsystemsExemption)
{
    struct Case {
        bool innerExempt;
        bool subsystemExempt;
        bool checked;
    };
    for (const Case c : {Case{false, false, true}, Case{true, false, true}, Case{false, true, true},
                         Case{true, true, false}}) {
        SCOPED_TRACE(std::to_string(c.innerExempt) + std::to_string(c.subsystemExempt));
        DiagramBuilder b;
        const int m = b.diagram().getUnitTable().addUnit("m", "length");
        auto ss = b.subsystem(u"S", 1, 0);
        ss.inport(0)->setPreCompOutputPortUnit(0, m);
        const VNBlock* inner = ss.inport(0);
        const VNBlock* outer = ss.block;
        // The answer depends on which block is asked about: the Inport inside, the subsystem, or
        // any other block, which is not exempt. This lets the two exemptions be set independently.
        b.blockContext().rec.answerWith("isUnitCheckExempt", [&](const vntest::RecordedCall& call) {
            const VNBlock* block = call.arg<const VNBlock*>(0);
            return block == inner ? c.innerExempt : block == outer ? c.subsystemExempt : false;
        });
        EXPECT_EQ(vn_propagation::CheckAndReportDisallowedUnitSystemsHelper(b.diagram().getUnitTable(), ss.block, 0, m,
                                                                            true),
                  false); // the platform's check answers false: only whether it was asked counts
        // The check is skipped only when both are exempt. With the Inport exempt and the subsystem
        // not (true, false) it is still made, and likewise the other way round.
        EXPECT_EQ(b.blockContext().rec.count("checkAndReportDisallowedUnitSystems"), c.checked ? 1u : 0u);
    }
}

TEST(UnitPrePass, AClearedSourceLeavesTheRecordedPortsAndIsNotUsedAgain)
{
    DiagramBuilder b;
    VNUnitSys::UnitTable& units = b.diagram().getUnitTable();
    const int m = units.addUnit("m", "length");
    const int km = units.addUnit("km", "length", 1000.0);
    auto& S = b.block(INPORT_BLOCK, u"S", 0, 1);
    std::vector<VNBlock*> dsts;
    for (const int unit : {m, km, m}) {
        // The name uses the number of destinations so far, so the push_back must come after it:
        // E1, E2 and E3 get m, km and m.
        auto& E = b.block(SIGNALSPECIFICATION_BLOCK, u"E" + fl::i18n::to_ustring(std::to_string(dsts.size() + 1)), 1, 0);
        E.setPreCompInputPortUnit(0, unit);
        // One output feeds all three inputs, so S is the source each destination looks at in turn.
        b.connect(S, 0, E, 0);
        dsts.push_back(&E);
    }
    // Every port with a unit would be checked, S's output included.
    b.blockContext().rec.answer<bool>("isUnitAlwaysChecked", true);
    PrePass p;
    p.run(b);
    // E1 gives S its unit, E2 disagrees and clears it, E3 no longer looks at S.
    EXPECT_EQ(S.getCompOutputPortUnit(0), -1);
    // Clearing the unit also removes S's entry from the map, so no specifier is left for a port
    // without a unit.
    EXPECT_EQ(p.specOf(&S, 0, OUT), "none");
    std::vector<std::string> checked;
    for (const vntest::RecordedCall& c : b.blockContext().rec.calls()) {
        if (c.op == "checkAndReportDisallowedUnitSystems") {
            // Argument 1 is the block, as argument 0 is the pointer that the recorder prints as
            // "ptr".
            checked.push_back(fl::i18n::to_string(c.arg<const VNBlock*>(1)->getName()));
        }
    }
    // S had a unit for a while and every port with a unit is to be checked, yet it is not in the
    // list: clearing took it out of the recorded ports. The destinations are checked in the order
    // they were created.
    EXPECT_EQ(checked, (std::vector<std::string>{"E1", "E2", "E3"}));
}
