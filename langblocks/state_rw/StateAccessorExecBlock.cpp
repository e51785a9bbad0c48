/*
 * Gives the accessors' common execution-block base its out-of-line virtual destructor.
 */
#include "langblocks/state_rw/StateAccessorExecBlock.hpp"

#include "messages/FileStatics.hpp"

StateAccessorExecBlock::~StateAccessorExecBlock() = default;

VN_FILE_STATICS();
