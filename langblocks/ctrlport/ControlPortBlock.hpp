#pragma once
// Base of the enable, trigger, action and reset port blocks: a block inside a subsystem's graph that
// gives the subsystem a control input port of its kind and fills the graph's control-port slot of
// that kind.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"

class VN_EXPORT ControlPortBlock : public VNBlock {
public:
    ControlPortBlock(InternalBlockTypeEnum type, VnBlockContext* context);
    ~ControlPortBlock() override;

    // The block's kind in the control-port registry (ControlPortType); also the graph slot it fills.
    virtual unsigned getRegistryIndex() const = 0;

protected:
    ControlPortBlock(const ControlPortBlock& other);
};
