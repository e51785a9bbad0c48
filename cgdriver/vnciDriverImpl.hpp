#pragma once
// The target driver for code-inspection mode.

#include "cgdriver/TargetDriverImpl.hpp"

namespace VNCG::Pass {

class vnciDriverImpl final : public TargetDriverImpl<TargetId::vnci, MemcpyMemsetUse::appended> {
public:
    explicit vnciDriverImpl(boost::shared_ptr<Env> environment);
    ~vnciDriverImpl() override;
};

} // namespace VNCG::Pass
