#include "platform/blockdiagram/configset/ConfigSetEnumStrs.hpp"

// Constant rows: the tables are ready before any other file's initialisers run.
namespace {

constexpr EnumStrValue kIntegerDivisionRoundTo[] = {{"Undefined", 0}, {"Zero", 1}, {"Floor", 2}};
constexpr EnumStrValue kEndianess[] = {{"Unspecified", 0}, {"LittleEndian", 1}, {"BigEndian", 2}};
constexpr EnumStrValue kIntegerType[] = {{"Char", 0}, {"Short", 1}, {"Int", 2}, {"Long", 3}, {"LongLong", 4}};
constexpr EnumStrValue kFloatType[] = {{"None", 0}, {"Float", 1}, {"Double", 2}};

} // namespace

const EnumStrs IntegerDivisionRoundTo_EnumStr{3, kIntegerDivisionRoundTo};
const EnumStrs Endianess_EnumStr{3, kEndianess};
const EnumStrs IntegerType_EnumStr{5, kIntegerType};
const EnumStrs FloatType_EnumStr{3, kFloatType};
