#pragma once
// The normal-mode model blocks of a top-model run: from the name of the diagram that a model
// block's instance uses (its NormalModeModelName) to the block. Entries with equal names keep their
// insertion order; "the block listed first under a name" is the first such entry.

#include "platform/blockdiagram/VnFeature.hpp"

#include <map>
#include <string>

class VNBlock;

namespace mdlref {
using NormalModeModelBlockMap = std::multimap<std::u16string, VNBlock*>;
} // namespace mdlref

// On: the instances of one referenced model share one compiled diagram. Off (the default): each
// further instance uses its own copy of the diagram under another name.
VN_DECLARE_FEATURE(ReuseCompileForMultiInstanceModelRef);
