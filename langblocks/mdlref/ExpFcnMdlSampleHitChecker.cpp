/*
 * Stores, per port group, the period, offset and start counts against which a call's current count
 * can be compared, in a fixed-step and a variable-step form. The factory picks the form, and
 * callers then use the common interface. For variable step the order matters: rows start empty, so
 * they must be sized before periods, offsets and task ids are stored, and the start time comes
 * last because it reads both the periods and the task ids. Accesses outside the stored entries are
 * ignored or read as zero in both forms.
 */
#include "langblocks/mdlref/ExpFcnMdlSampleHitChecker.hpp"

#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"
#include "platform/blockdiagram/modelutil/SecondIsMultipleOfFirst.hpp"
#include "platform/blockdiagram/sampletime/SampleTime.hpp"

#include <cstddef>

ExpFcnMdlSampleHitChecker::~ExpFcnMdlSampleHitChecker() = default;

// The form is fixed for the life of the checker. A negative groupCount is treated as 0 and gives a
// checker without entries.
std::unique_ptr<ExpFcnMdlSampleHitChecker> ExpFcnMdlSampleHitChecker::create(bool isFixedStep, int groupCount)
{
    if (isFixedStep) {
        return std::make_unique<FixedStepExpFcnMdlSampleHitChecker>(groupCount);
    }
    return std::make_unique<VariableStepExpFcnMdlSampleHitChecker>(groupCount);
}

// ---- fixed step ----------------------------------------------------------------------------------

FixedStepExpFcnMdlSampleHitChecker::FixedStepExpFcnMdlSampleHitChecker(int groupCount)
    : mEntries(groupCount > 0 ? static_cast<std::size_t>(groupCount) : 0U)
{
}

FixedStepExpFcnMdlSampleHitChecker::~FixedStepExpFcnMdlSampleHitChecker() = default;

// The entries are never resized after construction, so the row limit is the groupCount given to
// create.
FixedStepExpFcnMdlSampleHitChecker::Entry* FixedStepExpFcnMdlSampleHitChecker::entry(int row) noexcept
{
    return row < 0 || static_cast<std::size_t>(row) >= mEntries.size() ? nullptr : &mEntries[static_cast<std::size_t>(row)];
}

const FixedStepExpFcnMdlSampleHitChecker::Entry* FixedStepExpFcnMdlSampleHitChecker::entry(int row) const noexcept
{
    return row < 0 || static_cast<std::size_t>(row) >= mEntries.size() ? nullptr : &mEntries[static_cast<std::size_t>(row)];
}

void FixedStepExpFcnMdlSampleHitChecker::setPeriodMultiple(int row, int, double value)
{
    if (Entry* e = entry(row)) {
        e->periodSteps = value;
    }
}

double FixedStepExpFcnMdlSampleHitChecker::getPeriodMultiple(int row, int) const
{
    const Entry* e = entry(row);
    return e == nullptr ? 0.0 : e->periodSteps;
}

void FixedStepExpFcnMdlSampleHitChecker::setOffsetMultiple(int row, int, double value)
{
    if (Entry* e = entry(row)) {
        e->offsetSteps = value;
    }
}

double FixedStepExpFcnMdlSampleHitChecker::getOffsetMultiple(int row, int) const
{
    const Entry* e = entry(row);
    return e == nullptr ? 0.0 : e->offsetSteps;
}

// Expresses the start time in fundamental steps: with h = 0.25 and tStart = 1.0 the count becomes
// 4. One value serves all groups, so getStartCount ignores its arguments.
void FixedStepExpFcnMdlSampleHitChecker::setStartTime(const VNRootBD* parentRoot, double tStart)
{
    const VNCompBD* compiled = parentRoot == nullptr ? nullptr : parentRoot->getCompBD();
    const double h = compiled == nullptr ? 0.0 : compiled->getCompFixedStepSize();
    vnu::secondIsMultipleOfFirst(h, tStart, mStartSteps);
}

double FixedStepExpFcnMdlSampleHitChecker::getStartCount(int, int) const
{
    return mStartSteps;
}

// All groups count in the same fundamental step, so there is no task to remember and getTaskId
// answers 0.
void FixedStepExpFcnMdlSampleHitChecker::setTaskId(int, int, int) {}

int FixedStepExpFcnMdlSampleHitChecker::getTaskId(int, int) const
{
    return 0;
}

// There is one entry per group whatever its number of sources, so nothing has to grow.
void FixedStepExpFcnMdlSampleHitChecker::resizeRow(int, int) {}

double FixedStepExpFcnMdlSampleHitChecker::getCurrentCount(const VNRootBD* parentRoot, int, int) const
{
    // One count, in fundamental steps, for the whole model.
    return static_cast<double>(VnGrClasses::GetVNContext().getRunTimeTaskCount(parentRoot, 0));
}

// ---- variable step -------------------------------------------------------------------------------

VariableStepExpFcnMdlSampleHitChecker::VariableStepExpFcnMdlSampleHitChecker(int groupCount)
    : mRows(groupCount > 0 ? static_cast<std::size_t>(groupCount) : 0U)
{
}

VariableStepExpFcnMdlSampleHitChecker::~VariableStepExpFcnMdlSampleHitChecker() = default;

// The pointer leads into the row's vector, and a later resizeRow may invalidate it. The methods
// here use it at once and do not keep it.
VariableStepExpFcnMdlSampleHitChecker::Entry* VariableStepExpFcnMdlSampleHitChecker::entry(int row, int col) noexcept
{
    if (row < 0 || static_cast<std::size_t>(row) >= mRows.size()) {
        return nullptr;
    }
    std::vector<Entry>& entries = mRows[static_cast<std::size_t>(row)];
    return col < 0 || static_cast<std::size_t>(col) >= entries.size() ? nullptr : &entries[static_cast<std::size_t>(col)];
}

const VariableStepExpFcnMdlSampleHitChecker::Entry* VariableStepExpFcnMdlSampleHitChecker::entry(int row,
                                                                                                 int col) const noexcept
{
    // The non-const overload only looks the entry up, and the result becomes a pointer to const
    // again on return.
    return const_cast<VariableStepExpFcnMdlSampleHitChecker*>(this)->entry(row, col);
}

void VariableStepExpFcnMdlSampleHitChecker::setPeriodMultiple(int row, int col, double value)
{
    if (Entry* e = entry(row, col)) {
        e->periodMultiple = value;
    }
}

double VariableStepExpFcnMdlSampleHitChecker::getPeriodMultiple(int row, int col) const
{
    const Entry* e = entry(row, col);
    return e == nullptr ? 0.0 : e->periodMultiple;
}

void VariableStepExpFcnMdlSampleHitChecker::setOffsetMultiple(int row, int col, double value)
{
    if (Entry* e = entry(row, col)) {
        e->offsetMultiple = value;
    }
}

double VariableStepExpFcnMdlSampleHitChecker::getOffsetMultiple(int row, int col) const
{
    const Entry* e = entry(row, col);
    return e == nullptr ? 0.0 : e->offsetMultiple;
}

// Works entry by entry because each source counts in the period of its own task. Entries added or
// given a period after this call keep a start count of 0 until it runs again.
void VariableStepExpFcnMdlSampleHitChecker::setStartTime(const VNRootBD* parentRoot, double tStart)
{
    VnGrClasses::VNContext& engine = VnGrClasses::GetVNContext();
    for (std::vector<Entry>& entries : mRows) {
        for (Entry& e : entries) {
            // A period multiple of 0 is the initial value and marks an entry that was never filled
            // in, whose task id means nothing yet.
            if (e.periodMultiple == 0.0) {
                continue;
            }
            const VnGrClasses::VNContext::SampleTimeHandle rate = engine.getSampleTimeOfTask(parentRoot, e.tid);
            if (rate != nullptr) {
                // A task period of 0.5 and tStart = 2.0 give a start count of 4.
                vnu::secondIsMultipleOfFirst(rate->getPeriod(), tStart, e.startCount);
            }
            // When the task has no hit at the start, its count begins one later, so the 4 of such
            // a task becomes 5.
            if (!engine.isRunTimeStartHit(parentRoot, e.tid)) {
                e.startCount += 1.0;
            }
        }
    }
}

double VariableStepExpFcnMdlSampleHitChecker::getStartCount(int row, int col) const
{
    const Entry* e = entry(row, col);
    return e == nullptr ? 0.0 : e->startCount;
}

// Note the argument order: the task id comes first, before row and column.
void VariableStepExpFcnMdlSampleHitChecker::setTaskId(int tid, int row, int col)
{
    if (Entry* e = entry(row, col)) {
        e->tid = tid;
    }
}

int VariableStepExpFcnMdlSampleHitChecker::getTaskId(int row, int col) const
{
    const Entry* e = entry(row, col);
    return e == nullptr ? 0 : e->tid;
}

// Entries below the new count keep their values. A negative count empties the row, and an unknown
// row is ignored, since the number of groups is fixed at construction.
void VariableStepExpFcnMdlSampleHitChecker::resizeRow(int row, int count)
{
    if (row < 0 || static_cast<std::size_t>(row) >= mRows.size()) {
        return;
    }
    mRows[static_cast<std::size_t>(row)].resize(count > 0 ? static_cast<std::size_t>(count) : 0U);
}

// Asks for the count of the entry's own task, the same unit as its start count. An entry outside
// the rows has task id 0 and so gets the count of task 0.
double VariableStepExpFcnMdlSampleHitChecker::getCurrentCount(const VNRootBD* parentRoot, int row, int col) const
{
    return static_cast<double>(VnGrClasses::GetVNContext().getRunTimeTaskCount(parentRoot, getTaskId(row, col)));
}

// An unknown row answers 0, just like a row that has not been sized yet.
int VariableStepExpFcnMdlSampleHitChecker::getRowSize(int row) const noexcept
{
    return row < 0 || static_cast<std::size_t>(row) >= mRows.size() ? 0
                                                                      : static_cast<int>(mRows[static_cast<std::size_t>(row)].size());
}
