#pragma once
// The target driver for PLC code.

#include "cgdriver/TargetDriverImpl.hpp"

namespace VNCG::Pass {

class plcDriverImpl final : public TargetDriverImpl<TargetId::plc, MemcpyMemsetUse::none> {
public:
    explicit plcDriverImpl(boost::shared_ptr<Env> environment);
    ~plcDriverImpl() override;
};

} // namespace VNCG::Pass
