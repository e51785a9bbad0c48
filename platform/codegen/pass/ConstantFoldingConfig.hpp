#pragma once
#include "platform/codegen/pass/Config.hpp"

namespace VNCG::Pass {

// Constant folding: the transform adds the number of its changes to the count.
class ConstantFoldingConfig : public Config {
public:
    ConstantFoldingConfig();
    ~ConstantFoldingConfig() override;
    std::int32_t getChangeCount() const { return changes_; }
    void addChanges(std::int32_t changes) override;
    std::string describe() const override;

private:
    std::int32_t changes_ = 0;
};

} // namespace VNCG::Pass
