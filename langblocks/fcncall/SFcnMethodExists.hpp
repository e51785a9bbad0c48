#pragma once
// Which run-time methods an S-Function block has. A level-2 S-function answers from the methods its
// instance record registers; an older one by its kind code and counts, and for derivatives by its
// continuous states and rate. An S-Function block the engine has not set up yet (no record or no
// instance record) answers from its kind's declared-method word.

#include "buildinfo/vn_export.hpp"

class VNBlock;

VN_EXPORT bool SFcnUpdateMethodExists(const VNBlock* block);
VN_EXPORT bool SFcnDerivMethodExists(const VNBlock* block);
VN_EXPORT bool SFcnConstraintsMethodExists(const VNBlock* block);
// Either forcing-function form.
VN_EXPORT bool SFcnForcingFunctionMethodExists(const VNBlock* block);
VN_EXPORT bool SFcnMassMatrixMethodExists(const VNBlock* block);
VN_EXPORT bool SFcnProjectionMethodExists(const VNBlock* block);
