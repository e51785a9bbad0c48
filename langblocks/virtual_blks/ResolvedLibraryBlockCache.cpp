#include "langblocks/virtual_blks/ResolvedLibraryBlockCache.hpp"

#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/links/LinkInfo.hpp"
#include "platform/blockdiagram/modelutil/BlockPathUtil.hpp"

namespace {

// A Reference block, or a block waiting to be resolved: its own link may still be replaced, so it
// is no library block anyone may keep.
bool isUnresolvedLink(const VNBlock* block)
{
    if (block->getBlockType() == REFERENCE_BLOCK) {
        return true;
    }
    const LinkInfo* info = getBlockLinkInfo(block);
    return info != nullptr && !info->referenceText.empty();
}

} // namespace

ResolvedLibraryBlockCache::ResolvedLibraryBlockCache() noexcept
{
    ++fCacheRefCount;
}

ResolvedLibraryBlockCache::~ResolvedLibraryBlockCache()
{
    if (fCacheRefCount-- == 1) {
        clearCache();
    }
}

bool ResolvedLibraryBlockCache::isCacheOn() noexcept
{
    return fCacheRefCount != 0;
}

void ResolvedLibraryBlockCache::clearCache() noexcept
{
    fIndex.clear();
    fCache.clear();
}

void ResolvedLibraryBlockCache::addToCache(const vnsvString& key, VNBlock* block)
{
    if (!isCacheOn()) {
        return;
    }
    if (block != nullptr && isUnresolvedLink(block)) {
        // The key's library block has been replaced by an unresolved link: an entry kept for the
        // key would point at the block that went.
        if (const auto it = fIndex.find(key.c_str()); it != fIndex.end()) {
            fCache.erase(it->second);
            fIndex.erase(it);
        }
        return;
    }
    const auto [it, added] = fCache.insert_or_assign(key, block);
    if (added) {
        fIndex.emplace(it->first.c_str(), it);
    }
}

ResolvedLibraryBlockCache::FindResult ResolvedLibraryBlockCache::findInCache(const vnsvString& key)
{
    if (!isCacheOn()) {
        return {};
    }
    if (const auto it = fIndex.find(key.c_str()); it != fIndex.end()) {
        return {true, it->second->second};
    }
    // A library name alone stands for every reference into that library only as a known failure:
    // a block found for the library's own path says nothing about the library's other blocks.
    const vnsvString library(vnu::BlockPathUtil::getModelFromPath(key.ustring()));
    if (!library.equals(key)) {
        if (const auto it = fIndex.find(library.c_str()); it != fIndex.end() && it->second->second == nullptr) {
            return {true, nullptr};
        }
    }
    return {};
}

VN_FILE_STATICS();

std::int64_t ResolvedLibraryBlockCache::fCacheRefCount = 0;
ResolvedLibraryBlockCache::Map ResolvedLibraryBlockCache::fCache;
std::unordered_map<const char16_t*, ResolvedLibraryBlockCache::Map::iterator> ResolvedLibraryBlockCache::fIndex;
