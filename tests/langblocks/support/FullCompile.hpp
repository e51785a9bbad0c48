#pragma once
// One full compile of a host's diagram, the engine's whole road in its order, and every answer it
// gives in a form two diagrams built alike share (vntest::CompiledAnswers):
//
//   1. the builder's compile (systems, block order, connections, rates, execution records); once
//      the systems are there the diagram is being compiled (simulation status 3) and, parents first,
//      every block evaluates and checks its dialog parameters (EvalDlgPrms(0),
//      CheckPrmsAndCreateDlgPrmCache), then every block checks its pre-compile data
//      (InitOrCheckPreCompileData; a model block makes its compile target there); the Goto and From
//      links follow the block order (the host's compiled subsystem records come with the systems);
//   2. propagation (TypesProp::Execute over the compiled blocks);
//   3. the post-propagation tasks of every compiled block, in compiled order;
//   4. a simulation: execution blocks, a new stepper (its layout is the last compile check: an
//      input wider than its source, or a state accessor without a run-time access object, is an
//      error of the "execution blocks" step), run-time resources set up, initialised, `steps`
//      major steps by system (the caller feeds its sources and root inputs before each), resources
//      cleaned up;
//   5. the diagram is back at edit time (simulation status 0), still compiled.
//
// While the road runs, the engine's block context answers simulation-status setting 1 (the blocks
// keep their dialogs' data types) and evaluates port blocks' dialogs (a built-in data type by name,
// dimensions given as one positive count).
//
// A diagnostic or exception stops the road where it is raised; it is an answer ("error") like the
// others. Besides what the builder's compile answers: the diagnostics and warnings, the closest For
// Each subsystem of every block, the compiled model blocks and their numbers, the state-owner map,
// the verification streams and each step's outputs. The warning recorder and the stream
// repository are emptied first. The caller installs the engine contexts (and what they answer).

#include "platform/testing/CompiledAnswers.hpp"

#include <functional>
#include <string>
#include <vector>

class VNBlock;
class vnGraph;

namespace vntest {
class SimulationStepper;
}

namespace lbtest {

class LangBlocksHost;

struct FullCompileOptions {
    int steps = 10;
    double stepSize = 0.1;
    // Before each step (0, 1, ...): what the sources put out.
    std::function<void(vntest::SimulationStepper&, int step)> feed;
};

vntest::CompiledAnswers fullCompile(LangBlocksHost& host, const FullCompileOptions& options = {});

// The exception being handled, as the road answers it (call inside a catch block).
std::string currentExceptionText();

// Every block of the graph and of the graphs below it, depth first, in each graph's block order.
void everyBlock(const vnGraph* graph, std::vector<VNBlock*>& out);

} // namespace lbtest
