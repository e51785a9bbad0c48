#include "platform/codegen/pass/Env.hpp"

namespace VNCG::Pass {

Env::Env() : context_(std::make_unique<XCGCG::XCGContext>()) {}
Env::~Env() = default;

bool Env::predicateFor(const std::string& transform) const
{
    auto it = predicates_.find(transform);
    return it != predicates_.end() && it->second;
}

void Env::scriptChanges(const std::string& transform, std::vector<std::int32_t> perRun)
{
    changes_[transform] = std::deque<std::int32_t>(perRun.begin(), perRun.end());
}

std::int32_t Env::takeChanges(const std::string& transform)
{
    auto it = changes_.find(transform);
    if (it == changes_.end() || it->second.empty()) {
        return 0;
    }
    const std::int32_t n = it->second.front();
    it->second.pop_front();
    return n;
}

void Env::clearRecords()
{
    runLog_.clear();
    predicateQueries_.clear();
}

bool codingPLCCodegen(Env* env)
{
    return env->getCodingPLCCodegen();
}

bool xlateMode(Env* env)
{
    return env->getXlateMode();
}

bool codingCovSideEffects(Env* env)
{
    return env->getCodingCovSideEffects();
}

std::string getFixptPrefix(Env* env)
{
    return env->getFixptPrefixText();
}

} // namespace VNCG::Pass
