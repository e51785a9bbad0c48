/*
 * Holds a function signature as a value (name, UUID, description, arguments and at most one status
 * argument) and exposes it to the class system. Changes to the argument lists go through setArgs
 * and setStatusArg, which check before they store; the copy constructor uses them too. Before
 * compilation, convertFunctionCallToCompArgs turns the textual attributes of the arguments into
 * numeric entries and raises a diagnostic on the first text it cannot map. The class description
 * at the end ties the same getters and setters to property names.
 */
#include "langblocks/fcncall/FunctionCall.hpp"

#include "langblocks/fcncall/FcnCallDxoBinding.hpp"
#include "langblocks/fcncall/FcnCallUuid.hpp"
#include "langblocks/fcncall/VnFcnCallCompArgs.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/DataType.hpp"
#include "messages/Vantric/FcnCall.hpp"
#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/modelservices/vnsvStringConversions.hpp"
#include "platform/blockdiagram/modelservices/vnsvStringUtilities.hpp"
#include "platform/blockdiagram/modelutil/QXEvalUtil.hpp"
#include "platform/blockdiagram/typesystem/DataTypeTable.hpp"
#include "platform/dxruntime/interp/Workspace.hpp"

#include <algorithm>
#include <memory>

namespace {

// Being noreturn, it lets a failing branch end here without a value to fall back on.
[[noreturn]] void raise(vnsvDiagnosticImpl* diagnostic)
{
    vnsvThrowIExceptionFromDiagnostic(diagnostic);
}

// The id of a data type named by a text that is neither "auto" nor built in. The name is looked up,
// never evaluated: a signature's data type must not be a way to run code in the base workspace. Only
// a (dotted) identifier that the base workspace or the data-type table knows is taken.
int lookUpNamedDataType(const std::string& name, VNTypeSys::DataTypeTable* table)
{
    if (table == nullptr) {
        raise(vnsvCreateDiagnostic(
            Vantric::General::InternalError("a function signature is compiled for a block outside a diagram"), ""));
    }
    // The order of the tests matters: text that is not a dotted name stops at the first one, so
    // the workspace and the table are asked only about identifiers. A name known to either is
    // enough.
    const bool known = vnu::QXEvalUtil::IsDottedName(name) &&
                       (inGetBaseWorkSpacePointer()->resolve(name) != nullptr || table->getDataTypeId(name) >= 0);
    if (!known) {
        vnsvDiagnosticImpl* diagnostic = vnsvCreateDiagnostic(Vantric::DataType::DataTypeNameNotFound(name), "");
        // The second diagnostic is attached to the first, so a single raise reports both the
        // unknown name and the failed evaluation.
        vnsvConcatenateDiagnosticsNoCheck(diagnostic,
                                          vnsvCreateDiagnostic(Vantric::DataType::StructElement_DataTypeEvalErr(), ""),
                                          true);
        raise(diagnostic);
    }
    return table->getDataTypeIdFromName(name, 2, 0);
}

} // namespace

// The same names, in the same order, as the properties that defineMembers registers; a change here
// needs the matching change there.
const char* const FunctionCall::PropertyNames[5] = {"Name", "UUID", "Description", "Arguments", "StatusArgument"};

// A default-constructed signature gets a fresh UUID, whereas a copy takes over the one of its
// source.
FunctionCall::FunctionCall() : mName("FcnCallObj"), mUUID(vn::fcncall::generateFcnCallUuid()) {}

FunctionCall::FunctionCall(const FunctionCall& other) : mName(other.mName), mDescription(other.mDescription)
{
    // The setters repeat their checks and clone the arguments. The name has to be set before them,
    // since setStatusArg puts it into its diagnostic.
    setArgs(other.mArgs);
    setStatusArg(other.mStatusArg);
    mUUID = other.mUUID;
}

FunctionCall& FunctionCall::operator=(const FunctionCall& other)
{
    // The full copy is made first, so an exception while copying leaves this object as it was. The
    // move then only hands over the finished parts.
    if (this != &other) {
        FunctionCall copy(other);
        *this = std::move(copy);
    }
    return *this;
}

FunctionCall::~FunctionCall() = default;

const char* FunctionCall::getFullyQualifiedDxoTypeName() const
{
    return vn::fcncall::dxobinding::ClassName<FunctionCall>::value;
}

// Nothing happens around a property change; the checks sit in the setters themselves.
void FunctionCall::preSetPropFcn(const char* /*property*/, void* /*value*/, std::uint32_t /*word*/) {}

void FunctionCall::postSetPropFcn(const char* /*property*/, void* /*value*/, std::uint32_t /*word*/) {}

const char* FunctionCall::getDisplayIcon() const
{
    return vn::fcncall::dxobinding::DISPLAY_ICON;
}

std::u16string FunctionCall::getDisplayLabel() const
{
    return ConvertStdStringToUString(getFullyQualifiedDxoTypeName(), true);
}

// Only the name and the description have a text form here. Any other property, "Arguments"
// included, gives an empty string, and getPropDataType reports "invalid" for it.
std::u16string FunctionCall::getPropValue(const std::string& property) const
{
    if (property == "Name") {
        return ConvertStdStringToUString(mName, true);
    }
    if (property == "Description") {
        return ConvertStdStringToUString(mDescription, true);
    }
    return vnsvGetEmptyUString();
}

std::string FunctionCall::getPropDataType(const std::string& property) const
{
    return property == "Name" || property == "Description" ? "asciiString" : "invalid";
}

bool FunctionCall::isValidProperty(const std::string& property) const
{
    return property == "Name" || property == "Description" || property == "Arguments";
}

void FunctionCall::setArgs(const std::vector<FunctionCallArg>& args)
{
    if (!args.empty()) {
        std::vector<std::string> names;
        names.reserve(args.size());
        for (const FunctionCallArg& a : args) {
            names.push_back(a.getName());
        }
        // Sorting a separate list of names brings duplicates together without disturbing the
        // argument order: "b", "a", "b" becomes "a", "b", "b", and the neighbouring pair raises
        // the diagnostic. This happens before mArgs is touched.
        std::sort(names.begin(), names.end());
        if (std::adjacent_find(names.begin(), names.end()) != names.end()) {
            raise(vnsvCreateDiagnostic(Vantric::DataType::StructType_Duplicate_Names(), ""));
        }
    }
    // The clones are collected aside and moved in at the end, so a failure on the way keeps the
    // old arguments, and passing the object's own list works as well.
    std::vector<FunctionCallArg> copies;
    copies.reserve(args.size());
    for (const FunctionCallArg& a : args) {
        const std::unique_ptr<FunctionCallArg> copy(a.Copy());
        copies.push_back(std::move(*copy));
    }
    mArgs = std::move(copies);
}

// A list of one replaces the status argument, a longer one raises a diagnostic, and an empty one
// leaves the current status argument in place.
void FunctionCall::setStatusArg(const std::vector<FunctionStatusArg>& statusArgs)
{
    if (statusArgs.size() == 1) {
        mStatusArg.assign(1, statusArgs.front());
    } else if (statusArgs.size() > 1) {
        raise(vnsvCreateDiagnosticFromMessageID(Vantric::FcnCall::FcnCallIncorrectStatusArgEntry(mName)));
    }
}

// Refills the argument lists of compArgs from the signature. A diagnostic part way through leaves
// the entries converted so far in them, so the result is usable only after a normal return.
void FunctionCall::convertFunctionCallToCompArgs(VnFcnCallCompArgs* compArgs, const VNBlock* block)
{
    const std::vector<FunctionCallArg> args = mArgs;
    const std::vector<FunctionStatusArg> statusArgs = mStatusArg;
    // A null block is accepted as long as the data types are "auto" or built in; only a named type
    // needs the table, and its lookup raises an internal error without one.
    VNTypeSys::DataTypeTable* table = block == nullptr ? nullptr : block->getGrDataTypeTable();

    compArgs->fInputArgs.clear();
    compArgs->fOutputArgs.clear();
    for (const FunctionCallArg& arg : args) {
        VnFcnCallCompArgInfo entry;
        entry.dims = VnDims::DYN_DIMS;
        entry.symbolicDims = -1;
        // For the data type and the complexity, -1 is also what "auto" maps to below, meaning that
        // the signature does not fix the attribute.
        entry.dataType = -1;
        entry.direction = 0;
        entry.complexity = -1;
        entry.extra = 0;

        const std::string& dataType = arg.getDataType();
        // The cases run from the cheapest to the named lookup. Text starting with "Function:" once
        // extra spaces are removed is caught before that lookup, so that it gets its own
        // diagnostic rather than the one for an unknown name.
        if (dataType == "auto") {
            entry.dataType = -1;
        } else if (const int builtIn = VNTypeSys::DataTypeTable::getBuiltInDataType(dataType); builtIn >= 0) {
            entry.dataType = builtIn;
        } else if (vnsvRemoveExtraSpaces(dataType).starts_with("Function:")) {
            raise(vnsvCreateDiagnostic(Vantric::FcnCall::FcnCallIncorrectDataTypeEntry(std::string("FcnCallArg")), ""));
        } else {
            entry.dataType = lookUpNamedDataType(dataType, table);
        }

        arg.convertDxToVnDims(&entry.dims);

        const std::string& complexity = arg.getComplexity();
        if (complexity == "auto") {
            entry.complexity = -1;
        } else if (complexity == "real") {
            entry.complexity = 0;
        } else if (complexity == "complex") {
            entry.complexity = 1;
        } else {
            raise(vnsvCreateDiagnostic(Vantric::FcnCall::FcnCallIncorrectComplexEntry(arg.getName()), ""));
        }

        // The entry must be complete by now, because the lists receive copies of it. Arguments a
        // (input), b (inout) and c (output) give the inputs a, b and the outputs b, c, each list
        // in signature order.
        const std::string& direction = arg.getArgumentType();
        if (direction == "input") {
            entry.direction = VnFcnCallCompArgInfo::DIRECTION_INPUT;
            compArgs->fInputArgs.push_back(entry);
        } else if (direction == "output") {
            entry.direction = VnFcnCallCompArgInfo::DIRECTION_OUTPUT;
            compArgs->fOutputArgs.push_back(entry);
        } else if (direction == "inout") {
            // Both copies of an inout argument carry direction 0 instead of the input or output
            // constant, which is how an entry in either list can be told from a one-way argument.
            entry.direction = 0;
            compArgs->fInputArgs.push_back(entry);
            compArgs->fOutputArgs.push_back(entry);
        } else {
            raise(vnsvCreateDiagnostic(Vantric::FcnCall::FcnCallIncorrectArgTypeEntry(arg.getName()), ""));
        }
    }

    // Set only after the arguments have converted. Without a status argument fStatusArgDataType
    // keeps its earlier value, so the flag has to be read first.
    compArgs->fHasStatusArg = false;
    if (statusArgs.size() == 1) {
        compArgs->fStatusArgDataType = -1;
        compArgs->fHasStatusArg = true;
    }
}

dxArray_tag* FunctionCall::toM() const
{
    return vn::fcncall::dxobinding::toM(*this);
}

dxArray_tag* FunctionCall::getDialogSchema() const
{
    // The new array from toM passes into the ownership of dialogSchema, which frees it; the schema
    // is therefore asked for a copy of this signature, not for the object itself.
    return vn::fcncall::dxobinding::dialogSchema(toM(), mName);
}

namespace {
// Null until the first getDxoClass call, which fills it; later calls return the same description.
FunctionCallMIClass* gFunctionCallMIClass = nullptr;
} // namespace

FunctionCallMIClass* FunctionCall::getDxoClass()
{
    return vn::fcncall::dxobinding::lazyDescription(gFunctionCallMIClass);
}

FunctionCallMIClass::FunctionCallMIClass()
    : NonHandleClassInfo(vn::fcncall::dxobinding::ClassName<FunctionCall>::shortName, "")
{
}

void FunctionCallMIClass::defineMembers(dxo::factory::ClassDefinitionBuilder& builder)
{
    using namespace vn::fcncall::dxobinding;
    using T = FunctionCall;
    defineDynamicPropsBase(builder);
    defineConstructor<T>(builder);
    defineProperty<T>(builder, "Name", &T::getName, &T::setName, 0);
    defineProperty<T>(builder, "UUID", &T::getUUID, &T::setUUID, 1);
    defineProperty<T>(builder, "Description", &T::getDesc, &T::setDesc, 0);
    // Assignments to this property go through setArgs, so they meet the same duplicate-name check
    // as native callers; the status argument below is likewise checked by its setter.
    defineProperty<T>(builder, "Arguments", &T::getArgs, &T::setArgs, 0);
    defineProperty<T>(builder, "StatusArgument", &T::getStatusArg, &T::setStatusArg, 0);
    defineMethod(builder, "setArgs", &T::setArgs, 0);
    defineMethod(builder, "getDialogSchema", &T::getDialogSchema, 2);
    defineMethod(builder, "getDisplayIcon", &T::getDisplayIcon, 2);
    defineMethod(builder, "getDisplayLabel", &T::getDisplayLabel, 2);
    defineMethod(builder, "getPropValue", &T::getPropValue, 2);
    defineMethod(builder, "isValidProperty", &T::isValidProperty, 2);
    defineMethod(builder, "getPropDataType", &T::getPropDataType, 2);
    defineMethod(builder, "getUUID", &T::getUUID, 2);
    defineMethod(builder, "setUUID", &T::setUUID, 2);
}

VN_FILE_STATICS();
