#pragma once
// The data-type table of a block diagram. Ids 0 to 9 are the built-in types (0 double, 1 single,
// 2 int8, 3 uint8, 4 int16, 5 uint16, 6 int32, 7 uint32, 8 boolean, 9 function call); further types
// are registered by name. A registered entry marked predefined stands for one of the platform's own
// types that are not built in ("integer", "pointer", "action", "timer_uint32_pair"). A type may be an alias of another: it is "aliased through" to the end of
// that chain, and its base id is the base id of the type it aliases. The replacement id of a type
// (-10 when none is set) is the alias that stands in for it.
//
// The queries take any id: an id without an entry (-1, -10 and out-of-range ids included) is passed
// through unchanged by the resolving queries and answers false, an empty name or -10 elsewhere.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/VnSharedConstants.hpp"

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class vnsvDiagnosticImpl;

namespace VNTypeSys {

// Category codes of the category test.
enum DataTypeCategory : int {
    DT_CATEGORY_OTHER = 0,
    DT_CATEGORY_BUILTIN = 1,
    DT_CATEGORY_FIXPT = 2,
    DT_CATEGORY_ENUM = 3,
    DT_CATEGORY_STRUCT = 4, // structures and buses
    DT_CATEGORY_DATETIME = 5,
    DT_CATEGORY_STRING = 6,
};

// Who registers a type (the registering service's code).
enum DataTypeSource : int { DT_SOURCE_UNSPECIFIED = 0 };

// One entry of the table. Plain data: registration fills it; tests may set the fields directly.
struct VN_EXPORT DataType {
    std::string name;
    int id = -1;
    int aliasedTo = -1;    // the type this one is an alias of; -1 for none
    int baseId = -1;       // the type it rests on (itself for a plain type)
    int category = DT_CATEGORY_OTHER;
    int replacementId = VN_DTYPE_NONE;
    int source = 0; // who registered it (10 for the alias types of a propagation run)
    int loggingId = -1; // the id the logging library knows the type by; -1: the type's own id
    bool isEnum = false;
    bool isBus = false;
    // The elements of a bus type, in order: name, data type id and width (2 or more: an array of
    // that element type). Empty for any other type.
    struct BusElement {
        std::string name;
        int dataType = -1;
        int width = 1;
    };
    std::vector<BusElement> busElements;
    bool isPredefined = false; // one of the platform's own types beyond the built-in ones
    double fixptSlope = 1.0;
    double fixptBias = 0.0;
    // A fixed-point type whose values are held as doubles (its stored values are no integers).
    bool isScaledDouble = false;
    std::array<std::uint32_t, 4> checksum{}; // the type's own 128-bit checksum
    bool isUnsigned = false;     // a registered numeric type without sign (built-ins go by id)
    bool hasConversion = true;   // values convert to and from the other types
    // The bytes of the type's ground value (the value an unconnected input reads); empty: all
    // bytes zero.
    std::vector<unsigned char> groundValue;

    // The is-positive method of the type: registered (built-in types always are); a registered
    // method may fail on the values it is given (its status then is 0).
    bool hasIsPositiveMethod = true;
    bool isPositiveFails = false;
    // A struct type made for a value without a named type of its own (an anonymous structure).
    bool isAnonymous = false;
    // The type's registered conversion fails on the values it is given (its status then is 0).
    bool convertFails = false;
    // The storage size of a registered opaque type in the engine's units (-1: not set).
    int size = -1;
    // An attribute of the entry that registration sets (the engine's meaning); a service that
    // registers an object type of generated code clears it.
    bool entryFlag = true;

    bool isDataTypeIntDT() const noexcept;
};

class VN_EXPORT DataTypeTable {
public:
    DataTypeTable(); // the ten built-in types
    // Discards what the error queue still holds.
    ~DataTypeTable();
    DataTypeTable(const DataTypeTable&) = delete;
    DataTypeTable& operator=(const DataTypeTable&) = delete;

    int getNumDataTypes() const noexcept { return static_cast<int>(mTypes.size()); }
    bool isValidId(int id) const noexcept { return id >= 0 && id < getNumDataTypes(); }
    // The entry of an id, or null.
    const DataType* getDataType(int id) const noexcept;
    DataType* getDataType(int id) noexcept;

    bool checkForBuiltInDataType(int id) const noexcept { return id >= 0 && id < VN_NUM_BUILTIN_DTYPES; }
    // The built-in types and the entries marked predefined.
    bool isPredefinedDataType(int id) const noexcept;
    // The built-in id of a name ("double" ...), or -1.
    static int getBuiltInDataType(const std::string& name) noexcept;
    // The name of a built-in id, or null.
    static const char* nameOfBuiltInDataType(int id) noexcept;

    // The id registered under a name, or -1.
    int getDataTypeId(const std::string& name) const noexcept;
    // The id of a type named by a text that names a type of the base workspace: with the resolution
    // 2 a name not registered yet is registered then (source 0); any other resolution answers only
    // registered names (-1 otherwise). The last argument is the type system's and is not used.
    int getDataTypeIdFromName(const std::string& name, int resolution, int reserved);
    // The entry's name; empty for an id without an entry.
    const std::string& getDataTypeName(int id) const noexcept;
    // The end of the id's alias chain.
    int getDataTypeAliasedThruTo(int id) const noexcept;
    // The id the type rests on; an id without an entry is its own base.
    int getDataTypeBaseId(int id) const noexcept;
    // The nearest type both ids are aliases of (either id itself included); the shared base id when
    // the chains meet only there; -2 for unrelated ids.
    int getDataTypeIdCommonAncestor(int a, int b) const noexcept;
    // Category of the type an id is aliased through to (DT_CATEGORY_OTHER without an entry).
    int getDataTypeCategory(int id) const noexcept;
    bool isDataTypeOfCategory(int id, int category) const noexcept { return getDataTypeCategory(id) == category; }
    bool isEnumType(int id) const noexcept;
    bool isBusType(int id) const noexcept;
    // Whether the type (resolved through aliases) has a sign: double, single, int8, int16 and int32
    // among the built-in types; a registered type unless marked unsigned.
    bool isSignedDataType(int id) const noexcept;
    // Whether the type (resolved through aliases) has a registered conversion to and from the other
    // types; false for an id without an entry.
    bool hasRegisteredConversion(int id) const noexcept;
    double getDataTypeFixptSlope(int id) const noexcept;
    // The entry's logging id (its own id unless one is set); -1 for an id without an entry.
    int getDataTypeLoggingId(int id) const noexcept;
    double getDataTypeFixptBias(int id) const noexcept;
    // Whether the type (resolved through aliases) is a fixed-point type held in stored integers
    // rather than a scaled double; false for an id without an entry.
    bool IsFixptDTNotScaledDouble(int id) const noexcept;
    // The ground value of the type (resolved through aliases) as `size` bytes: the entry's own
    // bytes when it has as many, else zero bytes (of at most 64; null for a larger size without
    // bytes of its own).
    const unsigned char* getDataTypeGroundValue(int id, std::size_t size) const noexcept;

    int getDataTypeReplacementId(int id) const noexcept;
    // Ids without an entry are ignored.
    void setDataTypeReplacementId(int id, int replacementId) noexcept;

    // Makes `aliasId` an alias of `targetId`: it takes the target's base id. Throws the diagnostic
    // exception Vantric:DataType:InvalidAliasDataType when either id has no entry or the alias would
    // make a cycle.
    void setDataTypeIdAliasedTo(int aliasId, int targetId);

    // Registers a new type; answers the id of an already registered name unchanged.
    int registerDataType(const std::string& name, int source);
    // Registers a bus type of the name (a structure of no elements until they are given); the text is
    // the registering service's and not kept. An already registered name answers its id unchanged
    // (-1 when that type is no bus).
    int registerBusDataType(const std::string& name, DataTypeSource source, const char* text);

    // Whether the type (resolved through aliases) offers an is-positive method; false for an id
    // without an entry.
    bool hasIsPositiveMethod(int id) const noexcept;
    // Tests `count` elements at `data` (laid out as the type's elements: the built-in types by their
    // widths, any other type as doubles) and sets `*positive` when one of them is above zero
    // (boolean: nonzero). Answers the status: 1 on success, 0 when the type has no working method
    // (then `*positive` is left alone). `reserved` is the engine's and not used.
    int isPositiveWithStatus(int id, int count, const void* data, void* reserved, bool* positive) const;
    // Converts `count` elements of type `srcId` at `src` into elements of type `dstId` at `dst`
    // (both resolved through aliases; built-in numbers by their widths, saturating and rounding
    // toward zero; any other type with a conversion as doubles). Answers the status: 1 on success,
    // 0 when a type has no working conversion (nothing is written).
    int convertToUsingSrcIdWithStatus(int dstId, void* dst, int srcId, const void* src, int count) const;
    // The detail text a failing method left (empty: none), kept until cleared.
    bool hasPendingErrorDetail() const noexcept { return !mPendingErrorDetail.empty(); }
    const std::string& getPendingErrorDetail() const noexcept { return mPendingErrorDetail; }
    void setPendingErrorDetail(const std::string& text) { mPendingErrorDetail = text; }
    void clearPendingErrorDetail() noexcept { mPendingErrorDetail.clear(); }
    // The table's error queue: the diagnostics its methods collected, handed over (null when none).
    vnsvDiagnosticImpl* takeErrorQueue() noexcept;
    void appendToErrorQueue(vnsvDiagnosticImpl* diagnostic);

private:
    std::vector<DataType> mTypes;
    std::unordered_map<std::string, int> mByName;
    std::string mPendingErrorDetail;
    vnsvDiagnosticImpl* mErrorQueue = nullptr;
};

} // namespace VNTypeSys

// Registers a type in the table (the path names the defining scope and may be empty) and stores its
// id; an empty name or a null table answers a diagnostic and leaves the id alone.
vnsvDiagnosticImpl* RegisterDataType(VNTypeSys::DataTypeTable* table, const char* path, const char* name, int source,
                                     int* id);

// Whether a fixed-point type (resolved through aliases) can hold zero exactly: its bias is a whole
// multiple of its slope. True for any type that is not fixed point.
VN_EXPORT bool fxpDataTypeCanRepresentZero(const VNTypeSys::DataTypeTable* table, int id);

// Whether the id is a bus type of the table.
bool DtGetDataTypeIsBus(const VNTypeSys::DataTypeTable* table, int id);

// Whether the id (resolved through aliases) is a built-in type or the one-bit unsigned fixed-point
// type "ufix1".
VN_EXPORT bool IsBuiltInOrUFix1DataType(const VNTypeSys::DataTypeTable* table, int id);

namespace BlockUtilities {
// The data-type table's error queue, handed over to the caller (null when empty or no table).
VN_EXPORT vnsvDiagnosticImpl* vnExtractErrorQueueFromDTATypeTable(VNTypeSys::DataTypeTable* table);
} // namespace BlockUtilities
