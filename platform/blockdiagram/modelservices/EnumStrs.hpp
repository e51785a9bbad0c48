#pragma once
// The plain-text choice table: a count and an array of rows (text, value, visibility and, for a row
// with a notice, the notice's identifier text and plain text). A C layout: a table built at run time
// comes from the services allocator (the table with utMalloc, the rows with utCalloc, each text with
// utStrdup) and is freed by SmartEnumValuesDeleter; static tables point at constant rows.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/modelservices/EnumStrValueVisibility.hpp"

#include <cstdint>

struct EnumStrValue {
    const char* text;
    std::int32_t value;
    std::int32_t visibility = ENUM_STR_VISIBLE;
    const char* noticeId = nullptr;
    const char* noticeText = nullptr;
};

struct EnumStrs {
    std::int32_t numEntries;
    const EnumStrValue* entries;
};

// The text of the first row with the value; null when none has it.
VN_EXPORT const char* utEnumStrs_EnumValue_to_string(const EnumStrs* table, int value);
// The value of the first row whose text is the given one; -1 when none is.
VN_EXPORT int utOldEnumStrs_string_to_EnumValue(const EnumStrs* table, const char* text);
// The text of the row at a position (counted from 0 over all rows); null for a position the table
// does not have. The flag is the library's and changes nothing here.
VN_EXPORT const char* EnumGetStringUsingIndex(const EnumStrs* table, int position, bool flag);
