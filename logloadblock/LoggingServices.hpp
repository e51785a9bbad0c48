#pragma once
// The engine services the logging blocks reach through a block's context, by name. A block whose
// context lacks one is refused with an internal error rather than left to fail on a null service.

#include "platform/blockdiagram/blockcore/DataTypeBlockContext.hpp"
#include "platform/blockdiagram/blockcore/LoggingBlockContext.hpp"

class VNBlock;

namespace vng_blk::detail {

const vng::LoggingBlockContext& loggingService(const VNBlock* block);
const DataTypeBlockContext& dataTypeService(const VNBlock* block);
// Throws an internal error that names what is missing.
[[noreturn]] void throwInternalError(const char* what);

} // namespace vng_blk::detail
