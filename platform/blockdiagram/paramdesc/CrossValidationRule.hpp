#pragma once
// A rule that relates several parameters of a block kind; a descriptor list keeps its rules.

#include "buildinfo/vn_export.hpp"

#include <memory>
#include <vector>

class VN_EXPORT CrossValidationRule {
public:
    virtual ~CrossValidationRule();
    // Adds the rule (self is a handle to it) to the list's rule sequence.
    virtual void registerRule(std::shared_ptr<CrossValidationRule> self,
                              std::vector<std::shared_ptr<CrossValidationRule>>& rules);
};
