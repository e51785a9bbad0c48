#pragma once
#include "platform/codegen/pass/Config.hpp"

namespace VNCG::Pass {

// Settings of algorithm lowering: the fixed-point prefix and five flags with their creation values.
class AlgorithmLoweringConfig : public Config {
public:
    struct IsLowerForPrv { std::int32_t value; };
    struct LowerAlgIntrinsics { std::int32_t value; };
    struct CodingPLCCodegen { std::int32_t value; };

    explicit AlgorithmLoweringConfig(std::string prefix);
    ~AlgorithmLoweringConfig() override;
    const std::string& getPrefix() const { return prefix_; }
    std::string describe() const override;

    bool isLowerForPrv = false;
    bool reserved1 = false;
    bool lowerAlgIntrinsics = true;
    bool codingPLCCodegen = false;
    bool reserved4 = true;

private:
    std::string prefix_;
};

} // namespace VNCG::Pass
