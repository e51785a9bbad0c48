#include "langblocks/fcncall/FunctionCallArg.hpp"

#include "langblocks/fcncall/FcnCallDxoBinding.hpp"
#include "langblocks/fcncall/FcnCallUuid.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/Data.hpp"
#include "messages/Vantric/DataType.hpp"
#include "platform/blockdiagram/VnEngineFeatures.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/modelservices/vnsvStringConversions.hpp"
#include "platform/blockdiagram/modelutil/DxArrayUtil.hpp"
#include "platform/blockdiagram/modelutil/QXEvalUtil.hpp"
#include "platform/blockdiagram/modelutil/vnuIdentifiers.hpp"
#include "platform/blockdiagram/typesystem/VnDims.hpp"
#include "platform/dxruntime/dxarray/matrix.hpp"
#include "platform/dxruntime/interp/Workspace.hpp"

#include <cmath>
#include <cstdint>
#include <limits>
#include <regex>
#include <sstream>
#include <vector>

namespace {

using OwnedArray = std::unique_ptr<dxArray, TDxArrayDeleter>;

// A persistent copy that the argument keeps; an absent value is kept as the empty double.
OwnedArray keep(const dxArray* value)
{
    OwnedArray copy(value == nullptr ? dxCreateDoubleMatrix(0, 0) : vnu::DxArrayUtil::SafeDuplicateArray(value));
    if (copy == nullptr) {
        throw fl::except::bad_alloc();
    }
    dxSetArrayScope(copy.get(), DX_SCOPE_PERSISTENT);
    return copy;
}

OwnedArray keepScalar(double value)
{
    OwnedArray scalar(vnu::DxArrayUtil::SafeCreateScalarDouble(value));
    dxSetArrayScope(scalar.get(), DX_SCOPE_PERSISTENT);
    return scalar;
}

[[noreturn]] void raise(const resource_core::BaseMsgID& message)
{
    vnsvThrowIExceptionFromDiagnostic(vnsvCreateDiagnostic(message, ""));
}

[[noreturn]] void raiseInvalidDimensions()
{
    raise(Vantric::Data::QBDataType_Invalid_Dimensions_AllowInherit(std::numeric_limits<std::int32_t>::max()));
}

// A real double vector, the empty real double included: an empty value means that the dimensions
// are left open.
bool isRealVectorOrEmpty(const dxArray* value)
{
    return dxIsRealVector(value) || (value != nullptr && dxIsDouble(value) && !dxIsComplex(value) && dxIsEmpty(value));
}

// A dimensions text is evaluated in the base workspace only when it is a numeric literal, a
// bracketed list of them, or a (dotted) variable name: a dimensions property must not be a way to
// run code.
bool isDimensionsTextSafe(const std::string& text)
{
    static const std::regex safe(R"(([A-Za-z][A-Za-z0-9_]*(\.[A-Za-z][A-Za-z0-9_]*)*)|)"
                                 R"(([+-]?[0-9]+(\.[0-9]*)?([eE][+-]?[0-9]+)?)|)"
                                 R"(\[[ ,]*([+-]?[0-9]+(\.[0-9]*)?([eE][+-]?[0-9]+)?([ ,]+[+-]?[0-9]+(\.[0-9]*)?([eE][+-]?[0-9]+)?)*)?[ ,]*\])");
    return std::regex_match(text, safe);
}

bool areDimensionsAcceptable(const dxArray* value)
{
    if (!isRealVectorOrEmpty(value)) {
        return false;
    }
    const std::size_t n = dxGetNumberOfElements(value);
    const double* pr = dxGetPr(value);
    for (std::size_t i = 0; i < n; ++i) {
        const double x = pr[i];
        // The truncation to a 32-bit integer must keep the value and give more than 0.
        if (!(x >= 1.0 && x <= static_cast<double>(std::numeric_limits<std::int32_t>::max())) ||
            static_cast<double>(static_cast<std::int32_t>(x)) != x) {
            return false;
        }
    }
    return !(n >= 3 && pr[n - 1] == 1.0);
}

bool infiniteRangesDisallowed()
{
    return VNFEAT_DisallowSettingInfiniteMinMax->value() != 0;
}

std::string formatDouble(double value)
{
    std::ostringstream out;
    out << value;
    return out.str();
}

} // namespace

const char* const FunctionCallArg::PropertyNames[8] = {"Name",       "UUID", "DataType", "ArgumentType",
                                                       "Complexity", "Dimensions", "Min", "Max"};

FunctionCallArg::FunctionCallArg() : mDimensions(keep(nullptr)), mMin(keep(nullptr)), mMax(keep(nullptr))
{
    const bool finiteRanges = infiniteRangesDisallowed();
    {
        const OwnedArray one(vnu::DxArrayUtil::SafeCreateScalarDouble(1.0));
        setDimensions(bindToGetDxArray(one.get()));
    }
    if (finiteRanges) {
        const OwnedArray empty(dxCreateDoubleMatrix(0, 0));
        setMin(bindToGetDxArray(empty.get()));
        setMax(bindToGetDxArray(empty.get()));
    } else {
        const OwnedArray minusInf(vnu::DxArrayUtil::SafeCreateScalarDouble(-std::numeric_limits<double>::infinity()));
        const OwnedArray plusInf(vnu::DxArrayUtil::SafeCreateScalarDouble(std::numeric_limits<double>::infinity()));
        setMin(bindToGetDxArray(minusInf.get()));
        setMax(bindToGetDxArray(plusInf.get()));
    }
    setName("FcnCallArg");
    mDataType = "auto";
    mComplexity = "auto";
    mArgumentType = "input";
    mUUID = vn::fcncall::generateFcnCallUuid();
}

FunctionCallArg::FunctionCallArg(const FunctionCallArg& other)
    : mDimensions(keepScalar(1.0)), mMin(keep(nullptr)), mMax(keep(nullptr))
{
    setName(other.mName);
    mComplexity = other.mComplexity;
    mArgumentType = other.mArgumentType;
    mDataType = other.mDataType;
    setDimensions(bindToGetDxArray(other.mDimensions.get()));
    setMin(bindToGetDxArray(other.mMin.get()));
    setMax(bindToGetDxArray(other.mMax.get()));
    mUUID = other.mUUID;
}

FunctionCallArg& FunctionCallArg::operator=(const FunctionCallArg& other)
{
    if (this != &other) {
        FunctionCallArg copy(other);
        *this = std::move(copy);
    }
    return *this;
}

FunctionCallArg* FunctionCallArg::Copy() const
{
    return new FunctionCallArg(*this);
}

FunctionCallArg::~FunctionCallArg() = default;

const char* FunctionCallArg::getFullyQualifiedDxoTypeName() const
{
    return vn::fcncall::dxobinding::ClassName<FunctionCallArg>::value;
}

void FunctionCallArg::preSetPropFcn(const char* /*property*/, void* /*value*/, std::uint32_t /*word*/) {}

void FunctionCallArg::postSetPropFcn(const char* /*property*/, void* /*value*/, std::uint32_t /*word*/) {}

const char* FunctionCallArg::getDisplayIcon() const
{
    return vn::fcncall::dxobinding::DISPLAY_ICON;
}

std::u16string FunctionCallArg::getDisplayLabel() const
{
    return ConvertStdStringToUString(getFullyQualifiedDxoTypeName(), true);
}

std::u16string FunctionCallArg::getPropValue(const std::string& property) const
{
    const auto rangeText = [](const std::shared_ptr<dxArray_tag>& value) {
        return dxIsEmpty(value.get()) ? std::string("[]") : convertDblVectorToStr(value.get());
    };
    if (property == "Name") {
        return ConvertStdStringToUString(mName, true);
    }
    if (property == "DataType") {
        return ConvertStdStringToUString(mDataType, true);
    }
    if (property == "Complexity") {
        return ConvertStdStringToUString(mComplexity, true);
    }
    if (property == "Dimensions") {
        return ConvertStdStringToUString(
            dxIsEmpty(mDimensions.get()) ? std::string("[]") : convertDblVectorToStr(mDimensions.get()), true);
    }
    if (property == "Min") {
        return ConvertStdStringToUString(rangeText(getMin()), true);
    }
    if (property == "Max") {
        return ConvertStdStringToUString(rangeText(getMax()), true);
    }
    if (property == "ArgumentType") {
        return ConvertStdStringToUString(mArgumentType, true);
    }
    return vnsvGetEmptyUString();
}

bool FunctionCallArg::isValidProperty(std::string property)
{
    return property == "Name" || property == "DataType" || property == "Dimensions" || property == "Complexity" ||
           property == "Min" || property == "Max" || property == "ArgumentType";
}

bool FunctionCallArg::isReadOnlyProperty(std::string /*property*/)
{
    return false;
}

std::string FunctionCallArg::getPropDataType(std::string property)
{
    if (property == "Name" || property == "DataType" || property == "Complexity") {
        return "asciiString";
    }
    if (property == "Dimensions" || property == "Min" || property == "Max") {
        return "double";
    }
    return "invalid";
}

void FunctionCallArg::setName(const std::string& name)
{
    char accepted[VN_MAX_DVF_NAME_LENGTH + 1] = {};
    if (!vnIsValidDvfName(name.c_str(), accepted) || name.starts_with("vn_padding")) {
        raise(Vantric::DataType::StructElement_Invalid_Name(name));
    }
    mName = accepted;
}

void FunctionCallArg::setDimensions(const std::shared_ptr<dxArray_tag>& value)
{
    const dxArray* candidate = value.get();
    OwnedArray evaluated;
    if (!isRealVectorOrEmpty(candidate)) {
        // Any array but a char array has no text: it is refused like an empty text.
        const std::string text = dxIsChar(candidate) ? vnuTrimStr(matrix::get_string(candidate)) : std::string();
        if (text.empty() || !isDimensionsTextSafe(text)) {
            raiseInvalidDimensions();
        }
        dxArray* output = nullptr;
        vnsvDiagnosticImpl* diagnostic = vnu::QXEvalUtil::EvalDravexExpressionInDesiredWS(
            text, 1, &output, inGetBaseWorkSpacePointer());
        evaluated.reset(output);
        if (diagnostic != nullptr) {
            vnsvReportAsWarning(diagnostic);
            raiseInvalidDimensions();
        }
        candidate = evaluated.get();
    }
    if (!areDimensionsAcceptable(candidate)) {
        raiseInvalidDimensions();
    }
    mDimensions = keep(candidate);
}

void FunctionCallArg::setMin(const std::shared_ptr<dxArray_tag>& value)
{
    setRangeValue(true, value.get());
}

void FunctionCallArg::setMax(const std::shared_ptr<dxArray_tag>& value)
{
    setRangeValue(false, value.get());
}

void FunctionCallArg::setRangeValue(bool isMin, const dxArray* value)
{
    const auto mustBeFinite = [isMin]() {
        if (isMin) {
            raise(Vantric::Data::MinValueMustBeFiniteDblScalar());
        }
        raise(Vantric::Data::MaxValueMustBeFiniteDblScalar());
    };
    const dxArray* other = isMin ? mMax.get() : mMin.get();
    const auto checkAgainstOther = [&](double x) {
        if (dxIsEmpty(other)) {
            return;
        }
        const double y = dxGetScalar(other);
        vnsvDiagnosticImpl* diagnostic = isMin ? checkMinLessThanMax(x, y) : checkMinLessThanMax(y, x);
        if (diagnostic != nullptr) {
            vnsvThrowIExceptionFromDiagnostic(diagnostic);
        }
    };
    OwnedArray& stored = isMin ? mMin : mMax;

    if (!infiniteRangesDisallowed()) {
        if (!dxIsDouble(value) || dxIsComplex(value)) {
            mustBeFinite();
        }
        const double x = dxGetScalar(value);
        if (std::isnan(x)) {
            if (isMin) {
                raise(Vantric::Data::QBDData_MinValueNotNaN());
            }
            raise(Vantric::Data::QBDData_MaxValueNotNaN());
        }
        checkAgainstOther(x);
        OwnedArray copy(dxDuplicateArray(value));
        if (copy == nullptr) {
            vnsvThrowIExceptionFromDiagnostic(vnsvCreateOutOfMemoryDiagnostic());
        }
        dxSetArrayScope(copy.get(), DX_SCOPE_PERSISTENT);
        stored = std::move(copy);
        return;
    }

    if (dxIsEmpty(value)) {
        // An empty value means no bound.
        OwnedArray copy(value == nullptr ? dxCreateDoubleMatrix(0, 0) : dxDuplicateArray(value));
        if (copy == nullptr) {
            vnsvThrowIExceptionFromDiagnostic(vnsvCreateOutOfMemoryDiagnostic());
        }
        dxSetArrayScope(copy.get(), DX_SCOPE_PERSISTENT);
        stored = std::move(copy);
        return;
    }
    if (!dxIsDouble(value)) {
        if (VNFEAT_DisallowSettingNonDoubleMinMax->value() == 1) {
            mustBeFinite();
        }
        if (isMin) {
            vnsvReportAsWarning(vnsvCreateDiagnostic(Vantric::Data::MinValueDoubleOnly(), ""));
        } else {
            vnsvReportAsWarning(vnsvCreateDiagnostic(Vantric::Data::MaxValueDoubleOnly(), ""));
        }
    }
    const double x = dxGetScalar(value);
    if (std::isnan(x) || std::isinf(x) || dxGetNumberOfElements(value) != 1 || dxIsComplex(value)) {
        mustBeFinite();
    }
    checkAgainstOther(x);
    stored = keepScalar(x);
}

std::shared_ptr<dxArray_tag> FunctionCallArg::getDimensions() const
{
    return bindToGetDxArray(mDimensions.get());
}

std::shared_ptr<dxArray_tag> FunctionCallArg::getMin() const
{
    if (dxIsEmpty(mMin.get()) && !infiniteRangesDisallowed()) {
        const OwnedArray minusInf(vnu::DxArrayUtil::SafeCreateScalarDouble(-std::numeric_limits<double>::infinity()));
        return bindToGetDxArray(minusInf.get());
    }
    return bindToGetDxArray(mMin.get());
}

std::shared_ptr<dxArray_tag> FunctionCallArg::getMax() const
{
    if (dxIsEmpty(mMax.get()) && !infiniteRangesDisallowed()) {
        const OwnedArray plusInf(vnu::DxArrayUtil::SafeCreateScalarDouble(std::numeric_limits<double>::infinity()));
        return bindToGetDxArray(plusInf.get());
    }
    return bindToGetDxArray(mMax.get());
}

void FunctionCallArg::convertDxToVnDims(VnDims* target) const
{
    const std::size_t n = dxGetNumberOfElements(mDimensions.get());
    const double* pr = dxGetPr(mDimensions.get());
    std::vector<int> sizes(n);
    int width = 1;
    for (std::size_t i = 0; i < n; ++i) {
        sizes[i] = static_cast<int>(pr[i]);
        width *= sizes[i];
    }
    target->initialize(width, static_cast<int>(n), sizes.data());
}

dxArray_tag* FunctionCallArg::toM() const
{
    return vn::fcncall::dxobinding::toM(*this);
}

dxArray_tag* FunctionCallArg::getDialogSchema() const
{
    return vn::fcncall::dxobinding::dialogSchema(toM(), mName);
}

namespace {
FunctionCallArgMIClass* gFunctionCallArgMIClass = nullptr;
} // namespace

FunctionCallArgMIClass* FunctionCallArg::getDxoClass()
{
    return vn::fcncall::dxobinding::lazyDescription(gFunctionCallArgMIClass);
}

FunctionCallArgMIClass::FunctionCallArgMIClass()
    : NonHandleClassInfo(vn::fcncall::dxobinding::ClassName<FunctionCallArg>::shortName, "")
{
}

void FunctionCallArgMIClass::defineMembers(dxo::factory::ClassDefinitionBuilder& builder)
{
    using namespace vn::fcncall::dxobinding;
    using T = FunctionCallArg;
    defineDynamicPropsBase(builder);
    defineConstructor<T>(builder);
    defineProperty<T>(builder, "Name", &T::getName, &T::setName, 0);
    defineProperty<T>(builder, "UUID", &T::getUUID, &T::setUUID, 1);
    defineProperty<T>(builder, "Complexity", &T::getComplexity, &T::setComplexity, 0);
    defineProperty<T>(builder, "Dimensions", &T::getDimensions, &T::setDimensions, 0);
    defineProperty<T>(builder, "Min", &T::getMin, &T::setMin, 0);
    defineProperty<T>(builder, "Max", &T::getMax, &T::setMax, 0);
    defineProperty<T>(builder, "DataType", &T::getDataType, &T::setDataType, 0);
    defineProperty<T>(builder, "ArgumentType", &T::getArgumentType, &T::setArgumentType, 0);
    defineMethod(builder, "getDialogSchema", &T::getDialogSchema, 2);
    defineMethod(builder, "getDisplayIcon", &T::getDisplayIcon, 2);
    defineMethod(builder, "getDisplayLabel", &T::getDisplayLabel, 2);
    defineMethod(builder, "getPropValue", &T::getPropValue, 2);
    defineMethod(builder, "isValidProperty", &T::isValidProperty, 2);
    defineMethod(builder, "isReadOnlyProperty", &T::isReadOnlyProperty, 2);
    defineMethod(builder, "getPropDataType", &T::getPropDataType, 2);
    defineMethod(builder, "getUUID", &T::getUUID, 2);
    defineMethod(builder, "setUUID", &T::setUUID, 2);
}

vnsvDiagnosticImpl* checkMinLessThanMax(double min, double max)
{
    if (min > max) {
        return vnsvCreateDiagnostic(Vantric::Data::QBDData_MinGreaterThanMax(vnsv_dtoa(min, true), vnsv_dtoa(max, true)),
                                    "");
    }
    return nullptr;
}

std::string convertDblVectorToStr(dxArray_tag* array)
{
    const std::size_t n = dxGetNumberOfElements(array);
    const double* pr = dxGetPr(array);
    if (n == 0 || pr == nullptr) {
        return "[]";
    }
    if (n == 1) {
        return formatDouble(pr[0]);
    }
    std::string text = "[";
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0) {
            text += ',';
        }
        text += formatDouble(pr[i]);
    }
    return text + "]";
}

std::shared_ptr<dxArray_tag> bindToGetDxArray(dxArray_tag* array)
{
    OwnedArray copy(vnu::DxArrayUtil::SafeDuplicateArray(array));
    // Held past the running call: off the allocation list.
    dxSetArrayScope(copy.get(), DX_SCOPE_PERSISTENT);
    return std::shared_ptr<dxArray_tag>(copy.release(), TDxArrayDeleter());
}

VN_FILE_STATICS();
