#pragma once
// The simulation-time block of a non-virtual signal type conversion block: its output is its input,
// element for element; its Jacobian is the identity over the signal's current elements.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/blockcore/VNExecBlock.hpp"

#include <cstdint>

struct VNCompPortRecord;

class VN_EXPORT SignalTypeConversionExecBlock : public VNExecBlock {
public:
    // Input port attribute bits under which the input must be copied even when output and input
    // share their buffer.
    static constexpr std::uint64_t INPUT_COPY_ATTRIBS = 0x20000 | 0x40000;

    explicit SignalTypeConversionExecBlock(VNBlock* owner);
    ~SignalTypeConversionExecBlock() override;

    // Copies the input's elements (the current ones of a variable-size input) to output 0, unless
    // output and input are the same buffer and the input asks for no copy.
    void Output(int tid) override;
    void SetupRuntimeResources() override; // nothing to set up
    // With all three sparse arrays given: the identity for a fixed-size output; for a variable-size
    // one, 1 on the diagonal for the current elements and 0 for the rest of the compiled width.
    void Jacobian() override;
    // The identity pattern.
    void JacobianIrJc() override;

private:
    // The identity over the output's compiled width, when all three arrays are given.
    void identityPattern();

    // The owning block's compiled input 0 (null without one): its port records stay where they are
    // while the block has an execution block, and the output step reads it every step.
    const VNCompPortRecord* mInput;
};
