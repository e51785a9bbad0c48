#pragma once
// The sample-hit checker of an export-function model block: made only when a source of a port group
// runs faster than the group's specified rate, it tells whether a call falls on a specified hit.
//
// Rows are port-group indices, columns source positions within a group. The fixed-step form counts
// in fundamental steps of the parent (one entry per group, the column is ignored); the variable-step
// form counts in hits of each source's task (one entry per source). The run-time counts come from
// the engine context for the parent's root diagram, whose run-time object the engine keeps.

#include "buildinfo/vn_export.hpp"

#include <memory>
#include <vector>

class VNRootBD;

class VN_EXPORT ExpFcnMdlSampleHitChecker {
public:
    ExpFcnMdlSampleHitChecker() = default;
    virtual ~ExpFcnMdlSampleHitChecker();
    ExpFcnMdlSampleHitChecker(const ExpFcnMdlSampleHitChecker&) = delete;
    ExpFcnMdlSampleHitChecker& operator=(const ExpFcnMdlSampleHitChecker&) = delete;

    virtual void setPeriodMultiple(int row, int col, double value) = 0;
    virtual double getPeriodMultiple(int row, int col) const = 0;
    virtual void setOffsetMultiple(int row, int col, double value) = 0;
    virtual double getOffsetMultiple(int row, int col) const = 0;
    virtual void setStartTime(const VNRootBD* parentRoot, double tStart) = 0;
    virtual double getStartCount(int row, int col) const = 0;
    virtual void setTaskId(int tid, int row, int col) = 0;
    virtual int getTaskId(int row, int col) const = 0;
    virtual void resizeRow(int row, int count) = 0;
    // The engine's current count of the parent's run-time object for the entry's task.
    virtual double getCurrentCount(const VNRootBD* parentRoot, int row, int col) const = 0;

    // A fixed-step checker with groupCount entries (0, 0) and start count 0, or a variable-step
    // checker with groupCount empty rows.
    static std::unique_ptr<ExpFcnMdlSampleHitChecker> create(bool isFixedStep, int groupCount);
};

class VN_EXPORT FixedStepExpFcnMdlSampleHitChecker final : public ExpFcnMdlSampleHitChecker {
public:
    explicit FixedStepExpFcnMdlSampleHitChecker(int groupCount);
    ~FixedStepExpFcnMdlSampleHitChecker() override;

    void setPeriodMultiple(int row, int col, double value) override;
    double getPeriodMultiple(int row, int col) const override;
    void setOffsetMultiple(int row, int col, double value) override;
    double getOffsetMultiple(int row, int col) const override;
    // startSteps := tStart / h, h the parent's fundamental step (left as it was when tStart is no
    // whole multiple of h).
    void setStartTime(const VNRootBD* parentRoot, double tStart) override;
    double getStartCount(int row, int col) const override;
    void setTaskId(int tid, int row, int col) override;
    int getTaskId(int row, int col) const override;
    void resizeRow(int row, int count) override;
    double getCurrentCount(const VNRootBD* parentRoot, int row, int col) const override;

private:
    struct Entry {
        double periodSteps = 0.0;
        double offsetSteps = 0.0;
    };
    // Out-of-range rows read as (0, 0) and are not written.
    Entry* entry(int row) noexcept;
    const Entry* entry(int row) const noexcept;

    std::vector<Entry> mEntries;
    double mStartSteps = 0.0;
};

class VN_EXPORT VariableStepExpFcnMdlSampleHitChecker final : public ExpFcnMdlSampleHitChecker {
public:
    explicit VariableStepExpFcnMdlSampleHitChecker(int groupCount);
    ~VariableStepExpFcnMdlSampleHitChecker() override;

    void setPeriodMultiple(int row, int col, double value) override;
    double getPeriodMultiple(int row, int col) const override;
    void setOffsetMultiple(int row, int col, double value) override;
    double getOffsetMultiple(int row, int col) const override;
    // For every entry with a period multiple: startCount := tStart / the period of its task, plus 1
    // unless the task has a hit at the start.
    void setStartTime(const VNRootBD* parentRoot, double tStart) override;
    double getStartCount(int row, int col) const override;
    void setTaskId(int tid, int row, int col) override;
    int getTaskId(int row, int col) const override;
    // Grows the row with zero entries or cuts it to count.
    void resizeRow(int row, int count) override;
    double getCurrentCount(const VNRootBD* parentRoot, int row, int col) const override;

    int getRowSize(int row) const noexcept;

private:
    struct Entry {
        int tid = 0;
        double startCount = 0.0;
        double periodMultiple = 0.0;
        double offsetMultiple = 0.0;
    };
    // Entries outside the rows read as zero and are not written.
    Entry* entry(int row, int col) noexcept;
    const Entry* entry(int row, int col) const noexcept;

    std::vector<std::vector<Entry>> mRows;
};
