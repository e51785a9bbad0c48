/*
 * Keeps the records a class description defines and moves calls and values between instance arrays
 * and native objects. A DxoMethod pairs an invoker with a plain function entry, and invoke or
 * construct passes the invoker to that entry. Method entries find the native object through
 * nativeOfElement0, refuse null with validateSelfPointer and turn the result into an array with
 * resultToM. The builder owns the records, and its finders lend them out. The om functions at the
 * end are the typed access to array elements on which the rest relies.
 */
#include "platform/dxruntime/dxo/DxoFactory.hpp"

#include "platform/dxruntime/dxo/PropInfo.hpp"

#include <stdexcept>

namespace dxo::factory {

DxoFactoryClassInfo::DxoFactoryClassInfo(std::string className, std::string secondName)
    : mClassName(std::move(className)), mSecondName(std::move(secondName))
{
}

DxoFactoryClassInfo::~DxoFactoryClassInfo() = default;

namespace impl {

Invoker::~Invoker() = default;

MethodSignature Invoker::createSignature(const char* description, const char* resultType, const char* selfType)
{
    return MethodSignature{description, resultType, selfType, {}};
}

// The argument type excludes the object itself, which selfType names, so a method called with
// (object, value) lists one argument type.
MethodSignature Invoker::createSignature(const char* description, const char* resultType, const char* selfType,
                                         const char* argumentType)
{
    return MethodSignature{description, resultType, selfType, {argumentType}};
}

void validateSelfPointer(const void* self)
{
    if (self == nullptr) {
        throw std::invalid_argument("dxo: the object has no native object to call");
    }
}

// The lookup key is the instance's own class name, so a native object is found only if it was
// bound under that name. The result is untyped and callers cast it without a check, so the method
// record must belong to the class of the instance.
void* nativeOfElement0(const dxArray* value)
{
    const COSInterfacePtr instance = omGetArrayElement(value, 0);
    return instance == nullptr ? nullptr : instance->getNativeObject(instance->getClassName());
}

dxArray* resultToM(const std::string& value)
{
    return dxCreateString(value.c_str());
}

dxArray* resultToM(const char* value)
{
    return dxCreateString(value);
}

dxArray* resultToM(const std::u16string& value)
{
    return dxCreateString_UTF16(std::u16string_view(value));
}

dxArray* resultToM(bool value)
{
    return dxCreateLogicalScalar(value);
}

} // namespace impl

DxoMethod::DxoMethod(std::string name, MethodAttributes attributes, std::string description)
    : mName(std::move(name)), mAttributes(attributes.word), mDescription(std::move(description))
{
}

DxoMethod::~DxoMethod() = default;

// The entry casts the invoker to its concrete class unchecked, so both must come from the same
// invoker type. Clearing the other entry keeps a record either a method or a constructor, which
// isConstructor reads from the pointer.
void DxoMethod::setMethodInvoker(std::unique_ptr<impl::Invoker> invoker, MethodEntry entry, bool isVoid)
{
    mInvoker = std::move(invoker);
    mMethodEntry = entry;
    mConstructorEntry = nullptr;
    mVoid = isVoid;
}

void DxoMethod::setConstructorInvoker(std::unique_ptr<impl::Invoker> invoker, ConstructorEntry entry)
{
    mInvoker = std::move(invoker);
    mConstructorEntry = entry;
    mMethodEntry = nullptr;
}

// An entry with a result writes plhs[0] even when nlhs is 0 and then raises nlhs to 1, so plhs
// needs room for one pointer and the caller must deal with that array. A record without an invoker
// has a null entry and throws here.
void DxoMethod::invoke(Client* client, int& nlhs, dxArray** plhs, const dxArray* const* prhs) const
{
    if (mMethodEntry == nullptr) {
        throw std::invalid_argument("dxo: " + mName + " is no method");
    }
    mMethodEntry(*mInvoker, client, nlhs, plhs, prhs);
}

// values[0] must already hold an instance at element 0; the entry creates the native object and
// binds it to that instance instead of returning it.
void DxoMethod::construct(Client* client, int& nlhs, dxArray** values) const
{
    if (mConstructorEntry == nullptr) {
        throw std::invalid_argument("dxo: " + mName + " is no constructor");
    }
    mConstructorEntry(*mInvoker, client, nlhs, values);
}

ClassDefinitionBuilder::ClassDefinitionBuilder(std::string className, std::string constructorName)
    : mClassName(std::move(className)), mConstructorName(std::move(constructorName))
{
}

// Defined here because the header only forward-declares PropInfo, and destroying the owned
// property records needs the complete type.
ClassDefinitionBuilder::~ClassDefinitionBuilder() = default;

void ClassDefinitionBuilder::addBaseClass(const std::string& name, int a, int b, int c)
{
    mBases.push_back(BaseClass{name, a, b, c});
}

void ClassDefinitionBuilder::addConstructor(std::unique_ptr<DxoMethod> constructor)
{
    mConstructors.push_back(std::move(constructor));
}

void ClassDefinitionBuilder::addProperty(vn::mi::PropInfo* property)
{
    mProperties.emplace_back(property);
}

void ClassDefinitionBuilder::addMethod(std::unique_ptr<DxoMethod> method)
{
    mMethods.push_back(std::move(method));
}

// The pointers are borrowed, in the order of registration, and stay valid only as long as the
// builder lives.
std::vector<const vn::mi::PropInfo*> ClassDefinitionBuilder::getProperties() const
{
    std::vector<const vn::mi::PropInfo*> properties;
    for (const auto& p : mProperties) {
        properties.push_back(p.get());
    }
    return properties;
}

// Adding does not check for duplicates; with two records of one name, the first registered is
// found.
const vn::mi::PropInfo* ClassDefinitionBuilder::findProperty(std::string_view name) const
{
    for (const auto& p : mProperties) {
        if (p->getName() == name) {
            return p.get();
        }
    }
    return nullptr;
}

const DxoMethod* ClassDefinitionBuilder::findMethod(std::string_view name) const
{
    for (const auto& m : mMethods) {
        if (m->getName() == name) {
            return m.get();
        }
    }
    return nullptr;
}

dxArray* Marshaler<std::string, ValuePolicy>::toM(const std::string& value)
{
    return dxCreateString(value.c_str());
}

std::string Marshaler<std::string, ValuePolicy>::FromM(const dxArray* value)
{
    char* text = dxArray2String(value);
    // Tested first because a std::string must not be built from a null pointer; a caller therefore
    // cannot tell a non-text value from empty text.
    if (text == nullptr) {
        return std::string();
    }
    std::string result(text);
    dxFree(text);
    return result;
}

dxArray* Marshaler<std::shared_ptr<dxArray_tag>, vn::mi::SharedDxArrayPolicy>::toM(
    const std::shared_ptr<dxArray_tag>& value)
{
    return value == nullptr ? nullptr : dxCreateSharedDataCopy(value.get());
}

std::shared_ptr<dxArray_tag> Marshaler<std::shared_ptr<dxArray_tag>, vn::mi::SharedDxArrayPolicy>::FromM(
    const dxArray* value)
{
    if (value == nullptr) {
        return nullptr;
    }
    dxArray* copy = dxCreateSharedDataCopy(value);
    // The native object may keep the pointer beyond the current call, so the copy's lifetime is
    // left to the shared pointer and its deleter.
    dxSetArrayScope(copy, DX_SCOPE_PERSISTENT);
    return std::shared_ptr<dxArray_tag>(copy, TDxArrayDeleter());
}

} // namespace dxo::factory

namespace vn::mi {

PropInfo::Getter::~Getter() = default;

// Suits getters that return a new array from get; one that hands out an array it keeps would have
// to override this.
void PropInfo::Getter::release(dxArray* value) const
{
    dxDestroyArray(value);
}

PropInfo::Setter::~Setter() = default;

// The default value and the feature are kept as plain pointers and not freed with the record, so
// they must outlive it.
PropInfo::PropInfo(std::string name, std::string secondText, Getter* getter, Setter* setter, unsigned flagWord,
                   const dxArray* defaultValue, const VnFeatureBase* feature)
    : mName(std::move(name)), mSecondText(std::move(secondText)), mGetter(getter), mSetter(setter),
      mFlagWord(flagWord), mDefaultValue(defaultValue), mFeature(feature)
{
}

PropInfo::~PropInfo() = default;

} // namespace vn::mi

dxArray* omCreateDXOMatrix(std::size_t rows, std::size_t columns, const char* className)
{
    return dxCreateInstanceArray(rows, columns, className);
}

// The cast is unchecked: each element must have been stored as a COSInterface, as
// omSetArrayElement ensures. Null passes through.
dxo::COSInterfacePtr omGetArrayElement(const dxArray* array, std::size_t i)
{
    return std::static_pointer_cast<dxo::COSInterface>(dxGetInstance(array, i));
}

void omSetArrayElement(dxArray* array, std::size_t i, dxo::COSInterfacePtr instance)
{
    if (!dxSetInstance(array, i, std::move(instance))) {
        throw std::out_of_range("dxo: no element " + std::to_string(i) + " of the instance array");
    }
}

dxo::COSInterfacePtr cosiGetArrayElement(const dxArray* array, std::size_t i)
{
    return omGetArrayElement(array, i);
}
