#include "platform/blockdiagram/paramengine/vnExprTree.hpp"

void DeleteAST(vnExprTree* node) noexcept
{
    if (node == nullptr) {
        return;
    }
    for (vnExprTree* operand : node->operands) {
        DeleteAST(operand);
        delete operand;
    }
    node->operands.clear();
}
