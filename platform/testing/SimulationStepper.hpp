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
// empty signal when it has none. A step gives every record the time and the time-step kind, runs
// Output of every execution block in system-list order (the main list, then each partition), then,
// in a major step, Update in the same order. The stepper owns the buffers and signals; it must not
// outlive the builder's compilation: once the builder compiles again, makes execution blocks anew or
// is edited, every call that reaches the records throws std::logic_error (make a new stepper).
//
// Root inputs: the stepper's model record (model(), given to every execution block) holds a root input buffer for every Inport
// block of the root graph, sized like its output; setRootInput writes it. The engine context's
// getRootInputBuffer of the recording context answers these buffers for the model.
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
#include <map>
#include <memory>
#include <vector>

class VNBlock;
class VNExecBlock;
class VNRootBD;

namespace vntest {

class DiagramBuilder;

class SimulationStepper {
public:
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
    std::size_t bufferBytes(const VNBlock& block, int port) const;
    // Throws when the records this stepper laid out are gone.
    void checkCurrent() const;

    std::vector<vnSimBlock_tag*> mRecords; // in system-list order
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
