#pragma once
// Dimension rules of variable-size outputs: an output's current dimensions follow the inputs a rule
// names. A rule is a disjunction of conjunctive terms, each an ordered set of input-port indices;
// a term that absorbs another (holds all of its indices) makes the other redundant, so the list
// is kept free of absorbed terms.

#include "buildinfo/vn_export.hpp"

#include <memory>
#include <set>
#include <vector>

class VNBlock;

// An ordered set of input-port indices. A term can also stand for the run-time part of its rule:
// a plain set writes no current dimensions and emits no code.
class VN_EXPORT VnConjTerm {
public:
    explicit VnConjTerm(std::set<int> indices) : mIndices(std::move(indices)) {}
    virtual ~VnConjTerm() = default;
    const std::set<int>& getIndices() const noexcept { return mIndices; }
    // Whether every index of the other term is one of this term's.
    bool contains(const VnConjTerm& other) const;

    // Writes the current dimensions of the block's output into `currentDims` (room for `capacity`
    // values).
    virtual void computeCurrentDims(const VNBlock* /*block*/, int* /*currentDims*/, int /*capacity*/) const {}
    // Emits the same for code generation (block interface, block, the engine's int).
    virtual void setOutputDimsXCGCG(void* /*blockInterface*/, const VNBlock* /*block*/, int /*flag*/) const {}

private:
    std::set<int> mIndices;
};

// A term of a dimension rule: it writes the output's current dimensions at run time and emits the
// same in generated code, as each kind of term must say how.
class VN_EXPORT VnDimsRuleTerm : public VnConjTerm {
public:
    using VnConjTerm::VnConjTerm;
    void computeCurrentDims(const VNBlock* block, int* currentDims, int capacity) const override = 0;
    // The pass-through for code generation.
    void setOutputDimsXCGCG(void* blockInterface, const VNBlock* block, int flag) const override = 0;
};

// An ordered list of shared conjunctive terms.
class VN_EXPORT VnDisjTerm {
public:
    virtual ~VnDisjTerm() = default;
    // Adds a term unless one already in the list absorbs it: for each term T in order, T holding
    // every index of the new term (equal sets included) is replaced by it; the new term holding
    // every index of T is dropped; otherwise it is appended.
    void addTerm(std::shared_ptr<VnConjTerm> term);
    const std::vector<std::shared_ptr<VnConjTerm>>& getTerms() const noexcept { return mTerms; }

private:
    std::vector<std::shared_ptr<VnConjTerm>> mTerms;
};

class VN_EXPORT VnDimsRules : public VnDisjTerm {
public:
    void addRuleTerm(std::shared_ptr<VnDimsRuleTerm> term) { addTerm(std::move(term)); }
};
