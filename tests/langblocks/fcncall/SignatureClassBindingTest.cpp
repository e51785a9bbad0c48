// The three signature classes as Dravex code sees them through the class system: their registered
// members, constructing and reading instances, assigning object arrays, methods, and the hooks
// around property writes.

#include "langblocks/fcncall/FcnCallDxoBinding.hpp"
#include "langblocks/fcncall/FunctionCall.hpp"
#include "platform/dxruntime/dxo/DxoClient.hpp"
#include "tests/langblocks/fcncall/FcnCallTestSupport.hpp"
#include "tests/langblocks/fcncall/SignatureTestSupport.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using sigtest::Owned;
using sigtest::textOf;
namespace client = dxo::client;

// One registered property as plain values. The defaulted comparison goes member by member, so a
// whole class can be checked as one ordered vector, and a changed registration order fails just as
// a changed type does.
struct PropertyRow {
    std::string name;
    std::string type;
    unsigned flag;
    bool operator==(const PropertyRow&) const = default;
};
// isVoid is kept beside the result type so that a row checks that the two agree: setArgs is
// expected with "void" and true, getUUID with "char" and false.
struct MethodRow {
    std::string name;
    std::string result;
    std::vector<std::string> arguments;
    unsigned attributes;
    bool isVoid;
    bool operator==(const MethodRow&) const = default;
};

// Reduces a class's properties to rows in registration order. What is expected to be the same for
// each property is checked here and left out of the row; these checks do not stop the loop, so the
// caller still gets the full list to compare.
std::vector<PropertyRow> propertiesOf(const dxo::COSClass& cls)
{
    std::vector<PropertyRow> rows;
    for (const vn::mi::PropInfo* p : cls.getDefinition().getProperties()) {
        EXPECT_EQ(p->getSecondText(), "");
        EXPECT_EQ(p->getDefaultValue(), nullptr);
        EXPECT_EQ(p->getFeature(), nullptr);
        // Getter and setter must name the same type, which is why the row can carry the getter's
        // name for both.
        EXPECT_STREQ(p->getGetter()->getTypeName(), p->getSetter()->getTypeName());
        rows.push_back({p->getName(), p->getGetter()->getTypeName(), p->getFlagWord()});
    }
    return rows;
}

// The counterpart of propertiesOf for methods, again in registration order.
std::vector<MethodRow> methodsOf(const dxo::COSClass& cls)
{
    std::vector<MethodRow> rows;
    for (const auto& m : cls.getDefinition().getMethods()) {
        EXPECT_EQ(m->getDescription(), "");
        // Several methods, such as getUUID, appear under more than one class. Comparing the self
        // type with the class's own name catches one that was bound to the wrong class.
        EXPECT_EQ(m->getSignature().selfType, cls.getName());
        rows.push_back({m->getName(), m->getSignature().resultType, m->getSignature().argumentTypes, m->getAttributes(),
                        m->isVoid()});
    }
    return rows;
}

// Looks a class up by its package-qualified name. A missing class ends the test with an exception
// carrying that name, so callers can use the reference without a null check.
const dxo::COSClass& classNamed(const char* name)
{
    const dxo::COSClass* cls = dxo::COSClass::getClass(dxo::COSNameID(name));
    if (cls == nullptr) {
        throw std::logic_error(name);
    }
    return *cls;
}

class SignatureClasses : public ::testing::Test {
protected:
    // The test framework makes a new fixture for each test, so this runs repeatedly in one process
    // and relies on repeated registration being harmless.
    SignatureClasses() { sigtest::registerSignatureClasses(); }

    // Builds the argument by property writes through the class system, unlike sigtest::arg, which
    // calls the native setters. What is not set here keeps the class's default.
    static Owned argument(const char* name, const char* argumentType)
    {
        Owned a(client::construct("Vantric.FunctionArgument"));
        const Owned n(dxCreateString(name));
        const Owned t(dxCreateString(argumentType));
        client::setProperty(a.get(), "Name", n.get());
        client::setProperty(a.get(), "ArgumentType", t.get());
        return a;
    }

    // A rows-by-columns array of the arguments' instances, in linear order.
    static Owned arrayOf(std::size_t rows, std::size_t columns, const std::vector<const dxArray*>& objects,
                         const char* className = "Vantric.FunctionArgument")
    {
        // Callers pass as many objects as the array has elements, rows times columns; with fewer,
        // the remaining elements would not be filled by the loop.
        Owned array(omCreateDXOMatrix(rows, columns, className));
        for (std::size_t i = 0; i < objects.size(); ++i) {
            // Each source is a 1-by-1 array, so its instance is element 0. The same object may be
            // listed twice, which is how the duplicate-name case is made.
            omSetArrayElement(array.get(), i, omGetArrayElement(objects[i], 0));
        }
        return array;
    }

    static std::string textProperty(const dxArray* object, const char* property)
    {
        // The array from the read is owned here and freed on return, after its text has been
        // copied into the string.
        const Owned value(client::getProperty(object, property));
        return textOf(value.get());
    }

    static const FunctionCall& nativeSignature(const dxArray* object)
    {
        // Reaches past the class system to the native object bound to the instance, so a test can
        // see what a property write really stored. The object must have a native signature bound,
        // because the pointer is dereferenced directly, and the reference must not be used after
        // the object is gone.
        return *dxo::factory::Marshaler<FunctionCall, dxo::factory::ValuePolicy>::FromM(object);
    }
};

// Pins down the complete registration of the three classes. Adding, removing, reordering or
// retyping a member needs the matching change in the tables below.
TEST_F(SignatureClasses, RegisteredMembers)
{
    const dxo::COSClass& signature = classNamed("Vantric.FunctionSignature");
    const dxo::COSClass& argument = classNamed("Vantric.FunctionArgument");
    const dxo::COSClass& status = classNamed("Vantric.FunctionStatusArgument");
    // The description holds the short class name, while the lookups above use the name with its
    // package.
    EXPECT_EQ(signature.getDescription().getClassName(), "FunctionSignature");
    EXPECT_EQ(argument.getDescription().getClassName(), "FunctionArgument");
    EXPECT_EQ(status.getDescription().getClassName(), "FunctionStatusArgument");
    for (const dxo::COSClass* cls : {&signature, &argument, &status}) {
        EXPECT_EQ(cls->getDescription().getSecondName(), "");
        EXPECT_TRUE(cls->getDescription().isValueClass());
        const auto& constructors = cls->getDefinition().getConstructors();
        // The size is asserted first because the checks that follow index element 0.
        ASSERT_EQ(constructors.size(), 1u);
        EXPECT_EQ(constructors[0]->getSignature().resultType, cls->getName());
        EXPECT_TRUE(constructors[0]->getSignature().argumentTypes.empty());
        EXPECT_EQ(constructors[0]->getAttributes(), 0u);
        EXPECT_EQ(constructors[0]->getDescription(), "");
    }
    using Base = dxo::factory::ClassDefinitionBuilder::BaseClass;
    // Turns the base-class records into tuples, which bring their own comparison, so a list of
    // bases can be compared in one step.
    const auto basesOf = [](const dxo::COSClass& cls) {
        std::vector<std::tuple<std::string, int, int, int>> bases;
        for (const Base& b : cls.getDefinition().getBaseClasses()) {
            bases.emplace_back(b.name, b.a, b.b, b.c);
        }
        return bases;
    };
    // The signature and the argument have dynamicprops as their one base; the status argument is
    // expected to have none.
    const std::vector<std::tuple<std::string, int, int, int>> dynamicProps = {{"dynamicprops", 1, 0, 1}};
    EXPECT_EQ(basesOf(signature), dynamicProps);
    EXPECT_EQ(basesOf(argument), dynamicProps);
    EXPECT_TRUE(basesOf(status).empty());

    // UUID is the one row with flag word 1. The same word is handed to the write hooks, as the log
    // in HooksRunAroundEveryWrite shows.
    EXPECT_EQ(propertiesOf(signature), (std::vector<PropertyRow>{
                                           {"Name", "char", 0},
                                           {"UUID", "char", 1},
                                           {"Description", "char", 0},
                                           {"Arguments", "Vantric.FunctionArgument vector", 0},
                                           {"StatusArgument", "Vantric.FunctionStatusArgument vector", 0},
                                       }));
    EXPECT_EQ(propertiesOf(argument), (std::vector<PropertyRow>{
                                          {"Name", "char", 0},
                                          {"UUID", "char", 1},
                                          {"Complexity", "char", 0},
                                          {"Dimensions", "any", 0},
                                          {"Min", "any", 0},
                                          {"Max", "any", 0},
                                          {"DataType", "char", 0},
                                          {"ArgumentType", "char", 0},
                                      }));
    EXPECT_EQ(propertiesOf(status), (std::vector<PropertyRow>{{"Name", "char", 0}, {"DataType", "char", 0}}));

    const std::vector<std::string> none;
    const std::vector<std::string> text = {"char"};
    // setArgs is the one method here with attribute word 0 and the one taking objects; the others
    // take nothing or a single text.
    EXPECT_EQ(methodsOf(signature), (std::vector<MethodRow>{
                                        {"setArgs", "void", {"Vantric.FunctionArgument vector"}, 0, true},
                                        {"getDialogSchema", "any", none, 2, false},
                                        {"getDisplayIcon", "char", none, 2, false},
                                        {"getDisplayLabel", "char", none, 2, false},
                                        {"getPropValue", "char", text, 2, false},
                                        {"isValidProperty", "logical scalar", text, 2, false},
                                        {"getPropDataType", "char", text, 2, false},
                                        {"getUUID", "char", none, 2, false},
                                        {"setUUID", "void", text, 2, true},
                                    }));
    // Compared with the signature, this class has no setArgs and adds isReadOnlyProperty.
    EXPECT_EQ(methodsOf(argument), (std::vector<MethodRow>{
                                       {"getDialogSchema", "any", none, 2, false},
                                       {"getDisplayIcon", "char", none, 2, false},
                                       {"getDisplayLabel", "char", none, 2, false},
                                       {"getPropValue", "char", text, 2, false},
                                       {"isValidProperty", "logical scalar", text, 2, false},
                                       {"isReadOnlyProperty", "logical scalar", text, 2, false},
                                       {"getPropDataType", "char", text, 2, false},
                                       {"getUUID", "char", none, 2, false},
                                       {"setUUID", "void", text, 2, true},
                                   }));
    // The status class has no UUID property, and so neither getUUID nor setUUID.
    EXPECT_EQ(methodsOf(status), (std::vector<MethodRow>{
                                     {"getDialogSchema", "any", none, 2, false},
                                     {"getDisplayIcon", "char", none, 2, false},
                                     {"getDisplayLabel", "char", none, 2, false},
                                     {"getPropValue", "char", text, 2, false},
                                     {"isValidProperty", "logical scalar", text, 2, false},
                                 }));
    // The descriptions are made once.
    EXPECT_EQ(FunctionCall::getDxoClass(), FunctionCall::getDxoClass());
}

// A freshly constructed signature can be read at once: each property gives a value of its
// registered type, also where nothing has been assigned.
TEST_F(SignatureClasses, ConstructedSignatureReadsItsDefaults)
{
    const Owned s(client::construct("Vantric.FunctionSignature"));
    ASSERT_TRUE(dxIsA(s.get(), "Vantric.FunctionSignature"));
    EXPECT_EQ(textProperty(s.get(), "Name"), "FcnCallObj");
    // The UUID's value is not fixed, so its length is checked: 32 hexadecimal digits and 4 hyphens
    // make 36 characters.
    EXPECT_EQ(textProperty(s.get(), "UUID").size(), 36u);
    EXPECT_EQ(textProperty(s.get(), "Description"), "");
    const Owned args(client::getProperty(s.get(), "Arguments"));
    EXPECT_TRUE(dxIsA(args.get(), "Vantric.FunctionArgument"));
    // The default is a 0-by-0 array of the argument class, not a numeric empty. The difference
    // matters on writing, where a numeric empty is refused.
    EXPECT_EQ(dxGetM(args.get()), 0u);
    EXPECT_EQ(dxGetN(args.get()), 0u);
    const Owned status(client::getProperty(s.get(), "StatusArgument"));
    EXPECT_TRUE(dxIsA(status.get(), "Vantric.FunctionStatusArgument"));
    EXPECT_TRUE(dxIsEmpty(status.get()));
}

// Follows one argument list through a write, a read, an edit of what was read and a second write,
// checking after each step whether the native signature changed.
TEST_F(SignatureClasses, ArgumentArraysAreValues)
{
    const Owned s(client::construct("Vantric.FunctionSignature"));
    const Owned a = argument("a", "input");
    const Owned b = argument("b", "output");
    const Owned c = argument("c", "inout");
    const Owned list = arrayOf(1, 3, {a.get(), b.get(), c.get()});
    client::setProperty(s.get(), "Arguments", list.get());

    // Editing an argument object afterwards does not reach the signature: it holds copies.
    const Owned renamed(dxCreateString("z"));
    client::setProperty(a.get(), "Name", renamed.get());
    EXPECT_EQ(sigtest::namesOf(nativeSignature(s.get()).getArgs()), (std::vector<std::string>{"a", "b", "c"}));

    const Owned readBack(client::getProperty(s.get(), "Arguments"));
    ASSERT_EQ(dxGetM(readBack.get()), 1u);
    ASSERT_EQ(dxGetN(readBack.get()), 3u);
    // Wraps one element in a 1-by-1 array so that its properties can be read and written. The
    // instance is shared with readBack rather than copied, so the rename made through first is
    // also in readBack.
    const Owned first(omCreateDXOMatrix(1, 1, "Vantric.FunctionArgument"));
    omSetArrayElement(first.get(), 0, omGetArrayElement(readBack.get(), 0));
    EXPECT_EQ(textProperty(first.get(), "Name"), "a");
    client::setProperty(first.get(), "Name", renamed.get());
    // The read handed out copies, so renaming one of them to "z" leaves the signature's own first
    // argument at "a".
    EXPECT_EQ(nativeSignature(s.get()).getArgs()[0].getName(), "a");
    // Each read hands out new instances.
    const Owned again(client::getProperty(s.get(), "Arguments"));
    // Compares instance addresses. readBack is still alive here, so a new instance cannot have
    // been given the address of a freed one.
    EXPECT_NE(omGetArrayElement(again.get(), 0), omGetArrayElement(readBack.get(), 0));

    // Assigned back, the edit arrives.
    client::setProperty(s.get(), "Arguments", readBack.get());
    // readBack's first element was renamed through first, so the list now assigned is z, b, c.
    EXPECT_EQ(nativeSignature(s.get()).getArgs()[0].getName(), "z");
}

// Shows which arrays the two object properties accept, and that a refused write leaves the earlier
// value in place.
TEST_F(SignatureClasses, ArrayShapesAndWrongValues)
{
    const Owned s(client::construct("Vantric.FunctionSignature"));
    const Owned a = argument("a", "input");
    const Owned b = argument("b", "input");
    const Owned c = argument("c", "input");
    const Owned d = argument("d", "input");
    // The shape need not be a row: the four elements are taken in linear order, so elements 0 to 3
    // become a, b, c and d.
    const Owned square = arrayOf(2, 2, {a.get(), b.get(), c.get(), d.get()});
    client::setProperty(s.get(), "Arguments", square.get());
    EXPECT_EQ(sigtest::namesOf(nativeSignature(s.get()).getArgs()), (std::vector<std::string>{"a", "b", "c", "d"}));

    const Owned emptyNumeric(dxCreateDoubleMatrix(0, 0));
    const Owned status(client::construct("Vantric.FunctionStatusArgument"));
    const Owned statusList = arrayOf(1, 1, {status.get()}, "Vantric.FunctionStatusArgument");
    const Owned argumentList = arrayOf(1, 1, {a.get()});
    // Each property is tried with two wrong values: an array of the other class, and a numeric
    // empty. Being empty does not excuse the wrong class.
    const std::pair<const char*, const dxArray*> wrong[] = {
        {"Arguments", emptyNumeric.get()},
        {"Arguments", statusList.get()},
        {"StatusArgument", argumentList.get()},
        {"StatusArgument", emptyNumeric.get()},
    };
    for (const auto& entry : wrong) {
        SCOPED_TRACE(entry.first);
        EXPECT_EQ(fctest::firstId([&] { client::setProperty(s.get(), entry.first, entry.second); }),
                  "Vantric:FcnCall:FcnCallIncorrectArgumentEntry");
    }
    // After the four refusals the list assigned before them is still complete, and the status
    // argument is still unset.
    EXPECT_EQ(nativeSignature(s.get()).getArgs().size(), 4u);
    EXPECT_TRUE(nativeSignature(s.get()).getStatusArg().empty());

    // Duplicate names raise through the binding and change nothing.
    const Owned twice = arrayOf(1, 2, {a.get(), a.get()});
    // Class and shape are right this time, so the value gets past the entry check and fails on its
    // names, "a" and "a", with a different identifier.
    EXPECT_EQ(fctest::firstId([&] { client::setProperty(s.get(), "Arguments", twice.get()); }),
              "Vantric:DataType:StructType_Duplicate_Names");
    EXPECT_EQ(nativeSignature(s.get()).getArgs().size(), 4u);

    const Owned emptyArguments(omCreateDXOMatrix(0, 0, "Vantric.FunctionArgument"));
    // An empty array of the right class is a valid value and clears the list, where the numeric
    // empty above was refused.
    client::setProperty(s.get(), "Arguments", emptyArguments.get());
    EXPECT_TRUE(nativeSignature(s.get()).getArgs().empty());
}

// Calls methods through the class system, where the object itself is the first input and any
// argument the second.
TEST_F(SignatureClasses, Methods)
{
    const Owned s(client::construct("Vantric.FunctionSignature"));
    // Passes one input or two depending on whether an argument is given, and asks for one output
    // each time. out starts as null, so a method that yields nothing gives back an empty owner.
    const auto call = [&](const char* method, const dxArray* input = nullptr) {
        const dxArray* inputs[2] = {s.get(), input};
        dxArray* out = nullptr;
        client::callMethod(method, 1, &out, input == nullptr ? 1 : 2, inputs);
        return Owned(out);
    };
    EXPECT_EQ(textOf(call("getDisplayLabel").get()), "Vantric.FunctionSignature");
    EXPECT_EQ(textOf(call("getDisplayIcon").get()), "toolbox/shared/uistudio/resources/SubchartedFunction.png");
    const Owned uuidName(dxCreateString("UUID"));
    const Owned nameName(dxCreateString("Name"));
    // isValidProperty does not simply mirror the registered properties: UUID is registered and
    // readable, yet the answer for it is false.
    EXPECT_FALSE(dxIsLogicalScalarTrue(call("isValidProperty", uuidName.get()).get()));
    EXPECT_TRUE(dxIsLogicalScalarTrue(call("isValidProperty", nameName.get()).get()));
    EXPECT_EQ(textOf(call("getPropValue", nameName.get()).get()), "FcnCallObj");
    // This is not the type from the registration, where Name is "char"; the method answers with a
    // name of its own.
    EXPECT_EQ(textOf(call("getPropDataType", nameName.get()).get()), "asciiString");

    const Owned id(dxCreateString("11111111-2222-4333-8444-555555555555"));
    // A void method leaves the output slot untouched, so the result is null even though one output
    // was asked for.
    EXPECT_EQ(call("setUUID", id.get()), nullptr);
    EXPECT_EQ(textOf(call("getUUID").get()), "11111111-2222-4333-8444-555555555555");

    const Owned a = argument("a", "input");
    const Owned list = arrayOf(1, 1, {a.get()});
    call("setArgs", list.get());
    EXPECT_EQ(sigtest::namesOf(nativeSignature(s.get()).getArgs()), std::vector<std::string>{"a"});

    // The argument class's own methods.
    const dxArray* self[2] = {a.get(), uuidName.get()};
    dxArray* out = nullptr;
    // The lambda above is tied to the signature, so the inputs are laid out by hand here. With an
    // argument object in first place, the argument class's method runs.
    client::callMethod("isReadOnlyProperty", 1, &out, 2, self);
    // UUID counts as writable although its flag word differs from the others, which fits the class
    // offering setUUID.
    EXPECT_FALSE(dxIsLogicalScalarTrue(out));
    dxDestroyArray(out);

    // A method on an instance without a native object is refused by the class system's test.
    const Owned bare(omCreateDXOMatrix(1, 1, "Vantric.FunctionSignature"));
    // createInstance makes the instance without the construction that client::construct goes
    // through, so no native object is bound to it.
    omSetArrayElement(bare.get(), 0, classNamed("Vantric.FunctionSignature").createInstance());
    const dxArray* bareSelf[1] = {bare.get()};
    EXPECT_THROW(client::callMethod("getUUID", 1, &out, 1, bareSelf), std::invalid_argument);
    // Property reads and writes of such an instance give nothing and do nothing.
    EXPECT_EQ(client::getProperty(bare.get(), "Name"), nullptr);
    // There is nothing to compare afterwards: the check is that the write returns without raising.
    client::setProperty(bare.get(), "Name", nameName.get());
}

// Covers the way from native code to Dravex code: toM yields a new array whose instance holds its
// own copy of the signature.
TEST_F(SignatureClasses, ToMCopiesTheNativeValue)
{
    FunctionCall native;
    native.setName("f");
    native.setArgs({sigtest::arg("u")});
    const Owned object(native.toM());
    ASSERT_TRUE(dxIsA(object.get(), "Vantric.FunctionSignature"));
    EXPECT_EQ(dxGetNumberOfElements(object.get()), 1u);
    const FunctionCall& bound = nativeSignature(object.get());
    EXPECT_NE(&bound, &native);
    // The copy keeps the identity: it takes over the UUID instead of getting a new one.
    EXPECT_EQ(bound.getUUID(), native.getUUID());
    EXPECT_EQ(sigtest::namesOf(bound.getArgs()), std::vector<std::string>{"u"});
    // Changing the source after the conversion must not show in the object, which still reads "f".
    native.setName("g");
    EXPECT_EQ(textProperty(object.get(), "Name"), "f");
}

// A native class derived from the argument that records the hooks around property writes,
// registered through the same binding.
class RecordingArgument final : public FunctionCallArg {
public:
    const char* getFullyQualifiedDxoTypeName() const override { return "VnTest.RecordingArgument"; }
    // Logs the hook, the property and the flag word given at registration, for example "pre UUID
    // 1". The value arrives untyped and is left alone.
    void preSetPropFcn(const char* property, void* /*value*/, std::uint32_t word) override
    {
        log.push_back(std::string("pre ") + property + " " + std::to_string(word));
    }
    void postSetPropFcn(const char* property, void* /*value*/, std::uint32_t word) override
    {
        log.push_back(std::string("post ") + property + " " + std::to_string(word));
    }
    // Belongs to the native object, so a test has to fetch that object to read it.
    std::vector<std::string> log;
};

class RecordingArgumentClass final : public dxo::factory::NonHandleClassInfo<RecordingArgument, RecordingArgument> {
public:
    RecordingArgumentClass() : NonHandleClassInfo("RecordingArgument", "") {}
    // Binds the inherited accessors of FunctionCallArg under the derived type, so that writes go
    // through the derived class's hooks. The two properties have different flag words, 0 and 1,
    // which lets the log show that the right word is passed on.
    void defineMembers(dxo::factory::ClassDefinitionBuilder& builder) override
    {
        using namespace vn::fcncall::dxobinding;
        defineConstructor<RecordingArgument>(builder);
        defineProperty<RecordingArgument>(builder, "Name", &FunctionCallArg::getName, &FunctionCallArg::setName, 0);
        defineProperty<RecordingArgument>(builder, "UUID", &FunctionCallArg::getUUID, &FunctionCallArg::setUUID, 1);
    }
};

TEST_F(SignatureClasses, HooksRunAroundEveryWrite)
{
    // The package is given this object's address. Being static, it outlives the test, and a
    // repeated run in the same process uses the same description.
    static RecordingArgumentClass description; // registered for the rest of the process
    dxo::COSPackage::addPackage("VnTest")->addClass(&description);
    const Owned object(client::construct("VnTest.RecordingArgument"));
    // The cast holds because this class's constructor is defined for RecordingArgument. The
    // pointer stays usable across the writes below, since they change the bound object in place.
    auto* native = static_cast<RecordingArgument*>(dxo::factory::impl::nativeOfElement0(object.get()));
    ASSERT_NE(native, nullptr);

    const Owned good(dxCreateString("u"));
    client::setProperty(object.get(), "Name", good.get());
    const Owned id(dxCreateString("x"));
    client::setProperty(object.get(), "UUID", id.get());
    EXPECT_EQ(native->log, (std::vector<std::string>{"pre Name 0", "post Name 0", "pre UUID 1", "post UUID 1"}));

    // Emptied so that the next comparison sees the entries of the failing write alone.
    native->log.clear();
    const Owned bad(dxCreateString("vn_padding_u"));
    EXPECT_EQ(fctest::firstId([&] { client::setProperty(object.get(), "Name", bad.get()); }),
              "Vantric:DataType:StructElement_Invalid_Name");
    // The pre hook runs before the setter. The setter refuses the name by raising, so the post
    // hook is not reached: a pre entry does not promise a matching post entry.
    EXPECT_EQ(native->log, std::vector<std::string>{"pre Name 0"});
    // The refused write leaves the name from the earlier successful one.
    EXPECT_EQ(native->getName(), "u");
}

} // namespace
