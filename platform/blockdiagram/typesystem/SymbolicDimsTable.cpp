/*
 * Interns symbolic dimensions in a vector whose index is the id, with a string-keyed map that
 * finds an entry already made. The constructor fills slot 0, the fallback for ids without an
 * entry, and later entries go through intern, so equal content can be tested by comparing ids.
 * Entries are not removed, which keeps ids valid for the table's life. The helpers at the end turn
 * numeric sizes into ids and fit an id to a numeric shape.
 */
#include "platform/blockdiagram/typesystem/SymbolicDimsTable.hpp"

#include "platform/blockdiagram/typesystem/VnDims.hpp"

#include <cctype>

namespace VNTypeSys {

std::string SymbolicDims::toString() const
{
    switch (mKind) {
    case NONE:
        return {};
    case SYMBOL:
        return mSymbol;
    case INT_VALUE:
        return std::to_string(mValue);
    case ND: {
        std::string s = "[";
        for (std::size_t i = 0; i < mDims.size(); ++i) {
            if (i > 0) {
                s += ", ";
            }
            // An ND entry stores only ids, so its text is looked up through the table that
            // interned it.
            if (mTable != nullptr) {
                s += mTable->getSymbolicDims(mDims[i]).toString();
            }
        }
        return s + "]";
    }
    }
    return {};
}

SymbolicDimsTable::SymbolicDimsTable()
{
    SymbolicDims none;
    none.mTable = this;
    mEntries.push_back(std::move(none));
}

// The reference points into the vector, so it holds only until a new entry makes the vector grow.
const SymbolicDims& SymbolicDimsTable::getSymbolicDims(int id) const noexcept
{
    return isValidId(id) ? mEntries[static_cast<std::size_t>(id)] : mEntries.front();
}

int SymbolicDimsTable::intern(SymbolicDims entry, const std::string& key)
{
    if (const auto it = mByKey.find(key); it != mByKey.end()) {
        return it->second;
    }
    entry.mTable = this;
    // The count before the append is the new entry's index; the first entry after construction
    // gets id 1.
    const int id = getNumSymbolicDims();
    mEntries.push_back(std::move(entry));
    mByKey.emplace(key, id);
    return id;
}

int SymbolicDimsTable::getSymbolicDimsId(const std::string& name)
{
    bool digits = !name.empty();
    for (char c : name) {
        digits = digits && std::isdigit(static_cast<unsigned char>(c)) != 0;
    }
    // Nine digits at most (999999999) fit an int, so stoi cannot overflow; longer digit strings
    // become symbols. "007" and "7" share the entry of value 7, while "-3" is a symbol.
    if (digits && name.size() < 10) {
        return getIntValueId(std::stoi(name));
    }
    SymbolicDims e;
    e.mKind = SymbolicDims::SYMBOL;
    e.mSymbol = name;
    return intern(std::move(e), "s:" + name);
}

int SymbolicDimsTable::getIntValueId(int value)
{
    SymbolicDims e;
    e.mKind = SymbolicDims::INT_VALUE;
    e.mValue = value;
    return intern(std::move(e), "i:" + std::to_string(value));
}

int SymbolicDimsTable::getNDId(const std::vector<int>& dimIds)
{
    if (dimIds.empty()) {
        return 0;
    }
    if (dimIds.size() == 1) {
        return dimIds.front();
    }
    // The comma after each id keeps lists apart: {1, 23} gives "n:1,23," and {12, 3} gives
    // "n:12,3,". The prefix separates lists from symbols and values.
    std::string key = "n:";
    for (int id : dimIds) {
        key += std::to_string(id) + ",";
    }
    SymbolicDims e;
    e.mKind = SymbolicDims::ND;
    e.mDims = dimIds;
    return intern(std::move(e), key);
}

int SymbolicDimsTable::getNumDims(int id) const noexcept
{
    if (!isValidId(id) || id == 0) {
        return 0;
    }
    const SymbolicDims& e = mEntries[static_cast<std::size_t>(id)];
    return e.mKind == SymbolicDims::ND ? static_cast<int>(e.mDims.size()) : 1;
}

int SymbolicDimsTable::getDim(int id, int i) const noexcept
{
    if (i < 0 || i >= getNumDims(id)) {
        return -1;
    }
    const SymbolicDims& e = mEntries[static_cast<std::size_t>(id)];
    return e.mKind == SymbolicDims::ND ? e.mDims[static_cast<std::size_t>(i)] : id;
}

void SymbolicDimsTable::addEqualRelation(int first, int second, const VNBlock* block)
{
    mRelations.push_back({first, second, block});
}

int SymbolicDimsIntValue(SymbolicDimsTable& table, int value)
{
    return table.getIntValueId(value);
}

int SymbolicDimsND(SymbolicDimsTable& table, const std::vector<int>& dimIds)
{
    return table.getNDId(dimIds);
}

} // namespace VNTypeSys

namespace PropagationServices::SymDims {

int ConstructSymDimsUsingNumericDims(VNTypeSys::SymbolicDimsTable& table, const VnDims& dims)
{
    std::vector<int> ids;
    for (int size : dims.getDims()) {
        ids.push_back(table.getIntValueId(size));
    }
    // Known dimensions without listed sizes are described by their width; dynamic ones without
    // sizes end up as id 0.
    if (ids.empty() && !dims.isDynamic()) {
        ids.push_back(table.getIntValueId(dims.getWidth()));
    }
    return table.getNDId(ids);
}

void AdjustForUnitDim(VNTypeSys::SymbolicDimsTable& table, int id, const VnDims& dims, int& out)
{
    out = id;
    const int one = table.getIntValueId(1);
    std::vector<int> symbolic;
    for (int i = 0; i < table.getNumDims(id); ++i) {
        if (const int d = table.getDim(id, i); d != one) {
            symbolic.push_back(d);
        }
    }
    std::size_t nonOne = 0;
    for (int size : dims.getDims()) {
        nonOne += size != 1 ? 1 : 0;
    }
    // Equal counts of non-unit dimensions guarantee that next stays in range below. Only the
    // counts are compared, not a symbol against its size. For example, N with sizes {1, 5} becomes
    // [1, N], and [N, 1] with {5} becomes N.
    if (nonOne != symbolic.size() || static_cast<int>(dims.getDims().size()) == table.getNumDims(id)) {
        return;
    }
    std::vector<int> adjusted;
    std::size_t next = 0;
    for (int size : dims.getDims()) {
        adjusted.push_back(size == 1 ? one : symbolic[next++]);
    }
    out = table.getNDId(adjusted);
}

} // namespace PropagationServices::SymDims
