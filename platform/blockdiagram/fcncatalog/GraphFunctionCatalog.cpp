#include "platform/blockdiagram/fcncatalog/GraphFunctionCatalog.hpp"

namespace vn::fcncall {

void GraphFunctionCatalog::registerFunction(const std::string& name, VNBlock* block)
{
    mEntries.emplace_back(name, block);
}

} // namespace vn::fcncall
