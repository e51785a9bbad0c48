#pragma once
// Switches the engine registers and the language blocks read.

#include "platform/blockdiagram/VnFeature.hpp"

// Initialize, terminate and reset subsystems: on above 0; off by default.
VN_DECLARE_FEATURE(InitTermSubsystems);
