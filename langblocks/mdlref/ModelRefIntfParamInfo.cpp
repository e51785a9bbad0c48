/*
 * Builds an owned description of one interface parameter from a C record, a build-information
 * struct, a workspace variable or a test-pointed run-time parameter. Each factory starts from
 * makeDefault and hands the blank proxy to its initialize method, so a throw midway frees the
 * half-filled proxy through its Ptr. The record mInfo holds raw pointers into mName, mDims and
 * mChecksum; the setters and allocate methods set those pointers again whenever they change the
 * storage. Bad input, failed engine calls and exhausted memory leave as exceptions made from
 * diagnostics.
 */
#include "langblocks/mdlref/ModelRefIntfParamInfo.hpp"

#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/VnSharedConstants.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"
#include "platform/blockdiagram/fixpt/FixptProperties.hpp"
#include "platform/blockdiagram/fixpt/FixptRegistration.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/paramengine/VnVariable.hpp"
#include "platform/blockdiagram/paramengine/vnParam.hpp"
#include "platform/blockdiagram/typesystem/DataTypeTable.hpp"
#include "platform/blockdiagram/typesystem/DtStructTypes.hpp"
#include "platform/codegen/cg/StringPool.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

constexpr int kChecksumWords = 4;

// A struct field that is a logical scalar and true.
bool fieldIsTrue(const mdlref::details::BInfoParameterParser& parser, const char* field)
{
    const dxArray_tag* value = parser.getField(field);
    return value != nullptr && dxIsLogicalScalarTrue(value);
}

// The field's first number, 0 when it has none.
double fieldNumber(const mdlref::details::BInfoParameterParser& parser, const char* field)
{
    const dxArray_tag* value = parser.getField(field);
    // Logical fields count here too, whereas fieldNumbers takes doubles only. The empty test has
    // to come before dxGetScalar, because an empty array has no first element to read.
    if (value == nullptr || dxIsEmpty(value) || !(dxIsNumeric(value) || dxIsLogical(value))) {
        return 0.0;
    }
    return dxGetScalar(value);
}

// The field's numbers, truncated to integers (none when it is not numeric).
std::vector<double> fieldNumbers(const mdlref::details::BInfoParameterParser& parser, const char* field)
{
    std::vector<double> numbers;
    const dxArray_tag* value = parser.getField(field);
    // The elements are read through a double pointer below, so an array of another numeric class
    // would be misread; it yields no numbers instead.
    if (value == nullptr || !dxIsDouble(value)) {
        return numbers;
    }
    const double* data = dxGetPr(value);
    numbers.assign(data, data + dxGetNumberOfElements(value));
    return numbers;
}

[[noreturn]] void throwOutOfMemory()
{
    vnsvThrowIExceptionFromDiagnostic(vnsvCreateOutOfMemoryDiagnostic());
}

void throwIfDiagnostic(vnsvDiagnosticImpl* diagnostic)
{
    // The engine calls passed through this helper report success as null.
    if (diagnostic != nullptr) {
        vnsvThrowIExceptionFromDiagnostic(diagnostic);
    }
}

} // namespace

// ---- factories -------------------------------------------------------------------------------------

ModelRefIntfParamInfoProxy::ModelRefIntfParamInfoProxy() noexcept : mInfo{}
{
    // Zeroing alone would leave id 0, which convertDTypeIdIntoTopModelContext passes through as a
    // built-in type, so an unresolved type needs this separate value.
    mInfo.dTypeId = VN_DTYPE_NONE;
}

ModelRefIntfParamInfoProxy::~ModelRefIntfParamInfoProxy()
{
    clearStruct();
}

ModelRefIntfParamInfoProxy::Ptr ModelRefIntfParamInfoProxy::makeDefault()
{
    // The constructor is private, which rules out std::make_unique. The nothrow form lets a failed
    // allocation surface as a diagnostic exception instead of std::bad_alloc.
    ModelRefIntfParamInfoProxy* proxy = new (std::nothrow) ModelRefIntfParamInfoProxy();
    if (proxy == nullptr) {
        throwOutOfMemory();
    }
    return Ptr(proxy);
}

ModelRefIntfParamInfoProxy::Ptr ModelRefIntfParamInfoProxy::makeFromCStruct(const ModelRefIntfParamInfo_tag& info)
{
    Ptr proxy = makeDefault();
    proxy->initializeFromCStruct(info);
    return proxy;
}

ModelRefIntfParamInfoProxy::Ptr ModelRefIntfParamInfoProxy::makeFromBInfo(const dxArray_tag* info, const VNRootBD* root)
{
    Ptr proxy = makeDefault();
    proxy->initializeFromBInfo(info, root);
    return proxy;
}

ModelRefIntfParamInfoProxy::Ptr ModelRefIntfParamInfoProxy::makeFromVariableParamInfo(
    const VnVariable& variable, const char* name, int dTypeIdx, const VNRootBD* root, const VNBlock* block,
    const VNBlock* modelBlock)
{
    Ptr proxy = makeDefault();
    proxy->initializeFromVariableParamInfo(variable, name, dTypeIdx, root, block, modelBlock);
    return proxy;
}

ModelRefIntfParamInfoProxy::Ptr ModelRefIntfParamInfoProxy::makeFromBlockTestPointInfo(
    const vnParam_tag& param, const std::string& name, int dTypeIdx, const VNRootBD* root, const VNBlock* block,
    const VNBlock* modelBlock)
{
    Ptr proxy = makeDefault();
    proxy->initializeFromBlockTestPointInfo(param, name, dTypeIdx, root, block, modelBlock);
    return proxy;
}

// ---- setters and storage ---------------------------------------------------------------------------

void ModelRefIntfParamInfoProxy::setName(const char* name)
{
    // Null is kept distinct from an empty name: the record's pointer becomes null instead of
    // pointing at an empty string.
    if (name == nullptr) {
        mName.clear();
        mInfo.name = nullptr;
        return;
    }
    mName = name;
    // An assignment may move the text, so the record is pointed at it again. The proxy can be
    // neither copied nor moved, which keeps this pointer valid until the name next changes.
    mInfo.name = mName.c_str();
}

void ModelRefIntfParamInfoProxy::copyDtChecksum(const std::uint32_t* words)
{
    // The storage must have its size first, since std::copy writes into mChecksum without growing
    // it. The source has to hold four readable words.
    allocateDtChecksum();
    std::copy(words, words + kChecksumWords, mChecksum.begin());
}

void ModelRefIntfParamInfoProxy::copyDimensionsAndIsComplex(const vnParam_tag& param)
{
    // The rank comes from the length of valueDims: {3, 4} gives nDims 2 and dims {3, 4}. Sizing
    // comes first so that the copy has room.
    allocateDims(static_cast<int>(param.valueDims.size()));
    std::copy(param.valueDims.begin(), param.valueDims.end(), mDims.begin());
    mInfo.isComplex = param.valueComplex;
}

void ModelRefIntfParamInfoProxy::copyDimensionsAndIsComplex(const VnVariable& variable)
{
    const std::vector<int>& dims = variable.getValueDims();
    allocateDims(static_cast<int>(dims.size()));
    std::copy(dims.begin(), dims.end(), mDims.begin());
    mInfo.isComplex = variable.getValueIsComplex();
}

void ModelRefIntfParamInfoProxy::allocateDims(int n)
{
    // A negative count would turn into a huge std::size_t in the resize below.
    if (n < 0) {
        vnsvThrowIExceptionFromDiagnostic(vnsvCreateDiagnosticFromMessageID(
            Vantric::General::InternalError("ModelRefIntfParamInfoProxy::allocateDims: a negative count")));
    }
    try {
        // Entries already present survive: {3, 4} resized to 3 becomes {3, 4, 0}, and resized to 1
        // becomes {3}.
        mDims.resize(static_cast<std::size_t>(n), 0);
    } catch (const std::bad_alloc&) {
        throwOutOfMemory();
    }
    // Count and pointer are updated together and only after the resize, which may have moved the
    // buffer. A pointer taken earlier from getDims may then be stale.
    mInfo.nDims = n;
    mInfo.dims = mDims.data();
}

void ModelRefIntfParamInfoProxy::allocateDtChecksum()
{
    try {
        mChecksum.resize(kChecksumWords, 0U);
    } catch (const std::bad_alloc&) {
        throwOutOfMemory();
    }
    mInfo.dtChecksum = mChecksum.data();
}

void ModelRefIntfParamInfoProxy::clearStruct() noexcept
{
    // Only the record is reset; mName, mDims and mChecksum keep their contents. The type id
    // becomes 0 here, not VN_DTYPE_NONE.
    mInfo = ModelRefIntfParamInfo_tag{};
}

bool ModelRefIntfParamInfoProxy::checksumMatches(const std::uint32_t* words) const
{
    // Four words are read from both sides, so a missing side is an internal error and not a
    // mismatch.
    if (mInfo.dtChecksum == nullptr || words == nullptr) {
        vnsvThrowIExceptionFromDiagnostic(vnsvCreateDiagnosticFromMessageID(
            Vantric::General::InternalError("ModelRefIntfParamInfoProxy::checksumMatches without a checksum")));
    }
    return std::equal(words, words + kChecksumWords, mInfo.dtChecksum);
}

void ModelRefIntfParamInfoProxy::growVec(InfoVec& vec, int n)
{
    if (n <= static_cast<int>(vec.size())) {
        return;
    }
    try {
        // Reserving up front means the loop never reallocates, so a failed allocation leaves the
        // vector as it was. With 2 entries and n = 5, three null pointers are appended; whoever
        // reads the vector must expect them.
        vec.reserve(static_cast<std::size_t>(n));
        while (static_cast<int>(vec.size()) < n) {
            vec.emplace_back();
        }
    } catch (const std::bad_alloc&) {
        throwOutOfMemory();
    }
}

// ---- initialisation --------------------------------------------------------------------------------

void ModelRefIntfParamInfoProxy::initializeFromCStruct(const ModelRefIntfParamInfo_tag& info)
{
    // The whole-record copy brings over the flags, the type id and the dtName pointer, but also
    // the source's array pointers. Those are nulled before setName can throw, so the proxy is not
    // left pointing at arrays it does not own. clone() relies on this to give the copy separate
    // storage.
    mInfo = info;
    mInfo.nDims = 0;
    mInfo.dims = nullptr;
    mInfo.dtChecksum = nullptr;
    setName(info.name);
    // A count without an array is dropped: nDims stays 0, so that nDims and dims agree.
    if (info.nDims != 0 && info.dims != nullptr) {
        allocateDims(info.nDims);
        std::copy(info.dims, info.dims + info.nDims, mDims.begin());
    }
    if (info.dtChecksum != nullptr) {
        copyDtChecksum(info.dtChecksum);
    }
}

void ModelRefIntfParamInfoProxy::initializeFromBInfo(const dxArray_tag* info, const VNRootBD* root)
{
    if (info == nullptr || !dxIsStruct(info) || root == nullptr) {
        vnsvThrowIExceptionFromDiagnostic(vnsvCreateDiagnosticFromMessageID(Vantric::General::InternalError(
            "ModelRefIntfParamInfoProxy::makeFromBInfo needs a parameter struct and its root")));
    }
    mInfo.dTypeId = VN_DTYPE_NONE;
    const mdlref::details::BInfoParameterParser parser(info, CG::getStringContext(root));

    const char* identifier = parser.getNamedStringParamAsCharPtr("Identifier");
    if (identifier == nullptr) {
        vnsvThrowIExceptionFromDiagnostic(vnsvCreateDiagnosticFromMessageID(Vantric::General::InternalError(
            "ModelRefIntfParamInfoProxy::makeFromBInfo: the parameter struct has no Identifier")));
    }
    setName(identifier);
    // No field is consulted for this: a parameter read from the build information counts as used.
    mInfo.isUsed = true;

    // The count says how many dimensions there are; values beyond what "Dims" holds stay 0.
    allocateDims(std::max(0, static_cast<int>(fieldNumber(parser, "NDims"))));
    const std::vector<double> dims = fieldNumbers(parser, "Dims");
    // Both bounds matter because the two fields may disagree. NDims 3 with Dims [2 4] gives {2, 4,
    // 0}, while NDims 1 with the same Dims gives {2}.
    for (std::size_t i = 0; i < mDims.size() && i < dims.size(); ++i) {
        mDims[i] = static_cast<int>(dims[i]);
    }

    mInfo.isComplex = fieldIsTrue(parser, "Complex");

    const std::vector<double> checksum = fieldNumbers(parser, "DtChecksum");
    // Without checksum values dtChecksum stays null, which tells readers there is none. A short
    // list fills the leading words and leaves the rest 0; values beyond the fourth are ignored.
    if (!checksum.empty()) {
        allocateDtChecksum();
        for (std::size_t i = 0; i < mChecksum.size() && i < checksum.size(); ++i) {
            mChecksum[i] = static_cast<std::uint32_t>(checksum[i]);
        }
    }

    // Unlike the identifier, this text is not copied into the proxy: the pointer refers to the
    // root's string pool, which must outlive any use of getDtName. It is null when the field is
    // missing.
    mInfo.dtName = parser.getNamedStringParamAsCharPtr("DataTypeName");
    mInfo.dtIsAnonymous = fieldIsTrue(parser, "IsAnonymous");

    // A fixed-point type is rebuilt from its scaling fields and registered with the root's
    // data-type table, and the resulting id replaces VN_DTYPE_NONE. For any other type the id
    // stays unresolved and only the name and checksum describe it. A missing numeric field enters
    // the request as 0.
    if (fieldIsTrue(parser, "IsFixpt")) {
        fxpScaledTypeRequest request;
        request.mode = fieldIsTrue(parser, "IsScaledFloat") ? 1 : 0;
        request.isSigned = fieldIsTrue(parser, "IsSigned");
        request.wordLength = static_cast<int>(fieldNumber(parser, "RequiredBits"));
        request.slope = fieldNumber(parser, "FracSlope");
        request.fixedExponent = static_cast<int>(fieldNumber(parser, "FixedExp"));
        request.bias = fieldNumber(parser, "Bias");
        request.code = 5;
        fxpBlockProperties properties;
        // Registration takes these properties as input, so they are filled from the root first; a
        // diagnostic from either call is thrown before the id is stored.
        throwIfDiagnostic(VnGrClasses::GetVNContext().fillFixptBlockPropertiesFromRoot(root, &properties));
        int id = mInfo.dTypeId;
        throwIfDiagnostic(fxpRegisterScaledDataType(&properties, &root->getDataTypeTable(), request, &id));
        mInfo.dTypeId = id;
    }
}

void ModelRefIntfParamInfoProxy::initializeDataType(int dTypeIdx, const VNRootBD* root, const VNBlock* block,
                                                    const VNBlock* modelBlock)
{
    const VNTypeSys::DataTypeTable* table = root == nullptr ? nullptr : &root->getDataTypeTable();
    // Struct types are described by checksum and name instead of an id, so dTypeId is left at
    // VN_DTYPE_NONE and no translation takes place. Aliases are followed first, so that the
    // checksum, name and anonymous flag all belong to the underlying struct and not to an alias of
    // it.
    if (dTypeIdx != -1 && DtIsStructDataType(table, dTypeIdx)) {
        const int structId = table->getDataTypeAliasedThruTo(dTypeIdx);
        copyDtChecksum(DtGetStructDataTypeChecksum(table, structId));
        // The pool keeps the name as long as the proxy may hand it out; the table's own text may
        // move when the table grows.
        mInfo.dtName = CG::getStringContext(root).intern(table->getDataTypeName(structId));
        mInfo.dtIsAnonymous = DtGetStructDataTypeIsAnonymous(table, structId);
        mInfo.dTypeId = VN_DTYPE_NONE;
        return;
    }
    mInfo.dTypeId = convertDTypeIdIntoTopModelContext(dTypeIdx, block, root, modelBlock);
}

void ModelRefIntfParamInfoProxy::initializeFromVariableParamInfo(const VnVariable& variable, const char* name,
                                                                 int dTypeIdx, const VNRootBD* root,
                                                                 const VNBlock* block, const VNBlock* modelBlock)
{
    initializeDataType(dTypeIdx, root, block, modelBlock);
    setName(name);
    // A given block is itself proof of use. Without one, the variable counts as used only if its
    // used-by text is not empty.
    mInfo.isUsed = block != nullptr || !variable.getUsedByText().empty();
    copyDimensionsAndIsComplex(variable);
}

void ModelRefIntfParamInfoProxy::initializeFromBlockTestPointInfo(const vnParam_tag& param, const std::string& name,
                                                                  int dTypeIdx, const VNRootBD* root,
                                                                  const VNBlock* block, const VNBlock* modelBlock)
{
    initializeDataType(dTypeIdx, root, block, modelBlock);
    setName(name);
    // A run-time parameter has no used-by text to fall back on here, so the block alone decides.
    mInfo.isUsed = block != nullptr;
    copyDimensionsAndIsComplex(param);
}

int ModelRefIntfParamInfoProxy::convertDTypeIdIntoTopModelContext(int dTypeIdx, const VNBlock* block,
                                                                  const VNRootBD* root,
                                                                  const VNBlock* modelBlock) const
{
    if (dTypeIdx == -1) {
        return -1;
    }
    const VNTypeSys::DataTypeTable* table = root == nullptr ? nullptr : &root->getDataTypeTable();
    // Built-in ids skip both the table lookup and the translation. The range is half-open, so
    // VN_NUM_BUILTIN_DTYPES itself is the first id that goes on to be translated.
    if (dTypeIdx >= 0 && dTypeIdx < VN_NUM_BUILTIN_DTYPES) {
        return dTypeIdx;
    }
    int id = dTypeIdx;
    // A registered type may have a replacement, and the replacement is what gets translated. When
    // the table answers VN_DTYPE_NONE, the original id is kept.
    if (table != nullptr && table->isValidId(id) && id != VN_DTYPE_NONE) {
        const int resolved = table->getDataTypeReplacementId(id);
        if (resolved != VN_DTYPE_NONE) {
            id = resolved;
        }
    }
    const VNCompBD* compiled = root == nullptr ? nullptr : root->getCompBD();
    // The root's top-level system stands in only when no block is given; with a block, system
    // stays null and the block supplies the context.
    const bdCompInfo* system = block == nullptr && compiled != nullptr ? compiled->getRootCompInfo() : nullptr;
    int topModelId = VN_DTYPE_NONE;
    throwIfDiagnostic(VnGrClasses::GetVNContext().translateDataTypeIdIntoTopModel(modelBlock, root, block, system, id,
                                                                                 &topModelId));
    return topModelId;
}

// ---- build-information parser ----------------------------------------------------------------------

namespace mdlref::details {

BInfoParameterParser::~BInfoParameterParser() = default;

const dxArray_tag* BInfoParameterParser::getField(const char* field) const
{
    // Index 0 reads the first element of the struct array, so the parser sees a single parameter
    // even if the array holds several.
    return mInfo == nullptr || field == nullptr ? nullptr : dxGetField(mInfo, 0, field);
}

const char* BInfoParameterParser::getNamedStringParamAsCharPtr(const char* field) const
{
    const dxArray_tag* value = getField(field);
    if (value == nullptr) {
        return nullptr;
    }
    // The converted text is a temporary, so it must be interned for the returned pointer to
    // outlive this call.
    return mStrings.intern(dxArrayToStdString(value));
}

} // namespace mdlref::details
