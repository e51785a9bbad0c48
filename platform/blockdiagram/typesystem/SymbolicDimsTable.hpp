#pragma once
// The symbolic-dimensions table of a block diagram. Id 0 stands for dimensions without symbols.
// Other ids name either one dimension (a symbol such as "N", or an integer value) or several
// dimensions (an ordered list of one-dimension ids). Entries are interned: the same symbol, value or
// list always gives the same id. Propagation records equality relations between one-dimension ids,
// which the table checks later.

#include "buildinfo/vn_export.hpp"
#include <string>
#include <unordered_map>
#include <vector>

class VNBlock;
class VnDims;

namespace VNTypeSys {

class VN_EXPORT SymbolicDims {
public:
    enum Kind { NONE, SYMBOL, INT_VALUE, ND };

    Kind kind() const noexcept { return mKind; }
    // The symbol's name or the value's digits; for several dimensions "[a, b]"; "" for id 0.
    std::string toString() const;

private:
    friend class SymbolicDimsTable;
    Kind mKind = NONE;
    std::string mSymbol;
    int mValue = 0;
    std::vector<int> mDims; // one-dimension ids of an ND entry
    const class SymbolicDimsTable* mTable = nullptr;
};

class VN_EXPORT SymbolicDimsTable {
public:
    struct EqualRelation {
        int first;
        int second;
        const VNBlock* block;
    };

    SymbolicDimsTable();
    SymbolicDimsTable(const SymbolicDimsTable&) = delete;
    SymbolicDimsTable& operator=(const SymbolicDimsTable&) = delete;

    int getNumSymbolicDims() const noexcept { return static_cast<int>(mEntries.size()); }
    bool isValidId(int id) const noexcept { return id >= 0 && id < getNumSymbolicDims(); }
    // The entry of an id; an id without an entry answers the entry of id 0.
    const SymbolicDims& getSymbolicDims(int id) const noexcept;

    // The id of a one-dimension name: digits give an integer-value entry, anything else a symbol.
    int getSymbolicDimsId(const std::string& name);
    int getIntValueId(int value);
    // The id of the list of one-dimension ids (a single id stands for itself; an empty list is 0).
    int getNDId(const std::vector<int>& dimIds);

    // 0 for id 0, the list's length for several dimensions, else 1; 0 for an id without an entry.
    int getNumDims(int id) const noexcept;
    // Dimension i of an id as a one-dimension id (a one-dimension id is its own dimension 0); -1
    // out of range.
    int getDim(int id, int i) const noexcept;

    void addEqualRelation(int first, int second, const VNBlock* block);
    const std::vector<EqualRelation>& getEqualRelations() const noexcept { return mRelations; }
    // Drops every relation (their room is kept for the next ones).
    void clearEqualRelations() noexcept { mRelations.clear(); }

    // Whether the diagram uses symbolic dimensions at all.
    bool isInUse() const noexcept { return mInUse; }
    void setInUse(bool inUse) noexcept { mInUse = inUse; }

private:
    int intern(SymbolicDims entry, const std::string& key);

    std::vector<SymbolicDims> mEntries;
    std::unordered_map<std::string, int> mByKey;
    std::vector<EqualRelation> mRelations;
    bool mInUse = false;
};

// The id of an integer value in the table.
int SymbolicDimsIntValue(SymbolicDimsTable& table, int value);
// The id of several dimensions in the table.
int SymbolicDimsND(SymbolicDimsTable& table, const std::vector<int>& dimIds);

} // namespace VNTypeSys

namespace PropagationServices::SymDims {

// The symbolic id of numeric dimensions: one integer-value entry per dimension.
int ConstructSymDimsUsingNumericDims(VNTypeSys::SymbolicDimsTable& table, const VnDims& dims);
// Brings a symbolic id to the number of dimensions of numeric dimensions when they differ only by
// dimensions of size 1: dimensions equal to the value 1 are taken from the numeric side and the
// other symbolic dimensions keep their order. Otherwise the id is left as it is.
void AdjustForUnitDim(VNTypeSys::SymbolicDimsTable& table, int id, const VnDims& dims, int& out);

} // namespace PropagationServices::SymDims
