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

    // Whether the coverage tool instruments the block (set by whoever configures the tool; none is
    // by default).
    bool isBlockInstrumented(double handle) const noexcept;
    void setBlockInstrumented(double handle, bool on);

    // A decision of a block with its outcome count, width (element count; 1 for a scalar decision)
    // and the report key of its text.
    struct Decision {
        int numOutcomes = 0;
        int width = 1;
        std::string textKey;
        // A decision described by several report keys keeps them here, in order (its single text
        // key is then empty).
        std::vector<std::string> keys;
    };
    // A saturation decision (lower and upper limit) of a block: its kind argument, outcome count,
    // width, second count and the report keys of the lower and upper texts.
    struct Saturation {
        int kind = 0;
        int numOutcomes = 0;
        int width = 1;
        int secondCount = 0;
        std::string lowerKey;
        std::string upperKey;
    };
    // Makes a new record for the block (each call one more, in order) and answers it.
    virtual Decision& createDecision(double handle, int numOutcomes);
    virtual Saturation& createSaturation(double handle, int kind, int numOutcomes);
    const std::vector<Decision>* findDecisions(double handle) const noexcept;
    const std::vector<Saturation>* findSaturations(double handle) const noexcept;

    // The run-time recorders of a block's decisions: a single recorder for the block, or a list
    // (entries in the order the block's coverage definition made its decisions). A record carries
    // the outcome, the condition (-1 for a decision record) and the element index.
    struct RunTimeRecord {
        bool outcome = false;
        int condition = -1;
        int element = 0;
        bool operator==(const RunTimeRecord&) const = default;
    };
    struct Recorder {
        std::vector<RunTimeRecord> records;
    };
    Recorder& makeSingleRecorder(double handle);
    std::vector<Recorder>& makeRecorderList(double handle, std::size_t count);
    Recorder* findSingleRecorder(double handle) noexcept;
    std::vector<Recorder>* findRecorderList(double handle) noexcept;

private:
    std::map<double, Recorder> mSingleRecorders;
    std::map<double, std::vector<Recorder>> mRecorderLists;
    std::map<double, bool> mInstrumented;
    std::map<double, std::vector<Decision>> mDecisionList;
    std::map<double, std::vector<Saturation>> mSaturationList;
    std::vector<double> mDeclared;
    std::map<double, DecisionRecord> mDecisions;
    std::map<double, ConditionRecord> mConditions;
};
