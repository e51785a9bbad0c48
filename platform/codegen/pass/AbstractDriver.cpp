#include "platform/codegen/pass/AbstractDriver.hpp"

#include "platform/codegen/cg/ScopeTransform.hpp"

#include <boost/make_shared.hpp>

namespace VNCG::Pass {

AbstractDriver::~AbstractDriver() = default;

boost::shared_ptr<CG::ScopeTransform> AbstractDriver::createComplexLoweringAggregate(const TransformTraceability& record)
{
    return boost::make_shared<CG::ScopeTransform>("VNCG.ComplexLoweringAggregate", record);
}

boost::shared_ptr<CG::ScopeTransform> AbstractDriver::createExpressionFoldingAggregate(const boost::shared_ptr<Env>&,
                                                                                       const TransformTraceability& record)
{
    return boost::make_shared<CG::ScopeTransform>("VNCG.ExpressionFoldingAggregate", record);
}

boost::shared_ptr<CG::ScopeTransform> AbstractDriver::createConstantExprFolding(const boost::shared_ptr<Env>&,
                                                                                const TransformTraceability& record)
{
    return boost::make_shared<CG::ScopeTransform>("VNCG.ConstantExprFolding", record);
}

} // namespace VNCG::Pass
