#pragma once
// The code-generation interface of one block: the variables of its inputs and outputs. Code
// construction contexts hold it untyped and use it while they emit the block's code.

#include "buildinfo/vn_export.hpp"
#include "platform/codegen/xcgcg/IRNode.hpp"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class VNBlock;

namespace CG {
class Var;
}

namespace XCGCG {

class VN_EXPORT CGIR_Block_IF {
public:
    CGIR_Block_IF() = default;
    CGIR_Block_IF(std::vector<CG::Var*> inputs, std::vector<CG::Var*> outputs)
        : mInputs(std::move(inputs)), mOutputs(std::move(outputs))
    {}

    // The variable of an input or output (null for a port it has none for).
    CG::Var* getInputVar(int i) const noexcept { return at(mInputs, i); }
    CG::Var* getOutputVar(int i) const noexcept { return at(mOutputs, i); }

    // Expression construction. Every node made here belongs to the interface. Node kinds are the
    // representation's (1041 a read of a variable, 1017 a comparison, ...).
    IRNode* createNode(int kind, std::vector<IRNode*> operands = {});
    // A named numeric constant (kind NODE_NAMED_CONSTANT), in the code-generation context's global
    // scope when `global` is set; the same name and scope answer the same constant.
    IRNode* createNamedConstant(const std::string& name, double value, bool global);
    // The node handed on as one of the block's expressions (kind NODE_EXPRESSION over the node);
    // `flag` is the code generator's and kept.
    IRNode* makeExpression(IRNode* node, int flag);
    // The variable of the block's zero-crossing signal `index` (null when it has none).
    IRNode* getZcSignalVar(int index) const noexcept;
    void setZcSignalVar(int index, IRNode* variable);

    // What the constants made here are: name, value, scope.
    struct NamedConstant {
        std::string name;
        double value = 0.0;
        bool global = false;
        IRNode* node = nullptr;
    };
    const std::vector<NamedConstant>& getNamedConstants() const noexcept { return mConstants; }
    int getExpressionFlag(const IRNode* expression) const noexcept;

    static constexpr int NODE_NAMED_CONSTANT = 2;
    static constexpr int NODE_EXPRESSION = 4;

private:
    static CG::Var* at(const std::vector<CG::Var*>& v, int i) noexcept
    {
        return i >= 0 && static_cast<std::size_t>(i) < v.size() ? v[static_cast<std::size_t>(i)] : nullptr;
    }
    std::vector<CG::Var*> mInputs;
    std::vector<CG::Var*> mOutputs;
    std::vector<std::unique_ptr<IRNode>> mNodes;
    std::vector<NamedConstant> mConstants;
    std::vector<std::pair<const IRNode*, int>> mExpressionFlags;
    std::vector<IRNode*> mZcVars;
};

// The code-generation block of a compiled block (null when the code generator made none), and
// where the code generator files it.
VN_EXPORT CGIR_Block_IF* getXCGBlockForBlock(const VNBlock* block) noexcept;
VN_EXPORT void setXCGBlockForBlock(const VNBlock* block, CGIR_Block_IF* codeBlock);

} // namespace XCGCG
