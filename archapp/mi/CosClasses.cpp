/*
 * Fills the definition records through which the dxo class system reaches the native manager,
 * architecture and resolver, and builds the records of the package functions. A record pairs a
 * signature with an invoker that holds a lambda; on a call, the invoker's static function runs the
 * lambda, which converts the dxArray inputs, calls the native object and wraps its answer.
 * Elements, models and the architecture go out through BindingRegistry, whose created flag decides
 * whether a reference is added for an element or a model. elementResult and elementOf share one
 * set of class names, so an element is accepted as input only if its class name was announced
 * earlier.
 */
#include "archapp/mi/CosClasses.hpp"

#include "messages/FileStatics.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/dxruntime/dxo/BindingRegistry.hpp"
#include "platform/dxruntime/dxo/COSClass.hpp"
#include "platform/dxruntime/dxo/PropInfo.hpp"
#include "platform/modeling/archmodel/arch/AtomicPort.hpp"
#include "platform/modeling/archmodel/arch/Component.hpp"
#include "platform/modeling/archmodel/arch/Connection.hpp"
#include "platform/modeling/archmodel/arch/Port.hpp"
#include "platform/modeling/archmodel/arch/PortAction.hpp"
#include "platform/modeling/archmodel/arch/SystemModel.hpp"
#include "platform/modeling/mdf/MetaClass.hpp"
#include "platform/modeling/mdf/Model.hpp"

#include <functional>
#include <set>
#include <stdexcept>
#include <utility>

namespace vn::sysarch {

namespace arch = sysarchModel::arch;
using dxo::factory::ClassDefinitionBuilder;
using dxo::factory::DxoMethod;
using dxo::factory::MethodAttributes;
using dxo::factory::MethodSignature;
using dxo::factory::basic::BindingRegistry;

namespace {

// Dynamically initialised: a static initialiser in another source file must not count on this
// string being built yet.
const std::string gPackageFullName = "Vantric.SystemArchitecture.internal";

// Also the bit that createPackageFunctions tests to tell a method's attributes from a package
// function's.
constexpr unsigned METHOD_ATTRIBUTES = 4096;
// 42 is 32 + 8 + 2, so it holds the function flag already and has no method bit.
constexpr unsigned FUNCTION_ATTRIBUTES = 42;
constexpr unsigned FUNCTION_FLAG = 8;

// Both the result type in the signature of getRootModel and the class name modelResult announces
// under; the two have to agree.
const char* const MODEL_CLASS = "mdf.core.Model";
// Serves as the argument type in the signature of addPort and as the class portActionOf tests for,
// so a change here affects both.
const char* const PORT_ACTION_CLASS = "vn.sysarchModel.arch.PortAction";

// For example, "Architecture" becomes "Vantric.SystemArchitecture.internal.Architecture".
std::string fullClassName(const char* shortName)
{
    return gPackageFullName + "." + shortName;
}

// ---- invokers ----------------------------------------------------------------------------------

// A method or package function: its body takes the inputs (the object first for a method) and
// answers the result (null for none).
class Call final : public dxo::factory::impl::Invoker {
public:
    using Body = std::function<dxArray*(const dxArray* const* prhs)>;
    explicit Call(Body body) : mBody(std::move(body)) {}

    // Runs the body and hands its array to the caller in plhs[0], whatever number of outputs was
    // asked for.
    static void invoke(const Invoker& invoker, dxo::factory::Client* /*client*/, int& nlhs, dxArray** plhs,
                       const dxArray* const* prhs)
    {
        // The cast is unchecked: it holds because makeMethod always pairs this function with a
        // Call.
        plhs[0] = static_cast<const Call&>(invoker).mBody(prhs);
        // Slot 0 is filled even when no output was requested, so a count of 0 is raised to 1 to
        // report it; a count of 1 or more stays as it is.
        if (nlhs < 1) {
            nlhs = 1;
        }
    }
    // Used for results declared "void": the outputs and their count are left untouched, and
    // whatever array the body returned is destroyed here because nobody else receives it.
    static void invokeVoid(const Invoker& invoker, dxo::factory::Client* /*client*/, int& /*nlhs*/,
                           dxArray** /*plhs*/, const dxArray* const* prhs)
    {
        dxDestroyArray(static_cast<const Call&>(invoker).mBody(prhs));
    }

private:
    Body mBody;
};

// A constructor: its body makes the native object from the inputs (values[1] on); the new instance
// (values[0]) is bound to it.
class Construct final : public dxo::factory::impl::Invoker {
public:
    using Body = std::function<void*(dxArray* const* inputs)>;
    explicit Construct(Body body) : mBody(std::move(body)) {}

    static void invoke(const Invoker& invoker, dxo::factory::Client* /*client*/, int& nlhs, dxArray** values)
    {
        // The instance is fetched and validated before the body runs, so no native object has been
        // made yet if this step throws.
        const dxo::COSInterfacePtr instance = cosiGetArrayElement(values[0], 0);
        dxo::factory::impl::validateSelfPointer(instance.get());
        // Passing values + 1 skips the instance, so the body sees the first constructor argument
        // as inputs[0]. A Call body for a method differs: there index 0 is the object and the
        // arguments start at 1.
        BindingRegistry::instance().bindConstructed(instance, static_cast<const Construct&>(invoker).mBody(values + 1));
        if (nlhs < 1) {
            nlhs = 1;
        }
    }

private:
    Body mBody;
};

// Builds one record for a method or, with an empty selfType, for a package function. argumentTypes
// lists the arguments without the object, so entry 0 of the list describes prhs[1] of a method but
// prhs[0] of a function.
std::unique_ptr<DxoMethod> makeMethod(const std::string& name, unsigned attributes, std::string resultType,
                                      std::string selfType, std::vector<std::string> argumentTypes, Call::Body body)
{
    auto record = std::make_unique<DxoMethod>(name, MethodAttributes(attributes), "");
    // Must be worked out before the next statement, which moves resultType away and leaves its
    // content unspecified.
    const bool isVoid = resultType == "void";
    record->setSignature(MethodSignature{"", std::move(resultType), std::move(selfType), std::move(argumentTypes)});
    // The invoker object and the static function have to be of the same class, since the function
    // casts the invoker back without a check.
    record->setMethodInvoker(std::make_unique<Call>(std::move(body)), isVoid ? &Call::invokeVoid : &Call::invoke,
                             isVoid);
    return record;
}

// Name and result type both come from the builder, so the record follows the class being defined.
// The self type is empty, and there is room for exactly one argument type.
std::unique_ptr<DxoMethod> makeConstructor(const ClassDefinitionBuilder& builder, std::string argumentType,
                                           Construct::Body body)
{
    auto record = std::make_unique<DxoMethod>(builder.getConstructorName(), MethodAttributes(0), "");
    record->setSignature(MethodSignature{"", builder.getClassName(), "", {std::move(argumentType)}});
    // Construct::invoke casts its invoker to Construct, so no other invoker type may be paired
    // with it.
    record->setConstructorInvoker(std::make_unique<Construct>(std::move(body)), &Construct::invoke);
    return record;
}

// ---- inputs ------------------------------------------------------------------------------------

template <class T>
T& selfOf(const dxArray* object)
{
    // The pointer comes back untyped and the cast checks nothing: T has to be the native class of
    // the class whose defineMembers adds the method.
    T* native = static_cast<T*>(dxo::factory::impl::nativeOfElement0(object));
    // Comes before the dereference, so that a missing native object is caught here and not in the
    // method called on it.
    dxo::factory::impl::validateSelfPointer(native);
    return *native;
}

// Rejects a null or non-char input by throwing; an empty char array passes the test and is
// converted like other text.
std::u16string textOf(const dxArray* value)
{
    if (value == nullptr || !dxIsChar(value)) {
        throw std::invalid_argument("dxo: a char input is expected");
    }
    return dxArrayToUString(value);
}

// Accepts exactly one element of class double: an empty array, a 1-by-2 array and an integer-typed
// scalar all throw instead of being converted.
double doubleOf(const dxArray* value)
{
    if (value == nullptr || !dxIsDouble(value) || dxGetNumberOfElements(value) != 1) {
        throw std::invalid_argument("dxo: a double scalar input is expected");
    }
    return dxGetScalar(value);
}

// As strict as doubleOf: a double 1 is not taken for true but throws, as does a logical array with
// no element or several.
bool logicalOf(const dxArray* value)
{
    if (value == nullptr || !dxIsLogical(value) || dxGetNumberOfElements(value) != 1) {
        throw std::invalid_argument("dxo: a logical scalar input is expected");
    }
    return dxIsLogicalScalarTrue(value);
}

// The class names elements were announced under: only instances of these hold an element.
std::set<std::string>& elementClassNames()
{
    // Created on first use. Names are only added, by elementResult, so a class stays accepted once
    // one of its elements has been announced.
    static std::set<std::string> names;
    return names;
}

// The element bound to the instance as a handle of H (one added reference); an empty input gives an
// empty handle.
template <class H>
H elementOf(const dxArray* value)
{
    // An omitted or empty input is no error here; the empty handle goes on to the native call, for
    // instance as the owner given to addPort.
    if (value == nullptr || dxGetNumberOfElements(value) == 0) {
        return H();
    }
    // Only the first element of an array input is looked at.
    const dxo::COSInterfacePtr instance = omGetArrayElement(value, 0);
    // Has to precede the cast below: a recorded name means the instance was announced by
    // elementResult, so its native object is an ElementImpl. Without the test, an instance bound
    // to something else, such as a manager, would be read as an element.
    if (instance == nullptr || !elementClassNames().contains(instance->getClassName())) {
        throw std::invalid_argument("dxo: an input of class " + H::metaClass().getQualifiedName() + " is expected");
    }
    auto* element = static_cast<mdf::core::ElementImpl*>(instance->getNativeObject(instance->getClassName()));
    const H handle = H::cast(mdf::core::Element(element));
    // Tells two empty results apart. An element of the wrong class, say a Component where a Port
    // is expected, passes the name test but fails the cast and throws; an instance with no native
    // element yields an empty handle.
    if (element != nullptr && !handle) {
        throw std::invalid_argument("dxo: an input of class " + H::metaClass().getQualifiedName() + " is expected");
    }
    return handle;
}

// An enumeration object of the port-action class carries its integer in its "Value" property;
// anything else (an empty input included) is action 0.
arch::PortAction portActionOf(const dxArray* value)
{
    // Unlike the other input helpers, this one never throws for a wrong type: the action falls
    // back to Required.
    if (value == nullptr || !dxIsA(value, PORT_ACTION_CLASS) || dxGetNumberOfElements(value) == 0) {
        return arch::PortAction::Required;
    }
    const dxArray* integer = dxGetProperty(value, 0, "Value");
    if (integer == nullptr || !dxIsNumeric(integer) || dxGetNumberOfElements(integer) == 0) {
        return arch::PortAction::Required;
    }
    // The value is read as a double and then cut to an integer towards zero, so 1.9 would give 1.
    return static_cast<arch::PortAction>(static_cast<std::int32_t>(dxGetScalar(integer)));
}

// ---- outputs -----------------------------------------------------------------------------------

dxArray* instanceArray(const std::string& className, const dxo::COSInterfacePtr& instance)
{
    // No instance still gives an array of the right class, only 0-by-0, so the caller can test for
    // emptiness without losing the type.
    if (instance == nullptr) {
        return omCreateDXOMatrix(0, 0, className.c_str());
    }
    dxArray* out = omCreateDXOMatrix(1, 1, className.c_str());
    omSetArrayElement(out, 0, instance);
    return out;
}

// Handed to the registry as the release function for elements; it gives back the one reference
// elementResult adds for a new instance. The pointer must be the ElementImpl that was announced.
void releaseElement(void* native)
{
    static_cast<mdf::core::ElementImpl*>(native)->removeRef();
}

// The same counterpart for models, balancing the addRef in modelResult.
void releaseModel(void* native)
{
    static_cast<mdf::core::ModelImpl*>(native)->removeRef();
}

// The element announced under its own metaclass (the declared class's for an empty handle); a new
// instance holds one more reference of it.
dxArray* elementResult(const mdf::core::Element& element, const mdf::core::meta::Class& declared)
{
    // Taking the element's own metaclass keeps the most specific type: a CompositeComponent
    // returned by a method declared to give a Component is announced as a CompositeComponent.
    const std::string className =
        element ? element->getMetaClass().getQualifiedName() : declared.getQualifiedName();
    // Recorded so that elementOf will accept the instance when it comes back as an input;
    // inserting a name again changes nothing.
    elementClassNames().insert(className);
    bool created = false;
    const dxo::COSInterfacePtr instance =
        BindingRegistry::instance().announce(element.get(), className, created, &releaseElement);
    // Only a newly created instance takes a reference. If an element is returned twice and the
    // second announcement finds the existing instance, another addRef would have no matching
    // release and would keep the element alive.
    if (created) {
        element->addRef();
    }
    return instanceArray(className, instance);
}

// Follows elementResult, but under a fixed class name that it does not add to the element names,
// because the native object is a ModelImpl and must not reach the element cast in elementOf.
dxArray* modelResult(const mdf::core::Model& model)
{
    bool created = false;
    const dxo::COSInterfacePtr instance =
        BindingRegistry::instance().announce(model.get(), MODEL_CLASS, created, &releaseModel);
    if (created) {
        model->addRef();
    }
    return instanceArray(MODEL_CLASS, instance);
}

// No release function is passed and the created flag is ignored, because the manager keeps the
// architecture: the instance only refers to it and holds nothing that would extend its life.
dxArray* architectureResult(Architecture& architecture)
{
    const std::string className = fullClassName("Architecture");
    bool created = false;
    return instanceArray(className, BindingRegistry::instance().announce(&architecture, className, created));
}

const std::string& systemModelType()
{
    return arch::SystemModel::metaClass().getQualifiedName();
}

// The property "ArchitectureDescription": read only.
class ArchitectureGetter final : public vn::mi::PropInfo::Getter {
public:
    dxArray* get(const dxo::COSInterface& instance) const override
    {
        // The native pointer is looked up under the instance's own class name.
        const auto* manager =
            static_cast<const SystemArchitectureAppMgr*>(instance.getNativeObject(instance.getClassName()));
        // An instance without a manager answers null here, where the methods would go through the
        // validation in selfOf.
        if (manager == nullptr) {
            return nullptr;
        }
        return architectureResult(mi::CosApplication::getArchitecture(*manager));
    }
    const char* getTypeName() const override { return typeName.c_str(); }

private:
    // Kept as a member because getTypeName returns a pointer into it; that pointer is valid only
    // as long as the getter lives.
    std::string typeName = fullClassName("Architecture");
};

} // namespace

const std::string& sysarchPackageFullName()
{
    return gPackageFullName;
}

namespace mi {

CosApplication::CosApplication() : HandleClassInfo("ApplicationManager", "SystemEngineering Application") {}

// The manager is const, yet the architecture comes back mutable, which is what architectureResult
// needs to announce it.
Architecture& CosApplication::getArchitecture(const SystemArchitectureAppMgr& manager) noexcept
{
    return manager.getArchitecture();
}

void CosApplication::defineMembers(ClassDefinitionBuilder& builder)
{
    const std::string self = builder.getClassName();
    // The body returns an owning raw pointer that Construct::invoke binds to the new instance.
    // textOf throws before the manager exists if the name is not char. The manager starts with an
    // empty model handle.
    builder.addConstructor(makeConstructor(builder, "char", [](dxArray* const* inputs) -> void* {
        return new SystemArchitectureAppMgr(textOf(inputs[0]), mdf::core::Model());
    }));
    builder.addProperty(
        new vn::mi::PropInfo("ArchitectureDescription", "", new ArchitectureGetter(), nullptr, 0, nullptr, nullptr));
    builder.addMethod(makeMethod("getSystemModel", METHOD_ATTRIBUTES, systemModelType(), self, {},
                                 [](const dxArray* const* prhs) {
                                     return elementResult(selfOf<SystemArchitectureAppMgr>(prhs[0]).testAPI_getSystemModel(),
                                                          arch::SystemModel::metaClass());
                                 }));
    builder.addMethod(makeMethod("getRootModel", METHOD_ATTRIBUTES, MODEL_CLASS, self, {},
                                 [](const dxArray* const* prhs) {
                                     return modelResult(selfOf<SystemArchitectureAppMgr>(prhs[0]).testAPI_getRootModel());
                                 }));
}

CosArchitecture::CosArchitecture() : HandleClassInfo("Architecture", "SytemArchitecture Architecture model") {}

// There is no constructor record here: instances come from architectureResult, through the
// manager's property.
void CosArchitecture::defineMembers(ClassDefinitionBuilder& builder)
{
    const std::string self = builder.getClassName();
    const std::string& component = arch::Component::metaClass().getQualifiedName();
    const std::string& port = arch::Port::metaClass().getQualifiedName();
    builder.addMethod(makeMethod("addComponent", METHOD_ATTRIBUTES, component, self, {"char"},
                                 [](const dxArray* const* prhs) {
                                     return elementResult(selfOf<Architecture>(prhs[0]).addComponent(textOf(prhs[1])),
                                                          arch::Component::metaClass());
                                 }));
    // The body reads prhs[0] as the architecture, then owner, name and action from 1, 2 and 3, in
    // the order of the type list. Changing that list means changing these indices too.
    builder.addMethod(makeMethod("addPort", METHOD_ATTRIBUTES, port, self, {component, "char", PORT_ACTION_CLASS},
                                 [](const dxArray* const* prhs) {
                                     Architecture& architecture = selfOf<Architecture>(prhs[0]);
                                     const arch::Component owner = elementOf<arch::Component>(prhs[1]);
                                     return elementResult(
                                         architecture.addPort(owner, textOf(prhs[2]), portActionOf(prhs[3])),
                                         arch::Port::metaClass());
                                 }));
    builder.addMethod(makeMethod("getSystemModel", METHOD_ATTRIBUTES, systemModelType(), self, {},
                                 [](const dxArray* const* prhs) {
                                     return elementResult(selfOf<Architecture>(prhs[0]).getDataModel(),
                                                          arch::SystemModel::metaClass());
                                 }));
    // The three inputs are converted as arguments of one call, in an order the language leaves
    // open, so with several bad inputs it is not fixed which one is reported. An empty port input
    // arrives as an empty handle.
    builder.addMethod(makeMethod("connectPorts", METHOD_ATTRIBUTES, arch::Connection::metaClass().getQualifiedName(),
                                 self, {port, port, "char"}, [](const dxArray* const* prhs) {
                                     Architecture& architecture = selfOf<Architecture>(prhs[0]);
                                     return elementResult(architecture.connectPorts(elementOf<arch::Port>(prhs[1]),
                                                                                    elementOf<arch::Port>(prhs[2]),
                                                                                    textOf(prhs[3])),
                                                          arch::Connection::metaClass());
                                 }));
}

CosConnectivityResolver::CosConnectivityResolver()
    : HandleClassInfo("ConnResolver", "SystemEngineering ArchitectureConnectivityResolver")
{
}

void CosConnectivityResolver::defineMembers(ClassDefinitionBuilder& builder)
{
    const std::string self = builder.getClassName();
    builder.addConstructor(makeConstructor(builder, "double scalar", [](dxArray* const* inputs) -> void* {
        return new ArchitectureConnectivityResolver(doubleOf(inputs[0]));
    }));
    // The result type "void" is what makes makeMethod choose invokeVoid; the null return only
    // satisfies the Body signature.
    builder.addMethod(makeMethod("print", METHOD_ATTRIBUTES, "void", self, {}, [](const dxArray* const* prhs) {
        selfOf<ArchitectureConnectivityResolver>(prhs[0]).print();
        return static_cast<dxArray*>(nullptr);
    }));
    // The public name differs from the native one: this runs populateArchConnectivity.
    builder.addMethod(makeMethod("populateComponentDependency", METHOD_ATTRIBUTES, "void", self, {},
                                 [](const dxArray* const* prhs) {
                                     selfOf<ArchitectureConnectivityResolver>(prhs[0]).populateArchConnectivity();
                                     return static_cast<dxArray*>(nullptr);
                                 }));
    // The flag must be a true logical scalar, as logicalOf converts no numbers.
    builder.addMethod(makeMethod("showDetailConnectivity", METHOD_ATTRIBUTES, "void", self, {"logical scalar"},
                                 [](const dxArray* const* prhs) {
                                     selfOf<ArchitectureConnectivityResolver>(prhs[0]).showDetailConnectivity(
                                         logicalOf(prhs[1]));
                                     return static_cast<dxArray*>(nullptr);
                                 }));
}

std::vector<std::unique_ptr<DxoMethod>> createPackageFunctions()
{
    // A package function is marked as one (flag 8) unless it is declared as a method.
    const auto functionAttributes = [](unsigned attributes) {
        // With 42, the test 42 & 4096 gives 0 and 42 | 8 is 42 again, so the flag changes nothing
        // for the present value; it matters if the constant loses that bit. Attributes with the
        // 4096 bit pass through unchanged.
        return (attributes & METHOD_ATTRIBUTES) != 0 ? attributes : attributes | FUNCTION_FLAG;
    };
    std::vector<std::unique_ptr<DxoMethod>> functions;
    // The self type is empty and no object is passed, so the first argument is prhs[0], not
    // prhs[1] as in the methods.
    functions.push_back(makeMethod("deriveSystemArchitecture", functionAttributes(FUNCTION_ATTRIBUTES), "void", "",
                                   {"double scalar"}, [](const dxArray* const* prhs) {
                                       arch_utils::deriveSystemArchitectureFromGraph(doubleOf(prhs[0]));
                                       return static_cast<dxArray*>(nullptr);
                                   }));
    // The system model goes out through elementResult like a method's result, so its class name is
    // recorded and it shares the registry's instances.
    functions.push_back(makeMethod("getArchDataModel", functionAttributes(FUNCTION_ATTRIBUTES), systemModelType(), "",
                                   {"double scalar"}, [](const dxArray* const* prhs) {
                                       return elementResult(arch_utils::getArchDataModel(doubleOf(prhs[0])),
                                                            arch::SystemModel::metaClass());
                                   }));
    return functions;
}

} // namespace mi
} // namespace vn::sysarch

VN_FILE_STATICS();
