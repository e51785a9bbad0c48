#pragma once
// What an Outport is during simulation: the execution block that copies the Outport's input into
// the model's root output slot of the Outport.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/blockcore/VNExecBlock.hpp"

class VNBlock;

class VN_EXPORT OutportExecBlock : public VNExecBlock {
public:
    explicit OutportExecBlock(VNBlock* outport);
    ~OutportExecBlock() override;

    // Copies input 0 into the root output slot: one buffer lookup and one copy, no allocation.
    // Nothing is copied when there is no slot, no input data (message inputs) or an element size of
    // 0 or less (the input's type is not settled).
    void Output(int tid) override;
    // The root output holds the input's value from system initialisation on.
    void SystemInitialize() override;
    const void* getSimState() const override;
    void setSimState(const void* state) override;
    bool isUsingDefaultSimStateFcns() const override;
    bool isUsingDXOSimStateFcns() const override;
};
