#pragma once
// The discrete-event domain: what the discrete-event blocks of other products reach the library
// through, and the switch of their entity-move animation.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/VnFeature.hpp"

// Animation delay for entity move transactions; read by the outside discrete-event engine only.
VN_DECLARE_FEATURE(NewDESAnimation);
