#pragma once
// The target driver as the code generator drives it: one operation per phase, each returning the
// list of transforms for that phase, and the two folding functions. The operations stand in the
// order of the code generator's virtual table.

#include "platform/codegen/pass/Driver.hpp"

#include <boost/shared_ptr.hpp>

#include <string>

namespace CG {
class ScopeTransform;
}

namespace VNCG::Pass {

class Env;

class AbstractDriver {
public:
    // Runs folding transforms on the environment at once.
    using FoldingFunction = void (*)(const boost::shared_ptr<Env>&);

    AbstractDriver() = default;
    AbstractDriver(const AbstractDriver&) = delete;
    AbstractDriver& operator=(const AbstractDriver&) = delete;

    virtual Driver commonTransformsToOptimizeAndEmitCode(const std::string& fixptPrefix) = 0;
    virtual Driver optimizeAndEmitCodePhase1(bool phase1InPhase2) = 0;
    virtual Driver runComplexLowering() = 0;
    virtual Driver runAlgorithmLowering(bool xlate, const std::string& fixptPrefix) = 0;
    virtual Driver optimizeAndEmitCodePhase2Opening() = 0;
    virtual Driver optimizeAndEmitCodePhase2Middle() = 0;
    virtual Driver optimizeAndEmitCodePhase2Endgame() = 0;
    virtual FoldingFunction getExpressionFolding() const = 0;
    virtual FoldingFunction getConstantExprFolding() const = 0;
    virtual ~AbstractDriver();

    // The code generator's own scope transforms, listed by a driver as one step each.
    boost::shared_ptr<CG::ScopeTransform> createComplexLoweringAggregate(const TransformTraceability& record);
    boost::shared_ptr<CG::ScopeTransform> createExpressionFoldingAggregate(const boost::shared_ptr<Env>& env,
                                                                           const TransformTraceability& record);
    boost::shared_ptr<CG::ScopeTransform> createConstantExprFolding(const boost::shared_ptr<Env>& env,
                                                                    const TransformTraceability& record);
};

} // namespace VNCG::Pass
