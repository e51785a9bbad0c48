#include "platform/blockdiagram/modelservices/EnumMsgIds.hpp"

#include "platform/dxruntime/i18n/UnicodeConversions.hpp"

#include <cstring>

EnumMsgIds::EnumMsgIds(int numEntries, EnumMsgIdPairs* entries, bool flag)
    : mNumEntries(numEntries < 0 ? 0 : numEntries), mEntries(entries), mFlag(flag)
{
}

EnumMsgIds::~EnumMsgIds() = default;

void EnumMsgIds::setEntries(EnumMsgIdPairs* entries, int numEntries)
{
    mEntries = entries;
    mNumEntries = numEntries < 0 ? 0 : numEntries;
    mNarrow.clear();
}

int EnumMsgIds::findValue(int value) const
{
    for (int i = 0; i < numEntries(); ++i) {
        if (mEntries[i].value() == value) {
            return i;
        }
    }
    return -1;
}

const char* EnumMsgIds::narrowText(int index, bool display) const
{
    if (index < 0 || index >= numEntries()) {
        return nullptr;
    }
    if (mNarrow.size() < static_cast<std::size_t>(numEntries()) * 2) {
        mNarrow.resize(static_cast<std::size_t>(numEntries()) * 2);
    }
    auto& slot = mNarrow[static_cast<std::size_t>(index) * 2 + (display ? 1 : 0)];
    if (!slot) {
        const vnsvStringOrID& text = mEntries[index].text();
        slot = fl::i18n::to_string((display ? text.getDisplayText() : text.getValueText()).ustring());
    }
    return slot->c_str();
}

const vnsvStringOrID* EnumMsgIds_EnumValue_to_MsgId(const EnumMsgIds* table, int value)
{
    if (table == nullptr) {
        return nullptr;
    }
    const int index = table->findValue(value);
    return index < 0 ? nullptr : &table->entries()[index].text();
}

const char* EnumMsgIds_EnumValue_to_string(const EnumMsgIds* table, int value, bool display)
{
    if (table == nullptr) {
        return nullptr;
    }
    const int index = table->findValue(value);
    return index < 0 ? nullptr : table->narrowText(index, display);
}

int EnumMsgIds_string_to_EnumValue(const EnumMsgIds* table, const char* text, bool display)
{
    if (table == nullptr || text == nullptr) {
        return -1;
    }
    for (int i = 0; i < table->numEntries(); ++i) {
        if (std::strcmp(table->narrowText(i, display), text) == 0) {
            return table->entries()[i].value();
        }
    }
    return -1;
}
