#pragma once
// The summary of every model referenced anywhere below a model: one record per referenced model,
// ordered by model name. A parent merges the summary of each child it compiles into its own, after
// checking that the child's hierarchy does not contain the parent (a cycle) and that no model that
// allows a single instance is reached through two children. The parent's summary is written into
// its code-generation record ("ChildMdls") and kept with its compiled diagram under
// ModelHierarchyChecksID.

#include "buildinfo/vn_export.hpp"

#include <boost/ptr_container/ptr_set.hpp>

#include <cstddef>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class VNBlock;
class vnsvDiagnosticImpl;
namespace vns::writer {
class blockDiagram;
}

namespace mdlref {

// One referenced model: its name, the chain of model names through which it is reached (joined by
// ':'), whether it allows one instance only, whether it is referenced somewhere in accelerator mode,
// and the model block through which it is reached at this level (not owned; may be null).
class VN_EXPORT ChildModelRecord {
public:
    ChildModelRecord(std::string modelName, std::string refPath, bool singleInstance, bool accelReference,
                     const VNBlock* block);

    const std::string& getModelName() const noexcept { return mModelName; }
    const std::string& getRefPath() const noexcept { return mRefPath; }
    bool isSingleInstance() const noexcept { return mSingleInstance; }
    bool hasAccelReference() const noexcept { return mAccelReference; }
    const VNBlock* getBlock() const noexcept { return mBlock; }
    // Only the accelerator flag changes once a record is in a summary; it is not part of the key.
    void setAccelReference() const noexcept { mAccelReference = true; }

    bool isSameModelName(const std::string& name) const noexcept { return mModelName == name; }
    // The record one level up: the same model, reached through the block, its path prefixed with the
    // model name of that level and ':'.
    std::unique_ptr<ChildModelRecord> createNewChildModelRecord(const std::string& prefix, const VNBlock* block) const;

    // Byte-wise by model name; a name that is a prefix of another sorts first.
    friend bool operator<(const ChildModelRecord& a, const ChildModelRecord& b) noexcept
    {
        return a.mModelName < b.mModelName;
    }

private:
    friend class ModelHierarchyChecks;
    // A merge that fails takes back the flags it raised.
    void clearAccelReference() const noexcept { mAccelReference = false; }

    std::string mModelName;
    std::string mRefPath;
    bool mSingleInstance;
    mutable bool mAccelReference;
    const VNBlock* mBlock;
};

class VN_EXPORT ModelHierarchyChecks {
public:
    // Owned records, unique by model name; inserting a null record throws boost::bad_pointer.
    using RecordSet = boost::ptr_set<ChildModelRecord>;

    explicit ModelHierarchyChecks(std::string name) : mName(std::move(name)) {}
    ModelHierarchyChecks(const ModelHierarchyChecks&) = delete;
    ModelHierarchyChecks& operator=(const ModelHierarchyChecks&) = delete;

    const std::string& getName() const noexcept { return mName; }
    bool getHasSingleInstanceModel() const noexcept { return mHasSingleInstanceModel; }
    const RecordSet& getRecords() const noexcept { return mRecords; }

    // Marks the summary as holding a single-instance model when the record allows one instance (also
    // when the name is present already), then inserts the record; a record of a name already present
    // is discarded and the present one kept.
    std::pair<RecordSet::iterator, bool> addRecordToChildMdls(const std::string& modelName, const std::string& refPath,
                                                              bool singleInstance, bool accelReference,
                                                              const VNBlock* block);
    // Takes the record over (discarded when its name is present; null throws boost::bad_pointer).
    std::pair<RecordSet::iterator, bool> insertRecord(std::unique_ptr<ChildModelRecord> record);
    // Erases every record reached through one of the blocks (a record without block only when null
    // is one of them).
    void removeChildModelRecords(const std::set<const VNBlock*>& blocks);

    // On the parent's summary: merges the child's summary, reached through the block, after the
    // cycle and single-instance checks (each throws its diagnostic; the parent is then unchanged). A
    // block merged before changes nothing.
    void analyzeAndMergeHierarchies(const ModelHierarchyChecks& child, const VNBlock* block);
    // On the child's summary: throws Cycle when a record names the parent.
    void checkHierarchyForCycle(const std::string& parentName, const VNBlock* block) const;
    // On the parent's summary: throws one diagnostic with a MultipleRefToSingleInstMdl item for each
    // model, in name order, that both summaries hold and that the parent's record marks single
    // instance.
    void checkHierarchyForMultiInstanceErrors(const ModelHierarchyChecks& child, const VNBlock* block) const;
    // On the parent's summary: adds the child's models it does not hold yet (reached through the
    // block) and raises the accelerator flag of those it holds when the child's record has it.
    void mergeAndTransformHierarchy(const ModelHierarchyChecks& child, const VNBlock* block);

    // Writes "ChildMdls": the count, then each record whose block is not inactive (or that has no
    // block), in name order.
    void writeRecordsToXCGFile(vns::writer::blockDiagram& writer) const;
    // The accelerator flag of the model's record; false for a model without record.
    bool hasAccelReference(const std::string& modelName) const;

private:
    void countRecordOf(const VNBlock* block);
    // The single-instance diagnostic of a model both summaries hold, appended to `accumulated`.
    void addMultiInstanceError(vnsvDiagnosticImpl*& accumulated, const ChildModelRecord& held,
                               const VNBlock* block) const;
    // Takes back what a merge through the block added before it failed: its records (no record had
    // that block before the merge) and the accelerator flags it raised.
    void undoMerge(const VNBlock* block, const std::vector<const ChildModelRecord*>& raised);

    std::string mName;
    bool mHasSingleInstanceModel = false;
    RecordSet mRecords;
    // The number of records reached through each block: whether a block was merged before is then
    // one look-up instead of a walk over every record.
    std::unordered_map<const VNBlock*, std::size_t> mRecordsPerBlock;
};

} // namespace mdlref
