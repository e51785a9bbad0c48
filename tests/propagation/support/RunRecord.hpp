#pragma once
// What a propagation run shows outside itself, written down as text so that a run can be compared
// with the answer recorded for it: the calls into the blocks' propagation hooks in order (traced
// blocks, TracedBlocks.hpp), the calls into the propagation hook, the unit notices the blocks'
// contexts got, the run's outcome (its diagnostic, every item with its arguments) with what it
// printed, and afterwards every compiled port's attributes and marks, the port blocks' unit ids,
// the data types the run defined and the symbolic-dimension relations it added.
//
// Recorded answers live in tests/propagation/expected/runs.txt, one entry per key. A run is
// compared with the entry of its key; with VN_PROPAGATION_RECORD=1 in the environment the entries
// of the runs seen are written instead (the others are kept), to be reviewed as a change of what
// propagation shows.

#include "platform/testing/DiagramBuilder.hpp"

#include <string>
#include <vector>

class VNBlock;

namespace proptest {

// The calls traced blocks make known while a run is recorded, in order.
class HookTrace {
public:
    // Whether a recording is on (traced blocks note nothing otherwise).
    static bool on() noexcept;
    // "<block name> <call>".
    static void note(const VNBlock* block, const std::string& call);
};

// Records one run over the diagram's compiled blocks: starts the trace when made, and writes what the
// run showed when finished.
class RunRecording {
public:
    explicit RunRecording(vntest::DiagramBuilder& b);
    ~RunRecording();
    RunRecording(const RunRecording&) = delete;
    RunRecording& operator=(const RunRecording&) = delete;

    // What the run showed, once it ended; the exception it ended with, if any, is the current one
    // (call it from a catch block then) and is described as the run's outcome.
    std::string finish(bool failed);

private:
    struct Start;
    vntest::DiagramBuilder& mBuilder;
    std::vector<std::string> mTrace;
    std::vector<std::size_t> mContextCalls; // per recording context: its log's length at the start
    std::size_t mHookCalls = 0;
    int mNumDataTypes = 0;
    std::size_t mNumRelations = 0;
};

// Runs propagation over the compiled diagram (compiled already) and answers what the run showed;
// the run's exception is caught and described.
std::string recordRun(vntest::DiagramBuilder& b);

// Compares the record with the recorded answer of the key, as a test expectation; with recording on,
// keeps it as the new answer instead.
void expectRecordedAnswer(const std::string& key, const std::string& record);
// The key of the next run of the current test ("Suite.Test#1", "#2", ...).
std::string nextRunKeyOfThisTest();

} // namespace proptest
