#include "platform/modeling/mdf/Model.hpp"

#include "platform/modeling/mdf/ElementImpl.hpp"
#include "platform/modeling/mdf/ElementStore.hpp"
#include "platform/modeling/mdf/MetaClass.hpp"
#include "platform/modeling/mdf/Transaction.hpp"

#include <boost/uuid/random_generator.hpp>

#include <stdexcept>

namespace mdf::core {

namespace {

// A generator seeded once from the system's entropy: the system source itself costs a system call
// per identity, which element-heavy edits (port blocks are replaced, not re-indexed) feel.
boost::uuids::uuid newIdentity()
{
    static boost::uuids::random_generator_mt19937 generate;
    return generate();
}

} // namespace

ModelImpl::ModelImpl(const boost::uuids::uuid& id) : mUuid(id) {}

ModelImpl::~ModelImpl()
{
    for (Transaction* open : mTransactions) {
        open->mModel = nullptr;
    }
    mTransactions.clear();
    // Newest first, so that what was made last goes first.
    const std::vector<ElementImpl*> all = mElements;
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        // A non-recursive destroy takes no other element along, so each one is still here.
        if (*it != nullptr) {
            ElementStore::destroy(**it, false);
        }
    }
}

void ModelImpl::removeRef() noexcept
{
    if (--mRefs == 0) {
        delete this;
    }
}

std::vector<Element> ModelImpl::getTopLevelElements() const
{
    std::vector<Element> top;
    for (ElementImpl* e : mElements) {
        if (e != nullptr && !e->getContainer()) {
            top.emplace_back(e);
        }
    }
    return top;
}

std::vector<ElementImpl*> ModelImpl::getElements() const
{
    std::vector<ElementImpl*> all;
    all.reserve(getNumElements());
    for (ElementImpl* e : mElements) {
        if (e != nullptr) {
            all.push_back(e);
        }
    }
    return all;
}

void ModelImpl::forget(ElementImpl& element) noexcept
{
    if (element.mModelSlot >= mElements.size() || mElements[element.mModelSlot] != &element) {
        return;
    }
    mElements[element.mModelSlot] = nullptr;
    if (++mHoles * 2 <= mElements.size()) {
        return;
    }
    std::size_t kept = 0;
    for (ElementImpl* e : mElements) {
        if (e != nullptr) {
            e->mModelSlot = kept;
            mElements[kept++] = e;
        }
    }
    mElements.resize(kept);
    mHoles = 0;
}

std::unique_ptr<Transaction> ModelImpl::beginTransaction(bool readOnly)
{
    std::unique_ptr<Transaction> made(new Transaction(*this, readOnly));
    mTransactions.push_back(made.get());
    return made;
}

Transaction& ModelImpl::beginTransaction(std::optional<Transaction>& storage, bool readOnly)
{
    storage.reset();
    Transaction& made = storage.emplace(*this, readOnly, Transaction::OpenKey());
    try {
        mTransactions.push_back(&made);
    } catch (...) {
        storage.reset();
        throw;
    }
    return made;
}

Transaction* ModelImpl::getCurrentTransaction() const noexcept
{
    return mTransactions.empty() ? nullptr : mTransactions.back();
}

ElementImpl* ModelImpl::createElement(const meta::Class& metaClass, const boost::uuids::uuid& id)
{
    Element made(metaClass.instantiate());
    ElementStore::initialise(*made.get(), metaClass, *this, id.is_nil() ? newIdentity() : id);
    made->mModelSlot = mElements.size();
    mElements.push_back(made.get());
    made->addRef(); // the model's own
    if (!mTransactions.empty()) {
        mTransactions.back()->mEdits.emplace_back(Transaction::EditKind::Create, made.get(), nullptr, nullptr).held =
            made;
    }
    return made.release();
}

Model::Model(ModelImpl* impl) noexcept : mImpl(impl)
{
    if (mImpl != nullptr) {
        mImpl->addRef();
    }
}

Model::Model(const Model& other) noexcept : Model(other.mImpl) {}

Model& Model::operator=(const Model& other) noexcept
{
    if (other.mImpl != nullptr) {
        other.mImpl->addRef();
    }
    ModelImpl* old = mImpl;
    mImpl = other.mImpl;
    if (old != nullptr) {
        old->removeRef();
    }
    return *this;
}

Model& Model::operator=(Model&& other) noexcept
{
    if (this != &other) {
        ModelImpl* old = mImpl;
        mImpl = other.mImpl;
        other.mImpl = nullptr;
        if (old != nullptr) {
            old->removeRef();
        }
    }
    return *this;
}

Model::~Model()
{
    reset();
}

Model Model::create(const boost::uuids::uuid& id)
{
    return Model(new ModelImpl(id.is_nil() ? newIdentity() : id));
}

ModelImpl* Model::operator->() const
{
    if (mImpl == nullptr) {
        throw std::logic_error("mdf: an empty model handle was used");
    }
    return mImpl;
}

void Model::reset() noexcept
{
    if (ModelImpl* old = mImpl) {
        mImpl = nullptr;
        old->removeRef();
    }
}

} // namespace mdf::core
