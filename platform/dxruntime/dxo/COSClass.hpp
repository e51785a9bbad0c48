#pragma once
// The class and object system of the numeric product: classes registered into packages from the
// class descriptions of native libraries, and their instances, which carry native objects bound by
// class name.
//
// A class is registered by handing its description to a package (COSPackage::addClass): the class
// system then asks the description once to define its members (constructors, properties, methods)
// and keeps the definition. An instance owns the native objects bound to it; when the last holder
// releases it, each is destroyed through the description of the class it is bound under.

#include "buildinfo/vn_export.hpp"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace dxo {

namespace factory {
class DxoFactoryClassInfo;
class ClassDefinitionBuilder;
class DxoMethod;
} // namespace factory

class COSPackage;
class COSClass;

// What a native library tells the class system about one of its packages. The class system owns
// it once the package is registered and asks it, when the package is made, to fill the package.
class VN_EXPORT COSPackageInfo {
public:
    COSPackageInfo() = default;
    COSPackageInfo(const COSPackageInfo&) = delete;
    COSPackageInfo& operator=(const COSPackageInfo&) = delete;
    virtual ~COSPackageInfo();

    // The package's own name (the last part of its full name).
    virtual const char* getName() const = 0;
    virtual const char* getDescription() const { return nullptr; }
    virtual const char* getHelpLocation() const { return nullptr; }
    // Members that are found only when asked for by name: none by default.
    virtual COSPackageInfo* attemptToLoadSubPackage(const char* name);
    virtual factory::DxoFactoryClassInfo* attemptToLoadClass(const char* name);
    virtual factory::DxoMethod* attemptToLoadFunction(const char* name);
    virtual void* attemptToLoadType(const char* name);
    virtual const char* getVersion() const { return nullptr; }
    // Registers the package's classes and functions in it.
    virtual void fillPackage(COSPackage& package) = 0;
    virtual bool isVisible() const { return true; }
    virtual bool isSealed() const { return true; }
    virtual const char* getSchemaLocation() const { return nullptr; }
    virtual const char* getOwner() const { return nullptr; }
};

// The full name of a class ("Package.Class").
struct VN_EXPORT COSNameID {
    explicit COSNameID(std::string fullName) : name(std::move(fullName)) {}
    std::string name;
};

class VN_EXPORT COSInterface {
public:
    explicit COSInterface(const COSClass& cls) : mClass(&cls) {}
    ~COSInterface();
    COSInterface(const COSInterface&) = delete;
    COSInterface& operator=(const COSInterface&) = delete;

    const COSClass& getClass() const noexcept { return *mClass; }
    const char* getClassName() const noexcept;

    // The native object bound under a class name, or null.
    void* getNativeObject(const char* className) const;
    // Binds the native object under the class name; an object bound there before is left to the
    // caller (it is not destroyed).
    void setNativeObject(const char* className, void* native);

private:
    const COSClass* mClass;
    std::map<std::string, void*, std::less<>> mNatives;
};

using COSInterfacePtr = std::shared_ptr<COSInterface>;

class VN_EXPORT COSClass {
public:
    COSClass(std::string fullName, factory::DxoFactoryClassInfo& description);
    ~COSClass();
    COSClass(const COSClass&) = delete;
    COSClass& operator=(const COSClass&) = delete;

    // The registered class of that full name, or null.
    static COSClass* getClass(const COSNameID& name);

    const std::string& getName() const noexcept { return mName; }
    factory::DxoFactoryClassInfo& getDescription() const noexcept { return *mDescription; }
    // The members the description defined when the class was registered.
    const factory::ClassDefinitionBuilder& getDefinition() const noexcept { return *mDefinition; }

    // A new instance without native objects; and its initialisation (the class's dynamic
    // properties start empty: nothing to do for the classes registered here).
    COSInterfacePtr createInstance() const;
    void initializeInstance(COSInterface& instance) const;

private:
    friend class COSPackage;
    std::string mName;
    factory::DxoFactoryClassInfo* mDescription;
    std::unique_ptr<factory::ClassDefinitionBuilder> mDefinition;
};

class VN_EXPORT COSPackage {
public:
    // The package of that name, made plain (without contents) on first use.
    static COSPackage* addPackage(const std::string& name);
    // Registers a top-level package described by the information (taken over), named after it, and
    // has the information fill it. Information registered before (here or as a sub-package)
    // answers its package again; null throws std::invalid_argument.
    static COSPackage* addPackage(COSPackageInfo* info);
    // The package of that full name, or null.
    static COSPackage* getPackage(const std::string& name);
    static COSPackage* getPackage(const COSNameID& name) { return getPackage(name.name); }

    explicit COSPackage(std::string name);
    ~COSPackage();
    COSPackage(const COSPackage&) = delete;
    COSPackage& operator=(const COSPackage&) = delete;

    const std::string& getName() const noexcept { return mName; }
    // The information the package was registered from (null for a plain package).
    const COSPackageInfo* getInfo() const noexcept { return mInfo.get(); }
    // Registers "<this>.<name of the information>" as a sub-package (the information taken over)
    // and has the information fill it; registered information answers its package again.
    COSPackage* addSubPackage(COSPackageInfo* info);
    const std::vector<COSPackage*>& getSubPackages() const noexcept { return mSubPackages; }

    // Registers the class "<package>.<short class name of the description>" and has the description
    // define its members. Adding the same description again answers the class registered before;
    // another description under a name already taken throws std::invalid_argument. The description
    // stays the caller's and must outlive the registration.
    COSClass* addClass(factory::DxoFactoryClassInfo* description);
    // The same, the description taken over by the package.
    COSClass* addClass(std::unique_ptr<factory::DxoFactoryClassInfo> description);
    // The classes registered in the package, in registration order.
    const std::vector<COSClass*>& getClasses() const noexcept { return mClasses; }

    // Registers a package function (taken over); a second function of the same name throws
    // std::invalid_argument.
    void addFunction(std::unique_ptr<factory::DxoMethod> function);
    const std::vector<std::unique_ptr<factory::DxoMethod>>& getFunctions() const noexcept { return mFunctions; }
    // The function of that name, or null.
    const factory::DxoMethod* findFunction(const std::string& name) const;

private:
    static COSPackage* registerPackage(const std::string& fullName, COSPackageInfo* info);

    std::string mName;
    std::unique_ptr<COSPackageInfo> mInfo;
    std::vector<COSPackage*> mSubPackages;
    std::vector<COSClass*> mClasses;
    std::vector<std::unique_ptr<factory::DxoFactoryClassInfo>> mOwnedDescriptions;
    std::vector<std::unique_ptr<factory::DxoMethod>> mFunctions;
};

} // namespace dxo
