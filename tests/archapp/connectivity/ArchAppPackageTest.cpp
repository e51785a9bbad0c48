// The library's entry points and the class-system package, played as Dravex code would: classes
// constructed, properties read, methods and package functions called, objects freed.

#include "archapp/SysarchInternalPackage.hpp"
#include "archapp/mi/CosClasses.hpp"
#include "platform/blockdiagram/modelservices/DiagnosticException.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/dxruntime/dxo/BindingRegistry.hpp"
#include "platform/dxruntime/dxo/COSClass.hpp"
#include "platform/dxruntime/dxo/DxoClient.hpp"
#include "platform/dxruntime/dxo/DxoFactory.hpp"
#include "platform/dxruntime/dxo/PropInfo.hpp"
#include "platform/modeling/archmodel/arch/SystemModel.hpp"
#include "tests/archapp/connectivity/ConnectivityFixture.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

namespace arch = vn::sysarchModel::arch;
using Array = std::unique_ptr<dxArray, TDxArrayDeleter>;

// Prefix of the full class and function names: the class ConnResolver, for instance, is looked up
// as "Vantric.SystemArchitecture.internal.ConnResolver".
const std::string kPackage = "Vantric.SystemArchitecture.internal";

// Initialises the library before looking the package up. Repeated initialisation registers nothing
// new, so tests may call this in any order and none depends on another having run first.
dxo::COSPackage& package()
{
    QXInitialize_archapp();
    dxo::COSPackage* p = dxo::COSPackage::getPackage(dxo::COSNameID(kPackage));
    if (p == nullptr) {
        // Throws instead of returning null, since callers get a reference.
        throw std::logic_error("the package is not registered");
    }
    return *p;
}

// The result of a method (the object first among the inputs).
Array call(const std::string& method, std::vector<const dxArray*> inputs)
{
    // Stays null when the method produces no value, so a void method comes back as an empty Array
    // that compares equal to nullptr.
    dxArray* out = nullptr;
    dxo::client::callMethod(method, 1, &out, static_cast<int>(inputs.size()), inputs.data());
    // The Array takes over the result and frees it through TDxArrayDeleter.
    return Array(out);
}

Array callFunction(const std::string& name, std::vector<const dxArray*> inputs)
{
    dxArray* out = nullptr;
    // A package function has no object to find it by, so its name is qualified with the package;
    // call passes the bare method name and lets the object's class decide.
    dxo::client::callFunction(kPackage + "." + name, 1, &out, static_cast<int>(inputs.size()), inputs.data());
    return Array(out);
}

// Unwraps the model element behind a class-system object: first array element, then the native
// pointer registered under the instance's own class name, then a cast to the handle type asked
// for. An array without an instance gives an empty handle, which tests as false.
template <class H>
H elementIn(const dxArray* value)
{
    const dxo::COSInterfacePtr instance = omGetArrayElement(value, 0);
    if (instance == nullptr) {
        return H();
    }
    return H::cast(mdf::core::Element(
        static_cast<mdf::core::ElementImpl*>(instance->getNativeObject(instance->getClassName()))));
}

Array text(const char16_t* value)
{
    return Array(dxCreateString_UTF16(value));
}

TEST(ArchAppLibrary, InitialisingTwiceRegistersOnceAndTheTableHasNoEntries)
{
    QXInitialize_archapp();
    dxo::COSPackage* first = dxo::COSPackage::getPackage(dxo::COSNameID(kPackage));
    ASSERT_NE(first, nullptr);
    QXInitialize_archapp();
    // Terminating does not unregister: the lookup that follows must still return the same package
    // pointer.
    QXTerminate_archapp();
    EXPECT_EQ(dxo::COSPackage::getPackage(dxo::COSNameID(kPackage)), first);
    EXPECT_EQ(vn::sysarch::getSysEnggCOSPackage(), first);
    EXPECT_EQ(first->getClasses().size(), 3U);
    EXPECT_EQ(first->getFunctions().size(), 2U);
    ASSERT_NE(first->getInfo(), nullptr);
    EXPECT_STREQ(first->getInfo()->getName(), "internal");

    const vn::sysarch::QXFcnTable* table = QueryQXFcnTable_archapp();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->entryCount, 0U);
    // The table is empty but its entries pointer is not null; it leads to a null terminator, so a
    // reader may go by the count or by the terminator.
    ASSERT_NE(table->entries, nullptr);
    EXPECT_EQ(table->entries[0], nullptr);

    // A parent the product did not provide is plain: it carries none of the classes.
    const dxo::COSPackage* parent = dxo::COSPackage::getPackage("Vantric.SystemArchitecture");
    // The parent exists because the dotted name implies it, not because anyone registered it, so
    // it has no info object and just the one sub-package.
    ASSERT_NE(parent, nullptr);
    EXPECT_EQ(parent->getInfo(), nullptr);
    EXPECT_TRUE(parent->getClasses().empty());
    EXPECT_TRUE(parent->getFunctions().empty());
    EXPECT_EQ(parent->getSubPackages(), (std::vector<dxo::COSPackage*>{first}));
}

// Just the last dot counts: in "Vantric.SystemArchitecture.internal" the name is "internal" and
// the parent keeps its own dot.
TEST(ArchAppLibrary, ThePackageNameSplitsAtTheLastDot)
{
    const vn::sysarch::SysarchInternalPackage nested("Vantric.SystemArchitecture.internal");
    EXPECT_STREQ(nested.getName(), "internal");
    EXPECT_EQ(nested.getParentName(), "Vantric.SystemArchitecture");
    const vn::sysarch::SysarchInternalPackage top("Alone");
    EXPECT_STREQ(top.getName(), "Alone");
    EXPECT_EQ(top.getParentName(), "");
}

TEST(ArchAppLibrary, ThePackageListsTheTabledClassesAndFunctions)
{
    const dxo::COSPackage& p = package();
    // One expected row of the interface: where the member lives, its signature and its attribute
    // word.
    struct Member {
        std::string cls; // empty: a package function
        std::string name;
        std::string result;
        std::vector<std::string> arguments;
        unsigned attributes;
    };
    const std::string component = "vn.sysarchModel.arch.Component";
    const std::string port = "vn.sysarchModel.arch.Port";
    const std::string systemModel = "vn.sysarchModel.arch.SystemModel";
    // Nine methods and two package functions. The per-class counts further down (2, 4 and 3) add
    // up to the nine, so a method added to the library has to be entered in both tables.
    const std::vector<Member> members = {
        {"ApplicationManager", "getSystemModel", systemModel, {}, 4096},
        {"ApplicationManager", "getRootModel", "mdf.core.Model", {}, 4096},
        {"Architecture", "addComponent", component, {"char"}, 4096},
        {"Architecture", "addPort", port, {component, "char", "vn.sysarchModel.arch.PortAction"}, 4096},
        {"Architecture", "getSystemModel", systemModel, {}, 4096},
        {"Architecture", "connectPorts", "vn.sysarchModel.arch.Connection", {port, port, "char"}, 4096},
        {"ConnResolver", "print", "void", {}, 4096},
        {"ConnResolver", "populateComponentDependency", "void", {}, 4096},
        {"ConnResolver", "showDetailConnectivity", "void", {"logical scalar"}, 4096},
        {"", "deriveSystemArchitecture", "void", {"double scalar"}, 42},
        {"", "getArchDataModel", systemModel, {"double scalar"}, 42},
    };
    for (const Member& m : members) {
        SCOPED_TRACE(m.cls + "." + m.name);
        const dxo::factory::DxoMethod* record = nullptr;
        // Functions are found in the package itself, methods in the definition of their class;
        // both give the same kind of record, so the checks below serve for either.
        if (m.cls.empty()) {
            record = p.findFunction(m.name);
        } else {
            const dxo::COSClass* cls = dxo::COSClass::getClass(dxo::COSNameID(kPackage + "." + m.cls));
            ASSERT_NE(cls, nullptr);
            record = cls->getDefinition().findMethod(m.name);
        }
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->getSignature().resultType, m.result);
        EXPECT_EQ(record->getSignature().argumentTypes, m.arguments);
        EXPECT_EQ(record->getAttributes(), m.attributes);
        EXPECT_EQ(record->getDescription(), "");
    }

    struct Description {
        std::string name;
        std::string text;
        std::size_t constructors;
        std::vector<std::string> constructorArguments;
        std::size_t methods;
        std::size_t properties;
    };
    // Order matters: entry i is compared with the package's class i, so this follows the order of
    // registration. The texts are compared literally, spelling included.
    const std::vector<Description> classes = {
        {"ApplicationManager", "SystemEngineering Application", 1, {"char"}, 2, 1},
        {"Architecture", "SytemArchitecture Architecture model", 0, {}, 4, 0},
        {"ConnResolver", "SystemEngineering ArchitectureConnectivityResolver", 1, {"double scalar"}, 3, 0},
    };
    ASSERT_EQ(p.getClasses().size(), classes.size());
    for (std::size_t i = 0; i < classes.size(); ++i) {
        const Description& d = classes[i];
        SCOPED_TRACE(d.name);
        const dxo::COSClass& cls = *p.getClasses()[i];
        EXPECT_EQ(cls.getName(), kPackage + "." + d.name);
        EXPECT_EQ(cls.getDescription().getSecondName(), d.text);
        const auto& definition = cls.getDefinition();
        ASSERT_EQ(definition.getConstructors().size(), d.constructors);
        // Architecture has no constructor, so taking element 0 without this test would read past
        // the end. Scripts get an Architecture through the application manager's property instead.
        if (d.constructors == 1) {
            EXPECT_EQ(definition.getConstructors()[0]->getSignature().argumentTypes, d.constructorArguments);
            EXPECT_EQ(definition.getConstructors()[0]->getSignature().resultType, cls.getName());
            EXPECT_EQ(definition.getConstructors()[0]->getAttributes(), 0U);
        }
        EXPECT_EQ(definition.getMethods().size(), d.methods);
        EXPECT_EQ(definition.getProperties().size(), d.properties);
    }
    const vn::mi::PropInfo* property = dxo::COSClass::getClass(dxo::COSNameID(kPackage + ".ApplicationManager"))
                                           ->getDefinition()
                                           .findProperty("ArchitectureDescription");
    ASSERT_NE(property, nullptr);
    // No setter, so the property can be read but not assigned.
    EXPECT_EQ(property->getSetter(), nullptr);
    EXPECT_EQ(property->getFlagWord(), 0U);
    EXPECT_STREQ(property->getGetter()->getTypeName(), (kPackage + ".Architecture").c_str());
}

TEST(ArchAppLibrary, AnArchitectureIsEditedThroughItsApplicationManagerObject)
{
    package();
    const Array name = text(u"Plant");
    const dxArray* in[] = {name.get()};
    Array manager(dxo::client::construct(kPackage + ".ApplicationManager", 1, in));
    // Yields an object for the architecture that the manager already owns, which is why the edits
    // below are visible through either of them.
    Array architecture(dxo::client::getProperty(manager.get(), "ArchitectureDescription"));
    ASSERT_NE(architecture, nullptr);
    EXPECT_STREQ(dxGetClassName(architecture.get()), (kPackage + ".Architecture").c_str());

    const Array componentName = text(u"Ctrl");
    Array component = call("addComponent", {architecture.get(), componentName.get()});
    ASSERT_TRUE(elementIn<arch::Component>(component.get()));
    EXPECT_EQ(elementIn<arch::Component>(component.get())->getName(), u"Ctrl");

    // Anything but a port-action object makes an incoming port; the object's value is the action.
    const Array portName = text(u"p");
    // A plain double with the same number that the action object carries below. It still gives a
    // Required port, so the argument's class decides and not its value.
    const Array notAnAction(dxCreateDoubleScalar(1.0));
    Array in1 = call("addPort", {architecture.get(), component.get(), portName.get(), notAnAction.get()});
    EXPECT_EQ(elementIn<arch::AtomicPort>(in1.get())->getAction(), arch::PortAction::Required);
    Array in2 = call("addPort", {architecture.get(), component.get(), portName.get(), nullptr});
    EXPECT_EQ(elementIn<arch::AtomicPort>(in2.get())->getAction(), arch::PortAction::Required);
    const char* fields[] = {"Value"};
    // A port action is passed as an object of its class wrapped round a struct with a Value field,
    // which is the shape the library reads.
    dxArray* value = dxCreateStructMatrix(1, 1, 1, fields);
    dxSetField(value, 0, "Value", dxCreateDoubleScalar(1.0));
    const Array provided(dxCreateObjectArray("vn.sysarchModel.arch.PortAction", value));
    Array out = call("addPort", {architecture.get(), component.get(), portName.get(), provided.get()});
    EXPECT_EQ(elementIn<arch::AtomicPort>(out.get())->getAction(), arch::PortAction::Provided);
    // The third port requested as "p" on this component is called "p2", so a name already taken
    // gets a number.
    EXPECT_EQ(elementIn<arch::AtomicPort>(out.get())->getName(), u"p2");

    const Array connectionName = text(u"c");
    // The outgoing port goes first as the source, the incoming one second.
    Array connection = call("connectPorts", {architecture.get(), out.get(), in1.get(), connectionName.get()});
    EXPECT_EQ(elementIn<arch::Connection>(connection.get())->getName(), u"c");
    // A port where a component is expected is refused.
    EXPECT_THROW(call("addPort", {architecture.get(), out.get(), portName.get(), nullptr}), std::invalid_argument);

    // The same element announced twice is one object.
    Array model1 = call("getSystemModel", {architecture.get()});
    Array model2 = call("getSystemModel", {manager.get()});
    // One system model is reached by way of the architecture and of the manager. Comparing the
    // instances shows that the second call found the existing object and did not wrap the element
    // again.
    EXPECT_EQ(omGetArrayElement(model1.get(), 0), omGetArrayElement(model2.get(), 0));
    Array rootModel = call("getRootModel", {manager.get()});
    EXPECT_STREQ(dxGetClassName(rootModel.get()), "mdf.core.Model");

    // Freeing the architecture object leaves the manager's architecture; freeing the manager destroys
    // it (and with it the architecture's hold on the system model).
    const arch::SystemModel systemModel = elementIn<arch::SystemModel>(model1.get());
    // Taken while the architecture is alive, so it includes the architecture's own hold; the two
    // comparisons below are relative to it.
    const long held = systemModel->getRefCount();
    // release() hands the array to free, so the Array does not delete it a second time.
    dxo::client::free(architecture.release());
    EXPECT_EQ(systemModel->getRefCount(), held);
    Array again = call("getSystemModel", {manager.get()});
    EXPECT_EQ(elementIn<arch::SystemModel>(again.get()), systemModel);
    // Keeps the instance reachable beyond the free, to show afterwards that its native object is
    // gone.
    const dxo::COSInterfacePtr managerObject = omGetArrayElement(manager.get(), 0);
    dxo::client::free(manager.release());
    EXPECT_LT(systemModel->getRefCount(), held);
    EXPECT_EQ(managerObject->getNativeObject(managerObject->getClassName()), nullptr);
}

class ArchAppEndToEnd : public archtest::ConnectivityTest {};

// Runs the chain from a drawn diagram to printed text, entirely through the package's functions
// and classes. A feeds B through a Gain block and C directly, so one connection has a block in
// between and the other has none.
TEST_F(ArchAppEndToEnd, DravexCodeDerivesAndPrintsADiagramsArchitecture)
{
    package();
    VNBlock& a = component(u"A", {}, {u"out"});
    VNBlock& gain = b.block(NAMED_BLOCK, u"Gain", 1, 1);
    VNBlock& bb = component(u"B", {u"in"}, {});
    VNBlock& c = component(u"C", {u"in"}, {});
    b.connect(a, 0, gain, 0);
    b.connect(gain, 0, bb, 0);
    b.connect(a, 0, c, 0);
    // Gain is not collected, since it is no component. That is why three blocks and two
    // connections are expected below, although the diagram has four blocks and three lines.
    collect({&a, &bb, &c});

    // Scripts name a graph by its numeric handle, passed as a double scalar.
    const Array handle(dxCreateDoubleScalar(b.root().getHandle()));
    EXPECT_EQ(callFunction("deriveSystemArchitecture", {handle.get()}), nullptr);
    const Array model = callFunction("getArchDataModel", {handle.get()});
    const arch::SystemModel systemModel = elementIn<arch::SystemModel>(model.get());
    ASSERT_TRUE(systemModel);
    // The function returns the fixture's own system model, not a copy.
    EXPECT_EQ(systemModel, dataModel());
    EXPECT_EQ(systemModel->getRootGraph()->getOwnedBlocks().size(), 3U);
    EXPECT_EQ(systemModel->getRootGraph()->getOwnedConnections().size(), 2U);
    // B's incoming port takes its type from A's outgoing one, even with Gain in between; C's gets
    // the same type directly.
    EXPECT_EQ(namesOf(archPort(archComponent(u"B"), arch::PortAction::Required)->getType()),
              (std::vector<std::u16string>{u"A_P_out_Element"}));
    EXPECT_EQ(namesOf(archPort(archComponent(u"C"), arch::PortAction::Required)->getType()),
              (std::vector<std::u16string>{u"A_P_out_Element"}));

    const dxArray* in[] = {handle.get()};
    Array resolver(dxo::client::construct(kPackage + ".ConnResolver", 1, in));
    // Has to come before print, which reports the dependencies collected here.
    call("populateComponentDependency", {resolver.get()});
    const Array yes(dxCreateLogicalScalar(true));
    // Turns on the port lists in the output. For A to B that is the whole path with Gain:in and
    // Gain:out, for A to C just the two end ports.
    EXPECT_EQ(call("showDetailConnectivity", {resolver.get(), yes.get()}), nullptr);
    // Starts capturing after the setup calls, so the text holds what print wrote.
    vntest::CapturedOutput out;
    call("print", {resolver.get()});
    const std::string printed = out.text();
    EXPECT_NE(printed.find("# Components: 3\n# edges: 2\n"), std::string::npos) << printed;
    EXPECT_NE(printed.find("Src: A:out Dst: B:in Ports: A:out, Gain:in, Gain:out, B:in\n"), std::string::npos)
        << printed;
    EXPECT_NE(printed.find("Src: A:out Dst: C:in Ports: A:out, C:in\n"), std::string::npos) << printed;
    dxo::client::free(resolver.release());

    // A handle that names no graph is the derivation's diagnostic, passed through the call.
    const Array nothing(dxCreateDoubleScalar(0.0));
    // The zero is a valid double and passes the argument check, so it is the derivation that
    // rejects it. The character array below fails earlier, with invalid_argument.
    EXPECT_THROW(callFunction("deriveSystemArchitecture", {nothing.get()}), vnsv::except::DiagnosticException);
    const Array notAHandle(dxCreateString("x"));
    EXPECT_THROW(callFunction("getArchDataModel", {notAHandle.get()}), std::invalid_argument);
}

} // namespace
