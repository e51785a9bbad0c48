#pragma once
// Edits then recompile give what a fresh compile gives: a model description, the edits a user makes
// to a live diagram (applied to the diagram and to its description alike), a seeded generator of
// models and edit sequences, and the oracle that, after each edit, compares the live diagram's full
// compile with that of a fresh diagram built from the edited description.

#include "platform/testing/CompiledAnswers.hpp"
#include "tests/langblocks/support/ModelDescription.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace lbtest {
class LangBlocksHost;
struct BuiltModel;
} // namespace lbtest

namespace edits {

using lbtest::BlockDesc;
using lbtest::BlockKind;
using lbtest::LineDesc;
using lbtest::ModelDescription;

enum class EditOp {
    AddBlock,         // `block` enters its parent (a leaf, an empty subsystem, a control port, an iterator)
    Remove,           // `id` and everything inside it are deleted
    Move,             // `id` goes into `target` (empty: the root graph); its own lines go
    Connect,          // `line` is drawn
    Disconnect,       // the line into `line.dst`:`line.dstPort` is deleted
    SetParam,         // parameter `key` of `id` becomes `value`
    DeleteModelBlock, // the model block `id` is deleted after its compiled information is released
                      // (`value` "released") or as its failed target creation left it ("failed");
                      // the engine then numbers the compiled model blocks of the diagram still compiled
};

struct Edit {
    EditOp op = EditOp::AddBlock;
    std::string id;
    std::string target;
    BlockDesc block;
    LineDesc line;
    std::string key;
    std::string value;

    std::string text() const;
};

// Whether the edit means something for the description as it stands (its blocks are there, the
// line's ports are free, ...). A sequence skips the edits that do not.
bool applicable(const Edit& edit, const ModelDescription& model);
void applyToDescription(const Edit& edit, ModelDescription& model);

// What the generator may use. Each kind of edit and block is on unless left out.
struct GeneratorOptions {
    std::set<EditOp> leaveOutEdits;
    std::set<BlockKind> leaveOutBlocks;
    // Edits left out for what they do to the model as it stands (true: leave out).
    std::vector<std::function<bool(const Edit&, const ModelDescription&)>> leaveOut;
    int edits = 20;
};

// A seeded model of ten to a few hundred blocks (mostly small): subsystems of every kind one to five
// deep and the block families of the language blocks, with lines.
ModelDescription generateModel(std::mt19937_64& rng, const GeneratorOptions& options);
// One edit that applies to the model; ids it introduces start with `prefix`.
Edit generateEdit(std::mt19937_64& rng, const ModelDescription& model, const GeneratorOptions& options, int serial);

// The sequences the test budget runs: about a minute under AddressSanitizer.
constexpr int kBudgetSequences = 200;

// What the generator leaves out while faults that other work mends are still open (so that the
// budget stays green without hiding what this suite mends); each has its kept sequence, disabled.
GeneratorOptions pendingFaultsLeftOut();

// A live diagram built from a description, then edited and fully compiled step by step, with the
// engine's answers the suite relies on installed for its lifetime.
class LiveSession {
public:
    explicit LiveSession(const ModelDescription& model);
    ~LiveSession();
    LiveSession(const LiveSession&) = delete;
    LiveSession& operator=(const LiveSession&) = delete;

    // Applies the edit to the diagram and, unless the diagram refused it, to the description; false
    // when it does not apply or was refused.
    bool apply(const Edit& edit);
    vntest::CompiledAnswers compile();
    // A full compile of a fresh diagram built from the description as it stands.
    vntest::CompiledAnswers compileFresh();
    const ModelDescription& model() const noexcept;
    lbtest::LangBlocksHost& host() noexcept;
    const lbtest::BuiltModel& built() const noexcept;

private:
    struct State;
    std::unique_ptr<State> mState;
};

struct Finding {
    std::size_t editIndex = 0; // the edit after which the answers first differ (0: before any)
    vntest::CompiledAnswers::Difference difference;
};

// The oracle: builds the model live, compiles it, applies the edits one by one and, after each, fully
// compiles the live diagram and a fresh diagram built from the edited description and compares them.
// Answers the first difference. An edit the live diagram refuses changes neither side.
std::optional<Finding> run(const ModelDescription& model, const std::vector<Edit>& edits);
// The shortest sequence (removing edits one at a time while the same answer still differs) and its
// finding.
std::vector<Edit> shrink(const ModelDescription& model, std::vector<Edit> edits, Finding& finding);
// What a difference prints: the seed, the model, the shortest sequence and the first answer that
// differs.
std::string report(std::uint64_t seed, const ModelDescription& model, const std::vector<Edit>& edits,
                   const Finding& finding);

// Runs sequences from consecutive seeds until `sequences` are done or `seconds` have passed
// (whichever is given first; 0: no limit). Answers the reports of the differences found (empty: none),
// and the number of sequences run.
struct Campaign {
    std::vector<std::string> reports;
    int sequences = 0;
    int firstFindingAt = -1; // the sequence count at the first difference
};
Campaign campaign(std::uint64_t seed, int sequences, double seconds, const GeneratorOptions& options,
                  bool stopAtFirst);

} // namespace edits
