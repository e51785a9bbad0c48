#include "platform/blockdiagram/VnEngineFeatures.hpp"

VN_DEFINE_FEATURE(InitTermSubsystems, "Initialize, terminate and reset subsystems", "engine/VnEngineFeatures",
                  "Vantric Engine [Subsystem - Semantics]", 0, 0, nullptr);
