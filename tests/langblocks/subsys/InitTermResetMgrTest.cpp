/*
 * Checks the rules on where initialize, terminate and reset subsystems (IRT subsystems) may stand,
 * what must stand beside them, and how they combine with referenced models, root ports and
 * variants. A test builds a diagram, runs one check and compares the outcome with the exact
 * message expected, paths included. Most checks return a diagnostic, null meaning that the diagram
 * passes, while the edit-time placement check throws instead. The root port checks work on a
 * compiled diagram, so there the tests compile first and then adjust rates and build settings.
 * Reset settings of referenced models come from a recorded engine, whose call counts also show
 * whether a check did any work.
 */
#include "langblocks/subsys/InitTermResetMgr.hpp"

#include "langblocks/common/VNLangBlocksUtil.hpp"
#include "langblocks/ctrlport/TriggerPortBlock.hpp"
#include "langblocks/ctrlport/TriggerPortBlockPrmDescs.hpp"
#include "langblocks/subsys/InitTermResetMgrImpl.hpp"
#include "langblocks/virtual_blks/InlineVariantBlock.hpp"
#include "langblocks/virtual_blks/VariantSrcBlock.hpp"
#include "messages/Vantric/Subsystems.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/compileengine/VneCompilerData.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramSimParams.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/modelservices/DiagnosticException.hpp"
#include "tests/langblocks/subsys/InitTermResetTestSupport.hpp"

#include <boost/any.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using namespace irttest;
namespace S = Vantric::Subsystems;
using ResetSpecs = VnGrClasses::VNContext::ResetSpecs;

// The wrappers pass the raw result to own, so a test can hold a diagnostic without releasing it by
// hand.
class InitTermResetMgrTest : public IRTTest {
protected:
    Diagnostic preCompile() { return own(InitTermResetMgr::PreCompValidateInitTermResetSubsystems(&b.diagram())); }
    Diagnostic compiledCheck() { return own(InitTermResetMgr::CheckForInvalidBlocks(&b.diagram())); }
};

// ---- one IRT subsystem of a kind per hierarchy level ----------------------------------------------------

TEST_F(InitTermResetMgrTest, TwoInitializeSubsystemsAtOneLevelAreReportedForTheGraphWhereTheSecondWasMet)
{
    // Above the virtual subsystem first: the second is met inside it.
    plain(GROUND_BLOCK, u"G");
    // I1 stands in the root and I2 inside V. A virtual subsystem opens no level of its own, so the
    // two collide. Diagram order decides which graph is named: I1 is met first, so the message
    // carries V's path.
    irt(u"I1", INIT);
    Subsystem v = virtualSS(u"V");
    irt(u"I2", INIT, v.graph);
    EXPECT_TRUE(isOnly(preCompile(), S::MultipleInitSubsysAtSameLevel(v.graph->getFullPath(false))));
}

TEST_F(InitTermResetMgrTest, InsideTheVirtualSubsystemFirstTheSecondIsMetInTheGraphAbove)
{
    // The Ground block is non-virtual company for the IRT subsystems, which leaves the duplicate
    // as the only rule broken. Other tests add one for the same reason.
    plain(GROUND_BLOCK, u"G");
    // V now comes before I1, so the walk has already met I2 when it reaches I1 in the root, and
    // the root's path is reported.
    Subsystem v = virtualSS(u"V");
    irt(u"I2", INIT, v.graph);
    irt(u"I1", INIT);
    EXPECT_TRUE(isOnly(preCompile(), S::MultipleInitSubsysAtSameLevel(b.root().getFullPath(false))));
}

TEST_F(InitTermResetMgrTest, IRTSubsystemsAtDifferentNonVirtualLevelsPass)
{
    plain(GROUND_BLOCK, u"G");
    irt(u"I1", INIT);
    irt(u"T1", TERM);
    irt(u"R1", RESET, nullptr, "r");
    // An atomic subsystem is non-virtual and starts a new level, so each kind may appear once more
    // inside it, and even the reset identifier r may be used again. The new level needs its own
    // non-virtual block, hence H.
    Subsystem a = atomic(u"A");
    plain(GROUND_BLOCK, u"H", a.graph);
    irt(u"I2", INIT, a.graph);
    irt(u"T2", TERM, a.graph);
    irt(u"R2", RESET, a.graph, "r");
    EXPECT_EQ(preCompile(), nullptr);
}

TEST_F(InitTermResetMgrTest, TwoTerminateSubsystemsAtOneLevel)
{
    plain(GROUND_BLOCK, u"G");
    irt(u"T1", TERM);
    irt(u"T2", TERM);
    EXPECT_TRUE(isOnly(preCompile(), S::MultipleTermSubsysAtSameLevel(b.root().getFullPath(false))));
}

TEST_F(InitTermResetMgrTest, ResetsCollideByIdentifierAndNamingNoneCountsAsReset)
{
    // One row describes two reset subsystems side by side in the root. A null identifier means
    // that none is given, and collision is the identifier expected in the message.
    struct Case {
        const char* first;
        bool firstWithInitialize;
        const char* second;
        bool secondWithInitialize;
        const char* collision; // null: none
    };
    // A missing or empty identifier counts as "Reset", so the first two rows collide under that
    // name. In the third row r meets r although the initialize flags differ, so the flag plays no
    // part. In the last row "Reset" and r are different identifiers and pass.
    for (const Case& c : {Case{nullptr, false, nullptr, false, "Reset"}, Case{"", false, nullptr, false, "Reset"},
                          Case{"r", false, "r", true, "r"}, Case{"r", false, "s", false, nullptr},
                          Case{nullptr, false, "r", true, nullptr}}) {
        SCOPED_TRACE(std::string(c.first == nullptr ? "-" : c.first) + "/" + (c.second == nullptr ? "-" : c.second));
        // Each row gets a fresh host, since subsystems left from an earlier row would share the
        // root and collide with the new ones.
        lbtest::LangBlocksHost local;
        vntest::DiagramBuilder& d = local.builder();
        // A deque keeps its elements in place when another is added at the end, so the first
        // manager's address stays valid after the second is created. A vector could move it.
        std::deque<EventListenerBlockMgr> mgrs;
        d.block(GROUND_BLOCK, u"G", 0, 0);
        auto r1 = d.subsystem(u"R1", 0, 0);
        sstest::addEventListener(d, r1.graph, mgrs.emplace_back()).configure(RESET, c.first, c.firstWithInitialize);
        auto r2 = d.subsystem(u"R2", 0, 0);
        sstest::addEventListener(d, r2.graph, mgrs.emplace_back()).configure(RESET, c.second, c.secondWithInitialize);
        const Diagnostic found = own(InitTermResetMgr::PreCompValidateInitTermResetSubsystems(&d.diagram()));
        if (c.collision == nullptr) {
            EXPECT_EQ(found, nullptr);
        } else {
            EXPECT_TRUE(isOnly(found, S::MultipleResetSSWithSameIDAtSameLevel(std::string(c.collision),
                                                                              d.root().getFullPath(false))));
        }
    }
}

// ---- the company rule ---------------------------------------------------------------------------------

TEST_F(InitTermResetMgrTest, AnAtomicSubsystemHoldingOnlyAnInitializeSubsystemAndVirtualBlocks)
{
    // A and the virtual V inside it form one level, and apart from the IRT subsystem that level
    // holds only virtual blocks. The message names A's graph, since the level starts there.
    Subsystem a = atomic(u"A");
    irt(u"I", INIT, a.graph);
    virtualBlock(u"Goto", a.graph);
    Subsystem v = virtualSS(u"V", a.graph);
    virtualBlock(u"Goto2", v.graph);
    EXPECT_TRUE(isOnly(preCompile(), S::NoNonVirtualBlocksAlongWithIRT(a.graph->getFullPath(false))));

    // The waiver is a setting of the compiled diagram, so the diagram is compiled before it can be
    // switched on and off.
    b.compile();
    b.diagram().getCompBD()->setWaiveIRTCompanyRule(true);
    EXPECT_EQ(preCompile(), nullptr) << "the compiled diagram waives the rule";
    b.diagram().getCompBD()->setWaiveIRTCompanyRule(false);
    EXPECT_NE(preCompile(), nullptr);

    // A non-virtual block met through the virtual subsystem counts for the level.
    plain(GROUND_BLOCK, u"G", v.graph);
    EXPECT_EQ(preCompile(), nullptr);
}

TEST_F(InitTermResetMgrTest, ANonVirtualSubsystemBesideTheIRTSubsystemIsCompany)
{
    Subsystem a = atomic(u"A");
    irt(u"I", INIT, a.graph);
    // Inner is itself the non-virtual block that A needs. The Ground block in it belongs to
    // Inner's own level.
    Subsystem inner = atomic(u"Inner", a.graph);
    plain(GROUND_BLOCK, u"G", inner.graph);
    EXPECT_EQ(preCompile(), nullptr);
}

TEST_F(InitTermResetMgrTest, ARootHoldingOnlyIRTSubsystemsFailsForTheRootGraph)
{
    // Two IRT subsystems are not company for each other, so the root still fails with both
    // present.
    irt(u"I", INIT);
    irt(u"R", RESET);
    virtualBlock(u"Goto", &b.root());
    EXPECT_TRUE(isOnly(preCompile(), S::NoNonVirtualBlocksAlongWithIRT(b.root().getFullPath(false))));
}

TEST_F(InitTermResetMgrTest, AModelWithoutIRTSubsystemsNeverNeedsCompany)
{
    virtualBlock(u"Goto", &b.root());
    // The level inside A has only a virtual block, as in the failing cases, but the rule applies
    // only where an IRT subsystem is present.
    Subsystem a = atomic(u"A");
    virtualBlock(u"Goto", a.graph);
    EXPECT_EQ(preCompile(), nullptr);
}

// ---- the feature switch ----------------------------------------------------------------------------------

TEST_F(InitTermResetMgrTest, WithTheFeatureOffNothingIsWalked)
{
    // The two initialize subsystems would fail the pre-compile check, and the Model block with its
    // prepared answer would cause an engine request. Each would show up if the switched-off
    // feature still let the walk run.
    irt(u"I1", INIT);
    irt(u"I2", INIT);
    plain(MODELREFERENCE_BLOCK, u"M");
    contexts.engine.rec.answer<ResetSpecs>("getRefModelResetSpecs", ResetSpecs{{u"R", false}});
    b.compile();
    {
        // The scoped value ends with this block, so the last expectation runs with the feature on
        // again and confirms that the diagram does break a rule.
        const vnfeature::ScopedValue off(*VNFEAT_InitTermSubsystems, 0);
        EXPECT_EQ(preCompile(), nullptr);
        EXPECT_EQ(compiledCheck(), nullptr);
    }
    EXPECT_EQ(contexts.engine.rec.count("getRefModelResetSpecs"), 0U);
    EXPECT_NE(preCompile(), nullptr) << "on, the same diagram fails";
}

TEST_F(InitTermResetMgrTest, TheCompiledCheckReadsTheSwitchTwice)
{
    b.compile();
    // The counter is cleared after compiling, so it holds only the reads made by the check itself.
    VNFEAT_InitTermSubsystems->resetUses();
    EXPECT_EQ(compiledCheck(), nullptr);
    EXPECT_EQ(VNFEAT_InitTermSubsystems->uses(), 2);
}

// ---- reset settings of referenced models ------------------------------------------------------------------

TEST_F(InitTermResetMgrTest, AReferencedModelsResetMustAgreeOnInitializingWithTheTopModel)
{
    // Each row sets the one reset subsystem of the top model; conflict tells whether it disagrees
    // with what the referenced model reports.
    struct Case {
        const char* topName;
        bool topWithInitialize;
        bool conflict;
    };
    // The referenced model reports Q with initialize and R without. R with initialize therefore
    // conflicts, R without agrees, and S has no counterpart to disagree with.
    for (const Case& c : {Case{"R", true, true}, Case{"R", false, false}, Case{"S", true, false}}) {
        SCOPED_TRACE(std::string(c.topName) + (c.topWithInitialize ? " with initialize" : ""));
        lbtest::LangBlocksHost local;
        vntest::DiagramBuilder& d = local.builder();
        std::deque<EventListenerBlockMgr> mgrs;
        // The Model block is placed one non-virtual level below the root, so its settings are
        // found only if the check looks through the hierarchy. They are compared with a reset
        // subsystem in the root.
        Subsystem holder = d.subsystem(u"H", 0, 0);
        holder.block->setGrPrmValue(SubsystemBlock::PRM_TREAT_AS_ATOMIC_UNIT, "on");
        VNBlock& model = d.block(MODELREFERENCE_BLOCK, u"M", 0, 0, holder.graph);
        auto r = d.subsystem(u"R", 0, 0);
        sstest::addEventListener(d, r.graph, mgrs.emplace_back()).configure(RESET, c.topName, c.topWithInitialize);
        contexts.engine.rec.answer<ResetSpecs>("getRefModelResetSpecs", ResetSpecs{{u"Q", true}, {u"R", false}});

        const Diagnostic found = own(InitTermResetMgr::PreCompValidateInitTermResetSubsystems(&d.diagram()));
        if (c.conflict) {
            // The message names the identifier, then the graph holding the top model's reset
            // subsystem, then the Model block whose settings differ.
            EXPECT_TRUE(isOnly(found, S::ConflictingResetSpecificationsInTopAndSubModel(
                                          u"R", d.root().getFullPath(false), model.getFullPath(false))));
        } else {
            EXPECT_EQ(found, nullptr);
        }
    }
}

TEST_F(InitTermResetMgrTest, WithoutReferencedResetSettingsTheTopModelIsNotWalked)
{
    plain(MODELREFERENCE_BLOCK, u"M");
    irt(u"R", RESET, nullptr, "R", true);
    EXPECT_EQ(preCompile(), nullptr);
    // The engine was given no reset settings to report, so R has nothing to conflict with. The
    // single request shows that the referenced model was asked all the same.
    EXPECT_EQ(contexts.engine.rec.count("getRefModelResetSpecs"), 1U);
}

// ---- the edit-time placement check ------------------------------------------------------------------------

TEST_F(InitTermResetMgrTest, AnIRTSubsystemInsideAnotherFailsNamingTheNearestEnclosingOne)
{
    Subsystem outer = irt(u"O", INIT);
    Subsystem middle = irt(u"M", TERM, outer.graph);
    Subsystem between = atomic(u"A", middle.graph);
    Subsystem inner = irt(u"I", RESET, between.graph);
    try {
        InitTermResetMgr::ValidateInitTermResetSubsystems(&sstest::subsystemOf(inner));
        FAIL() << "expected a refusal";
    } catch (const vnsv::except::DiagnosticException& e) {
        // The assertion stops the test before items[0] is read from an empty list.
        ASSERT_EQ(e.diagnostic().items.size(), 1U);
        EXPECT_EQ(*e.diagnostic().items[0].message,
                  S::InitTermResetSSWithinAnotherInitTermResetSS(inner.block->getFullPath(false),
                                                                 middle.block->getFullPath(false)));
    }
    // O contains other IRT subsystems yet passes, because the check looks only at what encloses
    // the subsystem it is given.
    EXPECT_NO_THROW(InitTermResetMgr::ValidateInitTermResetSubsystems(&sstest::subsystemOf(outer)));
}

TEST_F(InitTermResetMgrTest, InsideACallableFunctionAnIRTSubsystemMayHaveNoInputs)
{
    Subsystem function = b.subsystem(u"F", 0, 0);
    // F becomes a callable function through its trigger port: the type is function call, the
    // function flag is on, and the port is registered with F's graph. The check on the subsystems
    // inside F depends on this setup.
    auto& trigger = b.adopt(std::make_unique<TriggerPortBlock>(&b.blockContext()), u"Trigger", function.graph);
    trigger.setGrEnumParamValue(TriggerPortBlockPrmDescs::TRIGGER_TYPE, TRIGGER_FUNCTION_CALL);
    trigger.setGrBooleanParamValue(TriggerPortBlockPrmDescs::IS_VANTRIC_FUNCTION, true);
    function.graph->setControlPortBlock(CONTROLPORT_TRIGGER, &trigger);
    Subsystem withInput = irt(u"I", INIT, function.graph, nullptr, false, 1, 0);
    Subsystem without = irt(u"J", TERM, function.graph);
    try {
        InitTermResetMgr::ValidateInitTermResetSubsystems(&sstest::subsystemOf(withInput));
        FAIL() << "expected a refusal";
    } catch (const vnsv::except::DiagnosticException& e) {
        ASSERT_EQ(e.diagnostic().items.size(), 1U);
        EXPECT_EQ(*e.diagnostic().items[0].message,
                  S::InitTermResetSSCannotHaveInportBlock(withInput.block->getFullPath(false),
                                                          function.block->getFullPath(false)));
    }
    EXPECT_NO_THROW(InitTermResetMgr::ValidateInitTermResetSubsystems(&sstest::subsystemOf(without)));
}

// ---- block queries ------------------------------------------------------------------------------------------

TEST_F(InitTermResetMgrTest, TheParentIRTSubsystemSkipsVirtualOnesAndNotTheBlockItself)
{
    // From the outside in the nesting is O, A, I, with X in A and Y in I. For X the search passes
    // the atomic A and ends at O; for Y it ends at I.
    Subsystem outer = irt(u"O", INIT);
    plain(GROUND_BLOCK, u"G", outer.graph);
    Subsystem a = atomic(u"A", outer.graph);
    VNBlock& x = plain(GROUND_BLOCK, u"X", a.graph);
    Subsystem inner = irt(u"I", RESET, a.graph);
    VNBlock& y = plain(GROUND_BLOCK, u"Y", inner.graph);
    VNBlock& top = plain(GROUND_BLOCK, u"T");

    EXPECT_EQ(InitTermResetMgr::GetParentInitTermResetSS(&x), outer.block);
    EXPECT_EQ(InitTermResetMgr::GetParentInitTermResetSS(&y), inner.block);
    EXPECT_EQ(InitTermResetMgr::GetParentInitTermResetSS(inner.block), outer.block) << "the block itself is not asked";
    EXPECT_EQ(InitTermResetMgr::GetParentInitTermResetSS(&top), nullptr);
    inner.block->setBlockFlag(VNBlock::BLK_FLAG_VIRTUAL, true);
    EXPECT_EQ(InitTermResetMgr::GetParentInitTermResetSS(&y), outer.block) << "a virtual one is passed over";

    // Before rates are known the utilities ask the manager.
    EXPECT_TRUE(VNLangBlocksUtil::BlockIsWithinInitTermResetFunction(&x));
    // The answers agree with the parent search above: X has O around it, and the block in the root
    // has no IRT subsystem.
    EXPECT_FALSE(VNLangBlocksUtil::BlockIsWithinInitTermResetFunction(&top));
}

TEST_F(InitTermResetMgrTest, ABlockIsWithinTheParentWhenItLiesBelowTheAtomicUnitAboveTheIRTSubsystem)
{
    // S lies in the virtual V inside the atomic A. V is skipped on the way up, so A is the unit
    // that counts: blocks at any depth in A are within it, while those in B or in the root are
    // not.
    Subsystem a = atomic(u"A");
    Subsystem v = virtualSS(u"V", a.graph);
    Subsystem s = irt(u"S", INIT, v.graph);
    VNBlock& inA = plain(GROUND_BLOCK, u"X", a.graph);
    Subsystem deeper = atomic(u"D", a.graph);
    VNBlock& below = plain(GROUND_BLOCK, u"Y", deeper.graph);
    Subsystem other = atomic(u"B");
    VNBlock& elsewhere = plain(GROUND_BLOCK, u"Z", other.graph);
    VNBlock& top = plain(GROUND_BLOCK, u"T");
    Subsystem atTop = irt(u"I", INIT);

    EXPECT_TRUE(InitTermResetMgr::CheckIfBlockIsWithinParentOfInitTermResetSS(&inA, s.block));
    EXPECT_TRUE(InitTermResetMgr::CheckIfBlockIsWithinParentOfInitTermResetSS(&below, s.block));
    EXPECT_FALSE(InitTermResetMgr::CheckIfBlockIsWithinParentOfInitTermResetSS(&elsewhere, s.block));
    EXPECT_FALSE(InitTermResetMgr::CheckIfBlockIsWithinParentOfInitTermResetSS(&top, s.block));
    EXPECT_TRUE(InitTermResetMgr::CheckIfBlockIsWithinParentOfInitTermResetSS(&elsewhere, atTop.block))
        << "no atomic unit above the IRT subsystem";
}

// ---- root inputs and outputs in code generation ------------------------------------------------------------

class RootIOTest : public InitTermResetMgrTest {
protected:
    // The subsystem has no inputs and one output. It is created by a member initializer, which
    // runs after the base fixture is constructed, so the diagram already exists.
    Subsystem source = irt(u"I", INIT, nullptr, nullptr, false, 0, 1);
    VNBlock* rootOut = nullptr;

    // A root Outport fed from the IRT subsystem; the engine's active source of the Outport is the
    // block inside (the block `inner`) after the subsystem itself.
    void build(VNBlock& inner)
    {
        plain(GROUND_BLOCK, u"G");
        rootOut = &b.add(OUTPORT_BLOCK, u"Out1", 1, 0);
        b.connect(*source.block, 0, *rootOut, 0);
        // The hook has to be added before compile is called, because it runs during the
        // Connections step and appends the inner block behind the source already recorded for the
        // port.
        b.addCompileHook([this, &inner](vntest::DiagramBuilder::CompileStep step, vntest::DiagramBuilder&) {
            if (step == vntest::DiagramBuilder::CompileStep::Connections) {
                rootOut->getCompilerData()->addActSrc(0, VneActSrc(&inner, 0, 0, 1, 0, 1));
            }
        });
        b.compile();
        // The event rate, zeroed external memory, build mode 1 and a rapid accelerator status of 0
        // together bring the check to the point of reporting. Later tests start from this state
        // and change one thing at a time.
        rootOut->registerBlockRate(VNBlock::createModelWideEventRate(7, u"init"));
        b.diagram().setZeroExternalMemoryAtStartup(true);
        b.diagram().getCompBD()->setBuildMode(1);
        vnBlockDiagramSimParams::of(b.diagram()).set("RapidAcceleratorSimStatus", vnRapidAcceleratorSimStatus{0});
    }
    Diagnostic check() { return own(InitTermResetMgr::CheckInitTermResetRootIOForXCG(&b.diagram())); }
};

TEST_F(RootIOTest, TheMessageFollowsTheTargetAndWhetherTheSourceIsAModelBlock)
{
    VNBlock& x = plain(GROUND_BLOCK, u"X", source.graph);
    // M exists from the start but is not yet a source of the Outport, so the first messages are
    // about X alone.
    VNBlock& m = plain(MODELREFERENCE_BLOCK, u"M", source.graph);
    build(x);
    const std::u16string root = rootOut->getFullPath(false);
    const std::u16string xPath = x.getFullPath(false);
    EXPECT_TRUE(isOnly(check(), S::InitTermResetSSCannotHaveRootIOsDPTOnly(root, std::int64_t{1}, xPath)));
    // Only the target changes, and the message switches from the DPTOnly form to the general one
    // with the same arguments.
    b.diagram().setIsDPTTarget(true);
    EXPECT_TRUE(isOnly(check(), S::InitTermResetSSCannotHaveRootIOs(root, std::int64_t{1}, xPath)));

    rootOut->getCompilerData()->addActSrc(0, VneActSrc(&m, 0, 0, 1, 0, 1)); // after x: x is still found first
    EXPECT_TRUE(isOnly(check(), S::InitTermResetSSCannotHaveRootIOs(root, std::int64_t{1}, xPath)));
}

TEST_F(RootIOTest, AModelBlockSourceTakesTheModelReferenceForm)
{
    VNBlock& m = plain(MODELREFERENCE_BLOCK, u"M", source.graph);
    // M is now the inner source itself, so both targets give the ModelRef form of the message.
    build(m);
    const std::u16string root = rootOut->getFullPath(false);
    EXPECT_TRUE(isOnly(check(), S::InitTermResetSSCannotHaveRootIOsDPTOnlyModelRef(root, std::int64_t{1},
                                                                                    m.getFullPath(false))));
    b.diagram().setIsDPTTarget(true);
    EXPECT_TRUE(isOnly(check(), S::InitTermResetSSCannotHaveRootIOsModelRef(root, std::int64_t{1}, m.getFullPath(false))));
}

TEST_F(RootIOTest, EachConditionOfTheCheckTurnsItOff)
{
    VNBlock& x = plain(GROUND_BLOCK, u"X", source.graph);
    build(x);
    // The check must report before any condition is turned off; otherwise the null results in the
    // loop would prove nothing.
    ASSERT_NE(check(), nullptr);
    VNRootBD& d = b.diagram();
    VNCompBD& c = *d.getCompBD();
    struct Case {
        const char* what;
        // Passing false restores a reporting state, so every row begins with all other conditions
        // met.
        std::function<void(bool)> set; // true: the check's way off
    };
    const std::vector<Case> cases{
        {"external memory not zeroed", [&](bool off) { d.setZeroExternalMemoryAtStartup(!off); }},
        {"not a code-generating build", [&](bool off) { c.setBuildMode(off ? 2 : 1); }},
        {"first further flag", [&](bool off) { c.setRootIOCheckFlagA(off); }},
        {"rapid accelerator",
         [&](bool off) {
             vnBlockDiagramSimParams::of(d).set("RapidAcceleratorSimStatus", vnRapidAcceleratorSimStatus{off ? 1 : 0});
         }},
        {"model-reference target 1", [&](bool off) { d.setModelRefTargetKind(off ? 1 : 0); }},
        {"second further flag", [&](bool off) { c.setRootIOCheckFlagB(off); }},
        {"no event rate", [&](bool off) {
             // A periodic rate takes the event rate's place and silences the check. The way back
             // registers event 9 instead of the original 7, which shows that the particular event
             // does not matter.
             rootOut->registerBlockRate(off ? VNBlock::createRate(1.0, 0.0) : VNBlock::createModelWideEventRate(9, u"r"));
         }}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        k.set(true);
        EXPECT_EQ(check(), nullptr);
        // Restoring the condition and checking again ties the null result to this condition and
        // not to something left by an earlier row.
        k.set(false);
        EXPECT_NE(check(), nullptr);
    }
    // The stored value is now a plain int. boost::any_cast by value demands the exact stored type
    // and does not convert, so even a 0 throws. This comes last because the property stays in that
    // state.
    vnBlockDiagramSimParams::of(d).set("RapidAcceleratorSimStatus", 0);
    EXPECT_THROW(check(), boost::bad_any_cast) << "a status of another type is the property map's cast error";
}

TEST_F(InitTermResetMgrTest, ARootBlockWithAnEventRateButNoSourceIsReportedWithoutABlockPath)
{
    plain(GROUND_BLOCK, u"G");
    VNBlock& out = b.add(OUTPORT_BLOCK, u"Out1", 1, 0);
    VNBlock& in = b.add(INPORT_BLOCK, u"In1", 0, 1);
    b.compile();
    // Only the Inport is given an event rate, so the unconnected Outport is not reported.
    in.registerBlockRate(VNBlock::createModelWideEventRate(8, u"term"));
    b.diagram().setZeroExternalMemoryAtStartup(true);
    b.diagram().getCompBD()->setBuildMode(1);
    vnBlockDiagramSimParams::of(b.diagram()).set("RapidAcceleratorSimStatus", vnRapidAcceleratorSimStatus{0});
    // With no destination recorded, the path is empty and the port number is 0. That fits a number
    // one above the found index, since the search leaves -1 when it finds nothing and index 0
    // appears as 1 in the tests above.
    EXPECT_TRUE(isOnly(own(InitTermResetMgr::CheckInitTermResetRootIOForXCG(&b.diagram())),
                       S::InitTermResetSSCannotHaveRootIOsDPTOnly(in.getFullPath(false), std::int64_t{0}, u"")));
    (void)out;
}

TEST_F(InitTermResetMgrTest, TheDestinationSearchPrefersOneInsideANonVirtualIRTSubsystem)
{
    Subsystem i = irt(u"I", INIT);
    VNBlock& inside = plain(GROUND_BLOCK, u"X", i.graph);
    VNBlock& outside = plain(GROUND_BLOCK, u"Y");
    VNBlock& in = b.add(INPORT_BLOCK, u"In1", 0, 1);
    b.compile();
    VNBlock* found = nullptr;
    // The start value 7 is no possible leftover of the search, so reading -1 afterwards shows that
    // the function sets the port even when there is no destination.
    int port = 7;
    InitTermResetMgr::FindDstPortInInitTermResetSS(&in, found, port);
    EXPECT_EQ(found, nullptr);
    EXPECT_EQ(port, -1);
    in.getCompilerData()->addActDst(0, VneActDst(&outside, 0, 0, 1, 0));
    InitTermResetMgr::FindDstPortInInitTermResetSS(&in, found, port);
    EXPECT_EQ(found, &outside) << "the last examined when none is inside";
    // The list is now outside, inside, outside. The match is neither first nor last, so it can
    // only be chosen for lying in the IRT subsystem, and its own port index 2 is returned.
    in.getCompilerData()->addActDst(0, VneActDst(&inside, 2, 0, 1, 0));
    in.getCompilerData()->addActDst(0, VneActDst(&outside, 0, 0, 1, 0));
    InitTermResetMgr::FindDstPortInInitTermResetSS(&in, found, port);
    EXPECT_EQ(found, &inside);
    EXPECT_EQ(port, 2);
}

// ---- variants ------------------------------------------------------------------------------------------------

TEST_F(InitTermResetMgrTest, AnIRTSubsystemInAVariantSubsystemForCodeVariantsIsRefused)
{
    // V is a variant subsystem with the choices C1 and C2, and S sits one level down in C1. The
    // check therefore has to climb from S through the choice to reach V.
    Subsystem v = b.subsystem(u"V", 0, 0);
    v.block->setGrEnumParamValue(SubsystemBlock::PRM_VARIANT, 1);
    Subsystem choice = atomic(u"C1", v.graph);
    choice.block->setGrParamValue(SubsystemBlock::PRM_VARIANT_CONTROL, "C1");
    atomic(u"C2", v.graph).block->setGrParamValue(SubsystemBlock::PRM_VARIANT_CONTROL, "C2");
    Subsystem s = irt(u"S", INIT, choice.graph);
    VNBlock& synthesized = plain(GROUND_BLOCK, u"X", s.graph);

    EXPECT_EQ(own(InitTermResetMgr::CheckInitTermResetAndVariant(s.block, &synthesized)), nullptr)
        << "the variant subsystem generates no preprocessor conditionals";
    v.block->setGrBooleanParamValue(SubsystemBlock::PRM_GENERATE_PREPROCESSOR_CONDITIONALS, true);
    // This confirms that the parameter made V a code variant configuration, so the refusal below
    // has the intended cause.
    ASSERT_TRUE(sstest::subsystemOf(v).IsVariantSubsystemConfigForCodeVariants());
    const std::u16string vPath = v.block->getFullPath(false);
    EXPECT_TRUE(isOnly(own(InitTermResetMgr::CheckInitTermResetAndVariant(s.block, &synthesized)),
                       S::InitTermResetSSCannotInVariantSSWithGpcOn(s.block->getFullPath(false), vPath, vPath)));
}

TEST_F(InitTermResetMgrTest, AnIRTSubsystemMadeFromAVariantSourceDependsOnItsPreprocessorConditionals)
{
    Subsystem s = irt(u"S", INIT);
    auto& source = b.adopt(std::make_unique<VariantSrcBlock>(&b.blockContext()), u"VS");
    VNBlock& synthesized = plain(GROUND_BLOCK, u"X", s.graph);
    // This records the variant source as the origin of X. The check uses it to get from a block
    // inside S back to the source whose settings decide the outcome.
    synthesized.setGrSynthesizedInfo(3, &source, 0);
    const std::u16string sPath = s.block->getFullPath(false);
    const std::u16string oPath = source.getFullPath(false);

    EXPECT_EQ(own(InitTermResetMgr::CheckInitTermResetAndVariant(s.block, &synthesized)), nullptr);
    source.setGrBooleanParamValue(InlineVariantBlock::PRM_GENERATE_PREPROCESSOR_CONDITIONALS, true);
    EXPECT_TRUE(source.isPreprocessorConditionOn());
    EXPECT_TRUE(isOnly(own(InitTermResetMgr::CheckInitTermResetAndVariant(s.block, &synthesized)),
                       S::InitTermResetSSCannotInlineVariantWithGpcOn(sPath, oPath, oPath)));
    // The preprocessor parameter is still on, but the override wins: the source no longer reports
    // the condition, and the same check passes again.
    source.setGrParamValue(InlineVariantBlock::PRM_OVERRIDE_USING_VARIANT, "V1");
    EXPECT_FALSE(source.isPreprocessorConditionOn()) << "an override keeps the conditionals out";
    EXPECT_EQ(own(InitTermResetMgr::CheckInitTermResetAndVariant(s.block, &synthesized)), nullptr);

    // Y has no recorded origin and S lies in no variant subsystem, so there is no variant to name.
    // The check refuses with a message that carries only the path of S.
    VNBlock& fromElsewhere = plain(GROUND_BLOCK, u"Y", s.graph);
    EXPECT_TRUE(isOnly(own(InitTermResetMgr::CheckInitTermResetAndVariant(s.block, &fromElsewhere)),
                       S::InitTermResetSSWithSideIOCannotSupportVariant(sPath)));
}

} // namespace
