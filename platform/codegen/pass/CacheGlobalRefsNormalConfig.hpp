#pragma once
#include "platform/codegen/pass/Config.hpp"

namespace VNCG::Pass {

class Env;

// Caching of global references, normal mode; built from the environment.
class CacheGlobalRefsNormalConfig : public Config {
public:
    explicit CacheGlobalRefsNormalConfig(Env* env);
    ~CacheGlobalRefsNormalConfig() override;
    std::string describe() const override;
};

} // namespace VNCG::Pass
