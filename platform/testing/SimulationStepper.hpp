#pragma once
// Runs a compiled diagram's execution records step by step, as the engine's simulation loop does.
//
//   b.compile();  /* propagation ... */  b.createExecutionBlocks();
//   vntest::SimulationStepper sim(b);          // buffers laid out, inputs wired
//   sim.setOutput<double>(A, 0, {1.0, 0.0});   // what a source block puts out
//   sim.step(0.1);                             // output steps, then update steps
//   const double* y = sim.output<double>(port, 0);
//
// Layout: every record of the execution diagram (main list and partitions) gets one output signal
// per output port of its block: a buffer sized by the port's compiled width (at least 1) and data
// type (double when unset; every buffer, work vector and root slot starts on a 256-byte boundary, see
// vnSignalBuffer), that type's element size, and one current dimension, the width. Each
// input signal of a record is its direct source's output signal (the compiler data's source): an
// empty signal when it has none. An input that reads more elements than its source puts out stops
// the layout with Vantric:Engine:InputWiderThanSource, and so does a running state accessor whose
// owner gave it no run-time access object (Vantric:Engine:StateOwnerRequirementsForStateReader or
// ...Writer): neither may read past a buffer or through nothing once it runs.
//
// A step runs by system, as the engine does: the root system's records in their order; a
// non-virtual subsystem's record runs its own system there as one unit, and then its Outports'
// inputs are carried out to the subsystem's outputs, so the blocks after it read them in the same
// step. An enabled subsystem (an input of kind 1) runs while element 0 of its enable signal is
// positive; on each change every execution block of the system and of the systems below it gets
// Enable or Disable, and the record its Enable or Disable operation. When the system's states reset
// on enabling (its information record's statesReset 1, or 2 inheriting from an enabled parent that
// resets), they are initialised again (Initialize) as it is enabled. While it is disabled its
// outputs hold, unless the run-time services say how an Outport resets them. A triggered subsystem
// (an input of kind 2) runs in the steps its trigger signal has an edge of the kind the services
// give (rising by default; the first step only sees the signal); a function-call subsystem runs in
// its parent's order (calls are not stepped). In a major step, Update runs in
// the same order over the systems that ran. A For subsystem runs its system (outputs, then updates)
// once per iteration the services give for its For Iterator, the iterator's output 0 holding the
// index, before its outputs are carried out. Output and Update get the time and the time-step kind.
// The stepper owns the buffers and signals; it must not
// outlive the builder's compilation: once the builder compiles again, makes execution blocks anew or
// is edited, every call that reaches the records throws std::logic_error (make a new stepper).
//
// Root inputs: the stepper's model record (model(), given to every execution block) holds a root input buffer for every Inport
// block of the root graph, sized like its output; setRootInput writes it. The engine context's
// getRootInputBuffer of the recording context answers these buffers for the model. The root
// system's record (VNExecBD::getRootSystemRecord) has them as its input signals, by port number, so
// a root Inport's execution block puts out what its buffer holds at every step.
//
// Work vectors and run-time parameters: a record that has no work vectors of its own gets one
// zeroed buffer per compiled work vector of its block (sized by width and data type) in the array
// form; a record without a run-time parameter list gets one entry per compiled slot: a computed
// slot's own buffer, a parameter-backed slot's evaluated dialog value converted to the slot's
// data type (double or single; other types as doubles), an absent slot empty. initialize() runs
// Initialize of every execution block in system-list order.
//
// Root outputs: the model record also holds a root output slot for every Outport block of the root
// graph, sized by its compiled input (width at least 1, double when the type is unset); the engine
// context's getRootOutputBuffer answers them, and rootOutput reads one.

#include "platform/blockdiagram/blockcore/vnModel.hpp"
#include "platform/blockdiagram/blockcore/vnSignalBuffer.hpp"
#include "platform/blockdiagram/blockcore/vnSimBlock_tag.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class VNBlock;
class VNExecBD;
class VneActSrc;
class VNExecBlock;
class VNRootBD;

namespace vntest {

class DiagramBuilder;

class SimulationStepper {
public:
    // What the engine learns from block classes this library does not know; the language blocks'
    // test host installs them (process-wide; empty members: outputs held, rising edges).
    struct RunTimeServices {
        // Writes the output an Outport gives its subsystem while the subsystem is disabled into the
        // destination (bytes long); false when the output holds.
        std::function<bool(const VNBlock& outport, void* destination, std::size_t bytes)> outputWhenDisabled;
        // The edge on which a trigger port's subsystem runs: 0 rising, 1 falling, 2 either (3, a
        // function call: in its parent's order, as calls are not stepped).
        std::function<int(const VNBlock& triggerPort)> triggerEdge;
        // A For loop's iterations per step (below 0: unknown, the system runs once) and the index
        // of its first iteration (0 or 1).
        std::function<int(const VNBlock& forIterator)> forIterations;
        std::function<int(const VNBlock& forIterator)> forFirstIndex;
    };
    static void setRunTimeServices(RunTimeServices services);
    static const RunTimeServices& runTimeServices();

    explicit SimulationStepper(DiagramBuilder& builder);
    SimulationStepper(const SimulationStepper&) = delete;
    SimulationStepper& operator=(const SimulationStepper&) = delete;

    // The record of a block (null when it has none).
    vnSimBlock_tag* record(const VNBlock& block) const;
    // The buffer of a block's output port (null when none).
    void* outputBuffer(const VNBlock& block, int port) const;
    template <class T>
    T* output(const VNBlock& block, int port) const
    {
        return static_cast<T*>(outputBuffer(block, port));
    }
    // Writes the values into the buffer of a block's output port (as many as fit).
    template <class T>
    void setOutput(const VNBlock& block, int port, const std::vector<T>& values)
    {
        if (void* buffer = outputBuffer(block, port)) {
            const std::size_t n = std::min(values.size(), bufferBytes(block, port) / sizeof(T));
            std::memcpy(buffer, values.data(), n * sizeof(T));
        }
    }

    // The model record with the root input buffers.
    vnModel& model() noexcept { return mModel; }
    template <class T>
    void setRootInput(const VNBlock& inport, const std::vector<T>& values)
    {
        if (void* buffer = mModel.getRootInputBuffer(&inport)) {
            const std::size_t n = std::min(values.size(), mModel.getRootInputBufferSize(&inport) / sizeof(T));
            std::memcpy(buffer, values.data(), n * sizeof(T));
        }
    }

    template <class T>
    const T* rootOutput(const VNBlock& outport)
    {
        return static_cast<const T*>(mModel.getRootOutputBuffer(&outport));
    }

    void initialize();
    void step(double time, int timeStepKind = vnSimBlock_tag::MAJOR_TIME_STEP);
    // The solver's fixed step size in seconds, as blocks read it (the diagram's setting).
    void setFixedStepSize(double seconds);
    int getNumSteps() const noexcept { return mSteps; }

private:
    // One compiled system as the step runs it: its subsystem's record in the parent (null for the
    // root), its records in order, its control inputs and what the engine keeps between steps.
    struct System {
        vnSimBlock_tag* record = nullptr;
        const VNBlock* block = nullptr;
        std::vector<vnSimBlock_tag*> records;
        int enableInput = -1;
        int triggerInput = -1;
        int triggerEdge = 0;
        const VNBlock* forIterator = nullptr;
        bool enabled = false;
        bool updated = false; // a loop updates its system at each iteration
        bool ran = false;
        bool triggerSeen = false;
        double lastTrigger = 0.0;
    };
    void buildSystems(const VNExecBD& exec);
    void runOutputs(System& system);
    void runSubsystem(System& system);
    void runLoop(System& system);
    void runUpdates(System& system);
    void carryOut(const System& system);
    void holdOrResetOutputs(const System& system);
    void setEnabled(System& system, bool enabled);
    bool resetsOnEnable(const System& system) const;
    void forEachExecBlock(const System& system, const std::function<void(VNExecBlock&)>& fn);
    void checkLayout() const;
    // An input made of several source regions: its own buffer, filled before its block runs.
    struct Gather {
        const char* from;
        std::size_t fromStride;
        char* to;
        std::size_t toStride;
        std::size_t bytes;
        int count;
    };
    void gatherInput(vnSimBlock_tag* record, int port, const std::vector<VneActSrc>& regions);
    void gather(const vnSimBlock_tag* record) const;
    std::map<const vnSimBlock_tag*, std::vector<Gather>> mGathers;
    std::map<std::pair<const vnSimBlock_tag*, int>, vnSignalBuffer> mGatherBuffers;

    std::size_t bufferBytes(const VNBlock& block, int port) const;
    // Throws when the records this stepper laid out are gone.
    void checkCurrent() const;

    std::vector<vnSimBlock_tag*> mRecords; // in system-list order
    std::vector<System> mSystems;           // the root's first
    std::map<const VNBlock*, std::size_t> mSystemOf; // a subsystem block's entry in mSystems
    std::vector<std::size_t> mUnreached;   // systems no parent runs: run after the root's, as before
    vnSimBlock_tag* mRootRecord = nullptr;
    std::vector<vnSimPortSignal> mRootInputs;
    std::map<const VNBlock*, vnSimBlock_tag*> mByBlock;
    std::map<std::pair<const VNBlock*, int>, vnSignalBuffer> mBuffers;
    // The port signals each record points at, and the current dimensions of its outputs.
    struct Signals {
        std::vector<vnSimPortSignal> inputs;
        std::vector<vnSimPortSignal> outputs;
        std::vector<int> outputDims;
    };
    std::map<const vnSimBlock_tag*, Signals> mSignals;
    // The work vectors and run-time parameter lists the stepper gave records.
    struct RunTimeData {
        std::vector<vnSignalBuffer> dworkBuffers;
        std::vector<void*> dworkTable;
        std::vector<vnSignalBuffer> prmBuffers;
        std::vector<vnRunTimePrmData> prms;
    };
    std::map<const vnSimBlock_tag*, RunTimeData> mRunTime;
    void giveRunTimeData(vnSimBlock_tag* record);
    int mSteps = 0;
    vnModel mModel;
    VNRootBD* mDiagram;
    const DiagramBuilder* mBuilder;
    std::uint64_t mGeneration;
};

} // namespace vntest
