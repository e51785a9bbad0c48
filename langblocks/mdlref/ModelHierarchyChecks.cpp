/*
 * Keeps a name-ordered set of the models referenced below one model and folds the sets of its
 * children into it. A merge first looks for the parent's name among the child's records, then
 * walks both sets in step to report clashes, raise accelerator flags and add new records under
 * longer paths. A count of records per block is kept beside the set; it tells a merge whether its
 * block was used before, so code that adds or erases records has to keep both in agreement. A
 * merge that fails is rolled back before its exception leaves, and the finished set is written out
 * in name order.
 */
#include "langblocks/mdlref/ModelHierarchyChecks.hpp"

#include "messages/Vantric/modelReference.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/modelfileio/blockDiagramWriter.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"

#include <vector>

namespace mdlref {

ChildModelRecord::ChildModelRecord(std::string modelName, std::string refPath, bool singleInstance,
                                   bool accelReference, const VNBlock* block)
    : mModelName(std::move(modelName)), mRefPath(std::move(refPath)), mSingleInstance(singleInstance),
      mAccelReference(accelReference), mBlock(block)
{
}

// The new record keeps the name and both flags; the path and the block change. Prefix "A" on path
// "B:C" gives "A:B:C", the one extra character reserved being the colon.
std::unique_ptr<ChildModelRecord> ChildModelRecord::createNewChildModelRecord(const std::string& prefix,
                                                                              const VNBlock* block) const
{
    std::string path;
    path.reserve(prefix.size() + 1 + mRefPath.size());
    path.append(prefix).append(1, ':').append(mRefPath);
    return std::make_unique<ChildModelRecord>(mModelName, std::move(path), mSingleInstance, mAccelReference, block);
}

std::pair<ModelHierarchyChecks::RecordSet::iterator, bool> ModelHierarchyChecks::addRecordToChildMdls(
    const std::string& modelName, const std::string& refPath, bool singleInstance, bool accelReference,
    const VNBlock* block)
{
    // The flag is raised before the insertion and whatever its outcome, so it can be set by a
    // record that is then discarded.
    if (singleInstance) {
        mHasSingleInstanceModel = true;
    }
    return insertRecord(std::make_unique<ChildModelRecord>(modelName, refPath, singleInstance, accelReference, block));
}

std::pair<ModelHierarchyChecks::RecordSet::iterator, bool> ModelHierarchyChecks::insertRecord(
    std::unique_ptr<ChildModelRecord> record)
{
    // The block has to be read before the release, as the insertion may free the record. A null
    // record passes through to the insertion, which throws.
    const VNBlock* block = record == nullptr ? nullptr : record->getBlock();
    // The set frees a record whose name it holds already.
    auto inserted = mRecords.insert(record.release());
    // A discarded record must not be counted: its block would look merged although no record
    // carries it.
    if (inserted.second) {
        countRecordOf(block);
    }
    return inserted;
}

void ModelHierarchyChecks::countRecordOf(const VNBlock* block)
{
    // The first use of a block creates its entry at zero. Null is a key like any other, so records
    // without a block share one count.
    ++mRecordsPerBlock[block];
}

void ModelHierarchyChecks::removeChildModelRecords(const std::set<const VNBlock*>& blocks)
{
    for (auto it = mRecords.begin(); it != mRecords.end();) {
        if (blocks.count(it->getBlock()) != 0) {
            it = mRecords.erase(it);
        } else {
            ++it;
        }
    }
    // Dropping the counts along with the records lets a later merge through the same block run
    // again instead of returning early.
    for (const VNBlock* block : blocks) {
        mRecordsPerBlock.erase(block);
    }
}

void ModelHierarchyChecks::analyzeAndMergeHierarchies(const ModelHierarchyChecks& child, const VNBlock* block)
{
    // Any counted record of this block ends the merge here, including one put in by
    // addRecordToChildMdls. Past this line no record of the parent carries the block, which is
    // what lets undoMerge recognise the additions by their block alone.
    if (mRecordsPerBlock.count(block) != 0) {
        return; // merged through this block before
    }
    // The check runs before anything is changed, so its exception needs no rollback.
    child.checkHierarchyForCycle(mName, block);
    // The single-instance check and the merge share one walk over both name-ordered summaries: a
    // new record goes in just before the parent's next one, where the walk does not come back to
    // it, so the check sees the parent's own records only. A failed check takes back what the walk
    // added, and the parent is as it was.
    vnsvDiagnosticImpl* accumulated = nullptr;
    std::vector<const ChildModelRecord*> raised;
    try {
        // With parent B, D and child A, B, C, the walk inserts A before B, matches B and moves on
        // to D, then inserts C before D. The position p visits neither A nor C.
        auto p = mRecords.begin();
        for (const ChildModelRecord& record : child.mRecords) {
            while (p != mRecords.end() && *p < record) {
                ++p;
            }
            if (p != mRecords.end() && !(record < *p)) {
                // The parent's record decides; the child's is not consulted.
                if (p->isSingleInstance()) {
                    addMultiInstanceError(accumulated, *p, block);
                }
                if (record.hasAccelReference() && !p->hasAccelReference()) {
                    // The record is noted before its flag is raised, so if the push throws, no
                    // raised flag is missing from the list. Flags that were set already are not
                    // noted and so survive a rollback.
                    raised.push_back(&*p);
                    p->setAccelReference();
                }
                ++p;
                continue;
            }
            // After the first clash the merge is bound to be undone, so nothing more is inserted;
            // the walk goes on to gather the remaining clashes into the same diagnostic.
            if (accumulated == nullptr) {
                mRecords.insert(p, record.createNewChildModelRecord(mName, block).release());
                countRecordOf(block);
            }
        }
    } catch (...) {
        undoMerge(block, raised);
        // The gathered diagnostic has not been thrown yet and is still held here, so it is
        // discarded before the other exception goes on.
        if (accumulated != nullptr) {
            vnsvDiscardDiagnostic(accumulated);
        }
        throw;
    }
    if (accumulated != nullptr) {
        // The rollback has to come first, as the throw leaves the method.
        undoMerge(block, raised);
        vnsvThrowIExceptionFromDiagnostic(accumulated);
    }
    // This flag is not covered by undoMerge, so it is raised only once the merge can no longer
    // fail.
    if (child.getHasSingleInstanceModel()) {
        mHasSingleInstanceModel = true;
    }
}

void ModelHierarchyChecks::undoMerge(const VNBlock* block, const std::vector<const ChildModelRecord*>& raised)
{
    // Without a count for the block, the walk over the records is skipped.
    if (mRecordsPerBlock.erase(block) != 0) {
        for (auto it = mRecords.begin(); it != mRecords.end();) {
            it = it->getBlock() == block ? mRecords.erase(it) : std::next(it);
        }
    }
    // These pointers are still valid after the erasing: they name records the parent held before
    // the merge, and none of those carries the block.
    for (const ChildModelRecord* record : raised) {
        record->clearAccelReference();
    }
}

namespace {

std::u16string fullPathOf(const VNBlock* block)
{
    return block == nullptr ? std::u16string() : block->getFullPath(false);
}

} // namespace

void ModelHierarchyChecks::checkHierarchyForCycle(const std::string& parentName, const VNBlock* block) const
{
    // Records compare by name alone, so a probe with just the name filled in finds the match. If
    // the child's set holds parent A with the path "B:A", that path goes into the message.
    const auto it = mRecords.find(ChildModelRecord(parentName, std::string(), false, false, nullptr));
    if (it == mRecords.end()) {
        return;
    }
    const double handle = block == nullptr ? 0.0 : block->getHandle();
    vnsvThrowIExceptionFromDiagnostic(vnsvCreateDiagnostic(
        &handle, block == nullptr ? 0 : 1,
        Vantric::modelReference::Cycle(parentName, it->getRefPath(), fullPathOf(block)), ""));
}

void ModelHierarchyChecks::checkHierarchyForMultiInstanceErrors(const ModelHierarchyChecks& child,
                                                                const VNBlock* block) const
{
    vnsvDiagnosticImpl* accumulated = nullptr;
    auto p = mRecords.begin();
    auto c = child.mRecords.begin();
    // Once either set is used up, no common name can follow, so the rest of the other is not
    // visited.
    while (p != mRecords.end() && c != child.mRecords.end()) {
        if (*p < *c) {
            ++p;
        } else if (*c < *p) {
            ++c;
        } else {
            // The parent's record decides; the child's is not consulted.
            if (p->isSingleInstance()) {
                addMultiInstanceError(accumulated, *p, block);
            }
            ++p;
            ++c;
        }
    }
    if (accumulated != nullptr) {
        vnsvThrowIExceptionFromDiagnostic(accumulated);
    }
}

void ModelHierarchyChecks::addMultiInstanceError(vnsvDiagnosticImpl*& accumulated, const ChildModelRecord& held,
                                                 const VNBlock* block) const
{
    // The diagnostic points at up to two blocks, the one being merged and the one that already
    // reaches the model; a null block is left out here and appears as an empty path in the text.
    std::vector<double> handles;
    if (block != nullptr) {
        handles.push_back(block->getHandle());
    }
    if (held.getBlock() != nullptr) {
        handles.push_back(held.getBlock()->getHandle());
    }
    vnsvDiagnosticImpl* diagnostic = vnsvCreateDiagnostic(
        handles.data(), static_cast<int>(handles.size()),
        Vantric::modelReference::MultipleRefToSingleInstMdl(held.getModelName(), fullPathOf(block),
                                                             fullPathOf(held.getBlock())),
        "");
    // A diagnostic without items is dropped, so it does not make the accumulated one non-null,
    // which callers take as failure.
    if (vnsvGetNumItemsInDiagnostic(diagnostic) > 0) {
        vnsvConcatenateDiagnosticsNoCheck(accumulated, diagnostic, false);
    } else {
        vnsvDiscardDiagnostic(diagnostic);
    }
}

// Runs neither check and has no rollback, so a caller that needs the checks has to make them
// beforehand.
void ModelHierarchyChecks::mergeAndTransformHierarchy(const ModelHierarchyChecks& child, const VNBlock* block)
{
    // One pass over both name-ordered sets; a new record goes in just before the parent's next one.
    auto p = mRecords.begin();
    for (const ChildModelRecord& record : child.mRecords) {
        while (p != mRecords.end() && *p < record) {
            ++p;
        }
        if (p != mRecords.end() && !(record < *p)) {
            if (record.hasAccelReference()) {
                p->setAccelReference();
            }
            continue;
        }
        // Stepping past the new record returns p to the parent's next one, ready for the next
        // child name.
        p = std::next(mRecords.insert(p, record.createNewChildModelRecord(mName, block).release()));
        countRecordOf(block);
    }
}

void ModelHierarchyChecks::writeRecordsToXCGFile(vns::writer::blockDiagram& writer) const
{
    // One test serves both the count and the output, so the number always matches the elements
    // that follow: three records, one of them with an inactive block, give 2. The blocks are
    // dereferenced here and must still exist.
    const auto written = [](const ChildModelRecord& record) {
        return record.getBlock() == nullptr || !record.getBlock()->getCompIsInactive();
    };
    writer.wrElementStart("ChildMdls", false);
    long long count = 0;
    for (const ChildModelRecord& record : mRecords) {
        count += written(record) ? 1 : 0;
    }
    writer.wrIntegerParam("NumChildMdls", count);
    for (const ChildModelRecord& record : mRecords) {
        if (!written(record)) {
            continue;
        }
        writer.wrElementStart("ChildMdl", false);
        writer.wrStringParam("MdlName", fl::i18n::to_ustring(record.getModelName()));
        writer.wrStringParam("RefPath", fl::i18n::to_ustring(record.getRefPath()));
        writer.wrIntegerParam("IsSingleInst", record.isSingleInstance() ? 1 : 0);
        writer.wrElementEnd();
    }
    writer.wrElementEnd();
}

bool ModelHierarchyChecks::hasAccelReference(const std::string& modelName) const
{
    const auto it = mRecords.find(ChildModelRecord(modelName, std::string(), false, false, nullptr));
    return it != mRecords.end() && it->hasAccelReference();
}

} // namespace mdlref
