#pragma once
// The model-mask block of a diagram: the hidden block of its root graph that carries the mask of
// the whole model (block type 154).

#include "buildinfo/vn_export.hpp"

class VNBlock;
class VNRootBD;

// The first model-mask block of the root graph, or null (also for a null diagram).
VN_EXPORT VNBlock* getModelMaskBlock(const VNRootBD* root) noexcept;
