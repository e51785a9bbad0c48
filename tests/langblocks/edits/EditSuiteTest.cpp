// Edits then recompile give what a fresh compile gives. The kept sequences each show one stale
// answer the suite found; the budget runs a fixed number of generated sequences (./dev edits runs
// it for longer: VN_EDITS_SECONDS and VN_EDITS_SEED).

#include "tests/langblocks/edits/EditSuite.hpp"

#include "langblocks/foreach/VNImplicitIterSSUtil.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "tests/langblocks/support/FullCompile.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace edits;

// The answers of one key (the warnings, say), in order.
std::vector<std::string> answersOf(const vntest::CompiledAnswers& answers, const std::string& key)
{
    std::vector<std::string> out;
    for (const auto& [k, v] : answers.entries()) {
        if (k == key) {
            out.push_back(v);
        }
    }
    return out;
}

bool hasKeyStartingWith(const vntest::CompiledAnswers& answers, const std::string& prefix)
{
    for (const auto& [k, v] : answers.entries()) {
        if (k.rfind(prefix, 0) == 0) {
            return true;
        }
    }
    return false;
}

// Source -> O (a subsystem) -> I (a subsystem inside it) -> the Assertion A.
ModelDescription assertionTwoDeep()
{
    ModelDescription m;
    m.add({"S", "", BlockKind::Source, {{"Value", "1"}}, ""});
    m.add({"O", "", BlockKind::Subsystem, {{"Inputs", "1"}, {"Atomic", "1"}}, ""});
    m.add({"O.In1", "O", BlockKind::Inport, {{"Port", "1"}}, "In1"});
    m.add({"I", "O", BlockKind::Subsystem, {{"Inputs", "1"}}, ""});
    m.add({"I.In1", "I", BlockKind::Inport, {{"Port", "1"}}, "In1"});
    m.add({"A", "I", BlockKind::Assertion, {}, ""});
    m.lines = {{"S", 0, "O", 0}, {"O.In1", 0, "I", 0}, {"I.In1", 0, "A", 0}};
    return m;
}

Edit addForEach(const std::string& id, const std::string& parent)
{
    Edit e;
    e.op = EditOp::AddBlock;
    e.block = {id, parent, BlockKind::ForEach, {{"StateHandling", "1"}}, ""};
    return e;
}

Edit removeBlock(const std::string& id)
{
    Edit e;
    e.op = EditOp::Remove;
    e.id = id;
    return e;
}

Edit setParam(const std::string& id, BlockKind kind, const std::string& key, const std::string& value)
{
    Edit e;
    e.op = EditOp::SetParam;
    e.id = id;
    e.block.kind = kind;
    e.key = key;
    e.value = value;
    return e;
}

const char* const kNoStreaming = "Vantric:blocks:AssertionInsideIteratorNoVerifyStreaming";

// A For Each block enters the subsystem two levels above an Assertion that was compiled before: the
// recompiled Assertion warns once and stops streaming; once the block leaves, the first answer comes
// back. The live diagram answers as fresh ones do after each edit.
TEST(EditsThenRecompile, AForEachBlockAboveAnAssertionStopsItsStreamingAndLeavingBringsItBack)
{
    const ModelDescription model = assertionTwoDeep();
    const std::vector<Edit> sequence{addForEach("FE", "O"), removeBlock("FE")};
    const std::optional<Finding> finding = run(model, sequence);
    EXPECT_FALSE(finding.has_value()) << report(0, model, sequence, *finding);

    // What each step answers, live.
    LiveSession session(model);
    const vntest::CompiledAnswers before = session.compile();
    EXPECT_TRUE(answersOf(before, "warning").empty());
    EXPECT_TRUE(hasKeyStartingWith(before, "stream m/O/I"));
    EXPECT_EQ(answersOf(before, "m/O/I/A closest For Each"), (std::vector<std::string>{"-"}));

    ASSERT_TRUE(session.apply(sequence[0]));
    const vntest::CompiledAnswers inside = session.compile();
    const std::vector<std::string> warnings = answersOf(inside, "warning");
    ASSERT_EQ(warnings.size(), 1U);
    EXPECT_EQ(warnings[0].rfind(std::string(kNoStreaming) + "(m/O/I/A)", 0), 0U) << warnings[0];
    EXPECT_FALSE(hasKeyStartingWith(inside, "stream "));
    EXPECT_EQ(answersOf(inside, "m/O/I/A closest For Each"), (std::vector<std::string>{"m/O"}));
    EXPECT_EQ(answersOf(inside, "m/O/I closest For Each"), (std::vector<std::string>{"m/O"}));

    ASSERT_TRUE(session.apply(sequence[1]));
    const vntest::CompiledAnswers after = session.compile();
    EXPECT_EQ(after.firstDifference(before), std::nullopt);
}

// The same through the For Each block's StateHandling: the same state for all iterations makes the
// subsystem no For Each subsystem.
TEST(EditsThenRecompile, StateHandlingDecidesWhetherTheSubsystemsBelowAreInsideAForEachSubsystem)
{
    ModelDescription model = assertionTwoDeep();
    model.add({"FE", "O", BlockKind::ForEach, {{"StateHandling", "1"}}, ""});
    const std::vector<Edit> sequence{setParam("FE", BlockKind::ForEach, "StateHandling", "0"),
                                     setParam("FE", BlockKind::ForEach, "StateHandling", "1")};
    const std::optional<Finding> finding = run(model, sequence);
    EXPECT_FALSE(finding.has_value()) << report(0, model, sequence, *finding);

    LiveSession session(model);
    EXPECT_EQ(answersOf(session.compile(), "warning").size(), 1U);
    ASSERT_TRUE(session.apply(sequence[0]));
    const vntest::CompiledAnswers shared = session.compile();
    EXPECT_TRUE(answersOf(shared, "warning").empty());
    EXPECT_EQ(answersOf(shared, "m/O/I closest For Each"), (std::vector<std::string>{"-"}));
}

// A subsystem moved out from under a For Each subsystem, and one moved in.
TEST(EditsThenRecompile, MovedSubsystemsFindTheirClosestForEachSubsystemAgain)
{
    ModelDescription model = assertionTwoDeep();
    model.add({"FE", "O", BlockKind::ForEach, {{"StateHandling", "1"}}, ""});
    Edit out;
    out.op = EditOp::Move;
    out.id = "I";
    out.target = "";
    Edit in = out;
    in.target = "O";
    const std::vector<Edit> sequence{out, in};
    const std::optional<Finding> finding = run(model, sequence);
    EXPECT_FALSE(finding.has_value()) << report(0, model, sequence, *finding);
}

Edit deleteModelBlock(const std::string& id, const char* how)
{
    Edit e;
    e.op = EditOp::DeleteModelBlock;
    e.id = id;
    e.value = how;
    return e;
}

// Model blocks deleted while their diagram is still compiled: one whose compile target could not be
// made (the compile stopped there), and one whose compiled information was released. The engine's
// walk of the compiled model-block list then meets neither, and the recompiled diagram answers as a
// fresh one.
TEST(EditsThenRecompile, DeletedModelBlocksLeaveNothingInTheCompiledModelBlockList)
{
    ModelDescription failed;
    failed.add({"R", "", BlockKind::ModelBlock, {{"ModelName", "ref1"}}, ""});
    failed.add({"F", "", BlockKind::ModelBlock, {{"ModelName", "fails"}}, ""});
    std::vector<Edit> sequence{deleteModelBlock("F", "failed")};
    std::optional<Finding> finding = run(failed, sequence);
    EXPECT_FALSE(finding.has_value()) << report(0, failed, sequence, *finding);

    ModelDescription released;
    released.add({"R", "", BlockKind::ModelBlock, {{"ModelName", "ref1"}}, ""});
    released.add({"K", "", BlockKind::ModelBlock, {{"ModelName", "ref2"}}, ""});
    sequence = {deleteModelBlock("R", "released")};
    finding = run(released, sequence);
    EXPECT_FALSE(finding.has_value()) << report(0, released, sequence, *finding);
}

// A Goto compiled with its From, then deleted: the engine's linking of the next compile leaves the
// From reading from no Goto (and the propagation does not reach the deleted one through it).
TEST(EditsThenRecompile, AFromWhoseGotoWasDeletedReadsFromNone)
{
    ModelDescription model;
    model.add({"S", "", BlockKind::Source, {{"Value", "2"}, {"Period", "0.1"}}, ""});
    model.add({"G", "", BlockKind::Goto, {{"Tag", "A"}, {"Visibility", "global"}}, ""});
    model.add({"F", "", BlockKind::From, {{"Tag", "A"}}, ""});
    model.add({"K", "", BlockKind::Sink, {}, ""});
    model.lines = {{"S", 0, "G", 0}, {"F", 0, "K", 0}};
    const std::vector<Edit> sequence{removeBlock("G")};
    const std::optional<Finding> finding = run(model, sequence);
    EXPECT_FALSE(finding.has_value()) << report(0, model, sequence, *finding);
}

Edit move(const std::string& id, const std::string& target)
{
    Edit e;
    e.op = EditOp::Move;
    e.id = id;
    e.target = target;
    return e;
}

// G holds an Ideal Clock; S holds an Event Listener, T nothing. A subsystem under a clock holds no
// clock of its own, whether it was built there or moved there: S keeps its listener either way (the
// fresh build of the moved description takes it too) and T is no atomic unit.
TEST(EditsThenRecompile, ASubsystemUnderAnIdealClockIsTheSameBuiltThereOrMovedThere)
{
    ModelDescription model;
    model.add({"G", "", BlockKind::Subsystem, {}, ""});
    model.add({"C", "G", BlockKind::IdealClock, {}, "Ideal Clock C"});
    model.add({"S", "", BlockKind::Subsystem, {}, ""});
    model.add({"L", "S", BlockKind::EventListener, {}, "Event Listener L"});
    model.add({"T", "", BlockKind::Subsystem, {}, ""});
    const struct {
        const char* what;
        std::vector<Edit> edits;
        const char* tAtomic; // what T answers at the end
        const char* tPath;
    } cases[] = {
        {"moved in", {move("S", "G"), move("T", "G")}, "0", "m/G/T"},
        {"moved in and out", {move("S", "G"), move("T", "G"), move("S", ""), move("T", "")}, "0", "m/T"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<Finding> finding = run(model, c.edits);
        EXPECT_FALSE(finding.has_value()) << report(0, model, c.edits, *finding);
        LiveSession session(model);
        for (const Edit& e : c.edits) {
            EXPECT_TRUE(session.apply(e)) << e.text();
        }
        const vntest::CompiledAnswers answers = session.compile();
        const vntest::CompiledAnswers fresh = session.compileFresh();
        EXPECT_EQ(answersOf(fresh, "blocks the build refused"), (std::vector<std::string>{"-"}));
        EXPECT_EQ(answersOf(answers, std::string(c.tPath) + " atomic unit"), (std::vector<std::string>{c.tAtomic}));
        EXPECT_EQ(fresh.firstDifference(answers), std::nullopt);
    }

    // Built where the moves put them: the fresh build takes the listener.
    ModelDescription there = model;
    there.find("S")->parent = "G";
    there.find("T")->parent = "G";
    const std::optional<Finding> built = run(there, {});
    EXPECT_FALSE(built.has_value()) << report(0, there, {}, *built);
}

// A throw inside a block's add on one side only (planted in the fresh build) is a difference
// reported with its seed, whatever is thrown: it ends neither the run nor the campaign.
TEST(EditsThenRecompile, AThrowOnOneSideIsReportedWithItsSeed)
{
    struct Planted {
        explicit Planted(lbtest::PlantedAddFault fault) { lbtest::plantedAddFault() = std::move(fault); }
        ~Planted() { lbtest::plantedAddFault() = nullptr; }
    };
    GeneratorOptions options;
    options.edits = 3;
    {
        Planted planted([](const lbtest::BlockDesc& desc, VNBlock&, lbtest::LangBlocksHost& host) {
            if (desc.kind == BlockKind::Gain && host.builder().diagram().getName() != u"m") {
                throw std::runtime_error("planted in the fresh build");
            }
        });
        // Every model the generator makes of a seed with a Gain block differs at its build.
        const Campaign c = campaign(20252190, 30, 0, options, true);
        ASSERT_EQ(c.reports.size(), 1U);
        EXPECT_EQ(c.reports[0].rfind("seed " + std::to_string(20252190 + c.firstFindingAt - 1) + ":", 0), 0U)
            << c.reports[0];
        EXPECT_NE(c.reports[0].find("blocks the build refused"), std::string::npos) << c.reports[0];
        EXPECT_NE(c.reports[0].find("planted in the fresh build"), std::string::npos) << c.reports[0];
    }
    {
        // Not even an exception class: still a difference, with the build's answer.
        ModelDescription model;
        model.add({"S", "", BlockKind::Source, {{"Value", "1"}}, ""});
        Planted planted([](const lbtest::BlockDesc&, VNBlock&, lbtest::LangBlocksHost& host) {
            if (host.builder().diagram().getName() != u"m") {
                throw 42;
            }
        });
        const std::optional<Finding> finding = run(model, {});
        ASSERT_TRUE(finding.has_value());
        EXPECT_EQ(finding->editIndex, 0U);
        EXPECT_EQ(finding->difference.key, "blocks the build refused");
        EXPECT_EQ(finding->difference.mine, "-");
        EXPECT_EQ(finding->difference.theirs.rfind("S: ", 0), 0U) << finding->difference.theirs;
    }
}

// A state owner deleted while a writer names it: the writer waits among the unowned accessors only,
// also after its next check.
TEST(EditsThenRecompile, AnAccessorOfADeletedOwnerWaitsAmongTheUnownedOnly)
{
    ModelDescription model;
    model.add({"O", "", BlockKind::StateOwner, {}, ""});
    model.add({"W", "", BlockKind::StateWriter, {{"Owner", "O"}}, ""});
    const std::vector<Edit> sequence{removeBlock("O")};
    const std::optional<Finding> finding = run(model, sequence);
    EXPECT_FALSE(finding.has_value()) << report(0, model, sequence, *finding);
}

// An Enable port joins a subsystem with an edge trigger, then the trigger becomes a function-call
// one: the change is taken, yet an Enable port may not join a function-call trigger, so a fresh build
// of the result refuses it. Either the change is refused, or the build takes the pair. Enabled once
// the trigger's change is mended.
TEST(EditsThenRecompile, DISABLED_ATriggerMadeAFunctionCallNextToAnEnableAnswersAsAFreshBuild)
{
    ModelDescription model;
    model.add({"S", "", BlockKind::Subsystem, {{"Inputs", "1"}}, ""});
    model.add({"S.In1", "S", BlockKind::Inport, {{"Port", "1"}}, "In1"});
    model.add({"T", "S", BlockKind::Trigger, {}, ""});
    Edit enable;
    enable.op = EditOp::AddBlock;
    enable.block = {"E", "S", BlockKind::Enable, {}, ""};
    const std::vector<Edit> sequence{enable, setParam("T", BlockKind::Trigger, "TriggerType", "3")};
    const std::optional<Finding> finding = run(model, sequence);
    EXPECT_FALSE(finding.has_value()) << report(0, model, sequence, *finding);
}

// The budget: a fixed number of generated sequences (about a minute under AddressSanitizer) from a
// seed of its own each run (printed first, so that a failure can be replayed with VN_EDITS_SEED), or,
// for ./dev edits, as many as fit in VN_EDITS_SECONDS. A sequence that ends the program leaves its
// seed in VN_EDITS_SEED_FILE (by default edit-sequence-running.txt in the working directory).
TEST(EditsThenRecompile, GeneratedSequencesAnswerAsFreshDiagramsDo)
{
    const char* seconds = std::getenv("VN_EDITS_SECONDS");
    const char* seedText = std::getenv("VN_EDITS_SEED");
    const char* seedFile = std::getenv("VN_EDITS_SEED_FILE");
    GeneratorOptions options = pendingFaultsLeftOut();
    const double budget = seconds == nullptr ? 0.0 : std::atof(seconds);
    const std::uint64_t seed = seedText != nullptr && *seedText != '\0'
                                   ? std::strtoull(seedText, nullptr, 10)
                                   : std::random_device{}() % 100000000U;
    const std::string file = seedFile != nullptr && *seedFile != '\0' ? seedFile : "edit-sequence-running.txt";
    std::cout << "edits: seed " << seed << " (replay: VN_EDITS_SEED=" << seed << "; a sequence that ends the "
              << "program leaves its seed in " << file << ")" << std::endl;
    // VN_EDITS_STOP_AT_FIRST: the suite's checks of itself (plant_fault.py) stop at the first difference.
    const char* stop = std::getenv("VN_EDITS_STOP_AT_FIRST");
    // VN_EDITS_SEQUENCES: another number of sequences (1 replays one seed).
    const char* count = std::getenv("VN_EDITS_SEQUENCES");
    const int sequences = count != nullptr && *count != '\0' ? std::atoi(count) : budget > 0 ? 0 : kBudgetSequences;
    const Campaign c = campaign(seed, sequences, budget, options, stop != nullptr && *stop == '1', file);
    std::cout << "edits: " << c.sequences << " sequences of " << options.edits << " edits from seed " << seed << ", "
              << c.reports.size() << " with differences";
    if (c.firstFindingAt > 0) {
        std::cout << " (the first in sequence " << c.firstFindingAt << ", after " << c.firstFindingSeconds << " s)";
    }
    std::cout << "\n";
    for (const std::string& r : c.reports) {
        ADD_FAILURE() << r;
    }
    std::cout << "edits: " << c.coverage.line() << "\n";
}

} // namespace
