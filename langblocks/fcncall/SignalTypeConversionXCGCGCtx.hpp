#pragma once
// The code constructor of a non-virtual signal type conversion block: one assignment of the
// block's input expression to its output variable.

#include "buildinfo/vn_export.hpp"
#include "platform/codegen/xcgcg/XCGCGCtx.hpp"

class VN_EXPORT SignalTypeConversionXCGCGCtx : public XCGCG::XCGCGCtx {
public:
    explicit SignalTypeConversionXCGCGCtx(void* codeGenerationBlock);
    ~SignalTypeConversionXCGCGCtx() override;

    // output 0 = input 0.
    void unnamedHook08() override;
};
