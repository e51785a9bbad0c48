#include "platform/codegen/xcgcg/CGIR_Block_IF.hpp"

#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/compileengine/bdCompInfo.hpp"

#include <charconv>
#include <initializer_list>
#include <map>
#include <stdexcept>
#include <string>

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

// ---- statements ---------------------------------------------------------------------------------

namespace {

// The shortest text that reads back as the value ("1", "0.5", "-1").
std::string numberText(double value)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// The pieces in order, appended to one text (chained operator+ trips g++'s overlap check at -O3).
std::string joined(std::initializer_list<std::string> pieces)
{
    std::string text;
    for (const std::string& piece : pieces) {
        text.append(piece);
    }
    return text;
}

} // namespace

IRNode* CGIR_Block_IF::makeNode(int kind, std::vector<IRNode*> operands, std::string text)
{
    IRNode* node = createNode(kind, std::move(operands));
    mInfo[node].text = std::move(text);
    return node;
}

std::string CGIR_Block_IF::describe(const IRNode* node) const
{
    if (node == nullptr) {
        return "null";
    }
    const auto it = mInfo.find(node);
    if (it == mInfo.end()) {
        for (const NamedConstant& constant : mConstants) {
            if (constant.node == node) {
                return constant.name;
            }
        }
        return std::string();
    }
    const NodeInfo& info = it->second;
    switch (node->getKind()) {
    case NODE_CALL: {
        std::string text = info.text;
        text.append("(");
        for (std::size_t i = 0; i < info.args.size(); ++i) {
            if (i != 0) {
                text.append(", ");
            }
            text.append(describe(info.args[i]));
        }
        text.append(")");
        return text;
    }
    case NODE_OPERATOR:
        return joined({"(", describe(node->getOperands().at(0)), " ", info.text, " ", describe(node->getOperands().at(1)),
                       ")"});
    case NODE_CONVERSION:
        return joined({"convert(", describe(node->getOperands().at(0)), ")"});
    case 1009:
        return joined({describe(node->getOperands().at(0)), " = ", describe(node->getOperands().at(1))});
    case 1041:
        return describe(node->getOperands().at(0));
    default:
        return info.text;
    }
}

void CGIR_Block_IF::selectSection(int methodId)
{
    mStatements.push_back(joined({"section ", std::to_string(methodId)}));
}

void CGIR_Block_IF::addIncludeFile(const std::string& name)
{
    mIncludes.push_back(name);
    mStatements.push_back(joined({"include ", name}));
}

void CGIR_Block_IF::callSimMethod(int methodId)
{
    mStatements.push_back(joined({"callback(", std::to_string(methodId), ")"}));
}

IRNode* CGIR_Block_IF::getDWorkVar(int i)
{
    IRNode*& node = mDWorks[i];
    if (node == nullptr) {
        node = makeNode(NODE_WORK_VECTOR, {}, joined({"dwork", std::to_string(i)}));
    }
    return node;
}

IRNode* CGIR_Block_IF::getInputExpr(int i)
{
    IRNode*& node = mInputs2[i];
    if (node == nullptr) {
        node = makeNode(NODE_INPUT, {}, joined({"u", std::to_string(i)}));
    }
    return node;
}

IRNode* CGIR_Block_IF::GetTime()
{
    return makeNode(NODE_TIME, {}, "t");
}

IRNode* CGIR_Block_IF::createConstant(int dataType, double value)
{
    return makeNode(NODE_CONSTANT, {}, joined({numberText(value), ":", std::to_string(dataType)}));
}

IRNode* CGIR_Block_IF::createNamedConstant(const std::string& name, int dataType, double value)
{
    (void)dataType;
    return createNamedConstant(name, value, false);
}

IRNode* CGIR_Block_IF::createStringConstant(const std::string& text)
{
    return makeNode(NODE_STRING, {}, joined({"\"", text, "\""}));
}

IRNode* CGIR_Block_IF::createGenericNode(int kind, std::vector<IRNode*> operands)
{
    return makeNode(kind, std::move(operands), std::string());
}

IRNode* CGIR_Block_IF::createOperatorNode(const std::string& op, std::vector<IRNode*> operands)
{
    operands.resize(2, nullptr);
    return makeNode(NODE_OPERATOR, std::move(operands), op);
}

IRNode* CGIR_Block_IF::convertExpression(IRNode* expression)
{
    return makeNode(NODE_CONVERSION, {expression}, std::string());
}

IRNode* CGIR_Block_IF::createExternalCall(const std::string& name, int nargs, int flag1, int flag2)
{
    IRNode* call = makeNode(NODE_CALL, {}, name);
    NodeInfo& info = mInfo[call];
    info.args.assign(static_cast<std::size_t>(nargs < 0 ? 0 : nargs), nullptr);
    info.flag1 = flag1;
    info.flag2 = flag2;
    return call;
}

void CGIR_Block_IF::setCallArg(IRNode* call, int slot, IRNode* argument)
{
    const auto it = mInfo.find(call);
    if (it == mInfo.end() || slot < 1 || static_cast<std::size_t>(slot) > it->second.args.size()) {
        return;
    }
    it->second.args[static_cast<std::size_t>(slot - 1)] = argument;
}

std::pair<int, int> CGIR_Block_IF::getCallFlags(const IRNode* call) const noexcept
{
    const auto it = mInfo.find(call);
    return it == mInfo.end() ? std::pair<int, int>(-1, -1) : std::pair<int, int>(it->second.flag1, it->second.flag2);
}

void CGIR_Block_IF::appendStatement(IRNode* node)
{
    mStatements.push_back(describe(node));
}

void CGIR_Block_IF::beginIf(IRNode* condition)
{
    mStatements.push_back(joined({"if ", describe(condition)}));
}

void CGIR_Block_IF::beginElse()
{
    mStatements.push_back("else");
}

void CGIR_Block_IF::endIf()
{
    mStatements.push_back("end if");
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
