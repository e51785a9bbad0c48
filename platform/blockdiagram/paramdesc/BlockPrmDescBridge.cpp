/*
 * Reads and writes parameter values in a block's store by index, and works out defaults from the
 * descriptor's text. Getters and setters first turn the object into a block with asBlock; without
 * one, getters answer false, 0 or empty text and setters answer a diagnostic. The static functions
 * forward to the one shared bridge with no descriptor, so the value paths must cope with a null
 * desc.
 */
#include "platform/blockdiagram/paramdesc/BlockPrmDescBridge.hpp"

#include "messages/VantricBlock/Foundation.hpp"
#include "platform/blockdiagram/VnSharedConstants.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/blockcore/vnDynamicInfo.hpp"
#include "platform/blockdiagram/modelservices/EnumMsgIds.hpp"
#include "platform/blockdiagram/modelservices/EnumStrs.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmDesc.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"

#include <cstring>

namespace {

// Null for a null object or one that is not a block, which the callers have to check.
VNRootBlock* asBlock(VNSVKRObjectBase* object)
{
    // Every object of the block kind is a block: the kind answers without the type search of a
    // cast, which every parameter read would pay (others still get the cast's answer).
    if (object != nullptr && object->getObjectType() == VN_OBJECT_BLOCK) {
        // Relies on the kind alone, so an object that reports VN_OBJECT_BLOCK without deriving
        // from VNRootBlock would make this cast undefined behaviour.
        return static_cast<VNRootBlock*>(object);
    }
    return dynamic_cast<VNRootBlock*>(object);
}

// A store the block cannot make (no block, no such index) is refused rather than dropped.
vnsvDiagnosticImpl* refuse(const VNPrmDesc* desc)
{
    // desc is null when the call came through one of the static setters; the message then carries
    // an empty name.
    return vnsvCreateDiagnostic(VantricBlock::Foundation::PrmNotSettable(desc != nullptr ? desc->getName() : ""), "");
}

// The result points into the block's own values, so it should be used at once and not kept across
// a change to the store.
const vnParamValue* entryOf(const VNRootBlock* block, int index)
{
    const vnDynamicInfo* info = block == nullptr ? nullptr : block->getGrDynamicInfo();
    // The sign is tested before the cast, because -1 as a size_t would become the largest value.
    if (info == nullptr || index < 0 || static_cast<std::size_t>(index) >= info->values.size()) {
        return nullptr;
    }
    return &info->values[static_cast<std::size_t>(index)];
}

} // namespace

bool BlockPrmDescBridge::boolGetValue(const VNPrmDesc*, VNSVKRObjectBase* object, int index) const
{
    const VNRootBlock* block = asBlock(object);
    // Just a stored 1 reads as true; any other integer, such as 0 or 2, reads as false.
    return block != nullptr && block->getGrParamIntValue(index) == 1;
}

vnsvDiagnosticImpl* BlockPrmDescBridge::boolSetValue(const VNPrmDesc* desc, VNSVKRObjectBase* object, int index,
                                                     bool value) const
{
    VNRootBlock* block = asBlock(object);
    // A negative index marks a parameter with no place in the store, so nothing is written. A null
    // result from a setter means that the value was handed to the block.
    if (block == nullptr || index < 0) {
        return refuse(desc);
    }
    block->setGrBooleanParamValue(index, value);
    return nullptr;
}

std::u16string BlockPrmDescBridge::ustringGetValue(const VNPrmDesc*, VNSVKRObjectBase* object, int index) const
{
    const vnParamValue* entry = entryOf(asBlock(object), index);
    // An entry that has no value yet gives the same empty text as a missing entry, so callers
    // can't tell the two apart.
    return entry == nullptr || !entry->hasValue ? std::u16string() : fl::i18n::to_ustring(entry->value);
}

vnsvDiagnosticImpl* BlockPrmDescBridge::ustringSetValue(const VNPrmDesc* desc, VNSVKRObjectBase* object, int index,
                                                        const std::u16string& value) const
{
    VNRootBlock* block = asBlock(object);
    if (block == nullptr || index < 0) {
        return refuse(desc);
    }
    block->setGrParamValue(index, value);
    return nullptr;
}

int BlockPrmDescBridge::intGetValue(const VNPrmDesc*, VNSVKRObjectBase* object, int index) const
{
    const VNRootBlock* block = asBlock(object);
    // The 0 for a missing block looks the same as a stored 0.
    return block == nullptr ? 0 : block->getGrParamIntValue(index);
}

vnsvDiagnosticImpl* BlockPrmDescBridge::intSetValue(const VNPrmDesc* desc, VNSVKRObjectBase* object, int index,
                                                    int value) const
{
    VNRootBlock* block = asBlock(object);
    if (block == nullptr || index < 0) {
        return refuse(desc);
    }
    block->setGrEnumParamValue(index, value);
    return nullptr;
}

bool BlockPrmDescBridge::boolGetDefault(const VNPrmDesc* desc, VNSVKRObjectBase*, bool& out) const
{
    const char* text = desc == nullptr ? nullptr : desc->getDefaultValue();
    // The match is exact and case-sensitive: "On" or an empty text is no default, and out then
    // keeps what the caller put there.
    if (text == nullptr || (std::strcmp(text, "on") != 0 && std::strcmp(text, "off") != 0)) {
        return false;
    }
    out = std::strcmp(text, "on") == 0;
    return true;
}

// Looks for the default text among the choices and answers the matching choice's value. The
// message-id table is searched first and the string table only if that gives no match; within a
// table the first match wins. When nothing matches, out is left untouched.
bool BlockPrmDescBridge::intGetDefault(const VNPrmDesc* desc, VNSVKRObjectBase*, int& out) const
{
    const char* text = desc == nullptr ? nullptr : desc->getDefaultValue();
    if (text == nullptr) {
        return false;
    }
    if (const EnumMsgIds* table = desc->getEnumMsgIdValues()) {
        for (int i = 0; i < table->numEntries(); ++i) {
            const char* choice = table->narrowText(i, false);
            if (choice != nullptr && std::strcmp(choice, text) == 0) {
                // The entry's own value, not its position: if the first choice has the value 3, a
                // match at i = 0 gives 3.
                out = table->entries()[i].value();
                return true;
            }
        }
    }
    // Both the table and its entries pointer can be null, so both are tested before the loop.
    if (const EnumStrs* table = desc->getEnumStrValues(nullptr); table != nullptr && table->entries != nullptr) {
        for (std::int32_t i = 0; i < table->numEntries; ++i) {
            if (table->entries[i].text != nullptr && std::strcmp(table->entries[i].text, text) == 0) {
                out = table->entries[i].value;
                return true;
            }
        }
    }
    return false;
}

bool BlockPrmDescBridge::defaultBoolGetValue(VNBlock* block, int index)
{
    return getBlockPrmDescBridge()->boolGetValue(nullptr, block, index);
}

vnsvDiagnosticImpl* BlockPrmDescBridge::defaultBoolSetValue(VNBlock* block, bool value, int index)
{
    // The static setters take the value before the index, the members the index before the value,
    // so the two change places here.
    return getBlockPrmDescBridge()->boolSetValue(nullptr, block, index, value);
}

int BlockPrmDescBridge::defaultIntGetValue(VNBlock* block, int index)
{
    return getBlockPrmDescBridge()->intGetValue(nullptr, block, index);
}

vnsvDiagnosticImpl* BlockPrmDescBridge::defaultIntSetValue(VNBlock* block, int value, int index)
{
    // Both arguments are int, so a wrong order would still compile. defaultIntSetValue(block, 5,
    // 2) has to store 5 at index 2.
    return getBlockPrmDescBridge()->intSetValue(nullptr, block, index, value);
}

std::u16string BlockPrmDescBridge::defaultUStringGetValue(VNBlock* block, int index)
{
    return getBlockPrmDescBridge()->ustringGetValue(nullptr, block, index);
}

vnsvDiagnosticImpl* BlockPrmDescBridge::defaultUStringSetValue(VNBlock* block, const std::u16string& value, int index)
{
    return getBlockPrmDescBridge()->ustringSetValue(nullptr, block, index, value);
}

// Made on the first call; C++ guarantees that a local static is initialized once even when several
// threads arrive together. The class declares no fields, so one bridge can serve every descriptor.
BlockPrmDescBridge* getBlockPrmDescBridge()
{
    static BlockPrmDescBridge* bridge = new BlockPrmDescBridge; // descriptors bound to it outlive every static
    return bridge;
}
