#pragma once
#include "platform/codegen/cg/DesignInspectorIds.hpp"
#include "platform/codegen/pass/Config.hpp"

namespace VNCG::Pass {

// Enables, disables or runs one phase of the design inspection.
class DesignInspectorConfig : public Config {
public:
    DesignInspectorConfig();
    ~DesignInspectorConfig() override;
    std::string describe() const override;

    CG::analysis::InspectorPhaseId phase{0};
    CG::analysis::DesignInspectorModeId mode{0};
    bool enabled = false;
};

} // namespace VNCG::Pass
