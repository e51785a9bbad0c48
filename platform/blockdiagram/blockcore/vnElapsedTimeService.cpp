/*
 * Gives the service interface its out-of-line virtual destructor.
 */
#include "platform/blockdiagram/blockcore/vnElapsedTimeService.hpp"

vnElapsedTimeService::~vnElapsedTimeService() = default;
