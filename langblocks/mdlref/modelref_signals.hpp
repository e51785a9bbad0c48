#pragma once
// The model block's signal-logging utilities: what a model block carries over from a clone and its
// lists of available signals.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/VnFeature.hpp"

class ModelRefBlock;

// Whether a copy takes the cloned logging settings of its source when the source holds them.
VN_DECLARE_FEATURE(CacheClonnedLoggingSettingsFromClone);

// Releases the block's six available-signal lists and resets its cloned logging information.
VN_EXPORT void DestroyAllAvailSigsVectors(ModelRefBlock* block) noexcept;
// Gives the new block a copy of the source's cloned logging information with its stored name, when
// the switch is on and the source holds such information.
VN_EXPORT void CacheClonedLoggingSettings(const ModelRefBlock* source, ModelRefBlock* block);
