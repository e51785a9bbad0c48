#pragma once
// The target driver for the LLVM back end.

#include "cgdriver/TargetDriverImpl.hpp"

namespace VNCG::Pass {

class llvmDriverImpl final : public TargetDriverImpl<TargetId::llvm, MemcpyMemsetUse::appended> {
public:
    explicit llvmDriverImpl(boost::shared_ptr<Env> environment);
    ~llvmDriverImpl() override;
};

} // namespace VNCG::Pass
