/*
 * Hands out shared descriptions of block types, one for each pair of type code and name. The first
 * request for a pair creates the record and derives its port flags from the type code; later
 * requests return the same pointer.
 */
#include "platform/blockdiagram/blockcore/VNBlockTypeRecord.hpp"

#include <map>
#include <memory>
#include <utility>

namespace {

using Key = std::pair<int, std::u16string>;

// Allocated once and not deleted, so record pointers stay usable even while static objects are
// being destroyed at exit.
std::map<Key, std::unique_ptr<VNBlockTypeRecord>>& records()
{
    static auto* r = new std::map<Key, std::unique_ptr<VNBlockTypeRecord>>;
    return *r;
}

} // namespace

const VNBlockTypeRecord* VNBlockTypeRecord::get(InternalBlockTypeEnum type)
{
    return get(type, vnsvString());
}

const VNBlockTypeRecord* VNBlockTypeRecord::get(InternalBlockTypeEnum type, const vnsvString& name)
{
    auto& all = records();
    const Key key(type, name.ustring());
    // Keyed by the name as well as the code, so kinds sharing a code get separate records.
    auto it = all.find(key);
    if (it == all.end()) {
        auto record = std::make_unique<VNBlockTypeRecord>();
        record->type = type;
        record->typeName = name;
        record->isControlPort = type == ENABLEPORT_BLOCK || type == TRIGGERPORT_BLOCK || type == ACTIONPORT_BLOCK ||
                                type == RESETPORT_BLOCK;
        // An Inport shadow is a numbered port block too: it enters its graph through the port interface.
        record->isNumberedPort = type == INPORT_BLOCK || type == INPORTSHADOW_BLOCK || type == OUTPORT_BLOCK;
        it = all.emplace(key, std::move(record)).first;
    }
    // The map owns records through pointers, so adding others does not move this one.
    return it->second.get();
}
