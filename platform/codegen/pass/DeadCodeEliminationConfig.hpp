#pragma once
#include "platform/codegen/pass/Config.hpp"

namespace VNCG::Pass {

// Dead-code elimination: a size limit, a flag and a set of analysis options.
class DeadCodeEliminationConfig : public Config {
public:
    enum Option : std::int32_t { AnalyzeMatrixIndices = 0 };

    DeadCodeEliminationConfig();
    ~DeadCodeEliminationConfig() override;
    void set(Option option);
    bool isSet(Option option) const;
    std::int32_t getLimit() const { return limit_; }
    bool getFlag() const { return flag_; }
    std::string describe() const override;

private:
    std::int32_t limit_ = 1024;
    bool flag_ = true;
    std::uint32_t options_ = 0;
};

} // namespace VNCG::Pass
