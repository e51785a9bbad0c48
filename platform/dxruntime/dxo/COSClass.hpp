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

namespace dxo {

namespace factory {
class DxoFactoryClassInfo;
class ClassDefinitionBuilder;
} // namespace factory

// The full name of a class ("Package.Class").
struct VN_EXPORT COSNameID {
    explicit COSNameID(std::string fullName) : name(std::move(fullName)) {}
    std::string name;
};

class COSClass;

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
    // The package of that name, made on first use.
    static COSPackage* addPackage(const std::string& name);
    // The package of that name, or null.
    static COSPackage* getPackage(const std::string& name);

    const std::string& getName() const noexcept { return mName; }
    // Registers the class "<package>.<short class name of the description>" and has the description
    // define its members. Adding the same description again answers the class registered before;
    // another description under a name already taken throws std::invalid_argument. The description
    // stays the caller's and must outlive the registration.
    COSClass* addClass(factory::DxoFactoryClassInfo* description);

    explicit COSPackage(std::string name) : mName(std::move(name)) {}

private:
    std::string mName;
};

} // namespace dxo
