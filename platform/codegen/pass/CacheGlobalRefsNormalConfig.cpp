#include "platform/codegen/pass/CacheGlobalRefsNormalConfig.hpp"

namespace VNCG::Pass {

CacheGlobalRefsNormalConfig::CacheGlobalRefsNormalConfig(Env*) {}
CacheGlobalRefsNormalConfig::~CacheGlobalRefsNormalConfig() = default;

std::string CacheGlobalRefsNormalConfig::describe() const
{
    return "CacheGlobalRefsNormalConfig";
}

} // namespace VNCG::Pass
