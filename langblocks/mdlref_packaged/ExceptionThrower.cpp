/*
 * Gives the abstract thrower's virtual destructor its one out-of-line definition.
 */
#include "langblocks/mdlref_packaged/ExceptionThrower.hpp"

#include "messages/FileStatics.hpp"

namespace mdlref {

ExceptionThrower::~ExceptionThrower() = default;

} // namespace mdlref

VN_FILE_STATICS();
