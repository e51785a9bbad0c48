#pragma once
#include "platform/codegen/pass/Config.hpp"

namespace VNCG::Pass {

class Env;

// Caching of global references, expression mode; built from the environment.
class CacheGlobalRefsExprConfig : public Config {
public:
    explicit CacheGlobalRefsExprConfig(Env* env);
    ~CacheGlobalRefsExprConfig() override;
    std::string describe() const override;
};

} // namespace VNCG::Pass
