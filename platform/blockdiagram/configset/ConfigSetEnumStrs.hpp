#pragma once
// The configuration library's choice tables of the hardware settings whose values are texts.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/modelservices/EnumStrs.hpp"

// "ProdIntDivRoundTo": 0 "Undefined", 1 "Zero", 2 "Floor".
VN_EXPORT extern const EnumStrs IntegerDivisionRoundTo_EnumStr;
// "ProdEndianess": 0 "Unspecified", 1 "LittleEndian", 2 "BigEndian".
VN_EXPORT extern const EnumStrs Endianess_EnumStr;
// "ProdLargestAtomicInteger": 0 "Char", 1 "Short", 2 "Int", 3 "Long", 4 "LongLong".
VN_EXPORT extern const EnumStrs IntegerType_EnumStr;
// "ProdLargestAtomicFloat": 0 "None", 1 "Float", 2 "Double".
VN_EXPORT extern const EnumStrs FloatType_EnumStr;
