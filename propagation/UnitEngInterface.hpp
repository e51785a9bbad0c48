#pragma once
// The unit id an Inport or Outport block reports as its pre-compiled unit; the run resets it to 0
// for the inner port blocks of a subsystem port that carries no unit.

#include "buildinfo/vn_export.hpp"

namespace vn_propagation {

class VN_EXPORT UnitEngInterface {
public:
    virtual void setUnitId(int unitId) = 0;
    virtual int getUnitId() = 0;
    virtual ~UnitEngInterface();
};

} // namespace vn_propagation
