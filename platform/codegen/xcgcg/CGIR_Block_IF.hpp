#pragma once
// The code-generation interface of one block: the variables of its inputs and outputs. Code
// construction contexts hold it untyped and use it while they emit the block's code.

#include "buildinfo/vn_export.hpp"
#include "platform/codegen/cg/ConstructionFacade.hpp"
#include "platform/codegen/xcgcg/IRNode.hpp"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class VNBlock;
class bdCompInfo;
struct fxpDataTypeProp;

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
    CG::Var* getDWorkCGVar(int i) const noexcept { return at(mDWorkVars, i); }
    void setDWorkCGVars(std::vector<CG::Var*> dworks) { mDWorkVars = std::move(dworks); }
    // ---- statements of a block's methods ----------------------------------------------------------
    // The interface keeps the code it is given as a trace of statements, one text per line, in
    // order: "section <method id>", "include <file>", "callback(<method id>)", "if (<cond>)", "else",
    // "end if", and each appended statement's text. An expression's text: a work vector "dwork<i>", an
    // input "u<i>", a constant "<value>:<type id>", a named constant its name, a string constant its
    // quoted text, the time "t", an operator "(<a> <op> <b>)", a read "<operand>", an assignment
    // "<a> = <b>", a call "<name>(<args>)" and a conversion "convert(<expr>)".
    static constexpr int NODE_CONSTANT = 5;
    static constexpr int NODE_WORK_VECTOR = 6;
    static constexpr int NODE_INPUT = 7;
    static constexpr int NODE_TIME = 8;
    static constexpr int NODE_CALL = 9;
    static constexpr int NODE_OPERATOR = 10;
    static constexpr int NODE_CONVERSION = 11;
    static constexpr int NODE_STRING = 12;

    // The code that follows goes to the method's section.
    void selectSection(int methodId);
    void addIncludeFile(const std::string& name);
    const std::vector<std::string>& getIncludeFiles() const noexcept { return mIncludes; }
    // From generated code, calls back the block's simulation method of the id (a statement).
    void callSimMethod(int methodId);
    // Work vector i as a variable, input i as an expression, the current time.
    IRNode* getDWorkVar(int i);
    IRNode* getInputExpr(int i);
    IRNode* GetTime();
    // An unnamed constant, a named one (same name: same constant) of a built-in data type, and a
    // string constant.
    IRNode* createConstant(int dataType, double value);
    IRNode* createNamedConstant(const std::string& name, int dataType, double value);
    IRNode* createStringConstant(const std::string& text);
    // A node of an IR node kind (1009 assignment of the second operand to the first, 1041 read of a
    // variable), and an operator ("!=", "<", ...) on operands.
    IRNode* createGenericNode(int kind, std::vector<IRNode*> operands);
    IRNode* createOperatorNode(const std::string& op, std::vector<IRNode*> operands);
    // The expression converted into the form one expression argument takes.
    IRNode* convertExpression(IRNode* expression);
    // An external call of the name with argument slots 1 to nargs (filled with setCallArg) and the
    // code generator's two call flags.
    IRNode* createExternalCall(const std::string& name, int nargs, int flag1, int flag2);
    void setCallArg(IRNode* call, int slot, IRNode* argument);
    // The flags a call was made with (-1, -1 for another node).
    std::pair<int, int> getCallFlags(const IRNode* call) const noexcept;
    void appendStatement(IRNode* node);
    void beginIf(IRNode* condition);
    void beginElse();
    void endIf();
    // The IR type of a data type (the built-in ids stand for themselves; 19 is the representation's
    // one-bit truth type).
    static int getIRType(int dataType) noexcept { return dataType; }
    static constexpr int IR_TYPE_TRUTH = 19;
    // The model's code-generation context: its option word (bit 0x100 is tested by the assertion
    // code), set by the test's code generator.
    std::uint64_t getModelCGContextOptions() const noexcept { return mModelOptions; }
    void setModelCGContextOptions(std::uint64_t options) noexcept { mModelOptions = options; }

    // ---- typed code of a block's methods -------------------------------------------------------
    // A line of the statement trace as it stands (construction-layer statements come this way).
    void recordStatement(std::string line);
    // Selects the function section the code that follows belongs to (0 start, 7 output, 8 update,
    // 14 enable, 15 disable, ...): records "section <id>" and answers the section's control-flow
    // graph, in which template expressions are made here. The current graph is the one selected
    // last; before any selection, the graph of the code the generator is building outside the
    // sections (no "section" line).
    CG::Cfg* selectFunctionSection(int sectionId);
    CG::Cfg* getCurrentCfg();
    // The IR type of a fixed-point data-type property: a built-in type by its name ("double",
    // "single", "int8", "uint8", "int16", "uint16", "int32", "uint32", "boolean"), any other
    // registered type as "fixdt<id>". One object per name, owned here.
    const CG::Type* getTypeOfProperty(const fxpDataTypeProp& prop);
    const CG::Type* getNamedType(const std::string& name);
    // Ports: input p "u<p>" (the node of getInputExpr), output p "y<p>"; a port read converted to a
    // type reads "<type>(u<p>)". An assignment to an output port is the statement "y<p> = <value>".
    IRNode* getInputPortVar(int port) { return getInputExpr(port); }
    IRNode* readInputAs(int port, const CG::Type* type);
    IRNode* getOutputPortVar(int port);
    IRNode* readOutputAs(int port, const CG::Type* type);
    void assignToOutput(int port, IRNode* value);
    // Run-time parameter i (by the block's own numbering of the parameters it has) as a variable
    // "rtp<i>" and as an expression (a read of it).
    IRNode* getRunTimeParamVar(int index);
    IRNode* getRunTimeParamExpr(int index);
    // Work vector i as an expression (a read of it); an element-by-element assignment to it
    // ("dwork<i> = <value>"), and the fill of every element with a constant ("fill dwork<i> <c>").
    IRNode* getDWorkExpr(int index);
    void assignToDWork(int index, IRNode* value);
    void fillDWork(int index, IRNode* constant);
    // Typed arithmetic (1027 addition, 1028 subtraction, 1031 multiplication) with its result and
    // operand types, rounding and overflow choice: "(<a> <op> <b> : <result type>)".
    static constexpr int NODE_TYPED = 13;
    IRNode* createTypedNode(int kind, IRNode* a, IRNode* b, const CG::Type* result, const CG::Type* aType,
                            const CG::Type* bType, int rounding, int overflow);
    struct TypedNodeInfo {
        int kind = 0;
        const CG::Type* result = nullptr;
        const CG::Type* aType = nullptr;
        const CG::Type* bType = nullptr;
        int rounding = 0;
        int overflow = 0;
    };
    // What a typed node was made with (null for any other node).
    const TypedNodeInfo* getTypedNodeInfo(const IRNode* node) const noexcept;
    // A node converted to an IR type "<type>(<node>)", and to a data type "dt<id>(<node>)".
    IRNode* convertToType(IRNode* node, const CG::Type* type);
    IRNode* convertToDataType(IRNode* node, int dataType);
    // Ifs that record a coverage decision: "if cov<decision> <cond>", and over a width
    // "if cov<decision>x<width> <cond>".
    void beginCoverageIf(IRNode* condition, int decision);
    void beginCoverageIf(IRNode* condition, int decision, int width);
    // The block's elapsed time: the tick counter "elapsedCounter", the time "elapsedTime", and the
    // type of the value (the counter "uint32", the time "double"); a new temporary "tmp<n>" of a
    // type, declared by the statement "var tmp<n> : <type>".
    IRNode* getElapsedTimeCounterExpr();
    IRNode* getElapsedTimeExpr();
    const CG::Type* getElapsedTimeType(bool counter, int a, int b);
    IRNode* createTempVar(const CG::Type* type);
    // The code generator's initialisation query (the codes are its own); the test's code generator
    // sets the answer (false until set).
    bool queryInitialization(int a, int b) const noexcept;
    void setInitializationAnswer(bool answer) noexcept { mInitAnswer = answer; }
    // A template expression ("$@" the next operand, "$c" the next constant operand, a bare "$" the
    // second operand): "expr[<template>](<operands>)".
    IRNode* createTemplateExpr(const std::string& pattern, std::vector<IRNode*> operands);

    // The text of an expression (empty for a node the interface did not make).
    std::string describe(const IRNode* node) const;
    const std::vector<std::string>& getStatements() const noexcept { return mStatements; }
    void clearStatements() noexcept { mStatements.clear(); }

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
    std::vector<CG::Var*> mDWorkVars;

    struct NodeInfo {
        std::string text;
        std::vector<IRNode*> args;
        int flag1 = -1;
        int flag2 = -1;
    };
    IRNode* makeNode(int kind, std::vector<IRNode*> operands, std::string text);
    std::map<const IRNode*, NodeInfo> mInfo;
    std::map<int, IRNode*> mDWorks;
    std::map<int, IRNode*> mInputs2;
    std::vector<std::string> mIncludes;
    std::vector<std::string> mStatements;
    std::uint64_t mModelOptions = 0;
    std::map<int, std::unique_ptr<CG::Cfg>> mSections;
    CG::Cfg* mCurrentCfg = nullptr;
    std::map<std::string, std::unique_ptr<CG::Type>> mTypes;
    std::map<const IRNode*, TypedNodeInfo> mTyped;
    std::map<int, IRNode*> mOutputPorts;
    std::map<int, IRNode*> mRunTimeParams;
    int mTemps = 0;
    bool mInitAnswer = false;
};

// The code-generation block of a compiled block (null when the code generator made none), and
// where the code generator files it.
VN_EXPORT CGIR_Block_IF* getXCGBlockForBlock(const VNBlock* block) noexcept;
VN_EXPORT void setXCGBlockForBlock(const VNBlock* block, CGIR_Block_IF* codeBlock);

} // namespace XCGCG
