// The questions about a referenced model's compiled interface: from the compiled parent's
// information record of an ordinary model, or from a protected model's package.

#include "langblocks/mdlref_protected/ProtectedModelOPCReader.hpp"
#include "langblocks/mdlref_utils/ModelRefFileDispatch.hpp"
#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/fcncatalog/CompVantricFunctionCatalog.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"

#include <optional>

namespace mdlref {

namespace {

// The record stays with the parent: nothing here frees it, and the public functions hand out
// copies or plain values, not pointers into it.
const dxArray* infoRecord(VNCompBD* parent, const vnsvString& model, vnMdlRefTgtType type)
{
    return parent->getInfoStructForModel(model.ustring(), type);
}

// A field of the record's "modelInterface" (null when either is missing).
const dxArray* interfaceField(VNCompBD* parent, const vnsvString& model, vnMdlRefTgtType type, const char* name)
{
    // Both lookups read element 0, so only the first element of the record and of its
    // "modelInterface" counts.
    return dxGetField(dxGetField(infoRecord(parent, model, type), 0, "modelInterface"), 0, name);
}

// The copy goes straight into an owning pointer, so callers get an array of their own instead of a
// pointer into the parent's record.
matrix::unique_dxarray_ptr sharedCopy(const dxArray* a)
{
    return matrix::unique_dxarray_ptr(dxCreateSharedDataCopy(a));
}

// The function records: the elements of one structure (array), or the cells of a cell array.
std::size_t recordCount(const dxArray* records)
{
    // The condition groups as (structure or cell) ? count : 0. An array of another class counts as
    // no records, and the loops over it do not run.
    return dxIsStruct(records) || dxIsCell(records) ? dxGetNumberOfElements(records) : 0;
}

// Record j as a 1x1 view: the structure itself for a single record, else the cell. A structure
// array of several records is read element by element through recordField.
struct RecordRef {
    // Borrowed from the parent's record; a RecordRef must not outlive it.
    const dxArray* array = nullptr;
    // The element to read within array: the record's own position in a structure array, 0 for the
    // content of a cell.
    std::size_t index = 0;
};

RecordRef recordAt(const dxArray* records, std::size_t j)
{
    // Record 2 of a three-element structure array is {records, 2}; of a three-cell array it is
    // {content of cell 2, 0}. The caller keeps j below recordCount, as no range is checked here.
    if (dxIsStruct(records)) {
        return {records, j};
    }
    return {dxGetCell(records, j), 0};
}

std::string recordText(const RecordRef& r, const char* name)
{
    return dxArrayToStdString(dxGetField(r.array, r.index, name));
}

bool recordYes(const RecordRef& r, const char* name)
{
    // The comparison is exact, so "Yes" or "true" counts as no.
    return recordText(r, name) == "yes";
}

// The first record of the function's name that is defined at the model's root scope, if any.
std::optional<RecordRef> findModelScopedFunction(VNCompBD* parent, const vnsvString& model, vnMdlRefTgtType type,
                                                 const std::string& function)
{
    const dxArray* records = interfaceField(parent, model, type, "VantricFunction");
    const std::size_t n = recordCount(records);
    const vn::fcncall::CompVantricFunctionCatalog& catalog = parent->getCompFunctionCatalog();
    for (std::size_t j = 0; j < n; ++j) {
        const RecordRef r = recordAt(records, j);
        const std::string name = recordText(r, "Name");
        const bool defined = recordYes(r, "IsDefined");
        const std::u16string fullPath = dxArrayToUString(dxGetField(r.array, r.index, "FullPathToFunction"));
        // The decoding is the last operand, so it runs only for a defined record of the right
        // name. An empty second member of its result means that no scope inside the model is
        // named, which is what makes the function model-scoped.
        if (name == function && defined && catalog.DecodeFullPathToFunction(name, fullPath).second.empty()) {
            // The first match wins, so later records of the same name are not looked at. The
            // result still points into the parent's record, and both callers read it at once.
            return r;
        }
    }
    return std::nullopt;
}

// Opens the protected model's package for one question.
template <class Answer>
auto askProtectedModel(const vnsvString& file, Answer answer)
{
    // The reader lives only for this call. The plain auto return type drops references, so the
    // answer is copied or moved out before the reader is destroyed; a lambda that returned a
    // pointer into the reader would leave it dangling.
    const ProtectedModelOPCReader reader(file);
    return answer(reader);
}

} // namespace

// ---- ordinary models -----------------------------------------------------------------------------

matrix::unique_dxarray_ptr getUnprotectedModelInterfaceChecksum(VNCompBD* parent, const vnsvString& model,
                                                                vnMdlRefTgtType type)
{
    // This field and "rootPortCompiledSignalObjects" lie in the record itself, whereas
    // "serializedTTR" and the fields queried further down lie one level deeper, in
    // "modelInterface".
    return sharedCopy(dxGetField(infoRecord(parent, model, type), 0, "interfaceChecksum"));
}

matrix::unique_dxarray_ptr getUnprotectedModelRootPortCompiledSignalObjects(VNCompBD* parent, const vnsvString& model,
                                                                            vnMdlRefTgtType type)
{
    return sharedCopy(dxGetField(infoRecord(parent, model, type), 0, "rootPortCompiledSignalObjects"));
}

matrix::unique_dxarray_ptr getUnprotectedModelTTR(VNCompBD* parent, const vnsvString& model, vnMdlRefTgtType type)
{
    return sharedCopy(interfaceField(parent, model, type, "serializedTTR"));
}

bool isModelRefCanonicalInputNeededByCAPI(VNCompBD* parent, const vnsvString& model, vnMdlRefTgtType type)
{
    return dxGetScalar(interfaceField(parent, model, type, "ModelRefCanonicalInputNeededByCAPI")) != 0.0;
}

std::string getModelRefRTMTypeName(VNCompBD* parent, const vnsvString& model, vnMdlRefTgtType type)
{
    return dxArrayToStdString(interfaceField(parent, model, type, "RTMTypeName"));
}

bool isModelBlockUsingProtoOrCppEncap(VNCompBD* parent, const vnsvString& model, vnMdlRefTgtType type)
{
    return !dxIsEmpty(interfaceField(parent, model, type, "FPC"));
}

std::string getVNFcnPrototype(VNCompBD* parent, const vnsvString& model, vnMdlRefTgtType type,
                              const std::string& function, bool& useDefaultNamingRule, bool& isFromMapping)
{
    // Cleared before the search, so that with no records the caller does not see the values its
    // variables held before.
    useDefaultNamingRule = false;
    isFromMapping = false;
    const dxArray* records = interfaceField(parent, model, type, "VantricFunction");
    const std::size_t n = recordCount(records);
    std::string prototype;
    // The search ends at a non-empty prototype, not at the first matching name. Looking for "f" in
    // the records g, f with an empty prototype, f with "void f(void)": record 0 clears the flags,
    // record 1 sets them but does not stop the loop, and record 2 sets them again and ends it.
    // Were record 2 named h, the result would be empty and both flags false.
    for (std::size_t j = 0; j < n && prototype.empty(); ++j) {
        const RecordRef r = recordAt(records, j);
        if (recordText(r, "Name") != function) {
            useDefaultNamingRule = false;
            isFromMapping = false;
            continue;
        }
        useDefaultNamingRule = recordYes(r, "UseDefaultNamingRule");
        isFromMapping = recordYes(r, "IsFromMapping");
        prototype = recordText(r, "Prototype");
    }
    return prototype;
}

std::string getVNFcnImplementationName(VNCompBD* parent, const vnsvString& model, vnMdlRefTgtType type,
                                       const std::string& function)
{
    const std::optional<RecordRef> r = findModelScopedFunction(parent, model, type, function);
    // An empty result can mean that no record was found or that the one found has an empty name;
    // callers cannot tell these apart.
    return r ? recordText(*r, "CGFunctionName") : std::string();
}

bool isModelScopedVNFcnMultiInstance(VNCompBD* parent, const vnsvString& model, vnMdlRefTgtType type,
                                     const std::string& function)
{
    const std::optional<RecordRef> r = findModelScopedFunction(parent, model, type, function);
    // The test of r must stay in front, since reading *r from an empty optional is undefined.
    return r && recordYes(*r, "IsMultiInstance");
}

bool isUnprotectedModelBlockInportFunctionCallInitiator(VNCompBD* parent, const vnsvString& model,
                                                        vnMdlRefTgtType type, int port)
{
    const dxArray* inports = interfaceField(parent, model, type, "Inports");
    // Negative ports must be turned away here: the single-structure form below ignores the port
    // number, so it would otherwise answer for port -1 as well.
    if (dxIsEmpty(inports) || port < 0) {
        return false;
    }
    const std::size_t i = static_cast<std::size_t>(port);
    RecordRef element;
    if (dxIsCell(inports)) {
        // Ports count from 0, so with two cells ports 0 and 1 are answered and port 2 gives false.
        if (i >= dxGetNumberOfElements(inports)) {
            return false;
        }
        element = {dxGetCell(inports, i), 0};
    } else {
        // One structure for the ports; a structure array holds one element per port.
        element = {inports, dxGetNumberOfElements(inports) == 1 ? 0 : i};
        // A single structure is read at index 0 for every port, so even port 5 gets its answer.
        // With three elements the port is the index, and port 3 stops here.
        if (element.index >= dxGetNumberOfElements(inports)) {
            return false;
        }
    }
    // A cell may be empty, which means no record for that port and therefore no initiator.
    if (dxIsEmpty(element.array)) {
        return false;
    }
    const dxArray* initiator = dxGetField(element.array, element.index, "FunctionCallInitiator");
    // The scalar test keeps a longer array from being judged by its first value: [1 0] gives false
    // although it starts with 1.
    if (dxIsEmpty(initiator) || !dxIsNumeric(initiator) || !dxIsScalar(initiator)) {
        return false;
    }
    return dxGetScalar(initiator) != 0.0;
}

// ---- protected models ----------------------------------------------------------------------------

matrix::unique_dxarray_ptr getProtectedModelInterfaceChecksum(const vnsvString& file, vnMdlRefTgtType type)
{
    return askProtectedModel(file, [type](const ProtectedModelOPCReader& reader) {
        // Every type other than MDLREF_SIM_TGT takes the code generation checksum. The lambda's
        // return type is deduced, so both returns must have the same type, which is why the text
        // is wrapped in an array pointer.
        if (type == MDLREF_SIM_TGT) {
            return reader.getSimInterfaceChecksum();
        }
        return matrix::unique_dxarray_ptr(dxCreateString_UTF16(reader.getCodeGenTargetInterfaceChecksum().ustring()));
    });
}

matrix::unique_dxarray_ptr getProtectedModelRootPortCompiledSignalObjects(const vnsvString& file)
{
    // Each of these one-line queries constructs its own reader, so asking several questions about
    // one file opens it anew for each.
    return askProtectedModel(file, [](const ProtectedModelOPCReader& r) { return r.getRootPortCompiledSignalObjects(); });
}

matrix::unique_dxarray_ptr getProtectedModelTTR(const vnsvString& file)
{
    return askProtectedModel(file, [](const ProtectedModelOPCReader& r) { return r.getModelTTR(); });
}

bool getProtectedModelHaveInlineVariants(const vnsvString& file)
{
    return askProtectedModel(file, [](const ProtectedModelOPCReader& r) { return r.haveInlineVariantBlock(); });
}

std::size_t getProtectedNumberOfVirBusExpInportsForVariants(const vnsvString& file)
{
    return askProtectedModel(file, [](const ProtectedModelOPCReader& r) { return r.getNumberOfInportsForVariants(); });
}

std::size_t getProtectedNumberOfVirBusExpOutportsForVariants(const vnsvString& file)
{
    return askProtectedModel(file, [](const ProtectedModelOPCReader& r) { return r.getNumberOfOutportsForVariants(); });
}

vnsvString getProtectedModelVirBusExpRootInportVariantInfo(const vnsvString& file, int index)
{
    // The index goes to the reader as given; neither this function nor the three variant queries
    // after it check its range.
    return askProtectedModel(file, [index](const ProtectedModelOPCReader& r) { return r.getVariantInfoForVirBusExpInport(index); });
}

vnsvString getProtectedModelVirBusExpRootOutportVariantInfo(const vnsvString& file, int index)
{
    return askProtectedModel(file,
                             [index](const ProtectedModelOPCReader& r) { return r.getVariantInfoForVirBusExpOutport(index); });
}

vnsvString getProtectedModelOriginalRootInportVariantInfo(const vnsvString& file, int index)
{
    return askProtectedModel(file, [index](const ProtectedModelOPCReader& r) { return r.getVariantInfoForOriginalInport(index); });
}

vnsvString getProtectedModelOriginalRootOutportVariantInfo(const vnsvString& file, int index)
{
    return askProtectedModel(file, [index](const ProtectedModelOPCReader& r) { return r.getVariantInfoForOriginalOutport(index); });
}

bool isProtectedModelBlockInportFunctionCallInitiator(const vnsvString& file, int port)
{
    // The port is passed on unchanged, whereas the counterpart for ordinary models checks it
    // before use.
    return askProtectedModel(file,
                             [port](const ProtectedModelOPCReader& r) { return r.getIsModelBlockInportFunctionCallInitiator(port); });
}

} // namespace mdlref

VN_FILE_STATICS();
