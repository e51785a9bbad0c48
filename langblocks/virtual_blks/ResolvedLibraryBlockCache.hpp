#pragma once
// The resolved library block cache: while a caller keeps a ResolvedLibraryBlockCache object alive (a
// batch of link resolutions, such as loading a model with many links), every reference string that
// the library block resolver resolves or fails to resolve is remembered, so each is resolved once.
//
//     {
//         ResolvedLibraryBlockCache batch;      // the cache is on while any object lives
//         ... resolve links ...
//     }                                         // the last object empties it
//
// Objects nest and share one map; the map lives with the outermost. Keys are reference strings or
// library names alone; a null block records that the key is known to fail. The blocks are the
// engine's: a caller that keeps the cache on must clear it before it deletes or replaces library
// blocks (a block replaced through addToCache replaces its entry).

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/modelservices/vnsvString.hpp"

#include <cstdint>
#include <map>
#include <unordered_map>

class VNBlock;

class VN_EXPORT ResolvedLibraryBlockCache {
public:
    struct FindResult {
        bool found = false;
        VNBlock* block = nullptr;
    };

    ResolvedLibraryBlockCache() noexcept;
    ~ResolvedLibraryBlockCache();
    ResolvedLibraryBlockCache(const ResolvedLibraryBlockCache&) = delete;
    ResolvedLibraryBlockCache& operator=(const ResolvedLibraryBlockCache&) = delete;

    static bool isCacheOn() noexcept;
    static void clearCache() noexcept;
    // While the cache is on: key -> block, for a null block or one that is no unresolved link. A
    // Reference block or a block with a pending reference is never stored; the key's earlier entry
    // is dropped then (the block it named has been replaced by that link). Cache off: nothing.
    static void addToCache(const vnsvString& key, VNBlock* block);
    // Cache off: not found. Else the entry of the key; else, when the key's library has an entry
    // that records the whole library as failing (null), that failure; else not found.
    static FindResult findInCache(const vnsvString& key);

    // The number of live objects and the number of entries (for tests and measurements).
    static std::int64_t refCount() noexcept { return fCacheRefCount; }
    static std::size_t size() noexcept { return fCache.size(); }

private:
    using Map = std::map<vnsvString, VNBlock*>;
    static std::int64_t fCacheRefCount;
    static Map fCache;
    // The entries by the identity of their interned key text (equal texts are one object, kept alive
    // by the map's key), so that a look-up costs one pointer hash instead of text comparisons.
    static std::unordered_map<const char16_t*, Map::iterator> fIndex;
};
