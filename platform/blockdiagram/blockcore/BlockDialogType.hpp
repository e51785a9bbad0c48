#pragma once
// The dialog type string of a block: the type users see in its dialog. A masked block shows its
// mask's type (when the mask has one); any other block its block type name.

#include "buildinfo/vn_export.hpp"

#include <string>

class VNBlock;

// Empty for a null block.
VN_EXPORT std::u16string getBlockDialogTypeStringWithQuillanAndMaskChecks(const VNBlock* block);
