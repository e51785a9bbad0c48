#pragma once
// The state-access interface of a State Reader (block type 125): every operation works on the
// reader's output port 0. No operation throws by itself.

#include "platform/blockdiagram/blockaccess/AccessStateInterface.hpp"

namespace vntest {

class StateReadAccessStateInterface : public BlockAccess::AccessStateInterface {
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
