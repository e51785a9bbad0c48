#pragma once
// The reset port's parameter list and the switch of the resettable-subsystem kind.

#include "platform/blockdiagram/VnFeature.hpp"

// Resettable subsystems: the reset kind is registered at 1 or more (default 2).
VN_DECLARE_FEATURE(ResettableSubsystem);
