#include "archapp/utils/PreDefinedStrings.hpp"

#include <gtest/gtest.h>

#include <string>

using vn::sysarch::design_utils::PreDefinedStrings;

TEST(PreDefinedStrings, HoldTheInterfaceModelsTexts)
{
    const struct {
        const std::u16string& member;
        const char16_t* text;
    } cases[] = {
        {PreDefinedStrings::UDT_USTR_INHERIT_PREFIX, u"Inherit:"},
        {PreDefinedStrings::UDT_USTR_ENUM_PREFIX, u"Enum:"},
        {PreDefinedStrings::UDT_USTR_FIXDT_PREFIX, u"fixdt:"},
        {PreDefinedStrings::UDT_USTR_BUS_PREFIX, u"Bus:"},
        {PreDefinedStrings::CONTENTCS, u"ContentCS"},
        {PreDefinedStrings::INTERFACECS, u"InterfaceCS"},
        {PreDefinedStrings::PARAMETERCS, u"ParameterCS"},
        {PreDefinedStrings::DATATYPE, u"DataType"},
        {PreDefinedStrings::DATATYPECS, u"DataTypeChecksum"},
        {PreDefinedStrings::UNITS, u"Units"},
        {PreDefinedStrings::DIMS, u"Dimensions"},
        {PreDefinedStrings::SYMDIMS, u"SymbolicDimensions"},
        {PreDefinedStrings::DIMSMODE, u"DimensionsMode"},
        {PreDefinedStrings::COMPLEXITY, u"Complexity"},
        {PreDefinedStrings::SAMPLINGMODE, u"SamplingMode"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.member, c.text);
    }
}
