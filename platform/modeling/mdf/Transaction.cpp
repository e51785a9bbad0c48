#include "platform/modeling/mdf/Transaction.hpp"

#include "platform/modeling/mdf/ElementStore.hpp"
#include "platform/modeling/mdf/Model.hpp"

#include <algorithm>
#include <iterator>

namespace mdf::core {

namespace {

// The storage of the last record that went, emptied, for the next transaction of the thread: edits
// of many elements then do not grow a fresh record (and fault its pages in) every time.
thread_local std::vector<Transaction::Edit> tSpareRecord;

} // namespace

Transaction::Transaction(ModelImpl& model, bool readOnly) : mModel(&model), mReadOnly(readOnly)
{
    mEdits.swap(tSpareRecord);
}

Transaction::~Transaction()
{
    close();
    mEdits.clear();
    if (mEdits.capacity() > tSpareRecord.capacity()) {
        tSpareRecord.swap(mEdits);
    }
}

void Transaction::commit(const std::optional<Value>&)
{
    // Inner transactions still open are closed with this one; the record goes to the enclosing one.
    close();
}

void Transaction::close()
{
    if (mModel == nullptr) {
        return;
    }
    auto& open = mModel->mTransactions;
    const auto self = std::find(open.begin(), open.end(), this);
    if (self != open.end()) {
        // Inner ones still open close with this one; every record reaches the enclosing transaction,
        // since the changes stay in the model either way.
        Transaction* outer = self == open.begin() ? nullptr : *std::prev(self);
        for (auto it = self; it != open.end(); ++it) {
            if (outer != nullptr) {
                outer->mEdits.insert(outer->mEdits.end(), std::make_move_iterator((*it)->mEdits.begin()),
                                     std::make_move_iterator((*it)->mEdits.end()));
                (*it)->mEdits.clear();
            }
            if (*it != this) {
                (*it)->mModel = nullptr;
            }
        }
        open.erase(self, open.end());
    }
    mModel = nullptr;
}

void Transaction::rollBackTo(std::size_t mark) noexcept
{
    if (mModel == nullptr) {
        return;
    }
    auto& open = mModel->mTransactions;
    while (!open.empty() && open.back() != this) {
        Transaction* inner = open.back();
        inner->rollBackTo(0);
        inner->mModel = nullptr;
        open.pop_back();
    }
    if (mark >= mEdits.size()) {
        return;
    }
    // Taken off the record first: undoing records nothing, and the elements the record holds (made
    // ones among them, which undoing their making lets go) stay until the walk is done.
    std::vector<Edit> undone(std::make_move_iterator(mEdits.begin() + static_cast<std::ptrdiff_t>(mark)),
                             std::make_move_iterator(mEdits.end()));
    mEdits.erase(mEdits.begin() + static_cast<std::ptrdiff_t>(mark), mEdits.end());
    for (auto it = undone.rbegin(); it != undone.rend(); ++it) {
        ElementStore::undo(*it, *mModel);
    }
}

} // namespace mdf::core
