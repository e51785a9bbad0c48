#pragma once
// A model: the store every element lives in, and its counted handle.
//
// A model keeps each of its elements alive (valid) until the element is destroyed; when the last
// handle of the model goes, the model destroys every element it still holds, so handles of its
// elements that remain see them as no longer valid. The top-level elements are the valid elements
// that nothing contains, in the order they were created.

#include "buildinfo/vn_export.hpp"
#include "platform/modeling/mdf/Element.hpp"

#include <boost/uuid/uuid.hpp>

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

namespace mdf::core {

class ElementStore;
class Transaction;
namespace meta {
class Class;
}

class VN_EXPORT ModelImpl {
public:
    ModelImpl(const ModelImpl&) = delete;
    ModelImpl& operator=(const ModelImpl&) = delete;

    void addRef() noexcept { ++mRefs; }
    void removeRef() noexcept;

    const boost::uuids::uuid& getUuid() const noexcept { return mUuid; }
    // The valid elements without a container, in creation order.
    std::vector<Element> getTopLevelElements() const;
    // Every valid element, in creation order (no references taken: valid while nothing is destroyed).
    std::vector<ElementImpl*> getElements() const;
    // How many valid elements the model holds.
    std::size_t getNumElements() const noexcept { return mElements.size() - mHoles; }

    // A new element of a sealed class (std::logic_error otherwise), with one reference for the
    // caller. A nil id gives it a new random identity; any other id is taken as it is.
    ElementImpl* createElement(const meta::Class& metaClass, const boost::uuids::uuid& id);

    // Opens a transaction (read-only when the flag is set; the stand-in records changes alike).
    // Transactions nest; the caller owns the object and closes it with commit.
    std::unique_ptr<Transaction> beginTransaction(bool readOnly);
    // The same, made in the caller's storage (an edit that opens one per call need not allocate
    // it); the storage must stay where it is while the transaction lives.
    Transaction& beginTransaction(std::optional<Transaction>& storage, bool readOnly);
    // The innermost open transaction, or null.
    Transaction* getCurrentTransaction() const noexcept;

private:
    friend class Model;
    friend class ElementStore;
    friend class Transaction;
    explicit ModelImpl(const boost::uuids::uuid& id);
    ~ModelImpl();
    // Takes a destroyed element off the list (its place is left empty; the list is compacted once
    // half of it is empty).
    void forget(ElementImpl& element) noexcept;

    boost::uuids::uuid mUuid;
    long mRefs = 0;
    std::vector<ElementImpl*> mElements; // each holds one reference of the model's; null: gone
    std::size_t mHoles = 0;
    std::vector<Transaction*> mTransactions; // open ones, outermost first
};

class VN_EXPORT Model {
public:
    using Impl = ModelImpl;

    Model() noexcept = default;
    Model(std::nullptr_t) noexcept {}
    // Shares the model: adds a reference.
    explicit Model(ModelImpl* impl) noexcept;
    Model(const Model& other) noexcept;
    Model(Model&& other) noexcept : mImpl(other.mImpl) { other.mImpl = nullptr; }
    Model& operator=(const Model& other) noexcept;
    Model& operator=(Model&& other) noexcept;
    ~Model();

    // A new model. A nil id gives it a new random identity.
    static Model create(const boost::uuids::uuid& id);

    ModelImpl* get() const noexcept { return mImpl; }
    // The model; throws std::logic_error for an empty handle.
    ModelImpl* operator->() const;
    explicit operator bool() const noexcept { return mImpl != nullptr; }
    void reset() noexcept;

    friend bool operator==(const Model& a, const Model& b) noexcept { return a.mImpl == b.mImpl; }

private:
    ModelImpl* mImpl = nullptr;
};

} // namespace mdf::core
