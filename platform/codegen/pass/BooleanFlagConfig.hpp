#pragma once
#include "platform/codegen/pass/Config.hpp"

namespace VNCG::Pass {

// One bool flag for a transform.
class BooleanFlagConfig : public Config {
public:
    explicit BooleanFlagConfig(bool flag = false);
    ~BooleanFlagConfig() override;
    bool getFlag() const { return flag_; }
    void setFlag(bool flag) { flag_ = flag; }
    std::string describe() const override;

private:
    bool flag_;
};

} // namespace VNCG::Pass
