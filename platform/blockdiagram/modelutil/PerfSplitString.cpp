#include "platform/blockdiagram/modelutil/PerfSplitString.hpp"

#include <boost/algorithm/string/split.hpp>
#include <boost/algorithm/string/classification.hpp>

#include <map>
#include <utility>

namespace Performance {

namespace {

// Bounded so that a long session of distinct selections cannot grow it without end.
constexpr std::size_t kMaxCachedTexts = 512;

using Key = std::pair<std::u16string, std::u16string>;

std::map<Key, std::shared_ptr<const std::vector<std::u16string>>>& cache()
{
    static std::map<Key, std::shared_ptr<const std::vector<std::u16string>>> entries;
    return entries;
}

} // namespace

std::shared_ptr<const std::vector<std::u16string>> GetCachedSplitString(const std::u16string& text,
                                                                        const std::u16string& separator)
{
    auto& entries = cache();
    Key key{text, separator};
    if (auto found = entries.find(key); found != entries.end()) {
        return found->second;
    }
    auto parts = std::make_shared<std::vector<std::u16string>>();
    if (separator.empty()) {
        parts->push_back(text);
    } else {
        boost::algorithm::split(*parts, text, boost::algorithm::is_any_of(separator));
    }
    if (entries.size() >= kMaxCachedTexts) {
        entries.clear();
    }
    entries.emplace(std::move(key), parts);
    return parts;
}

} // namespace Performance
