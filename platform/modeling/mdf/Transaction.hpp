#pragma once
// A transaction of a model: opened with Model::Impl::beginTransaction, closed with commit. While one
// is open, the model records every change made to its elements (elements made, attribute writes with
// the value before, references made and undone, elements destroyed), in order, in the innermost open
// transaction; committing keeps the changes and hands the record to the enclosing transaction, if
// any. rollBackTo walks the record backwards and undoes it. A transaction that goes without being
// committed is closed as it stands: its changes stay in the model, and an enclosing transaction's
// record takes them over all the same, so that it can still undo them.

#include "buildinfo/vn_export.hpp"
#include "platform/modeling/mdf/Element.hpp"
#include "platform/modeling/mdf/Value.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace mdf::core {

class ElementStore;
class ModelImpl;
namespace meta {
class Property;
}

class VN_EXPORT Transaction {
public:
    enum class EditKind : std::uint8_t {
        SetAttribute, // element's property written; before holds the value it had
        Link,         // element's property came to hold target
        Unlink,       // element's property let target go
        Destroy,      // element destroyed
        Create,       // element made
        Refile,       // element's filed collection filed target anew; at holds the key it had
        // element's filed collection moved target's key attribute (before holds the value it had)
        // and filed target anew under it (at holds the key it had): one record per shifted element
        ShiftKey,
        // element's filed collection moved the key attribute of each of a range of targets by at and
        // filed them anew: one record for the range, each target as a ShiftKey would keep it (shifted)
        ShiftKeys,
    };
    // A target of a ShiftKeys edit: its key attribute before (unset unless wasSet) and the key it
    // was filed under; held as an Edit holds its target (only one of another model).
    struct Shifted {
        ElementImpl* target;
        std::int64_t filedKey;
        std::int64_t before;
        bool wasSet;
        Element held;
    };
    // The elements an edit names are held by the record itself only where that is needed for them
    // to outlast it: an element is freed only once it is destroyed, and destroying one while a
    // transaction of its model is open records that (Destroy, which holds it) after every edit that
    // names it, so the edits before need no hold of their own. Made elements are held (Create) so
    // that undoing their making frees none before the older edits are undone, and a target of
    // another model (whose destruction this record does not see) is held too.
    struct Edit {
        Edit(EditKind kind, ElementImpl* element, const meta::Property* property, ElementImpl* target,
             Value before = Value()) noexcept
            : kind(kind), element(element), property(property), target(target), before(std::move(before))
        {
        }

        EditKind kind;
        ElementImpl* element;
        const meta::Property* property;
        ElementImpl* target;
        Value before;
        // Where the target sat when it was let go (Unlink): the key it was filed under in a filed
        // collection, else its position in a collection; oppositeAt the same for the holder in the
        // target's opposite end.
        std::int64_t at = 0;
        std::int64_t oppositeAt = 0;
        Element held; // the element (Create, Destroy) or a target of another model, else empty
        // ShiftKeys: its targets, in the order they were shifted (a roll-back undoes them backwards)
        std::unique_ptr<std::vector<Shifted>> shifted;
    };

    // Made only by a model opening it (ModelImpl::beginTransaction), here in storage of the caller's.
    class OpenKey {
        friend class ModelImpl;
        OpenKey() = default;
    };
    Transaction(ModelImpl& model, bool readOnly, OpenKey) : Transaction(model, readOnly) {}

    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // Closes the transaction and keeps its changes; the optional value is the caller's result and
    // is not used by the store. A closed transaction ignores further commits.
    void commit(const std::optional<Value>& result = std::nullopt);
    bool isOpen() const noexcept { return mModel != nullptr; }
    bool isReadOnly() const noexcept { return mReadOnly; }
    // The changes recorded so far (those of committed inner transactions included).
    const std::vector<Edit>& getEdits() const noexcept { return mEdits; }
    // Undoes the changes recorded after the first mark ones, newest first, and forgets them: made
    // elements are destroyed, destroyed ones live again, references are put back where they were
    // (filed collections under the keys they were filed under) and attributes get their values
    // back. Open inner transactions are rolled back whole and closed first. The transaction stays
    // open. A closed transaction, or a mark at or past the end, does nothing.
    void rollBackTo(std::size_t mark) noexcept;

private:
    friend class ModelImpl;
    friend class ElementStore;
    Transaction(ModelImpl& model, bool readOnly);
    void close();

    ModelImpl* mModel;
    bool mReadOnly;
    std::vector<Edit> mEdits;
};

} // namespace mdf::core
