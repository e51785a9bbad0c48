/*
 * Keeps two registries by name, of database classes and of applications, and a tree of nodes in
 * which each parent owns its children. Classes and applications enter their registry when
 * constructed and leave it when destroyed; the registries hold plain pointers and own nothing. A
 * lookup gives the latest item still registered under the name. Nodes are also counted while they
 * live, whether built from a class or copied from another node.
 */
#include "platform/blockdiagram/diagramgraph/QBInterface.hpp"

#include "messages/FileStatics.hpp"

#include <algorithm>
#include <atomic>
#include <map>
#include <vector>

namespace {

// Everything registered under a name, latest last.
template <class T>
using Registry = std::map<std::string, std::vector<T*>>;

Registry<const QBClass>& databaseClasses()
{
    static Registry<const QBClass> r;
    return r;
}

Registry<QBApplication>& applications()
{
    static Registry<QBApplication> r;
    return r;
}

template <class T>
void enter(Registry<T>& r, const std::string& name, T* item)
{
    r[name].push_back(item);
}

template <class T>
void leave(Registry<T>& r, const std::string& name, T* item)
{
    auto it = r.find(name);
    if (it == r.end()) {
        return;
    }
    // Removal works at any position, so items sharing a name may go in any order: with A then B
    // registered, lookups give B, and A again once B is gone.
    std::erase(it->second, item);
    if (it->second.empty()) {
        r.erase(it);
    }
}

template <class T>
T* latest(const Registry<T>& r, const char* name)
{
    if (name == nullptr) {
        return nullptr;
    }
    auto it = r.find(name);
    return it == r.end() || it->second.empty() ? nullptr : it->second.back();
}

std::atomic<long> gLiveReferences{0};

} // namespace

QBClass::QBClass(std::string name, const QBClass* superClass) : mName(std::move(name)), mSuperClass(superClass)
{
    enter(databaseClasses(), mName, static_cast<const QBClass*>(this));
}

QBClass::~QBClass()
{
    leave(databaseClasses(), mName, static_cast<const QBClass*>(this));
}

QBInterface::QBInterface(const QBClass* objectClass) : mClass(objectClass), mObject(std::make_shared<const int>(0))
{
    ++gLiveReferences;
}

// The copy shares the class and the object, but takes over neither the parent nor the children.
QBInterface::QBInterface(const QBInterface& other) : mClass(other.mClass), mObject(other.mObject)
{
    ++gLiveReferences;
}

QBInterface::~QBInterface()
{
    // The children go with the node; none of them may then leave a parent that is half gone.
    for (auto& child : mChildren) {
        // With a null parent, the child's own destructor skips the detaching step below.
        child->mParent = nullptr;
    }
    if (mParent != nullptr) {
        // This node is already being destroyed, so the pointer handed back is released; letting it
        // delete the node would run this destructor again.
        mParent->detachChild(this).release();
    }
    --gLiveReferences;
}

QBInterface* QBInterface::getRight() const noexcept
{
    if (mParent == nullptr) {
        return nullptr;
    }
    const auto& siblings = mParent->mChildren;
    // Comparing i + 1 with the size keeps the last sibling from reading past the end and avoids
    // subtracting from an unsigned zero.
    for (std::size_t i = 0; i + 1 < siblings.size(); ++i) {
        if (siblings[i].get() == this) {
            return siblings[i + 1].get();
        }
    }
    return nullptr;
}

std::unique_ptr<QBInterface> QBInterface::detachChild(QBInterface* child) noexcept
{
    for (auto it = mChildren.begin(); it != mChildren.end(); ++it) {
        if (it->get() == child) {
            // Ownership moves out first, so that the erase destroys an empty pointer and not the
            // node.
            std::unique_ptr<QBInterface> taken = std::move(*it);
            mChildren.erase(it);
            taken->mParent = nullptr;
            return taken;
        }
    }
    return nullptr;
}

QBInterface* QBInterface::addBelow(QBInterface* child)
{
    if (child == nullptr) {
        return nullptr;
    }
    // The walk starts at this node and climbs to the root. Putting a node below itself or below
    // one of its descendants would make a ring of owners, so the child is returned with the tree
    // unchanged.
    for (const QBInterface* n = this; n != nullptr; n = n->mParent) {
        if (n == child) {
            return child;
        }
    }
    // Space is reserved before the child leaves its old parent: if the allocation throws, nothing
    // has moved, and the later push_back needs no new memory.
    mChildren.reserve(mChildren.size() + 1);
    // A child without a parent is taken over from the caller, who must not delete it afterwards.
    // One that is already below this node moves to the end of the list.
    std::unique_ptr<QBInterface> owned = child->mParent != nullptr ? child->mParent->detachChild(child)
                                                                    : std::unique_ptr<QBInterface>(child);
    owned->mParent = this;
    mChildren.push_back(std::move(owned));
    return child;
}

QBInterface* QBInterface::getReference() const
{
    // The new node has no parent, so it belongs to the caller until it is added below another
    // node.
    return new QBInterface(*this);
}

const QBClass* QBInterface::getDatabaseClass(const char* className) const
{
    return latest(databaseClasses(), className);
}

QBApplication* QBInterface::getApplication(const char* name)
{
    return latest(applications(), name);
}

long QBInterface::liveReferences() noexcept
{
    return gLiveReferences.load();
}

QBApplication::QBApplication(std::string name, bool hasObject) : mName(std::move(name))
{
    if (hasObject) {
        // This class enters the database class registry as well: an application named "X" makes
        // "X.Application" findable through getDatabaseClass.
        mObjectClass = std::make_unique<QBClass>(mName + ".Application");
        mObject = std::make_unique<QBInterface>(mObjectClass.get());
    }
    // Registering comes last, so a constructor that throws earlier leaves no pointer to a
    // half-built application behind.
    enter(applications(), mName, this);
}

QBApplication::~QBApplication()
{
    leave(applications(), mName, this);
}

void QBApplication::addLocalClass(const QBClass* localClass)
{
    if (localClass != nullptr) {
        mLocalClasses.push_back(localClass);
    }
}

const QBClass* QBApplication::getLocalClassSearchOptional(const QBInterface*, const char* className, int) const
{
    if (className == nullptr) {
        return nullptr;
    }
    // Searching backwards lets the class added last win among equal names; the object and the
    // integer passed in play no part.
    for (auto it = mLocalClasses.rbegin(); it != mLocalClasses.rend(); ++it) {
        if ((*it)->getName() == className) {
            return *it;
        }
    }
    return nullptr;
}

VN_FILE_STATICS();
