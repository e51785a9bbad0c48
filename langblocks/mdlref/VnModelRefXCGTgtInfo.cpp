/*
 * Turns the code generator's record into typed data per referenced model and answers queries on it
 * by model name. For each struct of the record, importModelRefXCGTgtInfo fills a fresh data object
 * through the import steps, and the finished objects enter the map only after the whole record has
 * been read. The model name is imported first because the error texts of the later steps quote it.
 * Small helpers check the shape of the arrays and leave by exception on a mismatch. Queries find
 * their model through dataOf, and many return references or pointers into the stored data.
 */
#include "langblocks/mdlref/VnModelRefXCGTgtInfo.hpp"

#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/VnEngineFeatures.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/modelservices/vnsvStringConversions.hpp"
#include "platform/codegen/cg/StringPool.hpp"
#include "platform/dxruntime/baseutil/utMemory.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"

#include <memory>
#include <new>
#include <string_view>

namespace {

using Data = VnModelRefXCGTgtInfo::ModelRefXCGTgtData;

// Wraps the text in an internal-error diagnostic and throws it. As it does not return, callers can
// use a checked value right after the test without an else branch.
[[noreturn]] void fail(const std::string& text)
{
    vnsvThrowIExceptionFromDiagnostic(vnsvCreateDiagnosticFromMessageID(Vantric::General::InternalError(text)));
}

// The name is null until importMdlInfos has stored it, so a failure on the "mdlName" field itself
// reads "(unnamed)".
std::string modelText(const char* name)
{
    return name != nullptr ? std::string("'") + name + "'" : std::string("(unnamed)");
}

// Gives every field error one form. For a model called plant without a port field, the text is:
// code-target information of referenced model 'plant': field "Port" is missing.
[[noreturn]] void failField(const Data& data, std::string_view field, std::string_view problem)
{
    fail("code-target information of referenced model " + modelText(data.mdlName) + ": field \"" +
         std::string(field) + "\" " + std::string(problem));
}

// The named field of a scalar struct; null when absent (or when s is not a struct).
const dxArray_tag* optionalField(const dxArray_tag* s, const char* field)
{
    // The element count test keeps index 0 in range, so an empty struct array counts as having no
    // field. Of a longer struct array only the first element is read.
    return s != nullptr && dxIsStruct(s) && dxGetNumberOfElements(s) > 0 ? dxGetField(s, 0, field) : nullptr;
}

const dxArray_tag* requiredField(const Data& data, const dxArray_tag* s, const char* field)
{
    const dxArray_tag* value = optionalField(s, field);
    // Null also arises when s itself is null or not a struct, so a cell of the wrong type is
    // reported here as a missing field too.
    if (value == nullptr) {
        failField(data, field, "is missing");
    }
    return value;
}

// Used where empty text means "not given" and the target keeps its default, in contrast to
// charsOf, which accepts an empty character array.
bool isNonEmptyChars(const dxArray_tag* a) { return a != nullptr && dxIsChar(a) && !dxIsEmpty(a); }

std::string charsOf(const Data& data, const dxArray_tag* a, const char* field)
{
    // Results of dxGetCell are passed in unchecked, so null has to fail here in the same way as a
    // wrong type.
    if (a == nullptr || !dxIsChar(a)) {
        failField(data, field, "is not a character array");
    }
    return dxArrayToStdString(a);
}

// The elements of a number or logical array, as doubles.
std::vector<double> numbersOf(const Data& data, const dxArray_tag* a, const char* field)
{
    std::vector<double> out;
    // The array must not be null; callers pass the result of requiredField, which throws instead
    // of returning null.
    const std::size_t n = dxGetNumberOfElements(a);
    if (dxIsDouble(a)) {
        const double* p = dxGetPr(a);
        out.assign(p, p + n);
    } else if (dxIsLogical(a)) {
        const bool* p = dxGetLogicals(a);
        for (std::size_t i = 0; i < n; ++i) {
            out.push_back(p[i] ? 1.0 : 0.0);
        }
    } else {
        // Other numeric classes, such as single or integer arrays, end up here as well: the values
        // have to be double or logical.
        failField(data, field, "is not a number or logical array");
    }
    return out;
}

// A logical or numeric flag: its first element (an empty array: false).
bool flagOf(const Data& data, const dxArray_tag* a, const char* field)
{
    // The whole array is converted although one element is used, which keeps the type check in a
    // single place.
    const std::vector<double> values = numbersOf(data, a, field);
    return !values.empty() && values.front() != 0.0;
}

double numberOf(const Data& data, const dxArray_tag* a, const char* field)
{
    const std::vector<double> values = numbersOf(data, a, field);
    // Unlike flagOf, an empty array is an error here, because no default number is assumed.
    if (values.empty()) {
        failField(data, field, "is empty");
    }
    return values.front();
}

std::size_t cellCount(const Data& data, const dxArray_tag* a, const char* field)
{
    if (!dxIsCell(a)) {
        failField(data, field, "is not a cell array");
    }
    return dxGetNumberOfElements(a);
}

// At least n elements, else a diagnostic.
std::vector<double> perPort(const Data& data, const dxArray_tag* s, const char* field, std::size_t n)
{
    std::vector<double> values = numbersOf(data, requiredField(data, s, field), field);
    // A longer array passes and is returned whole; callers index only the elements they need.
    if (values.size() < n) {
        failField(data, field, "has fewer elements than the model has ports");
    }
    return values;
}

std::vector<std::string> perPortStrings(const Data& data, const dxArray_tag* a, const char* field, std::size_t n)
{
    // Surplus cells are tolerated but not read, so the result has exactly n strings.
    if (cellCount(data, a, field) < n) {
        failField(data, field, "has fewer elements than the model has ports");
    }
    std::vector<std::string> out;
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        out.push_back(charsOf(data, dxGetCell(a, i), field));
    }
    return out;
}

// The "Identifier" of each struct of an optional cell array.
std::vector<std::string> identifiers(const Data& data, const dxArray_tag* a, const char* field)
{
    std::vector<std::string> out;
    // An absent field gives the same empty list as an empty cell array; callers cannot tell the
    // two apart.
    if (a == nullptr) {
        return out;
    }
    const std::size_t n = cellCount(data, a, field);
    for (std::size_t i = 0; i < n; ++i) {
        out.push_back(charsOf(data, requiredField(data, dxGetCell(a, i), "Identifier"), "Identifier"));
    }
    return out;
}

} // namespace

// Each raw pointer goes back to the allocator it came from: the name and entries to the ut
// functions, the class name to the array library. The entries need no destructor calls, and the
// strings they point to belong to the string pool. All three pointers may still be null if an
// import stopped early.
Data::~ModelRefXCGTgtData()
{
    utFree(mdlName);
    utFree(mdlInfos);
    dxFree(className);
}

void Data::importMdlInfos(const dxArray_tag* s, const VNRootBD* root)
{
    // The new name is read completely before the old one is freed, so a bad field leaves the old
    // name in place.
    const std::string name = charsOf(*this, requiredField(*this, s, "mdlName"), "mdlName");
    utFree(mdlName);
    mdlName = utStrdup(name.c_str());
    if (mdlName == nullptr) {
        vnsvThrowIExceptionFromDiagnostic(vnsvCreateOutOfMemoryDiagnostic());
    }

    const dxArray_tag* infos = requiredField(*this, s, "mdlInfos");
    const std::size_t n = cellCount(*this, infos, "mdlInfos");
    utFree(mdlInfos);
    // Pointer and count are reset together before anything further can throw; otherwise the
    // destructor would free the old array a second time.
    mdlInfos = nullptr;
    numMdlInfos = 0;
    if (n == 0) {
        return;
    }
    auto* entries = static_cast<RegMdlInfo*>(utMalloc(n * sizeof(RegMdlInfo)));
    if (entries == nullptr) {
        vnsvThrowIExceptionFromDiagnostic(vnsvCreateOutOfMemoryDiagnostic());
    }
    // The allocation is raw memory, so the entries are constructed here, which applies their
    // defaults: null strings, MDL_INFO_NONE, no alias and port 0.
    std::uninitialized_value_construct_n(entries, n);
    // The array is attached to the object before the loop fills it, so that a throw for a bad
    // element leaves it to the destructor.
    mdlInfos = entries;
    numMdlInfos = static_cast<std::int32_t>(n);

    CG::StringContext& strings = CG::getStringContext(root);
    for (std::size_t i = 0; i < n; ++i) {
        const dxArray_tag* info = dxGetCell(infos, i);
        // Checked ahead of requiredField to give a more exact message than a missing "Id".
        if (info == nullptr || !dxIsStruct(info)) {
            failField(*this, "mdlInfos", "holds an element that is not a struct");
        }
        RegMdlInfo& entry = entries[i];
        const dxArray_tag* id = requiredField(*this, info, "Id");
        // An empty "Id" is allowed and leaves the identifier null, so readers of the entries must
        // expect that.
        if (isNonEmptyChars(id)) {
            // Interning gives a pointer that outlasts the temporary string.
            entry.identifier = strings.intern(dxArrayToStdString(id));
        }
        const dxArray_tag* path = requiredField(*this, info, "Path");
        // "Port" and "Alias" are demanded only together with a path. An entry with an empty path
        // keeps port 0 and no alias, and may lack both fields.
        if (isNonEmptyChars(path)) {
            entry.path = strings.intern(dxArrayToStdString(path));
            entry.port = static_cast<std::int32_t>(numberOf(*this, requiredField(*this, info, "Port"), "Port"));
            // The cast comes before the comparison, so a fraction such as 0.5 becomes 0 and counts
            // as no alias.
            entry.isAlias =
                static_cast<std::int32_t>(numberOf(*this, requiredField(*this, info, "Alias"), "Alias")) != 0;
        }
        const dxArray_tag* cls = requiredField(*this, info, "Class");
        if (isNonEmptyChars(cls)) {
            entry.type = vnGetMdlInfoType(dxArrayToStdString(cls).c_str());
        }
    }
}

void Data::importSubmodels(const dxArray_tag* s)
{
    const dxArray_tag* all = requiredField(*this, s, "mdlRefsAll");
    const std::size_t n = cellCount(*this, all, "mdlRefsAll");
    submodels.clear();
    for (std::size_t i = 0; i < n; ++i) {
        const dxArray_tag* name = dxGetCell(all, i);
        // The message names "mdlRefsAll", as the failing element has no field name of its own.
        if (name == nullptr || !dxIsChar(name)) {
            failField(*this, "mdlRefsAll", "holds an element that is not a character array");
        }
        submodels.push_back(dxArrayToUString(name));
    }
}

void Data::importInputInfo(const dxArray_tag* s)
{
    const dxArray_tag* info = requiredField(*this, s, "inputInfo");
    // The length of "InputGlobal" defines the port count n, against which the other fields are
    // measured. With three values there, an "InputAlignment" of two throws, while one of four
    // passes and its last value is ignored.
    const std::size_t n = numbersOf(*this, requiredField(*this, info, "InputGlobal"), "InputGlobal").size();
    const std::vector<double> global = perPort(*this, info, "InputGlobal", n);
    const std::vector<double> notReusable = perPort(*this, info, "InputNotReusable", n);
    const std::vector<double> overWritable = perPort(*this, info, "InputOverWritable", n);
    const std::vector<double> alignment = perPort(*this, info, "InputAlignment", n);
    const std::vector<double> feedThrough = perPort(*this, info, "DirectFeedThrough", n);
    const dxArray_tag* qualifiers = optionalField(info, "TypeQualifier");
    // An absent qualifier field gives n empty strings rather than no strings, so
    // getInputPortTypeQualifier accepts the same port range as the other port queries.
    inputTypeQualifiers = qualifiers != nullptr ? perPortStrings(*this, qualifiers, "TypeQualifier", n)
                                                : std::vector<std::string>(n);
    inputStorageClasses = perPortStrings(*this, requiredField(*this, info, "StorageClass"), "StorageClass", n);

    inputProps.assign(n, MdlRefInputPortXCGProperties{});
    for (std::size_t i = 0; i < n; ++i) {
        MdlRefInputPortXCGProperties& p = inputProps[i];
        p.setGlobal(global[i] != 0.0);
        p.setNotReusable(notReusable[i] != 0.0);
        p.setOverWritable(overWritable[i] != 0.0);
        p.setDirectFeedThrough(feedThrough[i] != 0.0);
        // The value is truncated to int and then kept in nine bits, so it has to lie in -256 to
        // 255 to read back unchanged. For example, -1 is stored as 0x1FF and comes back as 0x1FF -
        // 0x200 = -1.
        p.setAlignment(static_cast<int>(alignment[i]));
    }
}

void Data::importOutputInfo(const dxArray_tag* s)
{
    const dxArray_tag* info = requiredField(*this, s, "outputInfo");
    // As for the inputs, the first array fixes the port count, here the length of "OutputGlobal".
    const std::size_t n = numbersOf(*this, requiredField(*this, info, "OutputGlobal"), "OutputGlobal").size();
    const std::vector<double> global = perPort(*this, info, "OutputGlobal", n);
    const std::vector<double> notReusable = perPort(*this, info, "OutputNotReusable", n);
    const std::vector<double> alignment = perPort(*this, info, "OutputAlignment", n);
    std::vector<double> sampleTimes;
    // The switch is read once, so the loop below uses sample times exactly when they were loaded.
    // With it off, the field may be absent from the record.
    const bool readSampleTimes = VNFEAT_DecoupleConstantSampleTimeAndTunableParameters->value() != 0;
    if (readSampleTimes) {
        // Period and offset alternate, two values per port: three ports need six values, and port
        // 1 takes elements 2 and 3.
        sampleTimes = perPort(*this, info, "OutputSampleTimes", 2 * n);
    }
    const dxArray_tag* qualifiers = optionalField(info, "TypeQualifier");
    outputTypeQualifiers = qualifiers != nullptr ? perPortStrings(*this, qualifiers, "TypeQualifier", n)
                                                 : std::vector<std::string>(n);
    // Unlike the type qualifier, the storage class is required for outputs, as it is for inputs.
    outputStorageClasses = perPortStrings(*this, requiredField(*this, info, "StorageClass"), "StorageClass", n);

    outputProps.assign(n, MdlRefOutputPortXCGProperties{});
    for (std::size_t i = 0; i < n; ++i) {
        MdlRefOutputPortXCGProperties& p = outputProps[i];
        p.setGlobal(global[i] != 0.0);
        p.setNotReusable(notReusable[i] != 0.0);
        p.setAlignment(static_cast<int>(alignment[i]));
        if (readSampleTimes) {
            p.setSampleTime(sampleTimes[2 * i], sampleTimes[2 * i + 1]);
        }
    }
}

void Data::importGlobalParams(const dxArray_tag* s, const VNRootBD* root)
{
    const dxArray_tag* params = optionalField(s, "globalParams");
    if (params == nullptr) {
        return;
    }
    const std::size_t n = cellCount(*this, params, "globalParams");
    try {
        // The loop below writes by index, so the vector has to reach n elements first. Only a
        // failed allocation in this call is translated; exceptions from makeFromBInfo pass through
        // unchanged.
        ModelRefIntfParamInfoProxy::growVec(globalParams, static_cast<int>(n));
    } catch (const std::bad_alloc&) {
        vnsvThrowIExceptionFromDiagnostic(vnsvCreateOutOfMemoryDiagnostic());
    }
    for (std::size_t i = 0; i < n; ++i) {
        globalParams[i] = ModelRefIntfParamInfoProxy::makeFromBInfo(dxGetCell(params, i), root);
    }
}

void Data::importGlobalVars(const dxArray_tag* s)
{
    globalVars = identifiers(*this, optionalField(s, "globalVars"), "globalVars");
}

void Data::importTunableParamsList(const dxArray_tag* s)
{
    // A list is created even when the field is absent, so getTunableParams yields an empty list,
    // not null, for an imported model.
    tunableParams = std::make_shared<std::vector<std::string>>(
        identifiers(*this, optionalField(s, "tunableParamsList"), "tunableParamsList"));
}

void Data::importConstantValueOutputChecksum(const dxArray_tag* s)
{
    const dxArray_tag* sums = requiredField(*this, s, "ConstantValueOutputChecksum");
    // An empty array of any type means no checksums. Testing this before cellCount matters,
    // because an empty numeric array would be rejected there.
    if (dxIsEmpty(sums)) {
        return;
    }
    const std::size_t n = cellCount(*this, sums, "ConstantValueOutputChecksum");
    for (std::size_t i = 0; i < n; ++i) {
        const dxArray_tag* entry = dxGetCell(sums, i);
        // The port number becomes the map key as it stands, and the checksum queries look up the
        // same number without any shift.
        const auto port = static_cast<std::int32_t>(numberOf(*this, requiredField(*this, entry, "port"), "port"));
        const std::vector<double> words = numbersOf(*this, requiredField(*this, entry, "checksum"), "checksum");
        // Exactly four words are stored; further ones are ignored, fewer would make the copy read
        // past the end.
        if (words.size() < 4) {
            failField(*this, "checksum", "has fewer than four words");
        }
        auto checksum = std::make_shared<VnModelRefXCGTgtInfo::Checksum>();
        for (std::size_t w = 0; w < 4; ++w) {
            (*checksum)[w] = static_cast<std::uint32_t>(words[w]);
        }
        // If two entries name the same port, the later one replaces the earlier.
        constantValueOutputChecksums[port] = std::move(checksum);
    }
}

void Data::importBlockFcns(const dxArray_tag* s, const VnModelRefXCGTgtInfo::NameToFcnMap& fcns)
{
    const dxArray_tag* list = requiredField(*this, s, "blockFcns");
    std::vector<const dxArray_tag*> structs;
    // A bare struct is taken as a list of one function; a cell array supplies one struct per cell.
    if (dxIsStruct(list)) {
        structs.push_back(list);
    } else if (dxIsCell(list)) {
        for (std::size_t i = 0; i < dxGetNumberOfElements(list); ++i) {
            structs.push_back(dxGetCell(list, i));
        }
    } else {
        failField(*this, "blockFcns", "is neither a struct nor a cell array");
    }
    // The old list is dropped only once the new one has an accepted shape.
    blockFcns.clear();
    for (const dxArray_tag* fcn : structs) {
        MdlRefXCGFcnProperties props;
        const std::string name = charsOf(*this, requiredField(*this, fcn, "BlockFcnType"), "BlockFcnType");
        const auto it = fcns.find(name);
        // An unknown function name is no error: the entry is kept with SYSFCN_UNKNOWN, so the list
        // still has one element per struct.
        props.blockFcnType = it != fcns.end() ? it->second : VNCG::SYSFCN_UNKNOWN;
        props.taskId = static_cast<std::int32_t>(numberOf(*this, requiredField(*this, fcn, "TaskID"), "TaskID"));
        props.stackSize =
            static_cast<std::int32_t>(numberOf(*this, requiredField(*this, fcn, "StackSize"), "StackSize"));
        // The test is "greater than zero" after truncation, so a negative value counts as off, as
        // does 0.5.
        props.rateGrouping =
            static_cast<std::int32_t>(numberOf(*this, requiredField(*this, fcn, "RateGrouping"), "RateGrouping")) > 0;
        blockFcns.push_back(props);
    }
}

void Data::importFlags(const dxArray_tag* s)
{
    // The function flags have to be present, but an empty array is accepted and reads as false.
    // The target language below must hold a value.
    updateFcnExists = flagOf(*this, requiredField(*this, s, "updateFcnExists"), "updateFcnExists");
    initializeFcnExists = flagOf(*this, requiredField(*this, s, "initializeFcnExists"), "initializeFcnExists");
    systemInitializeFcnExists =
        flagOf(*this, requiredField(*this, s, "systemInitializeFcnExists"), "systemInitializeFcnExists");
    systemResetFcnExists = flagOf(*this, requiredField(*this, s, "systemResetFcnExists"), "systemResetFcnExists");
    enableFcnExists = flagOf(*this, requiredField(*this, s, "enableFcnExists"), "enableFcnExists");
    disableFcnExists = flagOf(*this, requiredField(*this, s, "disableFcnExists"), "disableFcnExists");
    targetLang = static_cast<std::int32_t>(numberOf(*this, requiredField(*this, s, "targetLang"), "targetLang"));
    dxFree(className);
    // Cleared at once so that the freed pointer cannot be freed again, and so that an absent or
    // empty class name leaves null, which isCPPClassGenMode reads as "no class".
    className = nullptr;
    const dxArray_tag* cls = optionalField(s, "mdlRefClassName");
    if (isNonEmptyChars(cls)) {
        // The string comes from the array library's allocator, which is why dxFree releases it and
        // not utFree.
        className = dxArray2String(cls);
    }
}

void Data::importInheritedFcnCallSystems(const dxArray_tag* s)
{
    const dxArray_tag* list = requiredField(*this, s, "inheritedFcnCallSys");
    const std::size_t n = cellCount(*this, list, "inheritedFcnCallSys");
    inheritedFcnCallSystems.clear();
    for (std::size_t i = 0; i < n; ++i) {
        const dxArray_tag* sys = dxGetCell(list, i);
        // Each pair holds the system name and whether its "IsQuillanChart" value is nonzero.
        inheritedFcnCallSystems.emplace_back(
            charsOf(*this, requiredField(*this, sys, "FcnCallSystemName"), "FcnCallSystemName"),
            numberOf(*this, requiredField(*this, sys, "IsQuillanChart"), "IsQuillanChart") != 0.0);
    }
}

VnModelRefXCGTgtInfo::~VnModelRefXCGTgtInfo() = default;

const VnModelRefXCGTgtInfo::NameToFcnMap& VnModelRefXCGTgtInfo::getNameToFcnMap()
{
    // The table is built on the first call; the language guarantees that this happens once even
    // when several threads arrive together. Later calls share it read-only.
    static const NameToFcnMap table = [] {
        NameToFcnMap map;
        for (std::int32_t code = 0; code < VNCG::kNumSystemFcns; ++code) {
            const auto fcn = static_cast<VNCG::SystemFcnEnum>(code);
            map[XCGCG::getSystemFcnName(fcn)] = fcn;
        }
        // Maps an additional name to the code of the output function. It is set after the loop, so
        // it takes precedence should the loop have added the same name.
        map["OutputUpdate"] = VNCG::SYSFCN_OUTPUT;
        return map;
    }();
    return table;
}

VNCG::SystemFcnEnum VnModelRefXCGTgtInfo::lookupSystemFcn(const std::string& name)
{
    const NameToFcnMap& map = getNameToFcnMap();
    // Uses find because the shared table is const and a lookup must not insert unknown names.
    const auto it = map.find(name);
    return it != map.end() ? it->second : VNCG::SYSFCN_UNKNOWN;
}

void VnModelRefXCGTgtInfo::importModelRefXCGTgtInfo(const dxArray_tag* record, const VNRootBD* root)
{
    // A record of the wrong kind is treated as nothing to import, whereas a wrong element inside a
    // proper record throws below.
    if (record == nullptr || !dxIsCell(record) || dxIsEmpty(record)) {
        return;
    }
    const NameToFcnMap& fcns = getNameToFcnMap();
    // Every entry is read before any is stored, so a bad record leaves the map as it was.
    std::vector<std::shared_ptr<ModelRefXCGTgtData>> entries;
    const std::size_t n = dxGetNumberOfElements(record);
    for (std::size_t i = 0; i < n; ++i) {
        const dxArray_tag* s = dxGetCell(record, i);
        auto data = std::make_shared<ModelRefXCGTgtData>();
        // No model name is known yet, so the message gives the position, counted from one: i = 0
        // is reported as element 1.
        if (s == nullptr || !dxIsStruct(s)) {
            fail("code-target information of referenced models: element " + std::to_string(i + 1) +
                 " is not a struct");
        }
        // Has to run before the other steps: it sets the model name that failField quotes and that
        // becomes the map key.
        data->importMdlInfos(s, root);
        data->importSubmodels(s);
        data->importInputInfo(s);
        data->importOutputInfo(s);
        data->importGlobalParams(s, root);
        data->importGlobalVars(s);
        data->importTunableParamsList(s);
        data->importConstantValueOutputChecksum(s);
        const double numBlockFcns = numberOf(*data, requiredField(*data, s, "numBlockFcns"), "numBlockFcns");
        // The number serves only as a zero test; the actual count comes from "blockFcns" itself.
        // When it is zero, that field is not read and may be absent.
        if (static_cast<unsigned>(numBlockFcns) != 0U) {
            data->importBlockFcns(s, fcns);
        }
        data->importFlags(s);
        data->importInheritedFcnCallSystems(s);
        // Read here directly; importFlags does not set this member.
        data->needAbsoluteTime = flagOf(*data, requiredField(*data, s, "needAbsoluteTime"), "needAbsoluteTime");
        entries.push_back(std::move(data));
    }
    for (auto& data : entries) {
        // The key is built before the data is moved into the map. The name cannot be null, because
        // importMdlInfos throws if it could not store one. When two structs carry the same name,
        // the last one wins.
        const std::u16string key = ConvertStdStringToUString(data->mdlName, false);
        mData[key] = std::move(data);
    }
}

// The single lookup behind the by-model getters. The reference stays valid until the same model is
// imported again or this object is destroyed, and the same holds for references and pointers the
// getters derive from it.
const Data& VnModelRefXCGTgtInfo::dataOf(const std::u16string& model) const
{
    const auto it = mData.find(model);
    if (it == mData.end()) {
        fail("no code-target information was imported for referenced model '" +
             ConvertUStringToStdString(model, false) + "'");
    }
    return *it->second;
}

namespace {

void checkPort(const std::u16string& model, int port, std::size_t count, const char* kind)
{
    // Ports count from zero: with two ports, 0 and 1 pass, while -1 and 2 throw. The sign is
    // tested before the cast, which would turn a negative number into a huge one.
    if (port < 0 || static_cast<std::size_t>(port) >= count) {
        fail("referenced model '" + ConvertUStringToStdString(model, false) + "' has no " + kind + " port " +
             std::to_string(port) + " (it has " + std::to_string(count) + ")");
    }
}

} // namespace

const ModelRefMdlInfoSet* VnModelRefXCGTgtInfo::getXCGMdlInfoSetForModel(const std::u16string& model) const
{
    // The set is the base part of the stored data, so the caller receives a view into it and must
    // not free it.
    return dataOf(model).getMdlInfoSet();
}

const std::vector<MdlRefInputPortXCGProperties>& VnModelRefXCGTgtInfo::getInputXCGProps(
    const std::u16string& model) const
{
    return dataOf(model).inputProps;
}

const std::vector<MdlRefOutputPortXCGProperties>& VnModelRefXCGTgtInfo::getOutputXCGProps(
    const std::u16string& model) const
{
    return dataOf(model).outputProps;
}

const std::vector<MdlRefXCGFcnProperties>& VnModelRefXCGTgtInfo::getXCGBlockFcnProps(const std::u16string& model) const
{
    return dataOf(model).blockFcns;
}

int VnModelRefXCGTgtInfo::getNumGlobalParams(const std::u16string& model) const
{
    return static_cast<int>(dataOf(model).globalParams.size());
}

const ModelRefIntfParamInfoProxy::InfoVec& VnModelRefXCGTgtInfo::getGlobalParams(const std::u16string& model) const
{
    return dataOf(model).globalParams;
}

const std::vector<std::string>& VnModelRefXCGTgtInfo::getGlobalVars(const std::u16string& model) const
{
    return dataOf(model).globalVars;
}

const std::vector<std::u16string>& VnModelRefXCGTgtInfo::getSubmodels(const std::u16string& model) const
{
    return dataOf(model).submodels;
}

const std::vector<std::pair<std::string, bool>>& VnModelRefXCGTgtInfo::getInheritedFunctionCallSystems(
    const std::u16string& model) const
{
    return dataOf(model).inheritedFcnCallSystems;
}

std::shared_ptr<std::vector<std::string>> VnModelRefXCGTgtInfo::getTunableParams(const std::u16string& model) const
{
    // Hands out shared ownership, so the list outlives a new import of the model, unlike the
    // references from the other getters. The holders share one list, and a change by one is seen
    // by all.
    return dataOf(model).tunableParams;
}

std::string VnModelRefXCGTgtInfo::getInputPortStorageClass(const std::u16string& model, int port) const
{
    const Data& data = dataOf(model);
    // The bound is the size of the string vector, which the import made equal to the number of
    // ports.
    checkPort(model, port, data.inputStorageClasses.size(), "input");
    return data.inputStorageClasses[static_cast<std::size_t>(port)];
}

std::string VnModelRefXCGTgtInfo::getInputPortTypeQualifier(const std::u16string& model, int port) const
{
    const Data& data = dataOf(model);
    checkPort(model, port, data.inputTypeQualifiers.size(), "input");
    return data.inputTypeQualifiers[static_cast<std::size_t>(port)];
}

std::string VnModelRefXCGTgtInfo::getOutputPortStorageClass(const std::u16string& model, int port) const
{
    const Data& data = dataOf(model);
    checkPort(model, port, data.outputStorageClasses.size(), "output");
    return data.outputStorageClasses[static_cast<std::size_t>(port)];
}

std::string VnModelRefXCGTgtInfo::getOutputPortTypeQualifier(const std::u16string& model, int port) const
{
    const Data& data = dataOf(model);
    checkPort(model, port, data.outputTypeQualifiers.size(), "output");
    return data.outputTypeQualifiers[static_cast<std::size_t>(port)];
}

bool VnModelRefXCGTgtInfo::doesXCGUpdateFcnExist(const std::u16string& model) const
{
    return dataOf(model).updateFcnExists;
}

bool VnModelRefXCGTgtInfo::doesXCGInitializeFcnExist(const std::u16string& model) const
{
    return dataOf(model).initializeFcnExists;
}

bool VnModelRefXCGTgtInfo::doesXCGSystemInitializeFcnExist(const std::u16string& model) const
{
    return dataOf(model).systemInitializeFcnExists;
}

bool VnModelRefXCGTgtInfo::doesXCGSystemResetFcnExist(const std::u16string& model) const
{
    return dataOf(model).systemResetFcnExists;
}

bool VnModelRefXCGTgtInfo::doesXCGEnableFcnExist(const std::u16string& model) const
{
    return dataOf(model).enableFcnExists;
}

bool VnModelRefXCGTgtInfo::doesXCGDisableFcnExist(const std::u16string& model) const
{
    return dataOf(model).disableFcnExists;
}

int VnModelRefXCGTgtInfo::getTargetLang(const std::u16string& model) const
{
    return dataOf(model).targetLang;
}

const char* VnModelRefXCGTgtInfo::getModelRefClassName(const std::u16string& model) const
{
    // Null when the record gave no class name. The characters belong to the stored data.
    return dataOf(model).className;
}

bool VnModelRefXCGTgtInfo::isCPPClassGenMode(const std::u16string& model) const
{
    const char* name = dataOf(model).className;
    return name != nullptr && name[0] != '\0';
}

bool VnModelRefXCGTgtInfo::needAbsoluteTime(const std::u16string& model) const
{
    return dataOf(model).needAbsoluteTime;
}

bool VnModelRefXCGTgtInfo::hasModelRefConstantValueOutputChecksum(const std::u16string& model, int port) const
{
    // The port is looked up as a key without checkPort, so an index out of range gives false and
    // does not throw. An unknown model still throws.
    return dataOf(model).constantValueOutputChecksums.count(port) != 0;
}

std::shared_ptr<VnModelRefXCGTgtInfo::Checksum> VnModelRefXCGTgtInfo::getModelRefConstantValueOutputChecksum(
    const std::u16string& model, int port) const
{
    const auto& sums = dataOf(model).constantValueOutputChecksums;
    const auto it = sums.find(port);
    // Null means that the port has no checksum. Otherwise the checksum is shared with the map and
    // survives a new import.
    return it != sums.end() ? it->second : nullptr;
}

VnModelRefXCGTgtInfo& VnModelRefXCGTgtInfo::getOrCreate(VNCompBD& compiled)
{
    if (VnModelRefXCGTgtInfo* info = compiled.getModelRefXCGTgtInfo()) {
        return *info;
    }
    auto info = std::make_unique<VnModelRefXCGTgtInfo>();
    VnModelRefXCGTgtInfo* raw = info.release();
    // The compiled diagram receives the object with its deleter, and later calls find it through
    // the getter above. Until something is imported it holds no models, so the by-model getters
    // throw.
    compiled.setModelRefXCGTgtInfo(raw, [](VnModelRefXCGTgtInfo* p) noexcept { delete p; });
    return *raw;
}
