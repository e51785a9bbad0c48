/*
 * Gives the record base its out-of-line virtual destructor.
 */
#include "platform/blockdiagram/blockcore/VnSyntBlockInfo.hpp"

VnSyntBlockInfo::~VnSyntBlockInfo() = default;
