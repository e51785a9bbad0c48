#pragma once
// The class factory of the class and object system: how a native library describes a class (its
// description, the definition builder, constructor and method records) and the templates that
// carry calls and values between the class system and native objects.
//
//  - A description (DxoFactoryClassInfo; NonHandleClassInfo<T, T> for a value class of native
//    objects of type T) names the class and defines its members on a ClassDefinitionBuilder.
//  - Constructor and method records (DxoMethod) carry a signature (type names as texts) and an
//    invoker: DxoFactory::Constructor<T*()> and DxoFactory::Method<M> make them for a native
//    class and a member function.
//  - Marshaler<V, Policy> converts values of type V: ValuePolicy for native objects (the object
//    bound to an instance) and for texts and logical values, ValueVectorPolicy for lists of native
//    objects (the native library specialises it per element class), vn::mi::SharedDxArrayPolicy
//    for numeric arrays (PropInfo.hpp).
//
// Type names of signatures: "void", "any", "char", "logical scalar", and class names with or
// without the suffix " vector".

#include "buildinfo/vn_export.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/dxruntime/dxo/COSClass.hpp"

#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

namespace vn::mi {
class PropInfo;
struct SharedDxArrayPolicy;
} // namespace vn::mi

namespace dxo::factory {

class DxoMethod;

// The class system's client that calls an invoker (opaque; the stand-in passes none).
class Client;

class VN_EXPORT DxoFactoryClassInfo {
public:
    DxoFactoryClassInfo(std::string className, std::string secondName);
    virtual ~DxoFactoryClassInfo();
    DxoFactoryClassInfo(const DxoFactoryClassInfo&) = delete;
    DxoFactoryClassInfo& operator=(const DxoFactoryClassInfo&) = delete;

    // The short class name (without the package) and the second name.
    const std::string& getClassName() const noexcept { return mClassName; }
    const std::string& getSecondName() const noexcept { return mSecondName; }

    // Registers base classes, constructors, properties and methods; called once per registration.
    virtual void defineMembers(ClassDefinitionBuilder& builder) = 0;
    // A new default native object, and the destruction of one.
    virtual void* createDefaultNative() const = 0;
    virtual void destroyNative(void* native) const = 0;
    // Value classes copy the native value when an instance is assigned or read.
    virtual bool isValueClass() const { return false; }

private:
    std::string mClassName;
    std::string mSecondName;
};

// The description of a value class whose instances hold native objects of type Native.
template <class T, class Native = T>
class NonHandleClassInfo : public DxoFactoryClassInfo {
public:
    using DxoFactoryClassInfo::DxoFactoryClassInfo;
    void* createDefaultNative() const override { return new Native(); }
    void destroyNative(void* native) const override { delete static_cast<Native*>(native); }
    bool isValueClass() const override { return true; }
};

// The description of a handle class whose instances refer to native objects of type Native, made
// by the class's constructors (there is no default native object). With OwnsNative the instance
// owns the object and destroys it when it is freed; otherwise someone else keeps it.
template <class Native, bool OwnsNative>
class HandleClassInfo : public DxoFactoryClassInfo {
public:
    using DxoFactoryClassInfo::DxoFactoryClassInfo;
    static constexpr bool ownsNative = OwnsNative;
    void* createDefaultNative() const override { return nullptr; }
    void destroyNative(void* native) const override
    {
        if constexpr (OwnsNative) {
            delete static_cast<Native*>(native);
        }
    }
};

struct MethodAttributes {
    explicit MethodAttributes(unsigned w) : word(w) {}
    unsigned word;
};

struct MethodSignature {
    std::string description;
    std::string resultType;
    std::string selfType; // empty for constructors
    std::vector<std::string> argumentTypes;
};

namespace impl {

// An invoker record: what a constructor or method record calls. Concrete invokers add the native
// function they call.
class VN_EXPORT Invoker {
public:
    virtual ~Invoker();
    static MethodSignature createSignature(const char* description, const char* resultType, const char* selfType);
    static MethodSignature createSignature(const char* description, const char* resultType, const char* selfType,
                                           const char* argumentType);
};

// The class system's test of the native object a method is called on: null is refused
// (std::invalid_argument).
VN_EXPORT void validateSelfPointer(const void* self);

} // namespace impl

// A constructor or method record.
class VN_EXPORT DxoMethod {
public:
    // Method entry: invoker record, client, output count (set to at least 1 by methods with a
    // result), outputs, inputs (the object first).
    using MethodEntry = void (*)(const impl::Invoker& invoker, Client* client, int& nlhs, dxArray** plhs,
                                 const dxArray* const* prhs);
    // Constructor entry: invoker record, client, output count, values (element 0 the new instance).
    using ConstructorEntry = void (*)(const impl::Invoker& invoker, Client* client, int& nlhs, dxArray** values);

    DxoMethod(std::string name, MethodAttributes attributes, std::string description);
    ~DxoMethod();
    DxoMethod(const DxoMethod&) = delete;
    DxoMethod& operator=(const DxoMethod&) = delete;

    const std::string& getName() const noexcept { return mName; }
    unsigned getAttributes() const noexcept { return mAttributes; }
    const std::string& getDescription() const noexcept { return mDescription; }
    const MethodSignature& getSignature() const noexcept { return mSignature; }
    bool isConstructor() const noexcept { return mConstructorEntry != nullptr; }
    // Whether the method entry is the one of a method without a result.
    bool isVoid() const noexcept { return mVoid; }

    void setSignature(MethodSignature signature) { mSignature = std::move(signature); }
    void setMethodInvoker(std::unique_ptr<impl::Invoker> invoker, MethodEntry entry, bool isVoid);
    void setConstructorInvoker(std::unique_ptr<impl::Invoker> invoker, ConstructorEntry entry);

    void invoke(Client* client, int& nlhs, dxArray** plhs, const dxArray* const* prhs) const;
    void construct(Client* client, int& nlhs, dxArray** values) const;

private:
    std::string mName;
    unsigned mAttributes;
    std::string mDescription;
    MethodSignature mSignature;
    std::unique_ptr<impl::Invoker> mInvoker;
    MethodEntry mMethodEntry = nullptr;
    ConstructorEntry mConstructorEntry = nullptr;
    bool mVoid = false;
};

// What a description defines: kept by the class system as the class's definition.
class VN_EXPORT ClassDefinitionBuilder {
public:
    struct BaseClass {
        std::string name;
        int a;
        int b;
        int c;
    };

    ClassDefinitionBuilder(std::string className, std::string constructorName);
    ~ClassDefinitionBuilder();
    ClassDefinitionBuilder(const ClassDefinitionBuilder&) = delete;
    ClassDefinitionBuilder& operator=(const ClassDefinitionBuilder&) = delete;

    // The full name of the class defined, and the name its constructors take.
    const std::string& getClassName() const noexcept { return mClassName; }
    const std::string& getConstructorName() const noexcept { return mConstructorName; }

    void addBaseClass(const std::string& name, int a, int b, int c);
    void addConstructor(std::unique_ptr<DxoMethod> constructor);
    // Takes the record over.
    void addProperty(vn::mi::PropInfo* property);
    void addMethod(std::unique_ptr<DxoMethod> method);

    const std::vector<BaseClass>& getBaseClasses() const noexcept { return mBases; }
    const std::vector<std::unique_ptr<DxoMethod>>& getConstructors() const noexcept { return mConstructors; }
    const std::vector<std::unique_ptr<DxoMethod>>& getMethods() const noexcept { return mMethods; }
    std::vector<const vn::mi::PropInfo*> getProperties() const;
    // The record of that name, or null.
    const vn::mi::PropInfo* findProperty(std::string_view name) const;
    const DxoMethod* findMethod(std::string_view name) const;

private:
    std::string mClassName;
    std::string mConstructorName;
    std::vector<BaseClass> mBases;
    std::vector<std::unique_ptr<DxoMethod>> mConstructors;
    std::vector<std::unique_ptr<vn::mi::PropInfo>> mProperties;
    std::vector<std::unique_ptr<DxoMethod>> mMethods;
};

// ---- values --------------------------------------------------------------------------------------

struct ValuePolicy {};
struct ValueVectorPolicy {};

// Marshaler<V, Policy> offers, as the type needs: `static const char* typeName()`,
// `static dxArray* toM(const V&)` (a new array), `static V FromM(const dxArray*)`.
template <class V, class Policy>
struct Marshaler;

// The policy the factory takes for a value type.
template <class V>
struct DefaultPolicy {
    using type = ValuePolicy;
};
template <class E, class A>
struct DefaultPolicy<std::vector<E, A>> {
    using type = ValueVectorPolicy;
};
template <>
struct DefaultPolicy<std::shared_ptr<dxArray_tag>> {
    using type = vn::mi::SharedDxArrayPolicy;
};
template <class V>
using DefaultMarshaler = Marshaler<V, typename DefaultPolicy<V>::type>;

// Native objects: the object bound to element 0 of an instance array under the element's class name
// (no copy; null when none), and the binding of a newly constructed one.
template <class T>
struct Marshaler<T, ValuePolicy> {
    static T* FromM(const dxArray* value);
    static void toMForConstructor(COSInterface& instance, T* native)
    {
        instance.setNativeObject(native->getFullyQualifiedDxoTypeName(), native);
    }
};

template <>
struct VN_EXPORT Marshaler<std::string, ValuePolicy> {
    static const char* typeName() { return "char"; }
    static dxArray* toM(const std::string& value);
    // The text of a char array (dxArray2String); empty for any other value.
    static std::string FromM(const dxArray* value);
};

// A value the class system takes as it is ("any"): a method result handed over unchanged.
struct dxArrayProxy {
    dxArray* array;
};

namespace impl {

// The native object bound to element 0 of an instance array, or null.
VN_EXPORT void* nativeOfElement0(const dxArray* value);

// Result conversions of method invocation.
VN_EXPORT dxArray* resultToM(const std::string& value);
VN_EXPORT dxArray* resultToM(const char* value);
VN_EXPORT dxArray* resultToM(const std::u16string& value);
VN_EXPORT dxArray* resultToM(bool value);
inline dxArray* resultToM(dxArray* value)
{
    return value;
}
inline dxArray* resultToM(dxArrayProxy value)
{
    return value.array;
}

template <class R>
constexpr const char* resultTypeName()
{
    using D = std::remove_cvref_t<R>;
    if constexpr (std::is_void_v<D>) {
        return "void";
    } else if constexpr (std::is_same_v<D, bool>) {
        return "logical scalar";
    } else if constexpr (std::is_same_v<D, dxArray*> || std::is_same_v<D, dxArrayProxy>) {
        return "any";
    } else {
        static_assert(std::is_same_v<D, std::string> || std::is_same_v<D, std::u16string> ||
                          std::is_same_v<D, const char*>,
                      "no class-system type for this result");
        return "char";
    }
}

template <class M>
struct MemberTraits;
template <class T, class R, class... A>
struct MemberTraits<R (T::*)(A...)> {
    using Class = T;
    using Result = R;
    using Args = std::tuple<std::remove_cvref_t<A>...>;
    static constexpr std::size_t arity = sizeof...(A);
};
template <class T, class R, class... A>
struct MemberTraits<R (T::*)(A...) const> : MemberTraits<R (T::*)(A...)> {};
template <class T, class R, class... A>
struct MemberTraits<R (T::*)(A...) noexcept> : MemberTraits<R (T::*)(A...)> {};
template <class T, class R, class... A>
struct MemberTraits<R (T::*)(A...) const noexcept> : MemberTraits<R (T::*)(A...)> {};

// Calls a member function M of the native object a method is invoked on.
template <class M>
class MethodInvokerImpl : public Invoker {
    using Traits = MemberTraits<M>;
    using T = typename Traits::Class;
    using R = typename Traits::Result;
    static_assert(Traits::arity <= 1, "methods take at most one input after the object");

public:
    explicit MethodInvokerImpl(M fn) : mFn(fn) {}

    static void invoke(const Invoker& invoker, Client* /*client*/, int& nlhs, dxArray** plhs,
                       const dxArray* const* prhs)
    {
        dxArray* result = resultToM(static_cast<const MethodInvokerImpl&>(invoker).call(prhs));
        plhs[0] = result;
        if (nlhs == 0) {
            nlhs = 1;
        }
    }

    static void invokeVoid(const Invoker& invoker, Client* /*client*/, int& /*nlhs*/, dxArray** /*plhs*/,
                           const dxArray* const* prhs)
    {
        static_cast<const MethodInvokerImpl&>(invoker).call(prhs);
    }

private:
    decltype(auto) call(const dxArray* const* prhs) const
    {
        T* self = Marshaler<T, ValuePolicy>::FromM(prhs[0]);
        validateSelfPointer(self);
        if constexpr (Traits::arity == 0) {
            return (self->*mFn)();
        } else {
            using A0 = std::tuple_element_t<0, typename Traits::Args>;
            A0 argument = DefaultMarshaler<A0>::FromM(prhs[1]);
            return (self->*mFn)(argument);
        }
    }

    M mFn;
};

template <class F>
class ConstructorInvokerImpl;

// Constructs a default T for a new instance (values[0]) and binds it there.
template <class T>
class ConstructorInvokerImpl<T*()> : public Invoker {
public:
    static void invoke(const Invoker& /*invoker*/, Client* /*client*/, int& nlhs, dxArray** values);
};

} // namespace impl

struct DxoFactory {
    template <class F>
    struct Constructor;
    template <class M>
    struct Method;
};

template <class T>
struct DxoFactory::Constructor<T*()> {
    // The record of the no-argument constructor of class `className` (its signature's result type).
    static std::unique_ptr<DxoMethod> create(const std::string& name, const std::string& description,
                                             MethodAttributes attributes, const std::string& className)
    {
        auto record = std::make_unique<DxoMethod>(name, attributes, description);
        record->setSignature(impl::Invoker::createSignature(description.c_str(), className.c_str(), ""));
        record->setConstructorInvoker(std::make_unique<impl::ConstructorInvokerImpl<T*()>>(),
                                      &impl::ConstructorInvokerImpl<T*()>::invoke);
        return record;
    }
};

template <class M>
struct DxoFactory::Method {
    // The record of member function fn as method `name` of class `selfType`, with an empty
    // description; its types follow the member function's result and input.
    static std::unique_ptr<DxoMethod> create(const std::string& name, M fn, MethodAttributes attributes,
                                             const std::string& selfType)
    {
        using Traits = impl::MemberTraits<M>;
        using R = typename Traits::Result;
        auto record = std::make_unique<DxoMethod>(name, attributes, "");
        if constexpr (Traits::arity == 0) {
            record->setSignature(impl::Invoker::createSignature("", impl::resultTypeName<R>(), selfType.c_str()));
        } else {
            using A0 = std::tuple_element_t<0, typename Traits::Args>;
            record->setSignature(impl::Invoker::createSignature("", impl::resultTypeName<R>(), selfType.c_str(),
                                                                DefaultMarshaler<A0>::typeName()));
        }
        auto invoker = std::make_unique<impl::MethodInvokerImpl<M>>(fn);
        if constexpr (std::is_void_v<R>) {
            record->setMethodInvoker(std::move(invoker), &impl::MethodInvokerImpl<M>::invokeVoid, true);
        } else {
            record->setMethodInvoker(std::move(invoker), &impl::MethodInvokerImpl<M>::invoke, false);
        }
        return record;
    }
};

// ---- definitions of the templates above --------------------------------------------------------

template <class T>
T* Marshaler<T, ValuePolicy>::FromM(const dxArray* value)
{
    return static_cast<T*>(impl::nativeOfElement0(value));
}

} // namespace dxo::factory

// ---- instance arrays ----------------------------------------------------------------------------

// A rows-by-columns array of the class whose elements are still unset.
VN_EXPORT dxArray* omCreateDXOMatrix(std::size_t rows, std::size_t columns, const char* className);
// Element i of an instance array (null when unset or out of range).
VN_EXPORT dxo::COSInterfacePtr omGetArrayElement(const dxArray* array, std::size_t i);
VN_EXPORT void omSetArrayElement(dxArray* array, std::size_t i, dxo::COSInterfacePtr instance);
// The same read, as the class system's interface layer hands values to invokers.
VN_EXPORT dxo::COSInterfacePtr cosiGetArrayElement(const dxArray* array, std::size_t i);

namespace dxo::factory::impl {

template <class T>
void ConstructorInvokerImpl<T*()>::invoke(const Invoker& /*invoker*/, Client* /*client*/, int& nlhs, dxArray** values)
{
    const COSInterfacePtr instance = cosiGetArrayElement(values[0], 0);
    validateSelfPointer(instance.get());
    const char* className = instance->getClassName();
    // The class system may supply storage for the native object; this one never does.
    T* native = static_cast<T*>(instance->getNativeObject(className));
    native = native != nullptr ? new (native) T() : new T();
    Marshaler<T, ValuePolicy>::toMForConstructor(*instance, native);
    if (nlhs == 0) {
        nlhs = 1;
    }
}

} // namespace dxo::factory::impl
