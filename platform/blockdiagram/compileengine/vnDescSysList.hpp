#pragma once
// The compiled systems of a diagram from the top down: one entry per subsystem that compilation
// treats as a system (its block, graph and compiled information record), with the engine's entry
// flag.

#include "buildinfo/vn_export.hpp"
#include <cstddef>
#include <vector>

class VNBlock;
class bdCompInfo;
class vnGraph;

struct VN_EXPORT vnSysEntry {
    VNBlock* block = nullptr;
    vnGraph* graph = nullptr;
    bool flagged = false;
    bdCompInfo* compInfo = nullptr;
};

class VN_EXPORT vnDescSysList {
public:
    void add(const vnSysEntry& entry) { mEntries.push_back(entry); }
    std::size_t size() const noexcept { return mEntries.size(); }
    const vnSysEntry& at(std::size_t i) const { return mEntries.at(i); }
    const std::vector<vnSysEntry>& entries() const noexcept { return mEntries; }
    void clear() noexcept { mEntries.clear(); }

private:
    std::vector<vnSysEntry> mEntries;
};

// Walks a system list in order: while (const vnSysEntry* e = it.next()) ...
class VN_EXPORT vnSysIterator {
public:
    explicit vnSysIterator(const vnDescSysList& list) : mList(&list) {}
    const vnSysEntry* next() noexcept
    {
        return mIndex < mList->size() ? &mList->entries()[mIndex++] : nullptr;
    }

private:
    const vnDescSysList* mList;
    std::size_t mIndex = 0;
};
