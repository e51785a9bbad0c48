#pragma once
// The model block's queries of the interface parameters of its referenced model, answered through
// the block's compile target.

#include "buildinfo/vn_export.hpp"
#include "langblocks/mdlref/ModelRefIntfParamInfo.hpp"

class VNBlock;

// The count and the name of the interface parameters of a kind. A block without a compile target
// is an internal error; kinds and indices are checked as the parameter store checks them.
VN_EXPORT int mrpi_GetNumIntfParams(const VNBlock* block, ModelRefIntfParamType type);
VN_EXPORT const char* mrpi_GetName(const VNBlock* block, ModelRefIntfParamType type, int index);
VN_EXPORT int mrpi_GetDataType(const VNBlock* block, ModelRefIntfParamType type, int index);

namespace mdlref {

// The number of the model block's dialog parameters, after which the logical parameters follow.
inline constexpr int NUM_DIALOG_PARAMS = 77;

// Whether the referenced model uses its argument i.
VN_EXPORT bool mrpi_IsModelParamArgUsed(const VNBlock* block, int argumentIndex);
// The logical parameter index of dialog-parameter-relative index i: i + 77.
VN_EXPORT int ModelRefGetLogicalDlgParamIdx(int index) noexcept;

// The combined parameter index of model argument i: i plus the number of test-pointed block
// parameters, which come first.
VN_EXPORT int ModelRefGetCorrectModelPrmArgIdx(const VNBlock* block, int argumentIndex);

} // namespace mdlref
