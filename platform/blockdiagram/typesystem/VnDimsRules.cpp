/*
 * Keeps a rule's list of index sets short by testing containment between the new term and those
 * present.
 */
#include "platform/blockdiagram/typesystem/VnDimsRules.hpp"

#include <algorithm>

bool VnConjTerm::contains(const VnConjTerm& other) const
{
    // std::includes needs sorted ranges, which std::set provides; the size test rejects smaller
    // sets early.
    return mIndices.size() >= other.mIndices.size() &&
           std::includes(mIndices.begin(), mIndices.end(), other.mIndices.begin(), other.mIndices.end());
}

void VnDisjTerm::addTerm(std::shared_ptr<VnConjTerm> term)
{
    if (term == nullptr) {
        return;
    }
    for (auto& existing : mTerms) {
        if (existing->contains(*term)) {
            existing = std::move(term);
            return;
        }
        if (term->contains(*existing)) {
            return;
        }
    }
    mTerms.push_back(std::move(term));
}
