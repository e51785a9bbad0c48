#pragma once
// The Discrete-Time Integrator's simulation object: calls the block's output and update methods at
// every sample hit, keeps the one-byte flag work vectors in step with enabling, initialisation and
// update, loads the initial condition at initialisation, copies the output into the state on
// disable, supplies the analytic Jacobian and sets up and releases the fixed-point logging
// resources. It holds no data of its own: everything lives in the compiled block and the record.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/blockcore/VNExecBlock.hpp"

#include <cstdint>

class DiscreteIntegratorBlock;
struct fxpArrayProp_tag;

class VN_EXPORT DiscreteIntegratorExecBlock : public VNExecBlock {
public:
    explicit DiscreteIntegratorExecBlock(DiscreteIntegratorBlock* owner);
    ~DiscreteIntegratorExecBlock() override;

    void Output(int tid) override;
    void SetupRuntimeResources() override;
    void CleanupRuntimeResources() override;
    void Initialize() override;
    void Update(int tid) override;
    void Jacobian() override;
    void JacobianIrJc() override;
    void Enable() override;
    void Disable() override;
    void DisableStateInitializationInOutput() override;

private:
    DiscreteIntegratorBlock* integrator() const noexcept;
};

// The elapsed time of a block as the engine's service gives it: a double time, or a counter value
// of 8, 16 or 32 bits (counterBits 0: the time form).
struct VN_EXPORT elapseTimeScalar {
    double time = 0.0;
    std::uint32_t counter = 0;
    int counterBits = 0;
};

// The block's elapsed time, from the engine's elapsed-time service of the block; always 0.
VN_EXPORT int DintgGetElapseTimeOrCounter(VNBlock* block, elapseTimeScalar* out);
// Copies the array property and reshapes the copy to one element (contiguous, 1 x 1); answers the
// copy. The copy keeps the data-type properties and shares the value buffer of the input, which
// stays its owner's.
VN_EXPORT fxpArrayProp_tag* fxpGetScalarArrayProp(fxpArrayProp_tag* out, const fxpArrayProp_tag* in);
// The boolean form of storing the previous reset input: byte i of "PrevResetState" is 1 when reset
// element i is true, else 0; always 0.
VN_EXPORT int DintgBuiltinStorePrevBooleanResetVal(VNBlock* block, vnSimBlock_tag* simBlock);
