#pragma once
// A block's simulation record: the block it belongs to, the simulation time it last saw, the kind
// of the current time step, where its work vectors are, and its run-time port signals. With flag
// bit 2 (mask 0x4) set the record holds an array of pointers, one per work vector; otherwise a
// single pointer to the one work vector. The memory is the engine's (in tests the simulation
// stepper's, which lays the signals out).

#include "buildinfo/vn_export.hpp"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <stdexcept>

class VNBlock;
class VNExecBlock;

// Where the signal of one port of a block lives during simulation: its buffer, the size of one
// element in bytes, and for a variable-size signal its current dimensions (null for a fixed-size
// one). The memory is the engine's.
struct VN_EXPORT vnSimPortSignal {
    void* address = nullptr;
    std::size_t elementSize = 0;
    const int* currentDims = nullptr;
    int numCurrentDims = 0;
    // The run-time data-type id of the signal (-1: the port's compiled type stands).
    int dataType = -1;
    // How an input port reaches its elements: 0 contiguously at `address`; 1 through an array of
    // element pointers at `address`; 2 as one element shared by every position.
    int accessMode = 0;

    // The product of the current dimensions (0 for a fixed-size signal).
    int currentWidth() const noexcept
    {
        int n = currentDims == nullptr ? 0 : 1;
        for (int i = 0; i < numCurrentDims; ++i) {
            n *= currentDims[i];
        }
        return n;
    }

    // A non-contiguous signal: one pointer per element (null: the data is contiguous at address).
    void* const* elementPtrs = nullptr;
    // The compiled port is scalar-expanded: its one element stands for every element.
    bool scalarExpanded = false;
    // The address of element i, contiguous or through the element pointers.
    const void* element(int i) const noexcept
    {
        if (elementPtrs != nullptr) {
            return elementPtrs[i];
        }
        return static_cast<const char*>(address) + static_cast<std::size_t>(i) * elementSize;
    }
};

// One entry of a record's run-time parameter list: its data, element count (1: one value serves
// every element) and data type. The memory is the engine's.
struct VN_EXPORT vnRunTimePrmData {
    const void* data = nullptr;
    int width = 0;
    int dataType = -1;
};

struct vnSimBlock_tag;

// The engine's simulation methods of a block's record. The default object runs the output method of
// the record's execution block (nothing for a plain record).
class VN_EXPORT vnSimMethods {
public:
    virtual ~vnSimMethods();
    virtual void output(vnSimBlock_tag* record, int tid) const;
    static const vnSimMethods& defaultMethods() noexcept;
    // The run-time operations of a system's record (the default object does nothing): disable,
    // initialise, the re-initialisation of a reset, enable, and the run-time owner's event
    // notification.
    virtual void disable(vnSimBlock_tag* record) const;
    virtual void initialize(vnSimBlock_tag* record) const;
    virtual void resetInitialize(vnSimBlock_tag* record) const;
    virtual void enable(vnSimBlock_tag* record) const;
    virtual void notifyEvent(vnSimBlock_tag* record) const;
};

struct VN_EXPORT vnSimBlock_tag {
    static constexpr std::uint32_t FLAG_DWORK_ARRAY = 0x4;
    // Kinds of time step.
    static constexpr int MINOR_TIME_STEP = 0;
    static constexpr int MAJOR_TIME_STEP = 1;

    VNBlock* block = nullptr;
    double currentTime = 0.0;
    std::uint32_t flags = 0;
    void** dworks = nullptr; // with FLAG_DWORK_ARRAY
    void* dwork = nullptr;   // without it

    // The work vector at the index: the array's entry (null for a negative index), else the single
    // pointer.
    void* getDWork(int index) const noexcept
    {
        if ((flags & FLAG_DWORK_ARRAY) != 0) {
            return index < 0 || dworks == nullptr ? nullptr : dworks[index];
        }
        return dwork;
    }

    // The block's port signals, one per port (the engine's arrays; null until given).
    vnSimPortSignal* inputs = nullptr;
    int numInputs = 0;
    vnSimPortSignal* outputs = nullptr;
    int numOutputs = 0;

    const vnSimPortSignal* getInputSignal(int port) const noexcept
    {
        return port >= 0 && port < numInputs ? &inputs[port] : nullptr;
    }
    const vnSimPortSignal* getOutputSignal(int port) const noexcept
    {
        return port >= 0 && port < numOutputs ? &outputs[port] : nullptr;
    }
    // Copies `width` elements of `elementSize` bytes from the source to output port `port`'s buffer
    // (nothing for a port the record does not have). Every call is counted in `copyCalls`.
    void UCopy(int port, const void* source, int width, std::size_t elementSize) const noexcept
    {
        ++copyCalls;
        const vnSimPortSignal* out = getOutputSignal(port);
        if (out == nullptr || out->address == nullptr || source == nullptr || width <= 0 || out->address == source) {
            return;
        }
        std::memmove(out->address, source, static_cast<std::size_t>(width) * elementSize);
    }
    mutable std::uint64_t copyCalls = 0;

    // Has the engine compute what feeds input `port` when its source runs conditionally. Sources
    // here have run before the block, so the stand-in only counts the requests.
    void ComputeConditionallyExecInput(int port) const noexcept
    {
        (void)port;
        ++condExecInputCalls;
    }
    mutable std::uint64_t condExecInputCalls = 0;

    // Copies `count` elements of the data type from input port `port` of `source` to `destination`.
    // Nothing is copied for a port the source does not have or that has no data, for a null
    // destination, or for a count below 1.
    static void UCopy(const vnSimBlock_tag* source, int port, void* destination, int count, int dataType);

    int timeStepKind = MAJOR_TIME_STEP;
    // The enable-state cell of an enabled system (null when the engine keeps none): nonzero while
    // the system is enabled.
    std::uint8_t* enableState = nullptr;
    // The value arrays of the block's zero-crossing signals, one per signal record.
    double** zcSignalValues = nullptr;
    int numZcSignalValues = 0;
    double* getZcSignalValues(int index) const noexcept
    {
        return index < 0 || index >= numZcSignalValues || zcSignalValues == nullptr ? nullptr : zcSignalValues[index];
    }
    // The event bytes of the block's zero-crossing signals, one array per signal record (bits 0 to 2
    // rising events, 3 to 5 falling events of each element).
    std::uint8_t** zcEventBytes = nullptr;
    int numZcEventBytes = 0;
    std::uint8_t* getZcEventBytes(int index) const noexcept
    {
        return index < 0 || index >= numZcEventBytes || zcEventBytes == nullptr ? nullptr : zcEventBytes[index];
    }
    // The run-time event flags of a system (the count is the compiled system's).
    std::uint8_t* eventFlags = nullptr;
    int numEventFlags = 0;
    // The previous-sign bytes of the block's zero-crossing signals, one array per signal record
    // (bit 0 set: the previous sign was positive).
    std::uint8_t** zcPrevSigns = nullptr;
    int numZcPrevSigns = 0;
    std::uint8_t* getZcPrevSigns(int index) const noexcept
    {
        return index < 0 || index >= numZcPrevSigns || zcPrevSigns == nullptr ? nullptr : zcPrevSigns[index];
    }
    // The mode vector of a system: one byte per compiled mode.
    std::uint8_t* modeVector = nullptr;
    int numModes = 0;
    // The trigger check of a triggered system in this step: set by the output check when the
    // trigger fired, read and cleared by the update check.
    std::uint8_t triggerEvent = 0;
    // A reset port's zero-crossing value: element 0 of input port `port` as a double into
    // values[0] (nothing without the signal or the buffer; a type that is no built-in number reads
    // as a double). `zcIndex` names the signal and is the engine's.
    void ResetPortComputeZcSignalHelper(int port, int zcIndex, double* values, int dataType) const noexcept;

    // The system's run-time operations, through its simulation methods.
    void Disable() { getSimMethods().disable(this); }
    void Initialize() { getSimMethods().initialize(this); }
    void ResetInitialize() { getSimMethods().resetInitialize(this); }
    void Enable() { getSimMethods().enable(this); }
    void NotifyEvent() { getSimMethods().notifyEvent(this); }
    // Whether the level reset at input port `port` is active: element 0 of the port's signal is not
    // zero (any non-zero byte of it).
    bool LevelResetIsActive(const VNBlock* subsystem, int port) const noexcept;

    // The execution block this record is the base of (null for a plain record).
    VNExecBlock* execBlock = nullptr;
    // The record's simulation methods (null: the default object); not owned.
    const vnSimMethods* simMethods = nullptr;
    const vnSimMethods& getSimMethods() const noexcept
    {
        return simMethods == nullptr ? vnSimMethods::defaultMethods() : *simMethods;
    }

    // The run-time parameter list, read by position (past the end throws std::out_of_range).
    const vnRunTimePrmData* runTimePrms = nullptr;
    int numRunTimePrms = 0;
    const vnRunTimePrmData& getRunTimePrm(int position) const
    {
        if (position < 0 || position >= numRunTimePrms || runTimePrms == nullptr) {
            throw std::out_of_range("run-time parameter position past the end of the list");
        }
        return runTimePrms[position];
    }

    // Has the engine compute input port `port` now (what the engine raises passes on). Nothing
    // without a compute function.
    using ComputeInputFcn = void (*)(vnSimBlock_tag* record, int port, void* context);
    ComputeInputFcn computeInputFcn = nullptr;
    void* computeInputContext = nullptr;
    void computeInput(int port)
    {
        if (computeInputFcn != nullptr) {
            computeInputFcn(this, port, computeInputContext);
        }
    }

    // The engine's own Jacobian of the block (worked out by the engine outside the block; here the
    // hand-over is counted).
    void DefaultJacobian() noexcept { ++defaultJacobianCalls; }
    std::uint64_t defaultJacobianCalls = 0;
};

// The size in bytes of one element of a data type: the built-in types by their widths, any other
// type as a double.
VN_EXPORT std::size_t vnuDataTypeElementSize(int dataType) noexcept;
