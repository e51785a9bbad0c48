#pragma once
// A table of choices over an array of EnumMsgIdPairs, made from (number of entries, the array, flag).
// The table does not own the array: per-file tables are static arrays; a table built at run time is
// freed with its array by SmartEnumValuesDeleter (platform/blockdiagram/modelservices/SmartEnumValuesDeleter.hpp).

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/modelservices/EnumMsgIdPairs.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class VN_EXPORT EnumMsgIds {
public:
    EnumMsgIds(int numEntries, EnumMsgIdPairs* entries, bool flag);
    ~EnumMsgIds();
    EnumMsgIds(const EnumMsgIds&) = delete;
    EnumMsgIds& operator=(const EnumMsgIds&) = delete;

    int numEntries() const noexcept { return mEntries == nullptr ? 0 : mNumEntries; }
    EnumMsgIdPairs* entries() const noexcept { return mEntries; }
    bool flag() const noexcept { return mFlag; }
    // Replaces the entry array (null: none); the table's texts computed so far are forgotten.
    void setEntries(EnumMsgIdPairs* entries, int numEntries);

    // The position of the first entry with the value, or -1.
    int findValue(int value) const;
    // The text of the entry at a position as UTF-8, kept by the table so that it lives as long as the
    // table (display text with the flag true, value text with it false); null for a bad position.
    const char* narrowText(int index, bool display) const;

private:
    int mNumEntries;
    EnumMsgIdPairs* mEntries;
    bool mFlag;
    mutable std::vector<std::optional<std::string>> mNarrow; // two per entry: value text, display text
};

// The choice's text-or-identifier for a value; null when no entry has the value.
VN_EXPORT const vnsvStringOrID* EnumMsgIds_EnumValue_to_MsgId(const EnumMsgIds* table, int value);
// The choice's text for a value (display text with the flag true, value text with it false), as
// UTF-8 owned by the table; null when no entry has the value.
VN_EXPORT const char* EnumMsgIds_EnumValue_to_string(const EnumMsgIds* table, int value, bool display);
// The value of the first entry whose text (as above) is the given UTF-8 text; -1 when none is.
VN_EXPORT int EnumMsgIds_string_to_EnumValue(const EnumMsgIds* table, const char* text, bool display);
