#pragma once
// A State Reader (type 125, one output) or State Writer (type 127, one input) for tests: it answers
// with the state-access interface of its kind. Any other type code makes a chart S-function accessor
// with no interface. It takes part in propagation as a plain block.

#include "platform/blockdiagram/blockaccess/AccessStateInterface.hpp"
#include "platform/testing/TestBlock.hpp"

#include <memory>

namespace vntest {

class StateAccessorTestBlock : public TestBlock {
public:
    explicit StateAccessorTestBlock(InternalBlockTypeEnum type);

    VNBlock* Clone() const override { return new StateAccessorTestBlock(getBlockType()); }
    bool getGrIsStateAccessorBlock() const override { return true; }
    BlockAccess::AccessStateInterface* getAccessStateInterface(const std::u16string& stateName) override;

private:
    std::unique_ptr<BlockAccess::AccessStateInterface> mInterface;
};

} // namespace vntest
