#pragma once
// The system-architecture resolver of a block diagram: while a model loads, blocks register entries
// under the text key of the interface port block they stand for; when the port blocks are known, each
// entry is called once with the port block whose UUID text (36 characters, lowercase, 8-4-4-4-12)
// equals its key, then dropped. The resolver owns its entries.

#include "buildinfo/vn_export.hpp"
#include "platform/modeling/interfacemodel/PortBlock.hpp"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vn::sysarch {

class VN_EXPORT ResolverEntry {
public:
    virtual ~ResolverEntry() = default;
    // The key's port block was found.
    virtual void resolve(const mdfcore::interfaceModel::PortBlock& portBlock) = 0;
};

class VN_EXPORT Resolver {
public:
    void addEntry(const std::u16string& key, std::unique_ptr<ResolverEntry> entry);
    // Calls every entry whose key is the UUID text of one of the port blocks with that block, and
    // drops those entries; the others wait.
    void resolve(const std::vector<mdfcore::interfaceModel::PortBlock>& portBlocks);
    std::size_t numPendingEntries() const noexcept { return mEntries.size(); }

private:
    std::vector<std::pair<std::u16string, std::unique_ptr<ResolverEntry>>> mEntries;
};

} // namespace vn::sysarch
