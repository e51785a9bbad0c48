#pragma once
// The compile-time access to an owner's state that an accessor is connected to: the owner makes it
// (VNBlock::createStateAccessCompInfo) and the accessor's state-access interface keeps it. The
// operations construct the code that reads or writes the state, into the code-generation block
// under construction (untyped: the code generator's) for the accessor block.

#include "buildinfo/vn_export.hpp"

class VNBlock;

class VN_EXPORT StateAccessCompInfo {
public:
    virtual ~StateAccessCompInfo() = default;
    virtual void cgReadFromState(void* currentBlock, VNBlock* accessor) = 0;
    virtual void cgWriteToState(void* currentBlock, VNBlock* accessor) = 0;
    // The state's variable in generated code, for the code-generation block under construction
    // (untyped; null here: the owner names none).
    virtual void* getStateVariable(void* currentBlock) const;

protected:
    StateAccessCompInfo() = default;
};
