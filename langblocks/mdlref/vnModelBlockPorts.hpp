#pragma once
// The port object of a model block: how many ports of each kind the block shows and which
// sample-time colour each port takes. The model block owns it (ModelRefBlock::setVnModelBlockPorts).

#include "buildinfo/vn_export.hpp"

#include <vector>

class ModelRefBlock;

class VN_EXPORT vnModelBlockPorts {
public:
    explicit vnModelBlockPorts(ModelRefBlock* block) noexcept : mBlock(block) {}
    virtual ~vnModelBlockPorts();
    vnModelBlockPorts(const vnModelBlockPorts&) = delete;
    vnModelBlockPorts& operator=(const vnModelBlockPorts&) = delete;

    ModelRefBlock* getBlock() const noexcept { return mBlock; }
    // The block's input and output port counts as the port object sees them.
    virtual int getNumInputPorts() const;
    virtual int getNumOutputPorts() const;
    // Stores one standard colour index per input and output port in the block's port-colour object.
    void setPortSampleTimeColors(const std::vector<int>& inportIndices, const std::vector<int>& outportIndices);

private:
    ModelRefBlock* mBlock;
};
