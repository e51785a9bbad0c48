/*
 * Checks a data type id offered to a block, first that it is known and then, in the stricter
 * variant, that it is not boolean. Both checks prefer the caller's table, then the block's own,
 * and without either they treat the id as a built-in one.
 */
#include "platform/blockdiagram/typesystem/UnifiedBlockDataTypeChecks.hpp"

#include "messages/Vantric/DataType.hpp"
#include "platform/blockdiagram/VnSharedConstants.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/typesystem/DataTypeTable.hpp"

vnsvDiagnosticImpl* UnifiedBlockCheckDataType(const VNBlock* block, int dataType, const VNTypeSys::DataTypeTable* table,
                                              int)
{
    if (block == nullptr || dataType < 0) {
        return nullptr;
    }
    const VNTypeSys::DataTypeTable* t = table != nullptr ? table : block->getGrDataTypeTable();
    const bool known = t != nullptr ? t->isValidId(dataType) : dataType < VN_NUM_BUILTIN_DTYPES;
    return known ? nullptr : block->CreateDiagnostic(Vantric::DataType::DataTypeIdUnknown(block->getFullPath(), dataType), "");
}

vnsvDiagnosticImpl* UnifiedBlockCheckNonBoolDataType(const VNBlock* block, int dataType,
                                                     const VNTypeSys::DataTypeTable* table, int previous)
{
    if (vnsvDiagnosticImpl* d = UnifiedBlockCheckDataType(block, dataType, table, previous)) {
        return d;
    }
    // The first check also returns null for a missing block or an unset type, so both are tested
    // again before the block is used.
    if (block == nullptr || dataType < 0) {
        return nullptr;
    }
    const VNTypeSys::DataTypeTable* t = table != nullptr ? table : block->getGrDataTypeTable();
    const int resolved = t != nullptr ? t->getDataTypeAliasedThruTo(dataType) : dataType;
    return resolved == VN_DTYPE_BOOLEAN
               ? block->CreateDiagnostic(Vantric::DataType::BlockDoesNotAcceptBoolean(block->getFullPath()), "")
               : nullptr;
}
