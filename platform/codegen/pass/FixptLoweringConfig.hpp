#pragma once
#include "platform/codegen/pass/Config.hpp"

namespace VNCG::Pass {

// The fixed-point name prefix for the fixed-point lowering transforms.
class FixptLoweringConfig : public Config {
public:
    explicit FixptLoweringConfig(std::string prefix);
    ~FixptLoweringConfig() override;
    const std::string& getPrefix() const { return prefix_; }
    std::string describe() const override;

private:
    std::string prefix_;
};

} // namespace VNCG::Pass
