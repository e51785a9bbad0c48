/*
 * Two checks that span several operations of a driver. The first counts how often each feature
 * switch is read while a step list is built: it fixes all switch values, clears the counters, runs
 * one operation and compares every counter, those expected to stay at 0 included. The second walks
 * the phases of a whole CodeGenerationRun, nested composites included, and compares the sequence
 * of design inspector steps. Neither needs the steps to run, since both look at how the lists are
 * built and what they hold.
 */
#include "tests/cgdriver/DriverTestSupport.hpp"

#include "platform/codegen/pass/CodeGenerationRun.hpp"
#include "platform/codegen/pass/DesignInspectorConfig.hpp"
#include "platform/codegen/pass/VncgFeatures.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace VNCG::Pass;
using namespace cgtest;

struct Switch {
    const char* name;
    VnFeature* feature;
};

// The names are the keys of the values and uses maps below. Lookups go from this table to those
// maps, so a key that matches no entry here is ignored without a failure; a new switch has to be
// added here to be counted.
const Switch switches[] = {
    {"VNCGEliminateAnonymousStructTypes", VNFEAT_VNCGEliminateAnonymousStructTypes},
    {"StructExplosion", VNFEAT_StructExplosion},
    {"UseIRModelInitCode", VNFEAT_UseIRModelInitCode},
    {"ReusableFcnInIR", VNFEAT_ReusableFcnInIR},
    {"XCGCGSubsysReturnByValue", VNFEAT_XCGCGSubsysReturnByValue},
    {"RemoveSize1MatrixTypes", VNFEAT_RemoveSize1MatrixTypes},
    {"XCGCGPruneModuleTypes", VNFEAT_XCGCGPruneModuleTypes},
    {"ReplaceSymbDivByDummyCallExpr", VNFEAT_ReplaceSymbDivByDummyCallExpr},
    {"CGIRPreMatrixFlatteningOpt", VNFEAT_CGIRPreMatrixFlatteningOpt},
    {"Memcpy", VNFEAT_Memcpy},
    {"ModRefForGlobalsToLocals", VNFEAT_ModRefForGlobalsToLocals},
    {"VantricGlobalReuse", VNFEAT_VantricGlobalReuse},
    {"VNPRVCheckOverflowFlag", VNFEAT_VNPRVCheckOverflowFlag},
    {"EliminateConstBlockIOAssignments", VNFEAT_EliminateConstBlockIOAssignments},
    {"vncgUseInterProcDeadCode", VNFEAT_vncgUseInterProcDeadCode},
};

using Operation = std::function<void(AbstractDriverPartialImpl&)>;

// The returned Driver is dropped, because the reads being counted happen while the list is built.
const Operation phase1 = [](AbstractDriverPartialImpl& d) { d.optimizeAndEmitCodePhase1(false); };
const Operation rerun = [](AbstractDriverPartialImpl& d) { d.optimizeAndEmitCodePhase1(true); };
const Operation opening = [](AbstractDriverPartialImpl& d) { d.optimizeAndEmitCodePhase2Opening(); };
const Operation middle = [](AbstractDriverPartialImpl& d) { d.optimizeAndEmitCodePhase2Middle(); };
const Operation endgame = [](AbstractDriverPartialImpl& d) { d.optimizeAndEmitCodePhase2Endgame(); };
const Operation common = [](AbstractDriverPartialImpl& d) { d.commonTransformsToOptimizeAndEmitCode("p"); };
// Runs both lowering operations so that one count covers the pair.
const Operation lowering = [](AbstractDriverPartialImpl& d) {
    d.runComplexLowering();
    d.runAlgorithmLowering(false, "p");
};
const Operation memcpy = [](AbstractDriverPartialImpl& d) { memcpyMemsetOf(d); };

// A switch left out of uses is expected to have 0 reads, so each row checks all the switches and
// not just those it names.
struct Uses {
    const char* why;
    TargetId target;
    Operation operation;
    std::map<std::string, int> values; // switches set for the call; the rest at 0
    std::map<std::string, long> uses;  // switches read; the rest never
};

TEST(FeatureSwitchUses, EachTestCountsOneUseWhereItsRowStands)
{
    // Counts with all switches at 0. Some reads come from nested composites: the two for
    // CGIRPreMatrixFlatteningOpt and the one for ReplaceSymbDivByDummyCallExpr match what the
    // common transforms read by themselves in the vnprv row.
    const std::map<std::string, long> dptMiddle = {
        {"StructExplosion", 1}, {"ModRefForGlobalsToLocals", 3}, {"VantricGlobalReuse", 2},
        {"CGIRPreMatrixFlatteningOpt", 2}, {"ReplaceSymbDivByDummyCallExpr", 1}, {"UseIRModelInitCode", 3},
        {"XCGCGSubsysReturnByValue", 1}, {"Memcpy", 1}, {"vncgUseInterProcDeadCode", 1},
        {"RemoveSize1MatrixTypes", 1}, {"XCGCGPruneModuleTypes", 1}};
    auto accelMiddle = dptMiddle;
    accelMiddle["ModRefForGlobalsToLocals"] = 2;
    auto llvmMiddle = accelMiddle;
    // The llvm row sets RemoveSize1MatrixTypes to 1 and still expects no read, so the target is
    // ruled out before the switch is looked at.
    llvmMiddle.erase("RemoveSize1MatrixTypes");
    auto dptMiddleOn = dptMiddle;
    dptMiddleOn["StructExplosion"] = 2;
    // The phase reads the switch once to decide on the step. When it is on, the memcpy/memset
    // composite is built as well and reads it again, as the last row of the table shows alone: 1 +
    // 1 = 2.
    dptMiddleOn["Memcpy"] = 2;
    const std::map<std::string, long> phase1Reads = {{"VNCGEliminateAnonymousStructTypes", 1},
                                                     {"VNPRVCheckOverflowFlag", 1}};
    auto rerunReads = phase1Reads;
    rerunReads["ReusableFcnInIR"] = 1;
    // The opening contains the phase 1 re-run, so it inherits those reads and adds one of its own.
    // vnprv does not add it, even with the switch at 1.
    auto openingReads = rerunReads;
    openingReads["EliminateConstBlockIOAssignments"] = 1;

    const Uses table[] = {
        {"dpt middle", TargetId::dpt, middle, {}, dptMiddle},
        {"dpt middle, switches on", TargetId::dpt, middle, {{"StructExplosion", 1}, {"Memcpy", 1}}, dptMiddleOn},
        {"accel middle", TargetId::accel, middle, {}, accelMiddle},
        {"llvm middle", TargetId::llvm, middle, {{"RemoveSize1MatrixTypes", 1}}, llvmMiddle},
        {"plc middle", TargetId::plc, middle, {{"Memcpy", 1}},
         {{"ModRefForGlobalsToLocals", 1}, {"VantricGlobalReuse", 2}, {"CGIRPreMatrixFlatteningOpt", 2},
          {"ReplaceSymbDivByDummyCallExpr", 1}, {"UseIRModelInitCode", 1}, {"vncgUseInterProcDeadCode", 1},
          {"RemoveSize1MatrixTypes", 1}, {"XCGCGPruneModuleTypes", 1}}},
        {"vnci middle", TargetId::vnci, middle, {},
         {{"ModRefForGlobalsToLocals", 2}, {"CGIRPreMatrixFlatteningOpt", 2}, {"ReplaceSymbDivByDummyCallExpr", 1},
          {"UseIRModelInitCode", 3}, {"XCGCGSubsysReturnByValue", 1}, {"Memcpy", 1}, {"vncgUseInterProcDeadCode", 1},
          {"RemoveSize1MatrixTypes", 1}, {"XCGCGPruneModuleTypes", 1}}},
        {"vnprv middle", TargetId::vnprv, middle, {{"Memcpy", 1}}, {}},
        {"vnprv common transforms", TargetId::vnprv, common, {{"StructExplosion", 1}},
         {{"CGIRPreMatrixFlatteningOpt", 2}, {"ReplaceSymbDivByDummyCallExpr", 1}}},
        {"dpt phase 1", TargetId::dpt, phase1, {{"ReusableFcnInIR", 1}}, phase1Reads},
        {"dpt phase 1 re-run", TargetId::dpt, rerun, {}, rerunReads},
        {"plc phase 1 re-run", TargetId::plc, rerun, {{"ReusableFcnInIR", 1}}, phase1Reads},
        {"dpt opening", TargetId::dpt, opening, {}, openingReads},
        {"vnprv opening", TargetId::vnprv, opening, {{"EliminateConstBlockIOAssignments", 1}}, rerunReads},
        {"dpt memcpy/memset", TargetId::dpt, memcpy, {{"Memcpy", 1}}, {{"Memcpy", 1}}},
    };
    for (const Uses& u : table) {
        // The guards are made in a loop but must outlast it, so the vector owns them until the row
        // is finished. Each one covers a different switch, so the order in which they end does not
        // matter.
        std::vector<std::unique_ptr<vnfeature::ScopedValue>> values;
        for (const Switch& s : switches) {
            const auto it = u.values.find(s.name);
            values.push_back(std::make_unique<vnfeature::ScopedValue>(*s.feature, it == u.values.end() ? 0 : it->second));
            // Cleared before the driver is made, so reads during its construction would count too.
            s.feature->resetUses();
        }
        auto driver = makeDriver(u.target, makeEnv());
        u.operation(*driver);
        for (const Switch& s : switches) {
            const auto it = u.uses.find(s.name);
            EXPECT_EQ(s.feature->uses(), it == u.uses.end() ? 0 : it->second) << u.why << ": " << s.name;
        }
    }

    // No other operation reads a switch.
    for (TargetId t : allTargets) {
        // Counters still hold the reads of earlier rows and targets, so they are cleared for each
        // target.
        for (const Switch& s : switches) {
            s.feature->resetUses();
        }
        auto driver = makeDriver(t, makeEnv());
        endgame(*driver);
        lowering(*driver);
        for (const Switch& s : switches) {
            EXPECT_EQ(s.feature->uses(), 0) << targetName(t) << ": " << s.name;
        }
    }
}

// The inspector steps of a listing, in order, nested ones included.
void collectInspection(const Driver& d, std::vector<std::string>& out)
{
    // Goes depth first, so nested inspector steps appear at the point where their composite
    // stands. That is how 332 comes between 284 and 299 in the expected sequence.
    for (const auto& s : d.steps()) {
        if (s.kind == Driver::Step::Kind::Composite) {
            collectInspection(*s.composite, out);
        } else if (s.name == "VNCG.DesignInspector.enable") {
            // The cast is unchecked and relies on the step name: steps with these two names must
            // carry a DesignInspectorConfig.
            const auto& c = static_cast<const DesignInspectorConfig&>(*s.config);
            out.push_back(std::to_string(s.record.line) + (c.enabled ? " enable" : " disable"));
        } else if (s.name == "VNCG.DesignInspector.runAnalysis") {
            const auto& c = static_cast<const DesignInspectorConfig&>(*s.config);
            out.push_back(std::to_string(s.record.line) + " phase " + std::to_string(static_cast<int>(c.phase)));
        }
    }
}

TEST(Pipeline, DesignInspectionFormsOneBracketOverThePhases)
{
    using Strings = std::vector<std::string>;
    // The full run of phase 1 gives five entries. The opening repeats just 274 and 308, because
    // the re-run it contains lists neither 284 nor 299.
    const Strings phase1 = {"274 enable", "284 phase 0", "332 phase 1", "299 phase 2", "308 phase 4"};
    const Strings opening = {"274 enable", "308 phase 4"};
    Strings closed = phase1;
    closed.insert(closed.end(), opening.begin(), opening.end());
    // Copied before the last three entries are appended. open therefore has 7 entries and closed
    // has 10, and moving this line below the insert would make them equal.
    Strings open = closed;
    // 608 comes from the middle phase, 656 and 657 from the endgame. plc and vnprv list none of
    // these rows, so their sequence stops without a disable.
    closed.insert(closed.end(), {"608 phase 5", "656 phase 6", "657 disable"});
    struct Case {
        TargetId target;
        std::vector<Bit> bits;
        Strings inspection;
    } cases[] = {
        {TargetId::dpt, {}, closed},         {TargetId::accel, {}, closed},  {TargetId::vnci, {}, closed},
        {TargetId::plc, {}, open},           {TargetId::vnprv, {}, open},    {TargetId::llvm, {}, {}},
        {TargetId::vnci, {LlvmBackEnd}, {}},
    };
    for (const Case& c : cases) {
        auto driver = makeDriver(c.target, makeEnv(c.bits));
        Strings inspection;
        // One vector collects over all phases, so the comparison also fixes the order in which the
        // run lists them.
        for (const auto& phase : CodeGenerationRun::phases(*driver)) {
            collectInspection(phase.driver, inspection);
        }
        EXPECT_EQ(inspection, c.inspection) << targetName(c.target);
    }
}

} // namespace
