#include "langblocks/fcncall/FunctionStatusArg.hpp"

#include "langblocks/fcncall/FcnCallDxoBinding.hpp"
#include "langblocks/fcncall/FunctionCallArg.hpp"
#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/modelservices/vnsvStringConversions.hpp"

const char* const FunctionStatusArg::PropertyNames[2] = {"Name", "DataType"};

FunctionStatusArg::FunctionStatusArg() : mName("FcnStatusArg"), mDataType("auto") {}

FunctionStatusArg::~FunctionStatusArg() = default;

const char* FunctionStatusArg::getFullyQualifiedDxoTypeName() const
{
    return vn::fcncall::dxobinding::ClassName<FunctionStatusArg>::value;
}

void FunctionStatusArg::preSetPropFcn(const char* /*property*/, void* /*value*/, std::uint32_t /*word*/) {}

void FunctionStatusArg::postSetPropFcn(const char* /*property*/, void* /*value*/, std::uint32_t /*word*/) {}

const char* FunctionStatusArg::getDisplayIcon() const
{
    return vn::fcncall::dxobinding::DISPLAY_ICON;
}

std::u16string FunctionStatusArg::getDisplayLabel() const
{
    return ConvertStdStringToUString(getFullyQualifiedDxoTypeName(), true);
}

std::u16string FunctionStatusArg::getPropValue(const std::string& property) const
{
    return property == "Name" ? ConvertStdStringToUString(mName, true) : vnsvGetEmptyUString();
}

bool FunctionStatusArg::isValidProperty(const std::string& property) const
{
    return property == "Name";
}

dxArray_tag* FunctionStatusArg::toM() const
{
    return vn::fcncall::dxobinding::toM(*this);
}

dxArray_tag* FunctionStatusArg::getDialogSchema() const
{
    return vn::fcncall::dxobinding::dialogSchema(toM(), mName);
}

namespace {
FunctionStatusArgMIClass* gFunctionStatusArgMIClass = nullptr;
} // namespace

FunctionStatusArgMIClass* FunctionStatusArg::getDxoClass()
{
    return vn::fcncall::dxobinding::lazyDescription(gFunctionStatusArgMIClass);
}

FunctionStatusArgMIClass::FunctionStatusArgMIClass()
    : NonHandleClassInfo(vn::fcncall::dxobinding::ClassName<FunctionStatusArg>::shortName, "")
{
}

void FunctionStatusArgMIClass::defineMembers(dxo::factory::ClassDefinitionBuilder& builder)
{
    using namespace vn::fcncall::dxobinding;
    using T = FunctionStatusArg;
    // No base class for the status argument.
    defineConstructor<T>(builder);
    defineProperty<T>(builder, "Name", &T::getName, &T::setName, 0);
    defineProperty<T>(builder, "DataType", &T::getDataType, &T::setDataType, 0);
    defineMethod(builder, "getDialogSchema", &T::getDialogSchema, 2);
    defineMethod(builder, "getDisplayIcon", &T::getDisplayIcon, 2);
    defineMethod(builder, "getDisplayLabel", &T::getDisplayLabel, 2);
    defineMethod(builder, "getPropValue", &T::getPropValue, 2);
    defineMethod(builder, "isValidProperty", &T::isValidProperty, 2);
}

std::shared_ptr<dxArray_tag> bindGetDxArray(dxArray_tag* array)
{
    return bindToGetDxArray(array);
}

VN_FILE_STATICS();
