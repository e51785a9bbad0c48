#pragma once
// The target driver for accelerated simulation.

#include "cgdriver/TargetDriverImpl.hpp"

namespace VNCG::Pass {

class accelDriverImpl final : public TargetDriverImpl<TargetId::accel, MemcpyMemsetUse::appended> {
public:
    explicit accelDriverImpl(boost::shared_ptr<Env> environment);
    ~accelDriverImpl() override;
};

} // namespace VNCG::Pass
