#pragma once
#include "platform/codegen/pass/Config.hpp"

#include <boost/shared_ptr.hpp>

namespace VNCG::Pass {

class Env;

// Complex-number lowering: built from the environment, which decides whether lowering is needed.
class ComplexLoweringConfig : public Config {
public:
    explicit ComplexLoweringConfig(const boost::shared_ptr<Env>& env);
    ~ComplexLoweringConfig() override;
    bool needsComplexLowering() const { return needed_; }
    std::string describe() const override;

private:
    bool needed_;
};

} // namespace VNCG::Pass
