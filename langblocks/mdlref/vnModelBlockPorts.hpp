#pragma once
// The port object of a model block: how many ports of each kind the block shows, re-creating them
// from the referenced model's interface, and which sample-time colour each port takes. The model
// block owns it (ModelRefBlock::setVnModelBlockPorts).
//
// A data-driven model block shows the referenced model's data inputs and, after them, its enable
// and trigger ports; a function-call model block shows only data inputs (its function-call trigger
// is one of them). Both show the model's outputs and, while connection ports are supported, its
// left and right connection ports.

#include "buildinfo/vn_export.hpp"
#include "langblocks/ctrlport/ControlPortCounts.hpp"

class ModelRefBlock;
class VNBlock;
class vnPort;
class vnsvDiagnosticImpl;

class VN_EXPORT vnModelBlockPorts {
public:
    // The colour index every port of a triggered data-driven model block takes.
    static constexpr int TRIGGERED_COLOR_INDEX = 7;

    vnModelBlockPorts(ModelRefBlock* block, const ControlPortCounts& counts) noexcept
        : mBlock(block), mCounts(counts)
    {}
    virtual ~vnModelBlockPorts();
    vnModelBlockPorts(const vnModelBlockPorts&) = delete;
    vnModelBlockPorts& operator=(const vnModelBlockPorts&) = delete;

    // A new port object for the block (the caller owns it): function-call for a function-call model
    // block, data-driven otherwise, with the block's control-port counts.
    static vnModelBlockPorts* createPortInformation(ModelRefBlock* block);

    // Data inputs; all inputs as the sample-time propagator counts them; outputs.
    virtual int getNumDataInputPorts() const = 0;
    virtual int getNumInputPorts() const = 0;
    virtual int getNumOutputPorts() const = 0;
    // Standard sample-time colour indices: of the block, of input port i, of output port j.
    virtual int getBlockSampleTimeColorIndex() const = 0;
    virtual int getInputPortSampleTimeColorIndex(int i) const = 0;
    virtual int getOutputPortSampleTimeColorIndex(int j) const = 0;

    // Re-creates the block's ports: the inputs from the number of data inputs and the control-port
    // counts, the outputs, then (while ModelReferenceConnectionPortSupport is on) the connection
    // ports. The diagnostic of the steps (the caller's), or null.
    vnsvDiagnosticImpl* updateModelBlockPorts(int numInputs, int numOutputs);
    // Sets the block's left and right connection ports from the names its cached interface holds. A
    // failure of the foundation library on the way is added to `diagnostic` (null: none so far).
    void updateModelBlockConnectionPorts(vnsvDiagnosticImpl*& diagnostic);
    // Stores the colour of every data input and every output in the block's port colours; a block
    // whose first state flag is set only has its cached colours cleared. Nothing for a block that
    // keeps no port colours.
    void setPortSampleTimeColors() const;

    ModelRefBlock* getBlock() const noexcept { return mBlock; }
    const ControlPortCounts& getControlPortCounts() const noexcept { return mCounts; }

protected:
    // Port i of the block's input (or output) side; a side of fewer than two ports holds its one port
    // whatever i is (null when it has none).
    static const vnPort* sidePort(const VNBlock* block, int i, bool input) noexcept;

private:
    ModelRefBlock* mBlock;
    ControlPortCounts mCounts;
};

class VN_EXPORT vnDataDrivenModelBlockPorts final : public vnModelBlockPorts {
public:
    using vnModelBlockPorts::vnModelBlockPorts;
    ~vnDataDrivenModelBlockPorts() override;

    // The data inputs that are no model event ports.
    int getNumDataInputPorts() const override;
    // The data inputs and every control port.
    int getNumInputPorts() const override;
    int getNumOutputPorts() const override;
    int getBlockSampleTimeColorIndex() const override;
    // 7 for a triggered model block, else the engine's colour of the port.
    int getInputPortSampleTimeColorIndex(int i) const override;
    int getOutputPortSampleTimeColorIndex(int j) const override;
};

// The colours of a function-call model block are those of the block's function-call counterparts
// that the engine keeps in the block's root diagram.
class VN_EXPORT vnFunctionCallModelBlockPorts final : public vnModelBlockPorts {
public:
    using vnModelBlockPorts::vnModelBlockPorts;
    ~vnFunctionCallModelBlockPorts() override;

    // Every data input (the counts of inputs and data inputs agree).
    int getNumDataInputPorts() const override;
    int getNumInputPorts() const override;
    int getNumOutputPorts() const override;
    int getBlockSampleTimeColorIndex() const override;
    int getInputPortSampleTimeColorIndex(int i) const override;
    int getOutputPortSampleTimeColorIndex(int j) const override;
};
