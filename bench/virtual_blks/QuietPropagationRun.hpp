#pragma once
// What the virtual-block propagation benchmarks share: numbered block names and the engine's answers
// to a propagation run without the test host's call logs (which grow with every call and would be
// counted as the run's allocations).

#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "platform/testing/RecordingBlockContext.hpp"
#include "platform/testing/RecordingPropCtx.hpp"

#include <string>

namespace vnbench {

// prefix + the number (built by appending: the optimiser misjudges literal + string).
inline std::u16string numbered(const char16_t* prefix, int i)
{
    std::u16string s(prefix);
    s.append(fl::i18n::to_ustring(std::to_string(i)));
    return s;
}

class QuietBlockContext : public vntest::RecordingBlockContext {
public:
    bool checkAndReportDisallowedUnitSystems(const VNUnitSys::UnitTable*, const VNBlock*, int, int, bool) override
    {
        return false;
    }
    bool isUnitCheckExempt(const VNBlock*, int) override { return false; }
    bool isUnitAlwaysChecked(const VNBlock*) override { return false; }
    bool querySimStatusSetting(const VNBlock*, int, bool) override { return false; }
    bool isBlockExcluded(const VNBlock*) override { return false; }
};

// The hook a run reports to, without a call log either.
class QuietPropCtx : public vntest::RecordingPropCtx {
public:
    void beginRun(VNBlock* const*, int) const override {}
};

} // namespace vnbench
