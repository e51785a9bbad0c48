#pragma once
// The code-generation interface of one block: the variables of its inputs and outputs. Code
// construction contexts hold it untyped and use it while they emit the block's code.

#include "buildinfo/vn_export.hpp"
#include "platform/codegen/cg/ConstructionFacade.hpp"
#include "platform/codegen/xcgcg/IRNode.hpp"

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

class VNBlock;
class bdCompInfo;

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

    // --- construction through the construction facade of the block's code
    // The facade the interface builds expressions in (not owned; null: none given yet).
    CG::CoreConstructionFacade* getFacade() const noexcept { return mFacade; }
    void setFacade(CG::CoreConstructionFacade* facade) noexcept { mFacade = facade; }
    // The block's scope: the functions made for the block's code.
    CG::Scope& getScope() noexcept { return mScope; }
    // Where the interface's own emissions go: a control-flow graph, or (null) the block's code.
    CG::Cfg* getConstructionTarget() const noexcept { return mTarget; }
    void setConstructionTarget(CG::Cfg* target) noexcept { mTarget = target; }
    // An external function declared for the block's code (one per name); recorded as
    // "extern <name>/<nargs> -> <return type>".
    CG::Fcn* declareExternalFcn(const std::string& name, int nargs, const CG::Type* returnType);
    // A library function of the code generator's HBX library (one per name); recorded as
    // "hbx <name>/<nargs> -> <return type>".
    CG::Fcn* getHbxLibFcn(const std::string& name, int nargs, const CG::Type* returnType);
    const std::vector<std::string>& getDeclarations() const noexcept { return mDeclarations; }
    // The expression of a named constant of the code ("" reads as ""). Needs the facade.
    CG::Expr* namedConstantExpr(const std::string& name);
    // Emits the execution of a compiled system of a code kind into the construction target:
    // "exec <system's block name, or root> kind <kind>".
    void emitSystemExecution(const bdCompInfo* system, int codeKind);
    // The lines emitted while no construction target was set.
    const std::vector<std::string>& getCode() const noexcept { return mCode; }
    // The variables of the block's work vectors.
    CG::Var* getDWorkVar(int i) const noexcept { return at(mDWorks, i); }
    void setDWorkVars(std::vector<CG::Var*> dworks) { mDWorks = std::move(dworks); }

private:
    CG::Fcn* declared(const std::string& kind, const std::string& name, int nargs, const CG::Type* returnType);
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
    CG::CoreConstructionFacade* mFacade = nullptr;
    CG::Scope mScope;
    CG::Cfg* mTarget = nullptr;
    std::vector<std::string> mDeclarations;
    std::map<std::string, CG::Fcn*> mDeclared;
    std::vector<std::string> mCode;
    std::vector<CG::Var*> mDWorks;
};

// The code-generation block of a compiled block (null when the code generator made none), and
// where the code generator files it.
VN_EXPORT CGIR_Block_IF* getXCGBlockForBlock(const VNBlock* block) noexcept;
VN_EXPORT void setXCGBlockForBlock(const VNBlock* block, CGIR_Block_IF* codeBlock);

} // namespace XCGCG
