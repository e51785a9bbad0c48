#include "platform/codegen/pass/CacheGlobalRefsExprConfig.hpp"

namespace VNCG::Pass {

CacheGlobalRefsExprConfig::CacheGlobalRefsExprConfig(Env*) {}
CacheGlobalRefsExprConfig::~CacheGlobalRefsExprConfig() = default;

std::string CacheGlobalRefsExprConfig::describe() const
{
    return "CacheGlobalRefsExprConfig";
}

} // namespace VNCG::Pass
