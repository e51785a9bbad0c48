/*
 * Answers questions about struct types by resolving an id through its aliases once, in a shared
 * helper, and reading the entry found there. A null table, an unknown id or a type of another
 * category all end as a null entry, which each query turns into its own negative answer.
 */
#include "platform/blockdiagram/typesystem/DtStructTypes.hpp"

#include "platform/blockdiagram/typesystem/DataTypeTable.hpp"

namespace {

const VNTypeSys::DataType* structTypeOf(const VNTypeSys::DataTypeTable* table, int id) noexcept
{
    if (table == nullptr || !table->isValidId(id)) {
        return nullptr;
    }
    const VNTypeSys::DataType* type = table->getDataType(table->getDataTypeAliasedThruTo(id));
    // Tests the category and not the bus flag, so plain structures qualify as well as buses.
    return type != nullptr && type->category == VNTypeSys::DT_CATEGORY_STRUCT ? type : nullptr;
}

} // namespace

bool DtIsStructDataType(const VNTypeSys::DataTypeTable* table, int id) noexcept
{
    return structTypeOf(table, id) != nullptr;
}

const std::uint32_t* DtGetStructDataTypeChecksum(const VNTypeSys::DataTypeTable* table, int id) noexcept
{
    const VNTypeSys::DataType* type = structTypeOf(table, id);
    return type == nullptr ? nullptr : type->checksum.data();
}

bool DtGetStructDataTypeIsAnonymous(const VNTypeSys::DataTypeTable* table, int id) noexcept
{
    const VNTypeSys::DataType* type = structTypeOf(table, id);
    return type != nullptr && type->isAnonymous;
}
