#include "platform/codegen/xcgcg/CGIR_Block_IF.hpp"

#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/compileengine/bdCompInfo.hpp"

#include <map>
#include <stdexcept>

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

CG::Fcn* CGIR_Block_IF::declared(const std::string& kind, const std::string& name, int nargs,
                                 const CG::Type* returnType)
{
    const std::string key = kind + " " + name;
    if (const auto it = mDeclared.find(key); it != mDeclared.end()) {
        return it->second;
    }
    std::vector<const CG::Type*> inputs(static_cast<std::size_t>(nargs < 0 ? 0 : nargs), nullptr);
    CG::Fcn* fcn = mScope.makeFcn(name, std::move(inputs), returnType);
    mDeclared[key] = fcn;
    mDeclarations.push_back(key + "/" + std::to_string(nargs) + " -> " +
                            (returnType == nullptr ? std::string("?") : returnType->getName()));
    return fcn;
}

CG::Fcn* CGIR_Block_IF::declareExternalFcn(const std::string& name, int nargs, const CG::Type* returnType)
{
    return declared("extern", name, nargs, returnType);
}

CG::Fcn* CGIR_Block_IF::getHbxLibFcn(const std::string& name, int nargs, const CG::Type* returnType)
{
    return declared("hbx", name, nargs, returnType);
}

CG::Expr* CGIR_Block_IF::namedConstantExpr(const std::string& name)
{
    if (mFacade == nullptr) {
        throw std::logic_error("CGIR_Block_IF: no construction facade for the named constant " + name);
    }
    return mFacade->namedConstE(name.empty() ? std::string("\"\"") : name);
}

void CGIR_Block_IF::emitSystemExecution(const bdCompInfo* system, int codeKind)
{
    std::string name = "?";
    if (system != nullptr) {
        name = "root";
        if (const VNBlock* owner = system->getBlock()) {
            name.clear();
            for (const char16_t c : owner->getName()) {
                name += c < 0x80 ? static_cast<char>(c) : '?';
            }
        }
    }
    const std::string line = "exec " + name + " kind " + std::to_string(codeKind);
    if (mTarget != nullptr) {
        mTarget->lines.push_back(line);
    } else {
        mCode.push_back(line);
    }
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
