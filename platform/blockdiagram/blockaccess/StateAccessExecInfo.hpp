#pragma once
// The run-time access to an owner's state that an accessor is connected to: the owner makes it
// (VNBlock::createStateAccessExecInfo) and the accessor's state-access interface keeps it. The
// operations move one step's worth of state between the owner and the accessor's execution block.

#include "buildinfo/vn_export.hpp"

class VNExecBlock;

class VN_EXPORT StateAccessExecInfo {
public:
    virtual ~StateAccessExecInfo() = default;
    // The owner's state to the reader's output.
    virtual void read(VNExecBlock* accessor) = 0;
    // The writer's input to the owner's state.
    virtual void write(VNExecBlock* accessor) = 0;
    // Where the state lies during simulation and its element count (null and 0 here: the owner
    // shows neither).
    virtual void* getStateStorage() const;
    virtual int getNumStateElements() const;

protected:
    StateAccessExecInfo() = default;
};
