#include "platform/codegen/pass/DesignInspectorConfig.hpp"

namespace VNCG::Pass {

DesignInspectorConfig::DesignInspectorConfig() = default;
DesignInspectorConfig::~DesignInspectorConfig() = default;

std::string DesignInspectorConfig::describe() const
{
    return "DesignInspectorConfig phase=" + std::to_string(static_cast<std::int32_t>(phase)) +
           " mode=" + std::to_string(static_cast<std::int32_t>(mode)) + " enabled=" + (enabled ? "1" : "0");
}

} // namespace VNCG::Pass
