/*
 * Converts signal attributes to text and back, with a pair of functions each for dimensions,
 * symbolic dimensions and data types. Special values are settled first, by fixed texts or ids, and
 * the rest goes through the type system's tables or a list split at commas. The pairs are not
 * exact inverses, because several values can share one text: rank 0 and a single dimension of size
 * 1 both write "[1]".
 */
#include "archapp/utils/InterfaceValueCodecs.hpp"

#include "archapp/utils/PreDefinedStrings.hpp"
#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/modelservices/vnsvStringConversions.hpp"
#include "platform/blockdiagram/modelservices/vnsvStringUtilities.hpp"
#include "platform/blockdiagram/typesystem/DataTypeTable.hpp"
#include "platform/blockdiagram/typesystem/SymbolicDimsTable.hpp"
#include "platform/blockdiagram/typesystem/VnDims.hpp"

#include <boost/lexical_cast.hpp>

#include <limits>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace vn::sysarch::design_utils {

namespace {

constexpr std::u16string_view kDynamicDims = u"[-1]";
constexpr std::u16string_view kInherit = u"inherit";
constexpr std::u16string_view kAuto = u"auto";

// The names of the predefined types that are not built in, and their fixed ids.
struct PredefinedName {
    std::int32_t id;
    std::u16string_view name;
};
// Used for reading only; predefinedName holds the same pairs for writing, so a change to one must
// be made in the other. An id 14 that the table counts as predefined would write
// "timer_uint32_pair" and read back as 13.
constexpr PredefinedName kPredefined[] = {
    {9, u"fcn_call"}, {10, u"integer"}, {11, u"pointer"}, {12, u"action"}, {13, u"timer_uint32_pair"},
};

// Every predefined id past those with a name of their own writes as the timer pair.
std::u16string_view predefinedName(int id)
{
    switch (id) {
    case 9:
        return u"fcn_call";
    case 10:
        return u"integer";
    case 11:
        return u"pointer";
    case 12:
        return u"action";
    default:
        return u"timer_uint32_pair";
    }
}

std::u16string decimal(long long value)
{
    return ConvertStdStringToUString(std::to_string(value), true);
}

[[noreturn]] void refuseDimensions()
{
    // This is the exception type that lexical_cast throws for a malformed size, so callers of
    // ustr2dim can handle both failures in one place.
    throw boost::bad_lexical_cast(typeid(std::u16string), typeid(int));
}

// The element count of the sizes. Computed in 64 bits: a count the 32-bit width cannot hold is
// refused rather than wrapped. A zero size makes any product 0; otherwise the magnitude only grows,
// so the first product past the limit decides.
int elementCount(const std::vector<int>& sizes)
{
    // Zeros are looked for first because the limit test below would otherwise refuse {65536,
    // 65536, 0} at 4294967296, before it reached the zero.
    for (const int size : sizes) {
        if (size == 0) {
            return 0;
        }
    }
    constexpr long long kMin = std::numeric_limits<int>::min();
    constexpr long long kMax = std::numeric_limits<int>::max();
    long long count = 1;
    for (const int size : sizes) {
        // The product cannot overflow: count fits 32 bits before each step, so multiplying it by
        // another 32-bit size gives a magnitude of at most 2 to the power 62.
        count *= size;
        if (count > kMax || count < kMin) {
            refuseDimensions();
        }
    }
    return static_cast<int>(count);
}

} // namespace

std::u16string dims2ustr(const VnDims& dims)
{
    if (&dims == &VnDims::DYN_DIMS) {
        return std::u16string(kDynamicDims);
    }
    const int rank = dims.getNumDims();
    std::u16string text = u"[";
    text += decimal(rank == 0 ? 1 : dims.getDim(0));
    for (int i = 1; i < rank; ++i) {
        text += u',';
        text += decimal(dims.getDim(i));
    }
    text += u']';
    return text;
}

VnDims ustr2dim(const std::u16string& text)
{
    // For "[2,3]" this takes three characters from position 1, which leaves "2,3".
    const std::u16string inner = text.substr(1, text.size() - 2);
    if (inner == u"-1") {
        return VnDims(VnDims::DYN_DIMS);
    }
    std::vector<int> sizes;
    for (const std::u16string& piece : delimited_ustring_to_vector(inner, u',', false)) {
        sizes.push_back(boost::lexical_cast<int>(piece));
    }
    VnDims dims;
    // "[2,3]" arrives here as 6 elements, rank 2 and the sizes 2 and 3.
    dims.initialize(elementCount(sizes), static_cast<int>(sizes.size()), sizes.data());
    return dims;
}

std::u16string symdims2ustr(std::int32_t id, const VNTypeSys::SymbolicDimsTable& table)
{
    if (id == 0) {
        return {};
    }
    if (id == -1) {
        return std::u16string(kInherit);
    }
    return ConvertStdStringToUString(table.getSymbolicDims(id).toString(), true);
}

std::int32_t ustr2symdims(VNTypeSys::SymbolicDimsTable& table, const std::u16string& text)
{
    if (text.empty()) {
        return 0;
    }
    if (text == kInherit) {
        return -1;
    }
    if (text.front() == u'[') {
        const std::u16string collapsed = vnsvRemoveExtraSpacesUString(text);
        // The brackets are cut off by position, so the closing one must be the last character of
        // the collapsed text.
        const std::u16string inner = collapsed.substr(1, collapsed.size() - 2);
        std::vector<int> ids;
        for (const std::u16string& piece : delimited_ustring_to_vector(inner, u',', false)) {
            ids.push_back(table.getSymbolicDimsId(ConvertUStringToStdString(piece, true)));
        }
        return VNTypeSys::SymbolicDimsND(table, ids);
    }
    return table.getSymbolicDimsId(ConvertUStringToStdString(text, true));
}

void dt2ustr(const VNTypeSys::DataType& type, const VNTypeSys::DataTypeTable& table, std::u16string& prefix,
             std::u16string& name)
{
    const int id = type.id;
    const std::u16string ownName = ConvertStdStringToUString(type.name, true);
    if (id == -1) {
        prefix = PreDefinedStrings::UDT_USTR_INHERIT_PREFIX;
        name = kAuto;
        return;
    }
    if (table.checkForBuiltInDataType(id)) {
        name = ConvertStdStringToUString(VNTypeSys::DataTypeTable::nameOfBuiltInDataType(id), true);
        return;
    }
    if (table.isPredefinedDataType(id)) {
        name = predefinedName(id);
        return;
    }
    // Bus and fixed-point are judged on the type behind the alias, but the name written stays the
    // type's own: an alias MyBus of a bus gives the prefix "Bus:" and the name "MyBus".
    const int resolved = table.getDataTypeAliasedThruTo(id);
    if (table.isBusType(resolved)) {
        prefix = PreDefinedStrings::UDT_USTR_BUS_PREFIX;
    } else if (table.isDataTypeOfCategory(resolved, VNTypeSys::DT_CATEGORY_FIXPT)) {
        prefix = PreDefinedStrings::UDT_USTR_FIXDT_PREFIX;
    } else if (table.isEnumType(id)) {
        prefix = PreDefinedStrings::UDT_USTR_ENUM_PREFIX;
    }
    name = ownName;
}

std::int32_t ustr2dt(const VNTypeSys::DataTypeTable& table, const std::u16string& prefix, const std::u16string& name)
{
    // The prefix alone decides here; the name is not looked at.
    if (prefix == PreDefinedStrings::UDT_USTR_INHERIT_PREFIX) {
        return -1;
    }
    const std::string narrow = ConvertUStringToStdString(name, true);
    // Built-in and predefined names win over the remaining prefixes: "Bus:" with the name "action"
    // never reaches the table.
    if (const int builtIn = VNTypeSys::DataTypeTable::getBuiltInDataType(narrow); builtIn >= 0) {
        return builtIn;
    }
    for (const PredefinedName& p : kPredefined) {
        if (name == p.name) {
            return p.id;
        }
    }
    if (prefix == PreDefinedStrings::UDT_USTR_FIXDT_PREFIX || prefix == PreDefinedStrings::UDT_USTR_BUS_PREFIX ||
        prefix == PreDefinedStrings::UDT_USTR_ENUM_PREFIX) {
        return table.getDataTypeId(narrow);
    }
    // A name that is neither built-in nor predefined and has none of the three prefixes ends here,
    // without a table lookup.
    return -1;
}

} // namespace vn::sysarch::design_utils

VN_FILE_STATICS();
