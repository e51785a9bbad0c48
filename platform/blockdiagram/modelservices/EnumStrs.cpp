#include "platform/blockdiagram/modelservices/EnumStrs.hpp"

#include <cstring>

const char* utEnumStrs_EnumValue_to_string(const EnumStrs* table, int value)
{
    if (table == nullptr || table->entries == nullptr) {
        return nullptr;
    }
    for (std::int32_t i = 0; i < table->numEntries; ++i) {
        if (table->entries[i].value == value) {
            return table->entries[i].text;
        }
    }
    return nullptr;
}

int utOldEnumStrs_string_to_EnumValue(const EnumStrs* table, const char* text)
{
    if (table == nullptr || table->entries == nullptr || text == nullptr) {
        return -1;
    }
    for (std::int32_t i = 0; i < table->numEntries; ++i) {
        const char* row = table->entries[i].text;
        if (row != nullptr && std::strcmp(row, text) == 0) {
            return table->entries[i].value;
        }
    }
    return -1;
}

const char* EnumGetStringUsingIndex(const EnumStrs* table, int position, bool /*flag*/)
{
    if (table == nullptr || table->entries == nullptr || position < 0 || position >= table->numEntries) {
        return nullptr;
    }
    return table->entries[position].text;
}
