/*
 * Gives the service base its out-of-line virtual destructor.
 */
#include "platform/blockdiagram/blockcore/VnContextService.hpp"

VnContextService::~VnContextService() = default;
