#include "platform/codegen/xcgcg/XCGContext.hpp"

namespace XCGCG {

XCGContext::XCGContext() = default;
XCGContext::~XCGContext() = default;

void XCGContext::setOption(unsigned bit, bool on)
{
    const std::uint64_t mask = std::uint64_t{1} << bit;
    options_ = on ? (options_ | mask) : (options_ & ~mask);
}

bool XCGContext::getRangeAnalysisMode() const
{
    ++rangeAnalysisReads_;
    return rangeAnalysis_;
}

const OptimizableVarSet* XCGContext::getOptimizableVarSet() const
{
    ++optimizableVarSetQueries_;
    return hasOptimizableVars_ ? &optimizableVars_ : nullptr;
}

} // namespace XCGCG
