#pragma once
// The shared texts of the interface model: the four data-type prefixes and the names outside users
// of the library give the attributes of an interface (checksums, data type, units, dimensions,
// symbolic dimensions, dimensions mode, complexity, sampling mode).

#include "buildinfo/vn_export.hpp"

#include <string>

namespace vn::sysarch::design_utils {

class VN_EXPORT PreDefinedStrings {
public:
    static const std::u16string UDT_USTR_INHERIT_PREFIX;
    static const std::u16string UDT_USTR_ENUM_PREFIX;
    static const std::u16string UDT_USTR_FIXDT_PREFIX;
    static const std::u16string UDT_USTR_BUS_PREFIX;
    static const std::u16string CONTENTCS;
    static const std::u16string INTERFACECS;
    static const std::u16string PARAMETERCS;
    static const std::u16string DATATYPE;
    static const std::u16string DATATYPECS;
    static const std::u16string UNITS;
    static const std::u16string DIMS;
    static const std::u16string SYMDIMS;
    static const std::u16string DIMSMODE;
    static const std::u16string COMPLEXITY;
    static const std::u16string SAMPLINGMODE;
};

} // namespace vn::sysarch::design_utils
