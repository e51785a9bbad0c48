#include "platform/dxruntime/dxo/DxoClient.hpp"

#include "platform/dxruntime/dxo/BindingRegistry.hpp"
#include "platform/dxruntime/dxo/COSClass.hpp"
#include "platform/dxruntime/dxo/DxoFactory.hpp"
#include "platform/dxruntime/dxo/PropInfo.hpp"

#include <stdexcept>
#include <vector>

namespace dxo::client {

namespace {

const COSClass& classOf(const std::string& className)
{
    const COSClass* cls = COSClass::getClass(COSNameID(className));
    if (cls == nullptr) {
        throw std::invalid_argument("dxo: no class " + className);
    }
    return *cls;
}

COSInterfacePtr instanceOf(const dxArray* object)
{
    COSInterfacePtr instance = omGetArrayElement(object, 0);
    if (instance == nullptr) {
        throw std::invalid_argument("dxo: the value is no instance of a class");
    }
    return instance;
}

const vn::mi::PropInfo& propertyOf(const COSInterface& instance, const std::string& property)
{
    const vn::mi::PropInfo* record = instance.getClass().getDefinition().findProperty(property);
    if (record == nullptr) {
        throw std::invalid_argument("dxo: the class " + instance.getClass().getName() + " has no property " + property);
    }
    return *record;
}

} // namespace

namespace {

const factory::DxoMethod& firstConstructorOf(const COSClass& cls)
{
    const auto& constructors = cls.getDefinition().getConstructors();
    if (constructors.empty()) {
        throw std::invalid_argument("dxo: the class " + cls.getName() + " has no constructor");
    }
    return *constructors.front();
}

// A new instance of the class, made by the constructor from the inputs (the caller's, placed after
// the new object as the constructor entry expects them).
dxArray* constructWith(const COSClass& cls, const factory::DxoMethod& constructor, int nrhs, const dxArray* const* prhs)
{
    dxArray* object = omCreateDXOMatrix(1, 1, cls.getName().c_str());
    try {
        COSInterfacePtr instance = cls.createInstance();
        cls.initializeInstance(*instance);
        omSetArrayElement(object, 0, std::move(instance));
        std::vector<dxArray*> values{object};
        for (int i = 0; i < nrhs; ++i) {
            values.push_back(const_cast<dxArray*>(prhs[i]));
        }
        int nlhs = 0;
        constructor.construct(nullptr, nlhs, values.data());
    } catch (...) {
        dxDestroyArray(object);
        throw;
    }
    return object;
}

// Runs the method or function record and hands its result to plhs[0] when an output is asked for.
void invokeInto(const factory::DxoMethod& record, int nlhs, dxArray** plhs, const dxArray* const* prhs)
{
    dxArray* result = nullptr;
    int count = nlhs;
    record.invoke(nullptr, count, &result, prhs);
    if (nlhs >= 1) {
        plhs[0] = result;
    } else {
        dxDestroyArray(result);
    }
}

} // namespace

dxArray* construct(const std::string& className)
{
    const COSClass& cls = classOf(className);
    return constructWith(cls, firstConstructorOf(cls), 0, nullptr);
}

dxArray* construct(const std::string& className, int nrhs, const dxArray* const* prhs)
{
    const COSClass& cls = classOf(className);
    const factory::DxoMethod& constructor = firstConstructorOf(cls);
    const std::size_t inputs = constructor.getSignature().argumentTypes.size();
    if (nrhs < 0 || static_cast<std::size_t>(nrhs) != inputs) {
        throw std::invalid_argument("dxo: the constructor of " + className + " takes " + std::to_string(inputs) +
                                    " inputs");
    }
    return constructWith(cls, constructor, nrhs, prhs);
}

dxArray* getProperty(const dxArray* object, const std::string& property)
{
    const COSInterfacePtr instance = instanceOf(object);
    return propertyOf(*instance, property).getGetter()->get(*instance);
}

void setProperty(dxArray* object, const std::string& property, const dxArray* value)
{
    const COSInterfacePtr instance = instanceOf(object);
    const vn::mi::PropInfo& record = propertyOf(*instance, property);
    record.getSetter()->set(*instance, value, record);
}

void callMethod(const std::string& method, int nlhs, dxArray** plhs, int nrhs, const dxArray* const* prhs)
{
    if (nrhs < 1) {
        throw std::invalid_argument("dxo: " + method + " is called on an object");
    }
    const COSInterfacePtr instance = instanceOf(prhs[0]);
    const factory::DxoMethod* record = instance->getClass().getDefinition().findMethod(method);
    if (record == nullptr) {
        throw std::invalid_argument("dxo: the class " + instance->getClass().getName() + " has no method " + method);
    }
    const std::size_t inputs = record->getSignature().argumentTypes.size() + 1;
    if (static_cast<std::size_t>(nrhs) != inputs) {
        throw std::invalid_argument("dxo: " + method + " takes " + std::to_string(inputs) + " inputs");
    }
    invokeInto(*record, nlhs, plhs, prhs);
}

void callFunction(const std::string& fullName, int nlhs, dxArray** plhs, int nrhs, const dxArray* const* prhs)
{
    const std::size_t dot = fullName.rfind('.');
    const COSPackage* package = dot == std::string::npos ? nullptr : COSPackage::getPackage(fullName.substr(0, dot));
    const factory::DxoMethod* record = package == nullptr ? nullptr : package->findFunction(fullName.substr(dot + 1));
    if (record == nullptr) {
        throw std::invalid_argument("dxo: no function " + fullName);
    }
    const std::size_t inputs = record->getSignature().argumentTypes.size();
    if (nrhs < 0 || static_cast<std::size_t>(nrhs) != inputs) {
        throw std::invalid_argument("dxo: " + fullName + " takes " + std::to_string(inputs) + " inputs");
    }
    invokeInto(*record, nlhs, plhs, prhs);
}

void free(dxArray* object)
{
    if (const COSInterfacePtr instance = omGetArrayElement(object, 0)) {
        factory::basic::BindingRegistry::instance().free(instance);
    }
    dxDestroyArray(object);
}

} // namespace dxo::client
