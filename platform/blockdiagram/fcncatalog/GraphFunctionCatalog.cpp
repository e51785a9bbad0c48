#include "platform/blockdiagram/fcncatalog/GraphFunctionCatalog.hpp"

namespace vn::fcncall {

std::uint8_t& GraphFunctionCatalog::registerFunction(const std::string& name, VNBlock* block)
{
    mEntries.emplace_back(name, block);
    return mFlags.emplace_back(0);
}

void GraphFunctionCatalog::collate(const VNBlock* block, const GraphFunctionCatalog& inner)
{
    std::vector<std::string> names;
    names.reserve(inner.mEntries.size());
    for (const auto& entry : inner.mEntries) {
        names.push_back(entry.first);
    }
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

} // namespace vn::fcncall
