#pragma once
// A transaction of a model: opened with Model::Impl::beginTransaction, closed with commit. While one
// is open, the model records every change made to its elements (elements made, attribute writes with
// the value before, references made and undone, elements destroyed), in order, in the innermost open
// transaction; committing keeps the changes and hands the record to the enclosing transaction, if
// any. The record is what a roll-back would walk backwards. A transaction that goes without being
// committed is closed as it stands.

#include "buildinfo/vn_export.hpp"
#include "platform/modeling/mdf/Element.hpp"
#include "platform/modeling/mdf/Value.hpp"

#include <cstdint>
#include <optional>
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
    };
    struct Edit {
        EditKind kind;
        Element element;
        const meta::Property* property;
        Element target;
        Value before;
    };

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
