/*
 * Hands out shared colour entries and counts their holders. getColor matches by value, while
 * releaseColor and getReferenceCount match by address, so holders must pass back the pointer they
 * were given and not an equal copy. An entry whose count falls to 0 stays and is reused.
 */
#include "platform/blockdiagram/graphics/VNColorCache.hpp"

#include "messages/FileStatics.hpp"

namespace {

bool sameColor(const Color_tag& a, const Color_tag& b) noexcept
{
    // The components are compared exactly, without a tolerance, and index and flags must match
    // too.
    return a.red == b.red && a.green == b.green && a.blue == b.blue && a.index == b.index && a.flags == b.flags;
}

} // namespace

VNColorCache& VNColorCache::getInstance()
{
    static VNColorCache cache;
    return cache;
}

VNColorCache::Entry* VNColorCache::find(const Color_tag* color) noexcept
{
    for (Entry& e : mEntries) {
        if (&e.color == color) {
            return &e;
        }
    }
    return nullptr;
}

const Color_tag* VNColorCache::getColor(const Color_tag* color)
{
    if (color == nullptr) {
        return nullptr;
    }
    for (Entry& e : mEntries) {
        if (sameColor(e.color, *color)) {
            ++e.references;
            return &e.color;
        }
    }
    // Appending to a std::list moves no element, so pointers handed out earlier stay valid.
    mEntries.push_back(Entry{*color, 1});
    return &mEntries.back().color;
}

void VNColorCache::releaseColor(const Color_tag* color) noexcept
{
    if (Entry* e = find(color); e != nullptr && e->references > 0) {
        --e->references;
    }
}

int VNColorCache::getReferenceCount(const Color_tag* color) const noexcept
{
    return const_cast<VNColorCache*>(this)->find(color) == nullptr
               ? 0
               : const_cast<VNColorCache*>(this)->find(color)->references;
}

VN_FILE_STATICS();
