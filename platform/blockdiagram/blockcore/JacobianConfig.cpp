/*
 * Sets a block's Jacobian configuration and fills the compressed-column arrays of an identity
 * matrix.
 */
#include "platform/blockdiagram/blockcore/JacobianConfig.hpp"

#include "platform/blockdiagram/blockcore/VNBlock.hpp"

void jacobian_NonConstantScalarJacobianConfigFcn(VNBlock* block)
{
    block->setCompJacobianConfig(VN_JACOBIAN_CONFIG_NON_CONSTANT_SCALAR);
}

void jacobianu_ConstantScalarJacobianConfigFcn(VNBlock* block)
{
    block->setCompJacobianConfig(VN_JACOBIAN_CONFIG_CONSTANT_SCALAR);
}

void jacobianu_IdentityMatrixJacobianIrJcPrFcn(int* ir, int* jc, double* pr, int n)
{
    for (int i = 0; i < n; ++i) {
        ir[i] = i;
        jc[i] = i;
        pr[i] = 1.0;
    }
    // Closes the last column, so jc needs n + 1 elements: n = 3 gives 0, 1, 2, 3. Even n = 0
    // writes jc[0].
    jc[n < 0 ? 0 : n] = n < 0 ? 0 : n;
}

namespace jacobianutils {

void EmptyJacobianConfigFcn(VNBlock* block)
{
    block->setCompJacobianConfig(VN_JACOBIAN_CONFIG_EMPTY);
}

} // namespace jacobianutils
