#pragma once
// The target driver for embedded code, the target chosen when no other applies.

#include "cgdriver/AbstractDriverPartialImpl.hpp"

#include <boost/shared_ptr.hpp>

#include <string>

namespace VNCG::Pass {

class dptDriverImpl final : public AbstractDriverPartialImpl {
public:
    explicit dptDriverImpl(boost::shared_ptr<Env> environment);
    ~dptDriverImpl() override;

    Driver commonTransformsToOptimizeAndEmitCode(const std::string& fixptPrefix) override;
    Driver optimizeAndEmitCodePhase1(bool phase1InPhase2) override;
    Driver runComplexLowering() override;
    Driver runAlgorithmLowering(bool xlate, const std::string& fixptPrefix) override;
    Driver optimizeAndEmitCodePhase2Opening() override;
    Driver optimizeAndEmitCodePhase2Middle() override;
    Driver optimizeAndEmitCodePhase2Endgame() override;
    FoldingFunction getExpressionFolding() const override;

    static void runExpressionFolding(const boost::shared_ptr<Env>& env);
    // The memcpy/memset rewrite that phase 2 middle appends.
    Driver memcpyMemset();

private:
    boost::shared_ptr<Env> env;
};

} // namespace VNCG::Pass
