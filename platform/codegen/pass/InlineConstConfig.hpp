#pragma once
#include "platform/codegen/pass/Config.hpp"

namespace VNCG::Pass {

// Settings of constant inlining. Each option is a typed 32-bit value; a flag is on when its option
// is 1.
class InlineConstConfig : public Config {
public:
    struct InlineConstMatrixAndFixpt { std::int32_t value; };
    struct DevectorizeStepConst { std::int32_t value; };
    struct DevectorizeUniformConst { std::int32_t value; };
    struct Force { std::int32_t value; };

    InlineConstConfig();
    ~InlineConstConfig() override;
    std::string describe() const override;

    // In the code generator's order; the second and fifth flags are not set by the drivers.
    bool inlineConstMatrixAndFixpt = false;
    bool reserved1 = false;
    bool devectorizeStepConst = false;
    bool devectorizeUniformConst = false;
    bool reserved4 = false;
    bool force = false;
};

} // namespace VNCG::Pass
