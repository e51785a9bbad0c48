#pragma once
// The target driver for embedded code, the target chosen when no other applies.

#include "cgdriver/TargetDriverImpl.hpp"

namespace VNCG::Pass {

class dptDriverImpl final : public TargetDriverImpl<TargetId::dpt, MemcpyMemsetUse::appended> {
public:
    explicit dptDriverImpl(boost::shared_ptr<Env> environment);
    ~dptDriverImpl() override;
};

} // namespace VNCG::Pass
