#pragma once
// The editor's refresh of an open block dialog from the block's parameter states: which
// parameters are enabled, which are shown. There is no dialog here; each refresh is counted in the
// block's values record (nothing happens for a block without one).

#include "buildinfo/vn_export.hpp"

class VNBlock;

VN_EXPORT void blk_UpdateIntrinsicDialogEnables(VNBlock* block);
VN_EXPORT void blk_UpdateIntrinsicDialogVisibles(VNBlock* block);
// The dialog's prompts are brought up to date from the block's values record; the dialog is built
// anew. Each is counted too.
VN_EXPORT void blk_UpdateIntrinsicDialogPrompts(VNBlock* block);
VN_EXPORT void blk_ForceRefreshOfIntrinsicDialog(VNBlock* block);
