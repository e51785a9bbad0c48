#pragma once
// The deleter of a shared handle to a choice table. Handles to the static per-file tables carry it
// with its free flag clear and leave the table alone; a table built at run time is owned by a handle
// whose deleter has the flag set, and is freed with the last handle:
//   - an EnumMsgIds together with its entry array, which was allocated as an array (new[]) and
//     carries its own element count (freeEnumStrings);
//   - an EnumStrs from the services allocator: each row's text, then the rows, then the table (utFree).
// The tables are the model services', so the deleter lives with them.

#include "platform/blockdiagram/modelservices/EnumMsgIds.hpp"
#include "platform/blockdiagram/modelservices/EnumStrs.hpp"
#include "platform/dxruntime/baseutil/utMemory.hpp"

class SmartEnumValuesDeleter {
public:
    explicit SmartEnumValuesDeleter(bool free = false) noexcept : mFree(free) {}

    void operator()(const EnumMsgIds* table) const
    {
        if (mFree && table != nullptr) {
            freeEnumStrings(const_cast<EnumMsgIds*>(table));
        }
    }

    void operator()(const EnumStrs* table) const
    {
        if (mFree && table != nullptr) {
            freeEnumStrs(const_cast<EnumStrs*>(table));
        }
    }

    bool free() const noexcept { return mFree; }

    // Destroys the entries from the last to the first and releases their array (when there is one),
    // then destroys and releases the table.
    static void freeEnumStrings(EnumMsgIds* table)
    {
        if (table == nullptr) {
            return;
        }
        if (EnumMsgIdPairs* entries = table->entries()) {
            table->setEntries(nullptr, 0);
            delete[] entries;
        }
        delete table;
    }

    // Releases each row's text, the rows, then the table.
    static void freeEnumStrs(EnumStrs* table)
    {
        if (table == nullptr) {
            return;
        }
        if (table->entries != nullptr) {
            for (std::int32_t i = 0; i < table->numEntries; ++i) {
                utFree(const_cast<char*>(table->entries[i].text));
            }
            utFree(const_cast<EnumStrValue*>(table->entries));
        }
        utFree(table);
    }

private:
    bool mFree;
};
