#include "langblocks/ctrlport/ControlPortBlock.hpp"

#include "messages/FileStatics.hpp"

ControlPortBlock::ControlPortBlock(InternalBlockTypeEnum type, VnBlockContext* context) : VNBlock(type, context) {}

ControlPortBlock::ControlPortBlock(const ControlPortBlock& other) : VNBlock(other) {}

ControlPortBlock::~ControlPortBlock() = default;

VN_FILE_STATICS();
