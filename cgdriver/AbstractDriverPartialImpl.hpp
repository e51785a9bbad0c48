#pragma once
// What the six target drivers share: the constant-expression folding function that all of them hand
// out. Every other operation is the target's own.

#include "platform/codegen/pass/AbstractDriver.hpp"

#include <boost/shared_ptr.hpp>

namespace VNCG::Pass {

class Env;

class AbstractDriverPartialImpl : public AbstractDriver {
public:
    FoldingFunction getConstantExprFolding() const override;
    ~AbstractDriverPartialImpl() override;

    // Folds constants and expressions at once, up to three passes, until a pass changes nothing.
    static void runConstantExpressionFolding(const boost::shared_ptr<Env>& env);
};

} // namespace VNCG::Pass
