#include "platform/blockdiagram/modelutil/vnuEnumStrings.hpp"

#include "platform/blockdiagram/modelservices/SmartEnumValuesDeleter.hpp"

void vnuFreeEnumStrings(const EnumStrs* table)
{
    SmartEnumValuesDeleter::freeEnumStrs(const_cast<EnumStrs*>(table));
}
