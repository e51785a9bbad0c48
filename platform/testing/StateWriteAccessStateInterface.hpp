#pragma once
// The state-access interface of a State Writer (block type 127): every operation works on the
// writer's input port 0. Its dimensions count only when wider than one element, and it never takes
// dimensions. No operation throws by itself.

#include "platform/blockdiagram/blockaccess/AccessStateInterface.hpp"

namespace vntest {

class StateWriteAccessStateInterface : public BlockAccess::AccessStateInterface {
public:
    using BlockAccess::AccessStateInterface::AccessStateInterface;

    VnDims getAccessorDims() const override;
    int getAccessorDataType() const override;
    int getAccessorComplexSignal() const override;
    int getAccessorSymbolicDims() const override;
    void setAccessorDims(const VnDims& dims) override;
    void setAccessorDataType(int dataType) override;
    void setAccessorComplexSignal(int complexity) override;
    void setAccessorSymbolicDims(int id) override;
};

} // namespace vntest
