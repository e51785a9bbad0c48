#include "platform/blockdiagram/paramdesc/CrossValidationRule.hpp"

CrossValidationRule::~CrossValidationRule() = default;

void CrossValidationRule::registerRule(std::shared_ptr<CrossValidationRule> self,
                                       std::vector<std::shared_ptr<CrossValidationRule>>& rules)
{
    rules.push_back(std::move(self));
}
