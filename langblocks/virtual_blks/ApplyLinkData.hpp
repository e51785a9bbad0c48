#pragma once
// Writes the link data of a block and of its ancestors (parameter values the user changed on blocks
// inside a link) back onto a block just copied in from its library, and onto the blocks inside it.

#include "buildinfo/vn_export.hpp"

#include <map>
#include <string>

class VNBlock;

// The rename map (null: none) redirects values recorded for a path below the block (relative, "/"
// between levels) to the path that replaces it in the new copy. Single values that cannot be
// applied are skipped; exceptions of setters and of the engine context reach the caller.
VN_EXPORT void ApplyLinkData(VNBlock* block, const std::map<std::u16string, std::u16string>* renames);
