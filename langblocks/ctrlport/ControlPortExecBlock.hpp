#pragma once
// The run-time block of a control port: each output step copies the parent subsystem's control
// input into the port's output buffer.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/blockcore/VNExecBlock.hpp"

class VN_EXPORT ControlPortExecBlock : public VNExecBlock {
public:
    explicit ControlPortExecBlock(VNBlock* owner);
    ~ControlPortExecBlock() override;

    // Copies the element count of the output (its current width when variable-size, else its
    // compiled width) in the output's data type, from the subsystem's input fSubsysCtrlInputPortIdx.
    // Nothing is copied while that index is unknown (-1), or without a subsystem record or an output.
    void Output(int tid) override;

private:
    const class ControlPortBlock* port();
    // The owning block as a control port, found once per owner: the cast through the block's
    // class hierarchy costs more than the one-element copy it would guard in every step.
    const VNBlock* mCastOwner = nullptr;
    const class ControlPortBlock* mPort = nullptr;
};
