#pragma once
// Re-applying a block's library-link data (its instance data and, for a subsystem, what its library
// block holds) after the link was refreshed.

#include "buildinfo/vn_export.hpp"

#include <map>
#include <string>

class VNBlock;

// The second argument maps parameter names to values to apply besides the link's own (null: none).
// Applying is the link machinery's, which is not here yet: asking throws an internal error rather
// than leaving the block unchanged unnoticed.
VN_EXPORT void ApplyLinkData(VNBlock* block, const std::map<std::u16string, std::u16string>* values);
