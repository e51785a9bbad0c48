#pragma once
// Queries of S-function blocks that other blocks make.

#include "buildinfo/vn_export.hpp"

class VNBlock;
struct SimStruct_tag;

// The S-function block's run-time handle from its S-function information record; null when the
// block (or its record) has none.
VN_EXPORT SimStruct_tag* GetSFcnSimStruct(const VNBlock* block);
