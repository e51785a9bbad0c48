#pragma once
// Which run-time methods an S-Function block declares. The S-Function support reads them from the
// block's declared-method word, which the S-Function's registration fills.

#include "buildinfo/vn_export.hpp"

class VNBlock;

VN_EXPORT bool SFcnUpdateMethodExists(const VNBlock* block);
VN_EXPORT bool SFcnDerivMethodExists(const VNBlock* block);
VN_EXPORT bool SFcnConstraintsMethodExists(const VNBlock* block);
// Either forcing-function form.
VN_EXPORT bool SFcnForcingFunctionMethodExists(const VNBlock* block);
VN_EXPORT bool SFcnMassMatrixMethodExists(const VNBlock* block);
VN_EXPORT bool SFcnProjectionMethodExists(const VNBlock* block);
