/*
 * Repeats a constant fold and an expression fold on one driver and uses the sum of their change
 * counts to decide whether to go round again.
 */
#include "cgdriver/AbstractDriverPartialImpl.hpp"

#include "cgdriver/DriverSharedStrings.hpp"
#include "cgdriver/DriverUtilities.hpp"
#include "messages/FileStatics.hpp"
#include "platform/codegen/pass/ConstantFoldingConfig.hpp"

#include <boost/make_shared.hpp>

namespace VNCG::Pass {

namespace {

constexpr int maxConstantFoldingPasses = 3;

} // namespace

AbstractDriverPartialImpl::~AbstractDriverPartialImpl() = default;

AbstractDriver::FoldingFunction AbstractDriverPartialImpl::getConstantExprFolding() const
{
    return &AbstractDriverPartialImpl::runConstantExpressionFolding;
}

void AbstractDriverPartialImpl::runConstantExpressionFolding(const boost::shared_ptr<Env>& env)
{
    Driver driver(env, UseImmediate{1}, AddServices{Driver::doesDriverNeedServices(env)});
    for (int pass = 1;; ++pass) {
        // A new config for each pass keeps the changes of earlier passes out of this pass's total.
        auto constants = boost::make_shared<ConstantFoldingConfig>();
        driver.addTransform("VNCG.ConstantFold", constants, DriverUtilities::utilRecord(130));
        std::int32_t expressionChanges = 0;
        // Passing a counter makes CoreExprFolding execute its steps before it returns, so
        // expressionChanges is filled when total is formed.
        driver.add(DriverUtilities::CoreExprFolding(env, &expressionChanges), "VNCG.CoreExprFolding",
                   DriverUtilities::utilRecord(132));
        const std::int64_t total = std::int64_t{expressionChanges} + constants->getChangeCount();
        // Totals of 5 and then 2 lead to a third pass, which is the last even if it still changes
        // something.
        if (total == 0 || pass >= maxConstantFoldingPasses) {
            break;
        }
    }
}

} // namespace VNCG::Pass

VN_FILE_STATICS();
VNCG_DRIVER_SHARED_STRINGS();
