/*
 * Keeps the attribute values of a port's elements as linked runs: a record says that its next
 * count elements share one value, with -1 for unknown. The functions compare, merge, split and
 * shorten such lists. New records are loaned from the pool of the run's TypesProp and dropped ones
 * go back to it, while the head of a changed list stays in place so that pointers to it remain
 * valid. The mode decides how values combine: data types meet at a common ancestor, otherwise a
 * known source value wins, and in the unit mode neighbours join only if their specifying source is
 * also the same.
 */
#include "propagation/vnTypeInfo.hpp"

#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/typesystem/DataTypeTable.hpp"
#include "platform/blockdiagram/units/UnitTable.hpp"
#include "propagation/AttributeHandler.hpp"
#include "propagation/PropMgr.hpp"
#include "propagation/TypesProp.hpp"

#include <algorithm>
#include <functional>

using vn_propagation::PropMgr;

namespace {

using Mode = PropMgr::TypesProp::vnPropSignal;

Mode modeOf(const PropMgr& run)
{
    return run.getTypesProp()->getMode();
}

PropMgr::TypesProp& pool(PropMgr& run)
{
    return *run.getTypesProp();
}

// The base id of a data type; -10 and ids without an entry are their own base.
int baseIdOf(const VNTypeSys::DataTypeTable* table, int id)
{
    if (id == VN_DTYPE_NONE || table == nullptr || !table->isValidId(id)) {
        return id;
    }
    return table->getDataTypeBaseId(id);
}

int commonAncestor(const VNTypeSys::DataTypeTable* table, int a, int b)
{
    // Without a table there is no ancestor to look up, and the first id stands for both.
    if (a == b || table == nullptr) {
        return a;
    }
    return table->getDataTypeIdCommonAncestor(a, b);
}

int totalCount(const vnTypeInfo* list)
{
    int total = 0;
    for (const vnTypeInfo* r = list; r != nullptr; r = r->next) {
        total += r->count;
    }
    return total;
}

// Gives one record, already unlinked from its list, back to the pool.
void recoverOne(PropMgr& run, vnTypeInfo* record)
{
    // Cuts the link first, because Recover is also given whole chains: records still linked behind
    // this one must not go back with it.
    record->next = nullptr;
    pool(run).Recover(record);
}

// Walks two lists over their element positions; fn(a, b, count) per overlapping pair. Stops when
// either list ends or fn returns false.
template <class A, class B, class F>
void walkPairs(A* a, B* b, F&& fn)
{
    // Counts 3, 1 against 2, 2 give calls with 2, 1 and 1 elements. The remaining counts are held
    // here, so neither list is changed by the walk.
    int remA = a != nullptr ? a->count : 0;
    int remB = b != nullptr ? b->count : 0;
    while (a != nullptr && b != nullptr) {
        if (remA <= 0) {
            a = a->next;
            remA = a != nullptr ? a->count : 0;
            continue;
        }
        if (remB <= 0) {
            b = b->next;
            remB = b != nullptr ? b->count : 0;
            continue;
        }
        const int step = std::min(remA, remB);
        if (!fn(*a, *b, step)) {
            return;
        }
        remA -= step;
        remB -= step;
    }
}

// Update of an all-unknown one-record destination: every element takes the source's value (and, but
// in the data type mode, its specifying source when the value is known).
void takeOverRecords(const vnTypeInfo* source, vnTypeInfo* destination, PropMgr& run, bool* changed)
{
    const Mode mode = modeOf(run);
    vnTypeInfo* last = nullptr;
    for (const vnTypeInfo* s = source; s != nullptr; s = s->next) {
        if (s->count <= 0) {
            continue; // covers no element
        }
        const int value = s->value;
        const vnTypeInfo::SpecSrc* origin = mode == PropMgr::TypesProp::DATA_TYPE || value == -1 ? nullptr : s->specSrc;
        // The destination was unknown throughout, so any known value is news.
        if (changed != nullptr && value != -1) {
            *changed = true;
        }
        // Runs of 2 and 3 elements with value 5 become one run of 5. In the unit mode this needs
        // equal origins as well, because a mismatch report names the specifying blocks.
        if (last != nullptr && last->value == value && (last->specSrc == origin || mode != PropMgr::TypesProp::UNIT)) {
            last->count += s->count;
        } else {
            vnTypeInfo* record = last == nullptr ? destination : pool(run).Loan();
            record->count = s->count;
            record->value = value;
            if (last != nullptr) {
                last->next = record;
            }
            last = record;
        }
        last->specSrc = origin;
    }
    // The last record may be fresh from the pool or the old head, so the end of the list is set
    // explicitly.
    if (last != nullptr) {
        last->next = nullptr;
    }
}

} // namespace

std::size_t vnTypeInfo::SpecSrc::Hash::operator()(const SpecSrc& s) const noexcept
{
    std::size_t h = std::hash<const void*>()(s.block);
    // Mixes the running hash into each step, so that the place of a field counts and swapped port
    // and kind numbers tend to hash differently.
    h ^= std::hash<int>()(s.port) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    h ^= std::hash<int>()(static_cast<int>(s.kind)) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    return h;
}

int vnTypeInfo::GetLengthOfTypeInfoList(const vnTypeInfo* list) noexcept
{
    int n = 0;
    for (const vnTypeInfo* r = list; r != nullptr; r = r->next) {
        ++n;
    }
    return n;
}

bool vnTypeInfo::Check(const vnTypeInfo*, int) noexcept
{
    return true;
}

bool vnTypeInfo::Check(const VNBlock*) noexcept
{
    return true;
}

void vnTypeInfo::Print(const vnTypeInfo*, PropMgr&) noexcept {}

// Gives 0 for a match, 1 for a mismatch, -2 when only the second list has gaps that the first
// fills, and -1 when the second can fill gaps in the first. Other codes can come from the
// handler's compare.
int vnTypeInfo::CompareLists(const vnTypeInfo* first, const vnTypeInfo* second, PropMgr& run, bool flag)
{
    if (first != nullptr && second != nullptr && first->next == nullptr && second->next == nullptr) {
        // One record on each side: one pair to compare.
        if (first->count != second->count) {
            return 1;
        }
        if (first->value == second->value) {
            return 0;
        }
        if (first->value != -1 && second->value != -1) {
            return vn_propagation::activeHandler(run).compare(first, second, run, 0, flag);
        }
        // Exactly one side is unknown here, since equal values, two unknowns included, have
        // already returned 0.
        return second->value == -1 ? -2 : -1;
    }
    // Lists over different numbers of elements never match, whatever their values. Two empty lists
    // pass this test and give 0.
    if (totalCount(first) != totalCount(second)) {
        return 1;
    }
    const PropMgr::TypesProp::AttributeHandler& handler = vn_propagation::activeHandler(run);
    int r = 0;
    walkPairs(first, second, [&](const vnTypeInfo& a, const vnTypeInfo& b, int) {
        if (a.value == b.value) {
            return true;
        }
        if (a.value != -1 && b.value != -1) {
            r = handler.compare(&a, &b, run, r, flag);
            // A mismatch is final and stops the walk. Any other result goes on and is handed to
            // the next comparison.
            return r != 1;
        }
        if (b.value == -1) { // the first knows more
            // A gap in the second list does not replace an earlier -1, while the branch below does
            // turn -2 into -1. First {5, -1} against second {-1, 5} goes from -2 to -1: that the
            // second has something to give outranks the rest.
            r = r == -3 ? -4 : (r == 0 ? -2 : r);
        } else { // the second can fill unknown parts of the first
            r = r == -3 ? -4 : ((r == 0 || r == -2) ? -1 : r);
        }
        return true;
    });
    return r;
}

// Joins neighbours in place and keeps the head. With byClass it is enough that two data types
// share a base, and the joined record takes their common ancestor.
void vnTypeInfo::Reduce(vnTypeInfo* list, PropMgr& run, bool byClass)
{
    if (list == nullptr || list->next == nullptr) {
        return;
    }
    const bool unitMode = modeOf(run) == PropMgr::TypesProp::UNIT;
    const VNTypeSys::DataTypeTable* table = run.getDataTypeTable();
    vnTypeInfo* r = list;
    while (r != nullptr && r->next != nullptr) {
        vnTypeInfo* n = r->next;
        bool merge = !unitMode || r->specSrc == n->specSrc;
        if (merge) {
            merge = byClass ? baseIdOf(table, r->value) == baseIdOf(table, n->value) : r->value == n->value;
        }
        // The walk moves on only when nothing was joined. After a join the same record meets its
        // new neighbour, so 2, 3 and 1 elements of one value become a single record of 6.
        if (!merge) {
            r = n;
            continue;
        }
        if (byClass) {
            r->value = commonAncestor(table, r->value, n->value);
        }
        r->count += n->count;
        // Unlinks the neighbour before giving it back, so the list never points to a record the
        // pool owns again.
        r->next = n->next;
        recoverOne(run, n);
    }
}

int vnTypeInfo::dtypeGcd(int a, int b, const PropMgr& run)
{
    const VNTypeSys::DataTypeTable* table = run.getDataTypeTable();
    return table == nullptr ? a : table->getDataTypeIdCommonAncestor(a, b);
}

// Builds the merge as a new list and leaves both inputs untouched; the caller owns the result.
// Both lists should cover the same elements, as the walk ends with the shorter one. Outside the
// data type mode, a source of 2 elements of 5 and 2 unknown over 4 elements of 7 gives 2 of 5 and
// 2 of 7.
void vnTypeInfo::UpdateHelper(const vnTypeInfo* source, const vnTypeInfo* destination, vnTypeInfo** out, PropMgr& run,
                              bool* changed)
{
    const Mode mode = modeOf(run);
    const VNTypeSys::DataTypeTable* table = run.getDataTypeTable();
    vnTypeInfo* head = pool(run).Loan();
    vnTypeInfo* last = head;
    bool first = true;
    walkPairs(source, destination, [&](const vnTypeInfo& s, const vnTypeInfo& d, int step) {
        int value;
        // Inside the lambda this name hides the source list: here it is the place that specified
        // the chosen value, and it follows whichever side the value came from.
        const SpecSrc* source;
        if (mode == PropMgr::TypesProp::DATA_TYPE) {
            value = s.value != -1 && d.value != -1 ? commonAncestor(table, s.value, d.value)
                                                   : (s.value != -1 ? s.value : d.value);
            source = nullptr;
        } else if (s.value != -1) {
            value = s.value;
            source = s.specSrc;
        } else {
            value = d.value;
            source = d.value != -1 ? d.specSrc : nullptr;
        }
        // The flag is set but never cleared, so one flag can gather the changes of several merges
        // if the caller starts it at false. A new specifying source with the same value does not
        // count as a change.
        if (changed != nullptr && value != d.value) {
            *changed = true;
        }
        if (first) {
            last->count = step;
            last->value = value;
            first = false;
        } else if (last->value == value && (last->specSrc == source || mode != PropMgr::TypesProp::UNIT)) {
            last->count += step;
        } else {
            vnTypeInfo* next = pool(run).Loan();
            next->count = step;
            next->value = value;
            last->next = next;
            last = next;
        }
        last->specSrc = source;
        return true;
    });
    *out = head;
}

// Merges the source into the destination, which keeps its head record. The first two cases spare
// the loan of a whole temporary list; the general case goes through UpdateHelper.
void vnTypeInfo::Update(const vnTypeInfo* source, vnTypeInfo* destination, PropMgr& run, bool* changed)
{
    if (destination == nullptr || source == nullptr) {
        return; // nothing to merge, and the destination keeps what it has
    }
    if (source->next == nullptr && destination->next == nullptr && source->count == destination->count) {
        // One record on each side, over the same elements: the merge is that record's.
        int value;
        const SpecSrc* from;
        if (modeOf(run) == PropMgr::TypesProp::DATA_TYPE) {
            value = source->value != -1 && destination->value != -1
                        ? commonAncestor(run.getDataTypeTable(), source->value, destination->value)
                        : (source->value != -1 ? source->value : destination->value);
            from = nullptr;
        } else if (source->value != -1) {
            value = source->value;
            from = source->specSrc;
        } else {
            value = destination->value;
            from = destination->value != -1 ? destination->specSrc : nullptr;
        }
        if (changed != nullptr && value != destination->value) {
            *changed = true;
        }
        destination->value = value;
        destination->specSrc = from;
        return;
    }
    // The equal totals matter: takeOverRecords copies the source's counts without looking at the
    // destination's.
    if (destination->next == nullptr && destination->value == -1 && destination->count > 0 &&
        destination->count == totalCount(source)) {
        // Nothing known yet over the same elements: the merge is the source's records, neighbours of one
        // value joined (as the element-wise merge writes them), into the destination's head and new
        // records behind it.
        takeOverRecords(source, destination, run, changed);
        return;
    }
    vnTypeInfo* merged = nullptr;
    UpdateHelper(source, destination, &merged, run, changed);
    // The old tail goes back only now, because UpdateHelper was still reading it. The merged head
    // is then copied into the destination and given back alone, which leaves its tail to the
    // destination.
    pool(run).Recover(destination->next);
    destination->count = merged->count;
    destination->value = merged->value;
    destination->specSrc = merged->specSrc;
    destination->next = merged->next;
    recoverOne(run, merged);
}

// Cuts the list before element p: the front stays at list, rest gets what follows and last the
// final record of the front. For 4 elements of 5 and 3 of 7, p = 4 cuts between the records, while
// p = 5 splits the second into 1 and 2.
vnTypeInfo* vnTypeInfo::Break(vnTypeInfo* list, int p, vnTypeInfo** rest, vnTypeInfo** last, PropMgr& run)
{
    *rest = nullptr;
    *last = nullptr;
    if (list == nullptr) {
        return nullptr;
    }
    if (p <= 0) {
        // Nothing lies before the first element: the whole list is the rest.
        *rest = list;
        return list;
    }
    int start = 0;
    vnTypeInfo* r = list;
    // The strict comparison stops at the record that ends exactly at p, so a cut on a boundary
    // makes no record with a count of 0.
    while (r->next != nullptr && start + r->count < p) {
        start += r->count;
        r = r->next;
    }
    const int end = start + r->count;
    if (p >= end) {
        *rest = r->next; // at the record's end (or beyond the list: nothing to split)
    } else {
        // The new record takes over value, origin and successor, so both halves describe their
        // elements as the whole record did.
        vnTypeInfo* tail = pool(run).Loan();
        tail->count = end - p;
        tail->value = r->value;
        tail->next = r->next;
        tail->specSrc = r->specSrc;
        r->count = p - start;
        *rest = tail;
    }
    r->next = nullptr;
    *last = r;
    return *rest;
}

// Writes the list from the cursor on and leaves the cursor at the last record written, so that
// repeated calls append. The first record written under a true flag replaces the cursor's content;
// later ones extend it when the value is the same, so 2 and then 3 elements of 5 make one record
// of 5.
void vnTypeInfo::Overwrite(vnTypeInfo** cursor, const vnTypeInfo* list, PropMgr& run, bool* first)
{
    vnTypeInfo* at = *cursor;
    if (at == nullptr) {
        return;
    }
    for (const vnTypeInfo* r = list; r != nullptr; r = r->next) {
        if (*first) {
            at->count = r->count;
            at->value = r->value;
            at->specSrc = r->specSrc;
            *first = false;
        } else if (r->value == at->value) {
            at->count += r->count;
        } else {
            // Records already linked behind the cursor are used again before a new one is loaned.
            if (at->next == nullptr) {
                at->next = pool(run).Loan();
            }
            at = at->next;
            at->count = r->count;
            at->value = r->value;
            at->specSrc = r->specSrc;
        }
    }
    *cursor = at;
}

// Brings a list down to one value: -1 if nothing is known, -2 if the known values do not fit
// together. Unknown records are skipped, so -1, 5, 5 gives 5.
int vnTypeInfo::GetValueOfRecords(const vnTypeInfo* list, const PropMgr& run)
{
    const Mode mode = modeOf(run);
    const VNTypeSys::DataTypeTable* table = run.getDataTypeTable();
    int v = -1;
    for (const vnTypeInfo* r = list; r != nullptr; r = r->next) {
        const int x = r->value;
        if (x == -1 || x == v) {
            continue;
        }
        if (v == -1) {
            v = x;
            continue;
        }
        if (mode == PropMgr::TypesProp::DATA_TYPE) {
            if (baseIdOf(table, v) != baseIdOf(table, x)) {
                return -2;
            }
            v = commonAncestor(table, v, x);
        } else {
            // The empty unit does not mix with another unit, so 0 next to 5 gives -2. In modes
            // other than data types and units, any two different values do.
            if (x == 0 || v == 0 || mode != PropMgr::TypesProp::UNIT) {
                return -2;
            }
            const VNUnitSys::UnitTable& units = run.getRootBD().getUnitTable();
            // The ids are tested before the table compares them. Equivalent units keep the first
            // one met, so the order of the records decides which id comes back.
            if (!units.isUnitIdValid(v) || !units.isUnitIdValid(x) || units.equivalentUnits(v, x) != 0) {
                return -2;
            }
        }
    }
    return v;
}

int vnTypeInfo::GetRateOfRecords(const vnTypeInfo* list) noexcept
{
    bool anyUnknown = false;
    bool anyKnown = false;
    for (const vnTypeInfo* r = list; r != nullptr; r = r->next) {
        (r->value == -1 ? anyUnknown : anyKnown) = true;
    }
    // An empty list also ends here as unknown. Any value other than -1 counts as known, the -2 of
    // a mix included.
    if (!anyKnown) {
        return RATE_UNKNOWN;
    }
    return anyUnknown ? RATE_PARTLY_KNOWN : RATE_KNOWN;
}

void vnTypeInfo::SetUnknownValues(vnTypeInfo* list, int value, int dflt, PropMgr& run)
{
    // A negative value asks for the default instead. Records marked as mixed (-2) are filled as
    // well as the unknown ones.
    const int fill = value >= 0 ? value : dflt;
    for (vnTypeInfo* r = list; r != nullptr; r = r->next) {
        if (r->value == -1 || r->value == -2) {
            r->value = fill;
        }
    }
    // Filling can make neighbours equal, so they are joined again: 2 unknown elements before 3 of
    // value 0 become 5 of value 0, in the unit mode only if the specifying source is the same.
    const bool unitMode = modeOf(run) == PropMgr::TypesProp::UNIT;
    vnTypeInfo* r = list;
    while (r != nullptr && r->next != nullptr) {
        vnTypeInfo* n = r->next;
        if (r->value == n->value && (!unitMode || r->specSrc == n->specSrc)) {
            r->count += n->count;
            r->next = n->next;
            recoverOne(run, n);
        } else {
            r = n;
        }
    }
}

VN_FILE_STATICS();
