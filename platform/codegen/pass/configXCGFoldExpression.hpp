#pragma once
#include "platform/codegen/pass/Config.hpp"

#include <boost/shared_ptr.hpp>

namespace VNCG::Pass {

class Env;

// Expression folding: built from the environment; the folding transforms add their changes.
class configXCGFoldExpression : public Config {
public:
    explicit configXCGFoldExpression(const boost::shared_ptr<Env>& env);
    ~configXCGFoldExpression() override;
    std::int32_t getChangeCount() const { return changes_; }
    void addChanges(std::int32_t changes) override;
    std::string describe() const override;

private:
    std::int32_t changes_ = 0;
};

} // namespace VNCG::Pass
