/*
 * Keeps the data types of a diagram in a vector indexed by type id, with a name map beside it for
 * lookups by text. The constructor fills the built-in types first, and registration appends the
 * others, so an id stays valid for the life of the table. Queries about a type's nature first
 * follow the alias chain to its end and read the entry there, while the base, replacement and
 * logging ids come from the entry itself. The free functions wrap the table for callers that may
 * hold a null one.
 */
#include "platform/blockdiagram/typesystem/DataTypeTable.hpp"

#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/blockcore/vnSimBlock_tag.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/typesystem/utVnDtypeConv.hpp"

#include <array>
#include <cmath>
#include <cstring>

namespace VNTypeSys {

namespace {

// The position of a name is its type id, so the order must match the built-in id constants.
constexpr std::array<const char*, VN_NUM_BUILTIN_DTYPES> kBuiltInNames = {
    "double", "single", "int8", "uint8", "int16", "uint16", "int32", "uint32", "boolean", "fcn_call"};

// getDataTypeName returns a reference, so the empty answer needs an object that outlives the call.
const std::string kNoName;

// Must not return: setDataTypeIdAliasedTo dereferences the alias entry right after the check that
// leads here.
[[noreturn]] void throwInvalidAlias(int aliasId, int targetId)
{
    vnsvThrowIExceptionFromDiagnostic(
        vnsvCreateDiagnostic(Vantric::General::InvalidAliasDataType(aliasId, targetId), ""));
}

} // namespace

// Relies on the integer ids being contiguous, 2 to 7, which leaves out boolean (8). It tests the
// entry's own id, so a registered alias of int32 answers false.
bool DataType::isDataTypeIntDT() const noexcept
{
    return id >= VN_DTYPE_INT8 && id <= VN_DTYPE_UINT32;
}

DataTypeTable::DataTypeTable()
{
    for (int id = 0; id < VN_NUM_BUILTIN_DTYPES; ++id) {
        DataType t;
        t.name = kBuiltInNames[static_cast<std::size_t>(id)];
        t.id = id;
        t.baseId = id;
        t.category = DT_CATEGORY_BUILTIN;
        // The name is copied into the map before the entry is moved into the vector, since the
        // move may empty it.
        mByName.emplace(t.name, id);
        mTypes.push_back(std::move(t));
    }
}

const DataType* DataTypeTable::getDataType(int id) const noexcept
{
    return isValidId(id) ? &mTypes[static_cast<std::size_t>(id)] : nullptr;
}

// The pointer refers into the vector, so registering another type can invalidate it; fetch it
// again afterwards.
DataType* DataTypeTable::getDataType(int id) noexcept
{
    return isValidId(id) ? &mTypes[static_cast<std::size_t>(id)] : nullptr;
}

// Looks at the id itself and does not follow aliases: an alias of double counts only if its own
// entry is marked predefined.
bool DataTypeTable::isPredefinedDataType(int id) const noexcept
{
    if (checkForBuiltInDataType(id)) {
        return true;
    }
    const DataType* t = getDataType(id);
    return t != nullptr && t->isPredefined;
}

int DataTypeTable::getBuiltInDataType(const std::string& name) noexcept
{
    for (std::size_t i = 0; i < kBuiltInNames.size(); ++i) {
        if (name == kBuiltInNames[i]) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

const char* DataTypeTable::nameOfBuiltInDataType(int id) noexcept
{
    return id >= 0 && id < VN_NUM_BUILTIN_DTYPES ? kBuiltInNames[static_cast<std::size_t>(id)] : nullptr;
}

int DataTypeTable::getDataTypeId(const std::string& name) const noexcept
{
    const auto it = mByName.find(name);
    return it == mByName.end() ? -1 : it->second;
}

int DataTypeTable::getDataTypeIdFromName(const std::string& name, int resolution, int /*reserved*/)
{
    const int id = getDataTypeId(name);
    // An empty name is not registered even with resolution 2; it gets the plain lookup result.
    if (id >= 0 || resolution != 2 || name.empty()) {
        return id;
    }
    return registerDataType(name, 0);
}

const std::string& DataTypeTable::getDataTypeName(int id) const noexcept
{
    const DataType* t = getDataType(id);
    return t == nullptr ? kNoName : t->name;
}

// With 12 an alias of 11 and 11 an alias of 6, id 12 gives 6. An id without an entry, such as -10,
// comes back unchanged.
int DataTypeTable::getDataTypeAliasedThruTo(int id) const noexcept
{
    // Chains are acyclic (setDataTypeIdAliasedTo refuses cycles); the bound only guards hand-edited
    // entries.
    for (int steps = 0; steps <= getNumDataTypes(); ++steps) {
        const DataType* t = getDataType(id);
        if (t == nullptr || !isValidId(t->aliasedTo)) {
            return id;
        }
        id = t->aliasedTo;
    }
    return id;
}

// Reads the base stored when the alias was made instead of walking the chain.
int DataTypeTable::getDataTypeBaseId(int id) const noexcept
{
    const DataType* t = getDataType(id);
    return t == nullptr ? id : t->baseId;
}

// Collects b's chain, then walks a's chain against it. If 12 leads to 11 and then 6, and 13 leads
// to 11, the chain of 13 is 13, 11, 6; the walk from 12 misses at 12 and stops at 11.
int DataTypeTable::getDataTypeIdCommonAncestor(int a, int b) const noexcept
{
    if (a == b) {
        return a;
    }
    // Walk a's chain; the first id that lies on b's chain is the nearest common one.
    std::vector<int> chainB;
    for (int id = b, steps = 0; steps <= getNumDataTypes(); ++steps) {
        chainB.push_back(id);
        const DataType* t = getDataType(id);
        if (t == nullptr || !isValidId(t->aliasedTo)) {
            break;
        }
        id = t->aliasedTo;
    }
    for (int id = a, steps = 0; steps <= getNumDataTypes(); ++steps) {
        for (int other : chainB) {
            if (other == id) {
                return id;
            }
        }
        const DataType* t = getDataType(id);
        if (t == nullptr || !isValidId(t->aliasedTo)) {
            break;
        }
        id = t->aliasedTo;
    }
    // Reached when the chains share no id. Ids without an entry are their own base, so two
    // different ones compare unequal and give -2.
    const int baseA = getDataTypeBaseId(a);
    return baseA == getDataTypeBaseId(b) ? baseA : -2;
}

int DataTypeTable::getDataTypeCategory(int id) const noexcept
{
    const DataType* t = getDataType(getDataTypeAliasedThruTo(id));
    return t == nullptr ? DT_CATEGORY_OTHER : t->category;
}

bool DataTypeTable::isEnumType(int id) const noexcept
{
    const DataType* t = getDataType(getDataTypeAliasedThruTo(id));
    return t != nullptr && t->isEnum;
}

bool DataTypeTable::isSignedDataType(int id) const noexcept
{
    const int resolved = getDataTypeAliasedThruTo(id);
    if (checkForBuiltInDataType(resolved)) {
        // The signed built-ins are double, single, int8, int16 and int32. Boolean and the
        // function-call type are therefore unsigned here, whatever their entries say.
        return resolved == 0 || resolved == 1 || resolved == 2 || resolved == 4 || resolved == 6;
    }
    const DataType* t = getDataType(resolved);
    return t != nullptr && !t->isUnsigned;
}

bool DataTypeTable::hasRegisteredConversion(int id) const noexcept
{
    const DataType* t = getDataType(getDataTypeAliasedThruTo(id));
    return t != nullptr && t->hasConversion;
}

bool DataTypeTable::isBusType(int id) const noexcept
{
    const DataType* t = getDataType(getDataTypeAliasedThruTo(id));
    return t != nullptr && t->isBus;
}

double DataTypeTable::getDataTypeFixptSlope(int id) const noexcept
{
    const DataType* t = getDataType(getDataTypeAliasedThruTo(id));
    // Slope 1 and, in the next method, bias 0 are the neutral scaling, so an unknown id leaves a
    // value unscaled.
    return t == nullptr ? 1.0 : t->fixptSlope;
}

double DataTypeTable::getDataTypeFixptBias(int id) const noexcept
{
    const DataType* t = getDataType(getDataTypeAliasedThruTo(id));
    return t == nullptr ? 0.0 : t->fixptBias;
}

bool DataTypeTable::IsFixptDTNotScaledDouble(int id) const noexcept
{
    const DataType* t = getDataType(getDataTypeAliasedThruTo(id));
    return t != nullptr && t->category == DT_CATEGORY_FIXPT && !t->isScaledDouble;
}

int DataTypeTable::getDataTypeReplacementId(int id) const noexcept
{
    const DataType* t = getDataType(id);
    return t == nullptr ? VN_DTYPE_NONE : t->replacementId;
}

void DataTypeTable::setDataTypeReplacementId(int id, int replacementId) noexcept
{
    if (DataType* t = getDataType(id)) {
        t->replacementId = replacementId;
    }
}

void DataTypeTable::setDataTypeIdAliasedTo(int aliasId, int targetId)
{
    DataType* alias = getDataType(aliasId);
    // Everything is checked before the first write, so a refused alias leaves the table as it was.
    // Aliasing a plain type to itself is refused too, because its chain ends at its own id.
    if (alias == nullptr || !isValidId(targetId) || getDataTypeAliasedThruTo(targetId) == aliasId) {
        throwInvalidAlias(aliasId, targetId);
    }
    alias->aliasedTo = targetId;
    alias->baseId = getDataTypeBaseId(targetId);
}

int DataTypeTable::getDataTypeLoggingId(int id) const noexcept
{
    const DataType* t = getDataType(id);
    if (t == nullptr) {
        return -1;
    }
    // Zero is a valid logging id, so only negative values mean that none is set.
    return t->loggingId >= 0 ? t->loggingId : t->id;
}

// A known name keeps its entry, including the source it was first registered with; the new source
// is ignored.
int DataTypeTable::registerDataType(const std::string& name, int source)
{
    if (const int existing = getDataTypeId(name); existing >= 0) {
        return existing;
    }
    DataType t;
    t.name = name;
    // The count before the append is the index the entry will get, which keeps id and position
    // equal. The first type after the ten built-in ones gets 10.
    t.id = getNumDataTypes();
    t.baseId = t.id;
    t.source = source;
    mByName.emplace(name, t.id);
    mTypes.push_back(std::move(t));
    return static_cast<int>(mTypes.size()) - 1;
}

int DataTypeTable::registerBusDataType(const std::string& name, DataTypeSource source, const char*)
{
    if (const int existing = getDataTypeId(name); existing >= 0) {
        // The check follows aliases, so a name registered as an alias of a bus is accepted.
        return isBusType(existing) ? existing : -1;
    }
    const int id = registerDataType(name, static_cast<int>(source));
    // The reference is taken only after registration, because the append may move the entries.
    DataType& t = mTypes[static_cast<std::size_t>(id)];
    t.isBus = true;
    // Both marks are needed: isBusType reads the flag, while the struct queries read the category.
    t.category = DT_CATEGORY_STRUCT;
    return id;
}

} // namespace VNTypeSys

vnsvDiagnosticImpl* RegisterDataType(VNTypeSys::DataTypeTable* table, const char* path, const char* name, int source,
                                     int* id)
{
    if (table == nullptr || name == nullptr || *name == '\0') {
        return vnsvCreateDiagnostic(Vantric::General::InvalidDataTypeName(path == nullptr ? "" : path,
                                                                           name == nullptr ? "" : name),
                                    "");
    }
    const int registered = table->registerDataType(name, source);
    if (id != nullptr) {
        *id = registered;
    }
    return nullptr;
}

bool DtGetDataTypeIsBus(const VNTypeSys::DataTypeTable* table, int id)
{
    return table != nullptr && table->isBusType(id);
}

bool fxpDataTypeCanRepresentZero(const VNTypeSys::DataTypeTable* table, int id)
{
    if (table == nullptr || table->getDataTypeCategory(id) != VNTypeSys::DT_CATEGORY_FIXPT) {
        return true;
    }
    const double slope = table->getDataTypeFixptSlope(id);
    if (slope == 0.0) {
        return false;
    }
    const double steps = table->getDataTypeFixptBias(id) / slope;
    return steps == std::floor(steps);
}

// Bytes of the entry are used only if they cover the whole size: a 4-byte ground value asked for 8
// bytes gives the shared zero block. That block is static, so the pointer outlives the call.
const unsigned char* VNTypeSys::DataTypeTable::getDataTypeGroundValue(int id, std::size_t size) const noexcept
{
    static constexpr unsigned char zeros[64] = {};
    const DataType* entry = getDataType(getDataTypeAliasedThruTo(id));
    if (entry != nullptr && entry->groundValue.size() >= size && size > 0) {
        return entry->groundValue.data();
    }
    return size <= sizeof(zeros) ? zeros : nullptr;
}

VNTypeSys::DataTypeTable::~DataTypeTable()
{
    vnsvDiscardDiagnostic(mErrorQueue);
}

bool VNTypeSys::DataTypeTable::hasIsPositiveMethod(int id) const noexcept
{
    const int resolved = getDataTypeAliasedThruTo(id);
    if (checkForBuiltInDataType(resolved)) {
        return true;
    }
    const DataType* entry = getDataType(resolved);
    return entry != nullptr && entry->hasIsPositiveMethod;
}

int VNTypeSys::DataTypeTable::isPositiveWithStatus(int id, int count, const void* data, void*, bool* positive) const
{
    const int resolved = getDataTypeAliasedThruTo(id);
    const DataType* entry = getDataType(resolved);
    if (entry == nullptr || !hasIsPositiveMethod(resolved) || entry->isPositiveFails) {
        return 0;
    }
    // The method's status is settled before the arguments are looked at. With nothing to test the
    // call succeeds and leaves *positive as the caller set it.
    if (positive == nullptr || data == nullptr || count < 1) {
        return 1;
    }
    const auto* bytes = static_cast<const unsigned char*>(data);
    const std::size_t size = vnuDataTypeElementSize(resolved);
    bool any = false;
    for (int i = 0; i < count && !any; ++i) {
        const unsigned char* e = bytes + static_cast<std::size_t>(i) * size;
        switch (resolved) {
        // Elements are copied out with memcpy because the raw bytes need not be aligned for their
        // type. A NaN compares as not positive.
        case VN_DTYPE_DOUBLE: { double v; std::memcpy(&v, e, sizeof v); any = v > 0.0; break; }
        case VN_DTYPE_SINGLE: { float v; std::memcpy(&v, e, sizeof v); any = v > 0.0F; break; }
        case 2: { std::int8_t v; std::memcpy(&v, e, sizeof v); any = v > 0; break; }
        case 3: case VN_DTYPE_BOOLEAN: any = *e != 0; break;
        case 4: { std::int16_t v; std::memcpy(&v, e, sizeof v); any = v > 0; break; }
        case 5: { std::uint16_t v; std::memcpy(&v, e, sizeof v); any = v > 0; break; }
        case 6: { std::int32_t v; std::memcpy(&v, e, sizeof v); any = v > 0; break; }
        case 7: { std::uint32_t v; std::memcpy(&v, e, sizeof v); any = v > 0; break; }
        default: { double v; std::memcpy(&v, e, sizeof v); any = v > 0.0; break; }
        }
    }
    *positive = any;
    return 1;
}

int VNTypeSys::DataTypeTable::convertToUsingSrcIdWithStatus(int dstId, void* dst, int srcId, const void* src,
                                                            int count) const
{
    // Picks the number format for one side of the conversion and answers false if the type cannot
    // convert. Registered types and the function-call type are handled as doubles.
    const auto asNumber = [this](int id, int& code) {
        const int resolved = getDataTypeAliasedThruTo(id);
        const DataType* entry = getDataType(resolved);
        if (entry == nullptr || entry->convertFails || (!checkForBuiltInDataType(resolved) && !entry->hasConversion)) {
            return false;
        }
        code = checkForBuiltInDataType(resolved) && resolved != VN_DTYPE_FCN_CALL ? resolved : VN_DTYPE_DOUBLE;
        return true;
    };
    int from = VN_DTYPE_DOUBLE;
    int to = VN_DTYPE_DOUBLE;
    // Both types are checked before the count, so an unusable type gives 0 even for an empty
    // request.
    if (!asNumber(srcId, from) || !asNumber(dstId, to)) {
        return 0;
    }
    if (count < 1) {
        return 1;
    }
    return utVnDtypeConvFcn(this, src, dst, count, count, false, false, from, to, 0, 0) ? 1 : 0;
}

vnsvDiagnosticImpl* VNTypeSys::DataTypeTable::takeErrorQueue() noexcept
{
    vnsvDiagnosticImpl* queue = mErrorQueue;
    // Clearing the member passes ownership to the caller; otherwise the destructor would discard
    // diagnostics the caller still holds.
    mErrorQueue = nullptr;
    return queue;
}

void VNTypeSys::DataTypeTable::appendToErrorQueue(vnsvDiagnosticImpl* diagnostic)
{
    vnsvConcatenateDiagnosticsNoCheck(mErrorQueue, diagnostic, false);
}

bool IsBuiltInOrUFix1DataType(const VNTypeSys::DataTypeTable* table, int id)
{
    // Without a table there are no aliases to follow and no names to compare, so only the built-in
    // id range counts.
    if (table == nullptr) {
        return id >= 0 && id < VN_NUM_BUILTIN_DTYPES;
    }
    const int resolved = table->getDataTypeAliasedThruTo(id);
    return table->checkForBuiltInDataType(resolved) || table->getDataTypeName(resolved) == "ufix1";
}

vnsvDiagnosticImpl* BlockUtilities::vnExtractErrorQueueFromDTATypeTable(VNTypeSys::DataTypeTable* table)
{
    return table == nullptr ? nullptr : table->takeErrorQueue();
}
