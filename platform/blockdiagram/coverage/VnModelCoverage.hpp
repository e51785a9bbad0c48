#pragma once
// The model-coverage object of a compiled block, as the coverage tool hands it out through the
// block's coverage method: blocks are declared to it by handle, and each declared block has a
// decision objective and a condition objective whose records the block fills with message keys of
// the coverage report. This object keeps what it is given, in order, for whoever reads it back.

#include "buildinfo/vn_export.hpp"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class VN_EXPORT VnModelCoverage {
public:
    // The decision objective of a block.
    struct DecisionRecord {
        std::int32_t kind = 0;
        std::string text;
        std::string secondText;
    };
    // The condition objective of a block.
    struct ConditionRecord {
        int count = 0;
        int kind = 0;
        std::string text;
        int combined = 0;
        std::string decisionText;
        std::vector<std::string> conditionTexts;
        std::vector<int> conditionWidths;
    };

    VnModelCoverage() = default;
    virtual ~VnModelCoverage();

    // In slot order: declare a block; its decision record; its condition record (each made on first
    // use and kept).
    virtual void declareBlock(double handle);
    virtual DecisionRecord& getDecisionRecord(double handle);
    virtual ConditionRecord& getConditionRecord(double handle);

    // What was given: the declared handles in order (a block declared twice appears twice), and the
    // records made (null: none was asked for).
    const std::vector<double>& getDeclaredBlocks() const noexcept { return mDeclared; }
    const DecisionRecord* findDecisionRecord(double handle) const noexcept;
    const ConditionRecord* findConditionRecord(double handle) const noexcept;

private:
    std::vector<double> mDeclared;
    std::map<double, DecisionRecord> mDecisions;
    std::map<double, ConditionRecord> mConditions;
};
