#pragma once
// One record of a port's propagated attribute list.
//
// A port's attribute is one value per signal element, kept run-length encoded: a list of records,
// each covering `count` consecutive elements with one `value` (-1 unknown, -2 mixed; other negative
// values such as -10 are carried as they are). The counts of a port's list add up to the port's
// composite width. A port's head record belongs to the run's head-record array; every further
// record comes from the run's pool (PropMgr::TypesProp::Loan / Recover). In the unit mode a record
// also says where its value was specified (its spec source).
//
// The list operations are static and take the run, whose mode, tables and pool they use.

#include "buildinfo/vn_export.hpp"

#include <cstddef>

class VNBlock;

namespace vn_propagation {
class PropMgr;
}

class VN_EXPORT vnTypeInfo {
public:
    enum PortType : int { INPUT_PORT = 1, OUTPUT_PORT = 2 };

    // Where a unit was specified: a block's port. Compared and hashed by content.
    struct VN_EXPORT SpecSrc {
        const VNBlock* block = nullptr;
        int port = -1;
        PortType kind = INPUT_PORT;

        bool operator==(const SpecSrc&) const = default;
        struct VN_EXPORT Hash {
            std::size_t operator()(const SpecSrc& s) const noexcept;
        };
    };

    // Rates of a list (GetRate).
    enum Rate : int { RATE_UNKNOWN = 0, RATE_PARTLY_KNOWN = 1, RATE_KNOWN = 2 };

    int count = 0;
    int value = 0;
    vnTypeInfo* next = nullptr;
    const SpecSrc* specSrc = nullptr; // not owned

    vnTypeInfo() = default;
    vnTypeInfo(const vnTypeInfo&) = default; // all four fields, next included
    vnTypeInfo& operator=(const vnTypeInfo&) = default;

    void Reset() noexcept { *this = vnTypeInfo(); }

    static int GetLengthOfTypeInfoList(const vnTypeInfo* list) noexcept;
    static bool Check(const vnTypeInfo* list, int n) noexcept;
    static bool Check(const VNBlock* block) noexcept;
    static void Print(const vnTypeInfo* list, vn_propagation::PropMgr& run) noexcept;

    // 1 when the totals differ or two known values mismatch (as the mode's handler compares them);
    // otherwise 0 or the partial states -1 .. -4 (see the propagation walk).
    static int Compare(const vnTypeInfo* first, const vnTypeInfo* second, vn_propagation::PropMgr& run, bool flag)
    {
        if (first != nullptr && second != nullptr && first->next == nullptr && second->next == nullptr &&
            (first->count != second->count || first->value == second->value || first->value == -1 ||
             second->value == -1)) {
            // One record on each side that needs no comparison by the mode.
            if (first->count != second->count) {
                return 1;
            }
            if (first->value == second->value) {
                return 0;
            }
            return second->value == -1 ? -2 : -1;
        }
        return CompareLists(first, second, run, flag);
    }
    // Merges neighbours that may merge: equal values, or (byClass) values of one base type, which
    // merge into their common ancestor. In the unit mode only records of one spec source merge.
    static void Reduce(vnTypeInfo* list, vn_propagation::PropMgr& run, bool byClass);
    static int dtypeGcd(int a, int b, const vn_propagation::PropMgr& run);
    // A new list (from the pool) that merges source into destination element by element.
    static void UpdateHelper(const vnTypeInfo* source, const vnTypeInfo* destination, vnTypeInfo** out,
                             vn_propagation::PropMgr& run, bool* changed);
    // Merges source into destination in place: the destination keeps its head record.
    static void Update(const vnTypeInfo* source, vnTypeInfo* destination, vn_propagation::PropMgr& run, bool* changed);
    // Splits the list after element position p (1 .. total): the record holding p ends there (its
    // next becomes null, *last is it) and the rest is returned (also through *rest).
    static vnTypeInfo* Break(vnTypeInfo* list, int p, vnTypeInfo** rest, vnTypeInfo** last,
                             vn_propagation::PropMgr& run);
    // Appends the list's records behind *cursor, reusing the records that follow it.
    static void Overwrite(vnTypeInfo** cursor, const vnTypeInfo* list, vn_propagation::PropMgr& run, bool* first);
    // The one value the list stands for: -1 when nothing is known, -2 when the known values do not
    // reduce to one. A one-record list is its record's value.
    static int GetValue(const vnTypeInfo* list, const vn_propagation::PropMgr& run)
    {
        if (list == nullptr) {
            return -1;
        }
        return list->next == nullptr ? list->value : GetValueOfRecords(list, run);
    }
    static int GetRate(const vnTypeInfo* list) noexcept
    {
        if (list == nullptr) {
            return RATE_UNKNOWN;
        }
        if (list->next == nullptr) {
            return list->value == -1 ? RATE_UNKNOWN : RATE_KNOWN;
        }
        return GetRateOfRecords(list);
    }
    // Every unknown or mixed entry gets value (or dflt when value is negative); equal neighbours merge.
    static void SetUnknownValues(vnTypeInfo* list, int value, int dflt, vn_propagation::PropMgr& run);

private:
    // Compare of lists that the inline cases do not settle.
    static int CompareLists(const vnTypeInfo* first, const vnTypeInfo* second, vn_propagation::PropMgr& run,
                            bool flag);
    // GetValue and GetRate of a list of two or more records.
    static int GetValueOfRecords(const vnTypeInfo* list, const vn_propagation::PropMgr& run);
    static int GetRateOfRecords(const vnTypeInfo* list) noexcept;
};
