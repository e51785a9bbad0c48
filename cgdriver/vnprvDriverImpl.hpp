#pragma once
// The target driver for design-verification translation.

#include "cgdriver/TargetDriverImpl.hpp"

namespace VNCG::Pass {

class vnprvDriverImpl final : public TargetDriverImpl<TargetId::vnprv, MemcpyMemsetUse::available> {
public:
    explicit vnprvDriverImpl(boost::shared_ptr<Env> environment);
    ~vnprvDriverImpl() override;
};

} // namespace VNCG::Pass
