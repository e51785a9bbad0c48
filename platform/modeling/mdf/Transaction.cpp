#include "platform/modeling/mdf/Transaction.hpp"

#include "platform/modeling/mdf/Model.hpp"

#include <algorithm>
#include <iterator>

namespace mdf::core {

Transaction::Transaction(ModelImpl& model, bool readOnly) : mModel(&model), mReadOnly(readOnly) {}

Transaction::~Transaction()
{
    close();
}

void Transaction::commit(const std::optional<Value>&)
{
    if (mModel == nullptr) {
        return;
    }
    auto& open = mModel->mTransactions;
    const auto self = std::find(open.begin(), open.end(), this);
    // Inner transactions still open are closed with this one; their record comes along.
    if (self != open.end() && self != open.begin()) {
        Transaction* outer = *std::prev(self);
        outer->mEdits.insert(outer->mEdits.end(), std::make_move_iterator(mEdits.begin()),
                             std::make_move_iterator(mEdits.end()));
        mEdits.clear();
    }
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
        for (auto it = self + 1; it != open.end(); ++it) {
            (*it)->mModel = nullptr;
        }
        open.erase(self, open.end());
    }
    mModel = nullptr;
}

} // namespace mdf::core
