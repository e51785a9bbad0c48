/*
 * Looks up element addresses in one process-wide map from an owner's address and a port number to
 * a base address and element size. The uttesting setters fill or erase entries, and the two U_
 * functions read them.
 */
#include "platform/blockdiagram/blockcore/RunTimeElementPtr.hpp"

#include <map>
#include <utility>

namespace {

struct Storage {
    void* base = nullptr;
    std::size_t elementSize = 0;
};

std::map<std::pair<const void*, int>, Storage>& storages()
{
    static std::map<std::pair<const void*, int>, Storage> all;
    return all;
}

void* elementOf(const void* owner, int port, int element)
{
    const auto it = storages().find({owner, port});
    if (it == storages().end() || element < 0) {
        return nullptr;
    }
    // With an element size of 8, element 3 lies 24 bytes past the base. The signal's length is not
    // stored, so the caller keeps the index below it.
    return static_cast<char*>(it->second.base) + static_cast<std::size_t>(element) * it->second.elementSize;
}

void give(const void* owner, int port, void* base, std::size_t elementSize)
{
    if (base == nullptr) {
        storages().erase({owner, port});
    } else {
        storages()[{owner, port}] = Storage{base, elementSize};
    }
}

} // namespace

void* U_GetElRealPtr(VNExecBlock* execBlock, int port, int element)
{
    return elementOf(execBlock, port, element);
}

void* U_RealPtrFromActSrcCache(const vnPort* srcPort, int element, int)
{
    // Source ports use the fixed port number -1 as their key, as setPortStorage does.
    return elementOf(srcPort, -1, element);
}

namespace uttesting {

void setInputStorage(const VNExecBlock* execBlock, int port, void* base, std::size_t elementSize)
{
    give(execBlock, port, base, elementSize);
}

void setPortStorage(const vnPort* srcPort, void* base, std::size_t elementSize)
{
    give(srcPort, -1, base, elementSize);
}

} // namespace uttesting
