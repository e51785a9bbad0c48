/*
 * Matches waiting entries to port blocks by UUID text. Entries that share a key are all called, in
 * the order they were added.
 */
#include "platform/blockdiagram/archcore/Resolver.hpp"

#include "platform/dxruntime/i18n/UnicodeConversions.hpp"

#include <boost/uuid/uuid_io.hpp>

namespace vn::sysarch {

void Resolver::addEntry(const std::u16string& key, std::unique_ptr<ResolverEntry> entry)
{
    // Null entries are dropped here, so resolve can call through every stored pointer unchecked.
    if (entry != nullptr) {
        mEntries.emplace_back(key, std::move(entry));
    }
}

void Resolver::resolve(const std::vector<mdfcore::interfaceModel::PortBlock>& portBlocks)
{
    for (const mdfcore::interfaceModel::PortBlock& portBlock : portBlocks) {
        if (!portBlock.isValid()) {
            continue;
        }
        const std::u16string key = fl::i18n::to_ustring(boost::uuids::to_string(portBlock->getUuid()));
        for (auto it = mEntries.begin(); it != mEntries.end();) {
            if (it->first != key) {
                ++it;
                continue;
            }
            // Taken out first: an entry is called once, also when it throws.
            std::unique_ptr<ResolverEntry> entry = std::move(it->second);
            // erase returns the position after the removed entry, so the loop must not advance
            // again or it would skip one.
            it = mEntries.erase(it);
            entry->resolve(portBlock);
        }
    }
}

} // namespace vn::sysarch
