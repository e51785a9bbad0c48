#pragma once
// The older object tree of the platform: objects of named classes (a class may have a super
// class), the database of classes known by name, and the applications that keep local classes of
// their own. A QBInterface refers to one object; copies refer to the same object.
//
// Classes and applications register themselves by name while they live (the last one made under a
// name is found); objects do not own their class.

#include "buildinfo/vn_export.hpp"

#include <memory>
#include <string>
#include <vector>

class VNConfigSet;
class QBApplication;

class VN_EXPORT QBClass {
public:
    explicit QBClass(std::string name, const QBClass* superClass = nullptr);
    ~QBClass();
    QBClass(const QBClass&) = delete;
    QBClass& operator=(const QBClass&) = delete;

    const std::string& getName() const noexcept { return mName; }
    // The class this one derives from, or null at the top.
    const QBClass* getSuperClass() const noexcept { return mSuperClass; }

private:
    std::string mName;
    const QBClass* mSuperClass;
};

class VN_EXPORT QBInterface {
public:
    // The object behind a configuration handle.
    static const VNConfigSet* getObject(const VNConfigSet* configSet) noexcept { return configSet; }

    // A new object of the class.
    explicit QBInterface(const QBClass* objectClass);
    QBInterface(const QBInterface& other);
    QBInterface& operator=(const QBInterface&) = delete;
    ~QBInterface();

    // A new reference to the same object, owned by the caller.
    QBInterface* getReference() const;
    bool refersToSameObject(const QBInterface& other) const noexcept { return mObject == other.mObject; }
    // The object's class.
    const QBClass* getClass() const noexcept { return mClass; }
    // The class of that name in the object's database, or null.
    const QBClass* getDatabaseClass(const char* className) const;
    // The application of that name, or null.
    static QBApplication* getApplication(const char* name);

    // How many references exist now (every QBInterface counts).
    static long liveReferences() noexcept;

    // --- object tree
    // A node holds child nodes in order and owns them; a child has one parent at a time. A copy
    // (another reference to the object) starts without children.
    QBInterface* getFirstDown() const noexcept { return mChildren.empty() ? nullptr : mChildren.front().get(); }
    // The next child of the same parent, or null.
    QBInterface* getRight() const noexcept;
    QBInterface* getUp() const noexcept { return mParent; }
    int getNumChildren() const noexcept { return static_cast<int>(mChildren.size()); }
    // Makes the node the last child of this one: a node with a parent leaves it first; a node
    // without a parent is taken over (it must have been made with new). This node itself or one of
    // its ancestors is refused (nothing changes). Answers the child.
    QBInterface* addBelow(QBInterface* child);
    QBInterface* addBelow(std::unique_ptr<QBInterface> child) { return addBelow(child.release()); }

private:
    std::unique_ptr<QBInterface> detachChild(QBInterface* child) noexcept;

    const QBClass* mClass;
    std::shared_ptr<const int> mObject; // the object's identity, shared by its references
    QBInterface* mParent = nullptr;
    std::vector<std::unique_ptr<QBInterface>> mChildren;
};

class VN_EXPORT QBApplication {
public:
    // An application; with hasObject it has an object of its own.
    QBApplication(std::string name, bool hasObject);
    ~QBApplication();
    QBApplication(const QBApplication&) = delete;
    QBApplication& operator=(const QBApplication&) = delete;

    const std::string& getName() const noexcept { return mName; }
    // The application's own object, or null.
    const QBInterface* getObject() const noexcept { return mObject.get(); }
    // Makes the class one of the application's local classes (found under its name).
    void addLocalClass(const QBClass* localClass);
    // The local class of that name as seen from the object; null when there is none. The object
    // and the option are the engine's and change nothing here.
    const QBClass* getLocalClassSearchOptional(const QBInterface* object, const char* className, int option) const;

private:
    std::string mName;
    std::unique_ptr<QBInterface> mObject;
    std::unique_ptr<QBClass> mObjectClass;
    std::vector<const QBClass*> mLocalClasses;
};
