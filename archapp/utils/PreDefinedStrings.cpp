/*
 * Defines the strings that the codecs and outside users share, once for the whole library. They
 * are std::u16string objects that may be set up at run time, so a static initializer in another
 * source file cannot count on finding them filled.
 */
#include "archapp/utils/PreDefinedStrings.hpp"

#include "messages/FileStatics.hpp"

VN_FILE_STATICS();

namespace vn::sysarch::design_utils {

// The colon is part of each prefix: dt2ustr writes it and ustr2dt compares the whole text, so
// "Bus" without it does not match.
const std::u16string PreDefinedStrings::UDT_USTR_INHERIT_PREFIX = u"Inherit:";
const std::u16string PreDefinedStrings::UDT_USTR_ENUM_PREFIX = u"Enum:";
const std::u16string PreDefinedStrings::UDT_USTR_FIXDT_PREFIX = u"fixdt:";
const std::u16string PreDefinedStrings::UDT_USTR_BUS_PREFIX = u"Bus:";
const std::u16string PreDefinedStrings::CONTENTCS = u"ContentCS";
const std::u16string PreDefinedStrings::INTERFACECS = u"InterfaceCS";
const std::u16string PreDefinedStrings::PARAMETERCS = u"ParameterCS";
const std::u16string PreDefinedStrings::DATATYPE = u"DataType";
const std::u16string PreDefinedStrings::DATATYPECS = u"DataTypeChecksum";
const std::u16string PreDefinedStrings::UNITS = u"Units";
const std::u16string PreDefinedStrings::DIMS = u"Dimensions";
const std::u16string PreDefinedStrings::SYMDIMS = u"SymbolicDimensions";
const std::u16string PreDefinedStrings::DIMSMODE = u"DimensionsMode";
const std::u16string PreDefinedStrings::COMPLEXITY = u"Complexity";
const std::u16string PreDefinedStrings::SAMPLINGMODE = u"SamplingMode";

} // namespace vn::sysarch::design_utils
