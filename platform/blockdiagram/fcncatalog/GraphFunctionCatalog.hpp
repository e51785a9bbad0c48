#pragma once
// A graph's catalogue of callable functions: the functions that blocks of the graph define, by name,
// each with the block that defines it. Blocks register into it through registerGraphFunctions.

#include "buildinfo/vn_export.hpp"

#include <string>
#include <utility>
#include <vector>

class VNBlock;

namespace vn::fcncall {

class VN_EXPORT GraphFunctionCatalog {
public:
    // Registers the function under its name with its defining block; a name given again keeps both
    // entries, in registration order.
    void registerFunction(const std::string& name, VNBlock* block);
    const std::vector<std::pair<std::string, VNBlock*>>& getEntries() const noexcept { return mEntries; }

private:
    std::vector<std::pair<std::string, VNBlock*>> mEntries;
};

} // namespace vn::fcncall
