// The class-system stand-in: a small native class registered through a package, constructed, read,
// written and called as Dravex code does, instance arrays shared by copies, and the refusals of the
// registry.

#include "platform/dxruntime/dxo/BindingRegistry.hpp"
#include "platform/dxruntime/dxo/COSClass.hpp"
#include "platform/dxruntime/dxo/DxoClient.hpp"
#include "platform/dxruntime/dxo/DxoFactory.hpp"
#include "platform/dxruntime/dxo/PropInfo.hpp"
#include "platform/dxruntime/dxo/Wrappable.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

using Owned = std::unique_ptr<dxArray, TDxArrayDeleter>;
namespace client = dxo::client;
namespace factory = dxo::factory;

int gLiveCounters = 0;

class Counter {
public:
    Counter() { ++gLiveCounters; }
    Counter(const Counter& other) : mLabel(other.mLabel), mCount(other.mCount) { ++gLiveCounters; }
    virtual ~Counter() { --gLiveCounters; }
    virtual const char* getFullyQualifiedDxoTypeName() const { return "StandIn.Counter"; }
    virtual void preSetPropFcn(const char*, void*, std::uint32_t) {}
    virtual void postSetPropFcn(const char*, void*, std::uint32_t) {}

    const std::string& getLabel() const noexcept { return mLabel; }
    void setLabel(const std::string& label)
    {
        if (label == "refused") {
            throw std::runtime_error("refused");
        }
        mLabel = label;
    }
    std::shared_ptr<dxArray_tag> getData() const { return mData; }
    void setData(const std::shared_ptr<dxArray_tag>& data) { mData = data; }
    bool isEmpty() const { return mCount == 0; }
    std::u16string describe() const { return u"counter " + std::u16string(mLabel.begin(), mLabel.end()); }
    void add(const std::string& what) { mCount += static_cast<int>(what.size()); }

private:
    std::string mLabel = "none";
    int mCount = 0;
    std::shared_ptr<dxArray_tag> mData;
};

class CounterClass final : public factory::NonHandleClassInfo<Counter, Counter> {
public:
    CounterClass() : NonHandleClassInfo("Counter", "a counter") {}
    void defineMembers(factory::ClassDefinitionBuilder& builder) override
    {
        using vn::mi::PropInfo;
        builder.addConstructor(factory::DxoFactory::Constructor<Counter*()>::create(
            builder.getConstructorName(), "", factory::MethodAttributes(0), builder.getClassName()));
        builder.addProperty(new PropInfo("Label", "", new PropInfo::MethodBasedGetter<decltype(&Counter::getLabel)>(&Counter::getLabel),
                                         new PropInfo::MethodBasedSetter<decltype(&Counter::setLabel)>(&Counter::setLabel), 0, nullptr, nullptr));
        builder.addProperty(new PropInfo("Data", "", new PropInfo::MethodBasedGetter<decltype(&Counter::getData)>(&Counter::getData),
                                         new PropInfo::MethodBasedSetter<decltype(&Counter::setData)>(&Counter::setData), 0, nullptr, nullptr));
        builder.addMethod(factory::DxoFactory::Method<decltype(&Counter::isEmpty)>::create(
            "isEmpty", &Counter::isEmpty, factory::MethodAttributes(2), builder.getClassName()));
        builder.addMethod(factory::DxoFactory::Method<decltype(&Counter::describe)>::create(
            "describe", &Counter::describe, factory::MethodAttributes(2), builder.getClassName()));
        builder.addMethod(factory::DxoFactory::Method<decltype(&Counter::add)>::create(
            "add", &Counter::add, factory::MethodAttributes(2), builder.getClassName()));
    }
};

const dxo::COSClass& counterClass()
{
    static CounterClass description;
    return *dxo::COSPackage::addPackage("StandIn")->addClass(&description);
}

TEST(ClassSystem, RegistersAClassOnceUnderItsPackage)
{
    const dxo::COSClass& cls = counterClass();
    EXPECT_EQ(cls.getName(), "StandIn.Counter");
    EXPECT_EQ(&counterClass(), &cls);
    EXPECT_EQ(dxo::COSClass::getClass(dxo::COSNameID("StandIn.Counter")), &cls);
    EXPECT_EQ(dxo::COSClass::getClass(dxo::COSNameID("StandIn.Missing")), nullptr);
    EXPECT_EQ(dxo::COSPackage::getPackage("NoSuchPackage"), nullptr);
    CounterClass other;
    EXPECT_THROW(dxo::COSPackage::getPackage("StandIn")->addClass(&other), std::invalid_argument);

    const auto& methods = cls.getDefinition().getMethods();
    ASSERT_EQ(methods.size(), 3u);
    EXPECT_EQ(methods[0]->getSignature().resultType, "logical scalar");
    EXPECT_EQ(methods[1]->getSignature().resultType, "char");
    EXPECT_EQ(methods[2]->getSignature().resultType, "void");
    EXPECT_EQ(methods[2]->getSignature().argumentTypes, std::vector<std::string>{"char"});
    EXPECT_EQ(cls.getDefinition().findProperty("Data")->getGetter()->getTypeName(), std::string("any"));
}

TEST(ClassSystem, ConstructReadWriteCall)
{
    counterClass();
    const int before = gLiveCounters;
    {
        const Owned object(client::construct("StandIn.Counter"));
        EXPECT_EQ(gLiveCounters, before + 1);
        ASSERT_TRUE(dxIsA(object.get(), "StandIn.Counter"));
        const Owned label(client::getProperty(object.get(), "Label"));
        EXPECT_EQ(dxArrayToStdString(label.get()), "none");

        const Owned text(dxCreateString("seven"));
        client::setProperty(object.get(), "Label", text.get());
        const Owned refused(dxCreateString("refused"));
        EXPECT_THROW(client::setProperty(object.get(), "Label", refused.get()), std::runtime_error);
        const Owned after(client::getProperty(object.get(), "Label"));
        EXPECT_EQ(dxArrayToStdString(after.get()), "seven");

        // Numeric arrays travel as shared-data copies; null stays null.
        EXPECT_EQ(client::getProperty(object.get(), "Data"), nullptr);
        const Owned data(dxCreateDoubleScalar(4));
        client::setProperty(object.get(), "Data", data.get());
        const Owned read(client::getProperty(object.get(), "Data"));
        EXPECT_EQ(dxGetScalar(read.get()), 4.0);

        const dxArray* self[2] = {object.get(), text.get()};
        dxArray* out = nullptr;
        client::callMethod("isEmpty", 1, &out, 1, self);
        EXPECT_TRUE(dxIsLogicalScalarTrue(out));
        dxDestroyArray(out);
        client::callMethod("add", 0, &out, 2, self);
        client::callMethod("isEmpty", 1, &out, 1, self);
        EXPECT_FALSE(dxIsLogicalScalarTrue(out));
        dxDestroyArray(out);
        client::callMethod("describe", 1, &out, 1, self);
        EXPECT_EQ(dxArrayToUString(out), u"counter seven");
        dxDestroyArray(out);

        EXPECT_THROW(client::callMethod("add", 0, &out, 1, self), std::invalid_argument);
        EXPECT_THROW(client::callMethod("noSuchMethod", 0, &out, 1, self), std::invalid_argument);
        EXPECT_THROW(client::getProperty(object.get(), "NoSuchProperty"), std::invalid_argument);
        const Owned plain(dxCreateDoubleScalar(1));
        EXPECT_THROW(client::getProperty(plain.get(), "Label"), std::invalid_argument);
    }
    // The instance went with its last array and took its native object along.
    EXPECT_EQ(gLiveCounters, before);
    EXPECT_THROW(client::construct("StandIn.Missing"), std::invalid_argument);
}

TEST(ClassSystem, InstanceArraysShareInstancesUntilWritten)
{
    const dxo::COSClass& cls = counterClass();
    const Owned array(omCreateDXOMatrix(2, 3, "StandIn.Counter"));
    EXPECT_EQ(dxGetNumberOfElements(array.get()), 6u);
    EXPECT_EQ(omGetArrayElement(array.get(), 0), nullptr);
    const dxo::COSInterfacePtr instance = cls.createInstance();
    omSetArrayElement(array.get(), 5, instance);
    EXPECT_EQ(omGetArrayElement(array.get(), 5), instance);
    EXPECT_EQ(cosiGetArrayElement(array.get(), 5), instance);
    EXPECT_THROW(omSetArrayElement(array.get(), 6, instance), std::out_of_range);

    const Owned copy(dxDuplicateArray(array.get()));
    EXPECT_TRUE(dxAreMatricesEqual(copy.get(), array.get()));
    omSetArrayElement(copy.get(), 5, nullptr);
    EXPECT_EQ(omGetArrayElement(array.get(), 5), instance);
    EXPECT_FALSE(dxAreMatricesEqual(copy.get(), array.get()));

    // A method on an element without a native object is refused before anything runs.
    const Owned one(omCreateDXOMatrix(1, 1, "StandIn.Counter"));
    omSetArrayElement(one.get(), 0, instance);
    const dxArray* self[1] = {one.get()};
    dxArray* out = nullptr;
    EXPECT_THROW(client::callMethod("isEmpty", 1, &out, 1, self), std::invalid_argument);
}

// A package whose information fills it with one handle class owning its counters, one that does not,
// and one function.
class CounterPackage final : public dxo::COSPackageInfo {
public:
    explicit CounterPackage(const char* name) : mName(name) {}
    const char* getName() const override { return mName; }
    void fillPackage(dxo::COSPackage& package) override
    {
        ++fills;
        package.addClass(std::make_unique<OwnedCounters>());
        package.addClass(std::make_unique<KeptCounters>());
        package.addFunction(std::make_unique<factory::DxoMethod>("f", factory::MethodAttributes(42), ""));
    }
    int fills = 0;

private:
    struct OwnedCounters final : factory::HandleClassInfo<Counter, true> {
        OwnedCounters() : HandleClassInfo("Owned", "") {}
        void defineMembers(factory::ClassDefinitionBuilder&) override {}
    };
    struct KeptCounters final : factory::HandleClassInfo<Counter, false> {
        KeptCounters() : HandleClassInfo("Kept", "") {}
        void defineMembers(factory::ClassDefinitionBuilder&) override {}
    };
    const char* mName;
};

TEST(ClassSystem, PackagesFromInformationAreFilledOnceAndFreedObjectsGoAsTheirClassSays)
{
    // A package name is registered once in the life of a process: each run of the test has its own.
    static int run = 0;
    const std::string parentName = "StandIn.Parent" + std::to_string(++run);
    const std::string full = parentName + ".Filled";
    auto* info = new CounterPackage("Filled");
    dxo::COSPackage* parent = dxo::COSPackage::addPackage(parentName);
    dxo::COSPackage* filled = parent->addSubPackage(info);
    EXPECT_EQ(filled->getName(), full);
    EXPECT_EQ(dxo::COSPackage::addPackage(info), filled); // the same information: the same package
    EXPECT_EQ(info->fills, 1);
    EXPECT_EQ(parent->getSubPackages(), std::vector<dxo::COSPackage*>{filled});
    EXPECT_EQ(filled->getClasses().size(), 2u);
    ASSERT_NE(filled->findFunction("f"), nullptr);
    EXPECT_EQ(filled->findFunction("g"), nullptr);
    EXPECT_THROW(filled->addFunction(std::make_unique<factory::DxoMethod>("f", factory::MethodAttributes(0), "")),
                 std::invalid_argument);
    EXPECT_THROW(client::callFunction((full + ".g").c_str(), 0, nullptr, 0, nullptr), std::invalid_argument);

    auto& registry = factory::basic::BindingRegistry::instance();
    const int live = gLiveCounters;
    bool created = false;
    auto* owned = new Counter;
    const dxo::COSInterfacePtr a = registry.announce(owned, full + ".Owned", created);
    EXPECT_TRUE(created);
    EXPECT_EQ(registry.announce(owned, full + ".Owned", created), a);
    EXPECT_FALSE(created);
    EXPECT_EQ(registry.find(owned), a);
    Counter kept;
    const dxo::COSInterfacePtr k = registry.announce(&kept, full + ".Kept", created);
    EXPECT_THROW(registry.announce(&created, full + ".Missing", created), std::invalid_argument);
    EXPECT_EQ(registry.announce(nullptr, full + ".Owned", created), nullptr);

    EXPECT_TRUE(registry.free(a));
    EXPECT_EQ(gLiveCounters, live + 1); // the owned counter is gone, the kept one stays
    EXPECT_FALSE(registry.free(a));
    EXPECT_EQ(registry.find(owned), nullptr);
    EXPECT_TRUE(registry.free(k));
    EXPECT_EQ(gLiveCounters, live + 1); // the kept one is still here

    // An unknown class with a release is registered plain in its package.
    static int released = 0;
    released = 0;
    int element = 0;
    const dxo::COSInterfacePtr e = registry.announce(&element, "StandIn.Model.Element", created,
                                                     [](void*) { ++released; });
    ASSERT_NE(e, nullptr);
    EXPECT_NE(dxo::COSClass::getClass(dxo::COSNameID("StandIn.Model.Element")), nullptr);
    EXPECT_TRUE(registry.free(e));
    EXPECT_EQ(released, 1);
}

// A native object that the class system may wrap.
class Wrapped final : public factory::full::Wrappable {
public:
    const char* getClassName() const override { return "StandIn.Wrapped.Entry"; }
};

TEST(ClassSystem, AWrappableObjectThatGoesIsWithdrawnFromTheRegistry)
{
    auto& registry = factory::basic::BindingRegistry::instance();
    static int released = 0;
    const std::size_t before = registry.size();
    dxo::COSInterfacePtr wrapped;
    // Kept as an opaque number: the object is gone when the registry is asked about its address.
    volatile std::uintptr_t address = 0;
    {
        Wrapped entry;
        address = reinterpret_cast<std::uintptr_t>(&entry);
        bool created = false;
        wrapped = registry.announce(&entry, entry.getClassName(), created, [](void*) { ++released; });
        ASSERT_TRUE(created);
        EXPECT_EQ(registry.find(&entry), wrapped);
        const Wrapped copy = entry; // a copy is an object of its own
        EXPECT_EQ(registry.find(&copy), nullptr);
    } // the copy goes first: nothing to withdraw; then the entry
    EXPECT_EQ(registry.find(reinterpret_cast<const void*>(address)), nullptr);
    EXPECT_EQ(registry.size(), before);
    EXPECT_EQ(wrapped->getNativeObject("StandIn.Wrapped.Entry"), nullptr) << "the instance lets go of it";
    wrapped.reset();
    EXPECT_EQ(released, 0) << "the object went by itself: nothing is released twice";
    EXPECT_FALSE(registry.withdraw(reinterpret_cast<const void*>(address)));
}

TEST(DxArrayInt8, ValuesAndClass)
{
    const std::size_t dims[] = {1, 2};
    const Owned a(dxCreateNumericArray(2, dims, dxINT8_CLASS));
    ASSERT_NE(a, nullptr);
    dxGetInt8s(a.get())[0] = -5;
    dxGetInt8s(a.get())[1] = 7;
    EXPECT_STREQ(dxGetClassName(a.get()), "int8");
    EXPECT_TRUE(dxIsNumeric(a.get()));
    EXPECT_FALSE(dxIsDouble(a.get()));
    EXPECT_EQ(dxGetElementSize(a.get()), 1u);
    EXPECT_EQ(dxGetScalar(a.get()), -5.0);
    const Owned copy(dxDuplicateArray(a.get()));
    EXPECT_TRUE(dxAreMatricesEqual(copy.get(), a.get()));
    dxGetInt8s(copy.get())[1] = 8;
    EXPECT_EQ(dxGetInt8s(static_cast<const dxArray*>(a.get()))[1], 7);
    EXPECT_EQ(dxCreateNumericArray(2, dims, dxINT8_CLASS, dxCOMPLEX), nullptr);
}

} // namespace
