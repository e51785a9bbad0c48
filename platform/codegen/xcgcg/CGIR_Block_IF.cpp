#include "platform/codegen/xcgcg/CGIR_Block_IF.hpp"

#include <map>

namespace XCGCG {

IRNode* CGIR_Block_IF::createNode(int kind, std::vector<IRNode*> operands)
{
    mNodes.push_back(std::make_unique<IRNode>(kind, std::move(operands)));
    return mNodes.back().get();
}

IRNode* CGIR_Block_IF::createNamedConstant(const std::string& name, double value, bool global)
{
    for (const NamedConstant& constant : mConstants) {
        if (constant.name == name && constant.global == global) {
            return constant.node;
        }
    }
    IRNode* node = createNode(NODE_NAMED_CONSTANT);
    mConstants.push_back(NamedConstant{name, value, global, node});
    return node;
}

IRNode* CGIR_Block_IF::makeExpression(IRNode* node, int flag)
{
    IRNode* expression = createNode(NODE_EXPRESSION, {node});
    mExpressionFlags.emplace_back(expression, flag);
    return expression;
}

int CGIR_Block_IF::getExpressionFlag(const IRNode* expression) const noexcept
{
    for (const auto& [node, flag] : mExpressionFlags) {
        if (node == expression) {
            return flag;
        }
    }
    return -1;
}

IRNode* CGIR_Block_IF::getZcSignalVar(int index) const noexcept
{
    return index >= 0 && static_cast<std::size_t>(index) < mZcVars.size() ? mZcVars[static_cast<std::size_t>(index)]
                                                                          : nullptr;
}

void CGIR_Block_IF::setZcSignalVar(int index, IRNode* variable)
{
    if (index < 0) {
        return;
    }
    if (static_cast<std::size_t>(index) >= mZcVars.size()) {
        mZcVars.resize(static_cast<std::size_t>(index) + 1, nullptr);
    }
    mZcVars[static_cast<std::size_t>(index)] = variable;
}

namespace {

std::map<const VNBlock*, CGIR_Block_IF*>& codeBlocks()
{
    static std::map<const VNBlock*, CGIR_Block_IF*> blocks;
    return blocks;
}

} // namespace

CGIR_Block_IF* getXCGBlockForBlock(const VNBlock* block) noexcept
{
    const auto& blocks = codeBlocks();
    const auto it = blocks.find(block);
    return it == blocks.end() ? nullptr : it->second;
}

void setXCGBlockForBlock(const VNBlock* block, CGIR_Block_IF* codeBlock)
{
    if (codeBlock == nullptr) {
        codeBlocks().erase(block);
    } else {
        codeBlocks()[block] = codeBlock;
    }
}

} // namespace XCGCG
