#pragma once
// The engine's checks of a data type offered to a block's port: a diagnostic about the block, or
// null when the type is acceptable. Unset types (-1, -10) pass.

#include "buildinfo/vn_export.hpp"

class VNBlock;
class vnsvDiagnosticImpl;
namespace VNTypeSys {
class DataTypeTable;
}

// Refuses boolean (also through an alias) besides what UnifiedBlockCheckDataType refuses.
VN_EXPORT vnsvDiagnosticImpl* UnifiedBlockCheckNonBoolDataType(const VNBlock* block, int dataType,
                                                               const VNTypeSys::DataTypeTable* table, int previous);
// Refuses an id the table (the block's own when null is given) does not know.
VN_EXPORT vnsvDiagnosticImpl* UnifiedBlockCheckDataType(const VNBlock* block, int dataType,
                                                        const VNTypeSys::DataTypeTable* table, int previous);
