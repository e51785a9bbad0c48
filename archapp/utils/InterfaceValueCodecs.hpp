#pragma once
// Text forms of the signal attributes the interface model stores: dimensions ("[2,3]", "[-1]" for a
// dynamically sized signal), symbolic dimensions ("" none, "inherit", a symbol, "[N, M]") and data
// types (a prefix from PreDefinedStrings and a name). The text-to-value direction serves users
// outside the library.

#include "buildinfo/vn_export.hpp"

#include <cstdint>
#include <string>

class VnDims;

namespace VNTypeSys {
struct DataType;
class DataTypeTable;
class SymbolicDimsTable;
} // namespace VNTypeSys

namespace vn::sysarch::design_utils {

// "[-1]" for the shared dynamic value VnDims::DYN_DIMS (that object, not any dynamic value), else
// the sizes: "[2,3]"; a value without dimensions writes "[1]".
VN_EXPORT std::u16string dims2ustr(const VnDims& dims);
// The value of a dimensions text; the outer two characters are taken as the brackets. "[-1]" gives
// a copy of VnDims::DYN_DIMS, "[]" rank 0 with one element. A size that is not a 32-bit decimal
// integer, and an element count that does not fit 32 bits, throw boost::bad_lexical_cast; an empty
// text throws std::out_of_range.
VN_EXPORT VnDims ustr2dim(const std::u16string& text);

// "" for id 0, "inherit" for -1, else the table's text of the id.
VN_EXPORT std::u16string symdims2ustr(std::int32_t id, const VNTypeSys::SymbolicDimsTable& table);
// The id of a symbolic-dimensions text; a bracketed list becomes the table's entry of several
// dimensions (new symbols are added to the table).
VN_EXPORT std::int32_t ustr2symdims(VNTypeSys::SymbolicDimsTable& table, const std::u16string& text);

// Writes the prefix and name of a data type. The prefix is written only for inherited, bus,
// fixed-point and enumeration types; callers pass an empty prefix.
VN_EXPORT void dt2ustr(const VNTypeSys::DataType& type, const VNTypeSys::DataTypeTable& table, std::u16string& prefix,
                       std::u16string& name);
// The id of a prefix and name, or -1 when they do not name a type.
VN_EXPORT std::int32_t ustr2dt(const VNTypeSys::DataTypeTable& table, const std::u16string& prefix,
                               const std::u16string& name);

} // namespace vn::sysarch::design_utils
