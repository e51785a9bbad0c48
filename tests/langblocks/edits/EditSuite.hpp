#pragma once
// Edits then recompile give what a fresh compile gives: a model description, the edits a user makes
// to a live diagram (applied to the diagram and to its description alike), a seeded generator of
// models and edit sequences, and the oracle that, after each edit, compares the live diagram's full
// compile with that of a fresh diagram built from the edited description.

#include "platform/testing/CompiledAnswers.hpp"
#include "tests/langblocks/support/ModelDescription.hpp"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <utility>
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
    SetParam,         // parameter `key` of `id` becomes `value` ("Name": `id` is renamed `value`)
    DeleteModelBlock, // the model block `id` is deleted after its compiled information is released
                      // (`value` "released") or as its failed target creation left it ("failed");
                      // the engine then numbers the compiled model blocks of the diagram still compiled
    Duplicate,        // a copy of the leaf `id` (the block's own copy) enters its graph as `block`
    DeleteUndo,       // the leaf `id` is deleted and the deletion undone: the same block goes back into
                      // its graph with its lines (it is listed last in its graph then, and so are they)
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

// What the edits of a campaign did, per family (the kind of block an edit adds or touches; "line"
// for lines) and kind of edit: how many applied, and how many of those changed an answer of the live
// diagram.
struct Coverage {
    struct Counts {
        int applied = 0;
        int changed = 0;
    };
    std::map<std::pair<std::string, std::string>, Counts> counts;

    void count(const std::pair<std::string, std::string>& key, bool changed);
    void merge(const Coverage& other);
    // One line: "family kind applied/changed;" per entry.
    std::string line() const;
};

// The oracle: builds the model live, compiles it, applies the edits one by one and, after each, fully
// compiles the live diagram and a fresh diagram built from the edited description and compares them.
// Answers the first difference. An edit the live diagram refuses changes neither side. An exception
// on either side (building, editing, compiling) is a difference too, answered by that side only,
// and so is a block the fresh build refuses. The applied edits are counted in `coverage` when given.
std::optional<Finding> run(const ModelDescription& model, const std::vector<Edit>& edits, Coverage* coverage = nullptr);
// The shortest sequence (removing edits one at a time, for as long as any goes, while an answer of
// the same place still differs: blocks are compared by their place in the hierarchy, not by the ids
// the generator gave them) and its finding.
std::vector<Edit> shrink(const ModelDescription& model, std::vector<Edit> edits, Finding& finding);
// What a difference prints: the seed, the model, the shortest sequence and the first answer that
// differs.
std::string report(std::uint64_t seed, const ModelDescription& model, const std::vector<Edit>& edits,
                   const Finding& finding);

// Runs sequences from consecutive seeds until `sequences` are done or `seconds` have passed
// (whichever is given first; 0: no limit). Answers the reports of the differences found (empty: none),
// the number of sequences run and what their edits covered. Before each sequence its seed is written
// to `seedFile` (unless empty), which is removed once the campaign is done: a sequence that ends the
// program leaves its seed there.
struct Campaign {
    std::vector<std::string> reports;
    int sequences = 0;
    int firstFindingAt = -1; // the sequence count at the first difference
    double firstFindingSeconds = -1;
    Coverage coverage;
};
Campaign campaign(std::uint64_t seed, int sequences, double seconds, const GeneratorOptions& options,
                  bool stopAtFirst, const std::string& seedFile = {});

} // namespace edits
