#pragma once
// The engine's Jacobian configuration functions: a block states the shape of its Jacobian during
// compilation (recorded on the compiled block as a configuration kind), and its execution block
// fills the sparse pattern through the pattern functions.

#include "buildinfo/vn_export.hpp"

class VNBlock;

// The configuration kinds recorded by the functions below (VNCompBlock::getCompJacobianConfig).
enum VnJacobianConfigKind : int {
    VN_JACOBIAN_CONFIG_NONE = 0,
    VN_JACOBIAN_CONFIG_EMPTY = 1,
    VN_JACOBIAN_CONFIG_CONSTANT_SCALAR = 2,
    VN_JACOBIAN_CONFIG_NON_CONSTANT_SCALAR = 3,
    VN_JACOBIAN_CONFIG_DEFAULT = 4, // VNCompBlock::DefaultBlockJacobianConfig
};

// A scalar-gain Jacobian whose entries may change from step to step (a variable-size signal).
VN_EXPORT void jacobian_NonConstantScalarJacobianConfigFcn(VNBlock* block);
// A scalar-gain Jacobian that stays the same for the whole simulation.
VN_EXPORT void jacobianu_ConstantScalarJacobianConfigFcn(VNBlock* block);
// The n-by-n identity in compressed-column form: Ir and Pr of n entries, Jc of n + 1.
VN_EXPORT void jacobianu_IdentityMatrixJacobianIrJcPrFcn(int* ir, int* jc, double* pr, int n);

namespace jacobianutils {
// A block without a Jacobian.
VN_EXPORT void EmptyJacobianConfigFcn(VNBlock* block);
} // namespace jacobianutils
