#pragma once
// What the propagation tests share: the hook installed for a test's scope, a run over a built
// diagram, a run object set up by hand, and lists written as runs of (count, value).

#include "platform/testing/CapturedOutput.hpp"
#include "platform/testing/DiagramBuilder.hpp"
#include "platform/testing/RecordingPropCtx.hpp"
#include "propagation/PropMgr.hpp"
#include "propagation/TypesProp.hpp"
#include "tests/propagation/support/ScopedPropCtx.hpp"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class vnTypeInfo;
class vnsvDiagnosticImpl;

namespace proptest {

using vn_propagation::PropMgr;
using TypesProp = PropMgr::TypesProp;
using Mode = TypesProp::vnPropSignal;


class SameTypeTestBlock;

// A SameTypeTestBlock with the ports, in the graph (the root graph by default).
SameTypeTestBlock& sameType(vntest::DiagramBuilder& b, const std::u16string& name, int numInputs, int numOutputs,
                            vnGraph* graph = nullptr, InternalBlockTypeEnum type = GROUND_BLOCK);

// The compiled block list of a compiled diagram.
std::vector<VNBlock*> compiledBlocks(vntest::DiagramBuilder& b);

// Compiles the diagram and runs propagation over its compiled blocks; what the run showed is
// compared with the answer recorded for it (RunRecord.hpp).
void execute(vntest::DiagramBuilder& b);

// A run object over the diagram, as Execute builds it, with the blocks entered and one mode set.
struct ManualRun {
    ManualRun(vntest::DiagramBuilder& b, Mode mode);
    std::vector<VNBlock*> blocks;
    std::vector<VNBlock*> scratch;
    PropMgr run;
    PropMgr::BlocksQ& queue();
    TypesProp& state();
    // Queues every block, as a mode starts.
    void queueAll();
};

using Runs = std::vector<std::pair<int, int>>; // (count, value) per record

// A list of pool records of the run.
vnTypeInfo* makeList(PropMgr& run, const Runs& runs);

// A run as its mode starts: a ManualRun whose blocks have their compiled types and lists preset for
// the mode, for tests of one block's propagation hooks.
struct ModeRun : ManualRun {
    ModeRun(vntest::DiagramBuilder& b, Mode mode);
    vnTypeInfo* list(const Runs& runs) { return makeList(run, runs); }
};
Runs runsOf(const vnTypeInfo* list);
std::string text(const Runs& runs);

// Captures what utPrintf writes for the scope.
using CapturedOutput = vntest::CapturedOutput;

// The identifiers of the diagnostic's items, in order ("Vantric:DataType:Key").
std::vector<std::string> identifiers(const vnsvDiagnosticImpl& diagnostic);

} // namespace proptest
