/*
 * Appends each start or stop call to one shared list, in call order, with null names stored as
 * empty strings.
 */
#include "platform/blockdiagram/compileengine/CollectCompileStats.hpp"

namespace {

std::vector<CompileStatRecord>& records()
{
    // Built on first use, so a call made during static initialization still finds a live list.
    static std::vector<CompileStatRecord> list;
    return list;
}

} // namespace

void CollectCompileStats(const char* category, const VNRootBD* root, const char* statistic, int start, const void*)
{
    records().push_back(CompileStatRecord{category == nullptr ? "" : category, root,
                                          statistic == nullptr ? "" : statistic, start});
}

const std::vector<CompileStatRecord>& getCollectedCompileStats() noexcept
{
    return records();
}

void clearCollectedCompileStats() noexcept
{
    records().clear();
}
