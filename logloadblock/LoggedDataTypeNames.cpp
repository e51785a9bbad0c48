#include "logloadblock/LoggedDataTypeNames.hpp"

#include "messages/FileStatics.hpp"

namespace vng_blk {

const std::array<const char*, 16> LoggedDataTypeNames = {
    "fixed-point", "date-time", "string", "scaled-double", "double", "single", "boolean", "logical",
    "int8",        "uint8",     "int16",  "uint16",        "int32",  "uint32", "int64",   "uint64"};

} // namespace vng_blk

VN_FILE_STATICS();
