#pragma once
// What the six target drivers have in common: every phase operation builds its list from the shared
// step tables, filtered for one target. A driver class fixes its target and its use of the
// memcpy/memset rewrite, and adds nothing else.

#include "cgdriver/AbstractDriverPartialImpl.hpp"
#include "cgdriver/CommonTransformSteps.hpp"
#include "cgdriver/LoweringSteps.hpp"
#include "cgdriver/Phase1Steps.hpp"
#include "cgdriver/Phase2EndgameSteps.hpp"
#include "cgdriver/Phase2MiddleSteps.hpp"
#include "cgdriver/Phase2OpeningSteps.hpp"
#include "cgdriver/StepTable.hpp"

#include <boost/shared_ptr.hpp>

#include <string>

namespace VNCG::Pass {

// Whether a driver has the memcpy/memset rewrite, and whether its phase 2 middle ends with it.
enum class MemcpyMemsetUse { none, available, appended };

template <TargetId Target, MemcpyMemsetUse Memcpy>
class TargetDriverImpl : public AbstractDriverPartialImpl {
public:
    explicit TargetDriverImpl(boost::shared_ptr<Env> environment) : env(std::move(environment)) {}

    Driver commonTransformsToOptimizeAndEmitCode(const std::string& fixptPrefix) override
    {
        return CommonTransformSteps::build(*this, env, Target, fixptPrefix);
    }

    Driver optimizeAndEmitCodePhase1(bool phase1InPhase2) override
    {
        return Phase1Steps::build(*this, env, Target, phase1InPhase2);
    }

    Driver runComplexLowering() override { return LoweringSteps::complexLowering(*this, env, Target); }

    // The translation mode that phase 1 passes is not consulted.
    Driver runAlgorithmLowering(bool, const std::string& fixptPrefix) override
    {
        return LoweringSteps::algorithmLowering(*this, env, Target, fixptPrefix);
    }

    Driver optimizeAndEmitCodePhase2Opening() override { return Phase2OpeningSteps::build(*this, env, Target); }

    Driver optimizeAndEmitCodePhase2Middle() override
    {
        if constexpr (Memcpy == MemcpyMemsetUse::appended) {
            return Phase2MiddleSteps::build(*this, env, Target, [this] { return memcpyMemset(); });
        } else {
            return Phase2MiddleSteps::build(*this, env, Target, {});
        }
    }

    Driver optimizeAndEmitCodePhase2Endgame() override { return Phase2EndgameSteps::build(*this, env, Target); }

    FoldingFunction getExpressionFolding() const override { return &TargetDriverImpl::runExpressionFolding; }

    static void runExpressionFolding(const boost::shared_ptr<Env>& env)
    {
        LoweringSteps::expressionFolding(env, Target);
    }

    Driver memcpyMemset()
        requires(Memcpy != MemcpyMemsetUse::none)
    {
        return LoweringSteps::memcpyMemset(env, Target);
    }

private:
    boost::shared_ptr<Env> env;
};

} // namespace VNCG::Pass
