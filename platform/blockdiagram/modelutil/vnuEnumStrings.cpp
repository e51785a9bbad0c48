#include "platform/blockdiagram/modelutil/vnuEnumStrings.hpp"

#include "messages/SmartEnumValuesDeleter.hpp"

void vnuFreeEnumStrings(const EnumStrs* table)
{
    SmartEnumValuesDeleter::freeEnumStrs(const_cast<EnumStrs*>(table));
}
