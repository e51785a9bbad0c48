#pragma once
// Queries of the type system about struct data types (structures and buses).

#include "buildinfo/vn_export.hpp"

#include <cstdint>

namespace VNTypeSys {
class DataTypeTable;
}

// Whether the id, resolved through its aliases, names a struct type of the table.
VN_EXPORT bool DtIsStructDataType(const VNTypeSys::DataTypeTable* table, int id) noexcept;
// The four checksum words of the struct type that the id resolves to through its aliases; null when
// it names no struct type. The words belong to the table's entry.
VN_EXPORT const std::uint32_t* DtGetStructDataTypeChecksum(const VNTypeSys::DataTypeTable* table, int id) noexcept;
// Whether that struct type is anonymous (made for a value without a named type); false when the id
// names no struct type.
VN_EXPORT bool DtGetStructDataTypeIsAnonymous(const VNTypeSys::DataTypeTable* table, int id) noexcept;
