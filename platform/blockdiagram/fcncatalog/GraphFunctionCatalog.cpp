/*
 * Records a graph's function definitions and callers as flat lists that keep duplicates, and
 * answers names and counts by scanning them. Definitions and their flag bytes sit in two
 * containers matched by index, so both must grow and be cleared together. Collated names are kept
 * apart and do not enter the name list or the counts.
 */
#include "platform/blockdiagram/fcncatalog/GraphFunctionCatalog.hpp"

#include <algorithm>
#include <set>

namespace vn::fcncall {

std::uint8_t& GraphFunctionCatalog::registerFunction(const std::string& name, VNBlock* block)
{
    mEntries.emplace_back(name, block);
    // Appending to a deque leaves references to its elements valid, so flag references given out
    // earlier survive later registrations.
    return mFlags.emplace_back(0);
}

void GraphFunctionCatalog::collate(const VNBlock* block, const GraphFunctionCatalog& inner)
{
    std::vector<std::string> names;
    names.reserve(inner.mEntries.size());
    for (const auto& entry : inner.mEntries) {
        names.push_back(entry.first);
    }
    // This is a snapshot: functions registered in the inner catalogue afterwards appear only after
    // another collate.
    mCollated[block] = std::move(names);
}

std::vector<std::string> GraphFunctionCatalog::getCollatedNames(const VNBlock* block) const
{
    const auto it = mCollated.find(block);
    return it == mCollated.end() ? std::vector<std::string>() : it->second;
}

void GraphFunctionCatalog::updateBlock(const VNBlock* block)
{
    mUpdated.push_back(block);
}

void GraphFunctionCatalog::registerCaller(const std::string& name, VNBlock* block, const std::string& text)
{
    mCallers.push_back({name, block, text});
}

std::vector<std::string> GraphFunctionCatalog::getFunctionNames() const
{
    // The set both sorts the names and merges those that occur several times or as definition and
    // caller alike.
    std::set<std::string> names;
    for (const auto& entry : mEntries) {
        names.insert(entry.first);
    }
    for (const CallerEntry& caller : mCallers) {
        names.insert(caller.name);
    }
    return {names.begin(), names.end()};
}

int GraphFunctionCatalog::getNumDefinitions(const std::string& name) const
{
    return static_cast<int>(std::count_if(mEntries.begin(), mEntries.end(),
                                          [&name](const auto& entry) { return entry.first == name; }));
}

int GraphFunctionCatalog::getNumCallers(const std::string& name) const
{
    return static_cast<int>(std::count_if(mCallers.begin(), mCallers.end(),
                                          [&name](const CallerEntry& caller) { return caller.name == name; }));
}

void GraphFunctionCatalog::clear() noexcept
{
    mEntries.clear();
    // Ends the life of the flag bytes, so references from registerFunction must not be used after
    // this.
    mFlags.clear();
    mCollated.clear();
    mUpdated.clear();
    mCallers.clear();
}

} // namespace vn::fcncall
