#pragma once
// The class-system binding shared by the three value classes of function signatures: the full
// class names, the conversion of object lists to and from class-system arrays, and the helpers that
// register constructors, properties and methods and that hand a native value to the class system.
// Each class's source file instantiates it on its own class.

#include "buildinfo/vn_export.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/dxruntime/dxo/COSClass.hpp"
#include "platform/dxruntime/dxo/DxoFactory.hpp"
#include "platform/dxruntime/dxo/PropInfo.hpp"
#include "platform/dxruntime/foundation/bad_alloc.hpp"

#include <memory>
#include <new>
#include <string>
#include <vector>

class FunctionCall;
class FunctionCallArg;
class FunctionStatusArg;

namespace vn::fcncall::dxobinding {

template <class T>
struct ClassName;
template <>
struct ClassName<FunctionCall> {
    static constexpr const char* value = "Vantric.FunctionSignature";
    static constexpr const char* shortName = "FunctionSignature";
};
template <>
struct ClassName<FunctionCallArg> {
    static constexpr const char* value = "Vantric.FunctionArgument";
    static constexpr const char* shortName = "FunctionArgument";
    static constexpr const char* vectorValue = "Vantric.FunctionArgument vector";
};
template <>
struct ClassName<FunctionStatusArg> {
    static constexpr const char* value = "Vantric.FunctionStatusArgument";
    static constexpr const char* shortName = "FunctionStatusArgument";
    static constexpr const char* vectorValue = "Vantric.FunctionStatusArgument vector";
};

// The icon every signature class shows (below the installation root).
inline constexpr const char* DISPLAY_ICON = "toolbox/shared/uistudio/resources/SubchartedFunction.png";

using OwnedArray = std::unique_ptr<dxArray, TDxArrayDeleter>;

// Raises Vantric:FcnCall:FcnCallIncorrectArgumentEntry.
[[noreturn]] VN_EXPORT void throwIncorrectArgumentEntry();
// Raises Vantric:General:InternalError for a class the class system does not know.
[[noreturn]] VN_EXPORT void throwClassNotRegistered(const char* className);

// The native object bound to an instance under its class name, or null.
inline void* nativeOf(const dxo::COSInterfacePtr& instance)
{
    return instance == nullptr ? nullptr : instance->getNativeObject(instance->getClassName());
}

// A new 1-by-1 array of T's class holding a new instance bound to a heap copy of the value.
template <class T>
dxArray* toM(const T& value)
{
    const char* name = ClassName<T>::value;
    const dxo::COSClass* cls = dxo::COSClass::getClass(dxo::COSNameID(name));
    if (cls == nullptr) {
        throwClassNotRegistered(name);
    }
    dxo::COSInterfacePtr instance = cls->createInstance();
    cls->initializeInstance(*instance);
    if (void* old = instance->getNativeObject(name)) {
        cls->getDescription().destroyNative(old);
        instance->setNativeObject(name, nullptr);
    }
    auto copy = std::make_unique<T>(value);
    instance->setNativeObject(name, copy.get());
    copy.release(); // the instance owns it now
    OwnedArray array(omCreateDXOMatrix(1, 1, instance->getClassName()));
    if (array == nullptr) {
        throw fl::except::bad_alloc();
    }
    omSetArrayElement(array.get(), 0, std::move(instance));
    return array.release();
}

// The dialog schema of a value: the Dravex function "vn_get_dialog_schema" called with the value as a
// class-system array and its name as a char array; the caller owns the result.
VN_EXPORT dxArray* dialogSchema(dxArray* self, const std::string& name);

// ---- member registration -----------------------------------------------------------------------

inline void defineDynamicPropsBase(dxo::factory::ClassDefinitionBuilder& builder)
{
    builder.addBaseClass("dynamicprops", 1, 0, 1);
}

template <class T>
void defineConstructor(dxo::factory::ClassDefinitionBuilder& builder)
{
    builder.addConstructor(dxo::factory::DxoFactory::Constructor<T*()>::create(
        builder.getConstructorName(), "", dxo::factory::MethodAttributes(0), builder.getClassName()));
}

// T: the native class bound to the instances (the class of the member functions or one derived
// from it).
template <class T, class G, class S>
void defineProperty(dxo::factory::ClassDefinitionBuilder& builder, const char* name, G getter, S setter,
                    unsigned flagWord)
{
    using Info = vn::mi::PropInfo;
    auto get = std::make_unique<Info::MethodBasedGetter<G, T>>(getter);
    auto set = std::make_unique<Info::MethodBasedSetter<S, T>>(setter);
    auto record = std::make_unique<Info>(name, "", get.get(), set.get(), flagWord, nullptr, nullptr);
    get.release();
    set.release();
    builder.addProperty(record.get());
    record.release();
}

template <class M>
void defineMethod(dxo::factory::ClassDefinitionBuilder& builder, const char* name, M fn, unsigned attributeWord)
{
    builder.addMethod(dxo::factory::DxoFactory::Method<M>::create(name, fn, dxo::factory::MethodAttributes(attributeWord),
                                                                  builder.getClassName()));
}

// The class description behind a class's getDxoClass: made on first use, never destroyed.
template <class C>
C* lazyDescription(C*& slot)
{
    if (slot == nullptr) {
        try {
            slot = new C();
        } catch (const std::bad_alloc&) {
            throw fl::except::bad_alloc();
        }
    }
    return slot;
}

} // namespace vn::fcncall::dxobinding

// ---- object lists --------------------------------------------------------------------------------

namespace dxo::factory {

// A list of native signature objects of class E as a 1-by-N array of new instances holding copies
// (0-by-0 when empty), and back: every element of an array of E, in linear order, copied.
template <class E>
struct Marshaler<std::vector<E>, ValueVectorPolicy> {
    using Name = vn::fcncall::dxobinding::ClassName<E>;

    static const char* typeName() { return Name::vectorValue; }

    static dxArray* toM(const std::vector<E>& list) { return toMForType(list); }

    static dxArray* toMForType(const std::vector<E>& list)
    {
        using vn::fcncall::dxobinding::OwnedArray;
        OwnedArray array(list.empty() ? omCreateDXOMatrix(0, 0, Name::value) : omCreateDXOMatrix(1, list.size(), Name::value));
        if (array == nullptr) {
            throw fl::except::bad_alloc();
        }
        for (std::size_t i = 0; i < list.size(); ++i) {
            OwnedArray one(list[i].toM());
            omSetArrayElement(array.get(), i, omGetArrayElement(one.get(), 0));
        }
        return array.release();
    }

    static std::vector<E> FromM(const dxArray* value)
    {
        std::vector<E> list;
        if (value == nullptr) {
            return list;
        }
        if (!dxIsA(value, Name::value)) {
            vn::fcncall::dxobinding::throwIncorrectArgumentEntry();
        }
        const std::size_t n = dxGetNumberOfElements(value);
        list.reserve(n);
        for (std::size_t i = 0; i < n; ++i) {
            const E* native = static_cast<const E*>(vn::fcncall::dxobinding::nativeOf(omGetArrayElement(value, i)));
            if (native == nullptr) {
                vn::fcncall::dxobinding::throwIncorrectArgumentEntry();
            }
            list.push_back(*native);
        }
        return list;
    }
};

} // namespace dxo::factory
