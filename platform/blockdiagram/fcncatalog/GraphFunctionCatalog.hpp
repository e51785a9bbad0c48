#pragma once
// A graph's catalogue of callable functions: the functions that blocks of the graph define, by name,
// each with the block that defines it. Blocks register into it through registerGraphFunctions.

#include "buildinfo/vn_export.hpp"

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

class VNBlock;

namespace vn::fcncall {

class VN_EXPORT GraphFunctionCatalog {
public:
    // Registers the function under its name with its defining block; a name given again keeps both
    // entries, in registration order. Answers the new entry's flag byte (0; the engine's meanings),
    // which stays where it is while the catalogue lives.
    std::uint8_t& registerFunction(const std::string& name, VNBlock* block);
    const std::vector<std::pair<std::string, VNBlock*>>& getEntries() const noexcept { return mEntries; }
    // The flag byte of entry i (in registration order).
    std::uint8_t getEntryFlag(std::size_t i) const { return mFlags.at(i); }

    // Brings the functions of a block's own graph catalogue into view from this one: the names the
    // inner catalogue holds are recorded for the block (replacing what an earlier collation gave).
    void collate(const VNBlock* block, const GraphFunctionCatalog& inner);
    // The names collated for the block, in the inner catalogue's order (empty when none).
    std::vector<std::string> getCollatedNames(const VNBlock* block) const;

    // A block that defines a function changed it (its prototype): the catalogue refreshes what it
    // knows of the block. The blocks told so far, in order.
    void updateBlock(const VNBlock* block);
    const std::vector<const VNBlock*>& getUpdatedBlocks() const noexcept { return mUpdated; }

    // Registers a block that calls the function (the text is the engine's; callers may pass it
    // empty); a name given again keeps every entry, in registration order.
    struct CallerEntry {
        std::string name;
        VNBlock* block;
        std::string text;
    };
    void registerCaller(const std::string& name, VNBlock* block, const std::string& text);
    const std::vector<CallerEntry>& getCallerEntries() const noexcept { return mCallers; }
    // The names under which a definition or a caller is recorded, in ascending order, and the
    // number of definitions and of callers recorded under one name.
    std::vector<std::string> getFunctionNames() const;
    int getNumDefinitions(const std::string& name) const;
    int getNumCallers(const std::string& name) const;

    // --- clearing
    // Forgets every definition, caller, collation and update recorded so far.
    void clear() noexcept;

private:
    std::vector<std::pair<std::string, VNBlock*>> mEntries;
    std::deque<std::uint8_t> mFlags; // parallel to mEntries
    std::map<const VNBlock*, std::vector<std::string>> mCollated;
    std::vector<const VNBlock*> mUpdated;
    std::vector<CallerEntry> mCallers;
};

} // namespace vn::fcncall
