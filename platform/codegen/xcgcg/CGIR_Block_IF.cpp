/*
 * Builds the expression nodes of one block's code and records its statements as lines of text.
 * Most nodes pass through makeNode, which files a text for them in mInfo; describe later walks a
 * node and its operands to print the whole expression. Statement calls append the finished text to
 * mStatements at once, so call order is code order and later changes to a node do not reach lines
 * already written. Variables, types, sections and declared functions are made on first request and
 * then shared. A process-wide table at the end maps blocks to their interfaces.
 */
#include "platform/codegen/xcgcg/CGIR_Block_IF.hpp"

#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/compileengine/bdCompInfo.hpp"
#include "platform/blockdiagram/fixpt/FixptProperties.hpp"

#include <charconv>
#include <initializer_list>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>

namespace XCGCG {

// The interface owns the node through a unique_ptr, so the returned pointer stays valid while
// mNodes grows. No mInfo entry is made here; makeNode adds that.
IRNode* CGIR_Block_IF::createNode(int kind, std::vector<IRNode*> operands)
{
    mNodes.push_back(std::make_unique<IRNode>(kind, std::move(operands)));
    return mNodes.back().get();
}

// Name and scope identify a constant, and the value is not compared. Asking for "eps" with 1 and
// then with 2 in the same scope gives the first node, which keeps the value 1.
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

// Wraps the node in a new one on every call. The flag is kept in a side list, where
// getExpressionFlag finds it by the address of the wrapper and not of the inner node.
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
    // Also the answer for the inner node of an expression, since only the wrapper is listed.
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
    // Grows the list just far enough and fills the gap with null. Setting index 2 in an empty list
    // gives three entries, with 0 and 1 null, which getZcSignalVar reports as having no variable.
    if (static_cast<std::size_t>(index) >= mZcVars.size()) {
        mZcVars.resize(static_cast<std::size_t>(index) + 1, nullptr);
    }
    mZcVars[static_cast<std::size_t>(index)] = variable;
}

// Shared by both kinds of function. The kind is part of the key, so an external and an HBX
// function of one name stay apart. Argument count and return type are not in the key: the first
// request fixes them, and later ones get that function back without a new declaration line.
CG::Fcn* CGIR_Block_IF::declared(const std::string& kind, const std::string& name, int nargs,
                                 const CG::Type* returnType)
{
    const std::string key = kind + " " + name;
    if (const auto it = mDeclared.find(key); it != mDeclared.end()) {
        return it->second;
    }
    // The argument types are unknown here, so each input is a null type. A negative count gives an
    // empty list, since casting it to size_t would ask for a huge one.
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
    // Throws if setFacade has not supplied a facade before this call.
    if (mFacade == nullptr) {
        throw std::logic_error("CGIR_Block_IF: no construction facade for the named constant " + name);
    }
    return mFacade->namedConstE(name.empty() ? std::string("\"\"") : name);
}

void CGIR_Block_IF::emitSystemExecution(const bdCompInfo* system, int codeKind)
{
    // A null system prints as "?", one without an owning block as "root", and any other by its
    // block's name.
    std::string name = "?";
    if (system != nullptr) {
        name = "root";
        if (const VNBlock* owner = system->getBlock()) {
            name.clear();
            for (const char16_t c : owner->getName()) {
                // Keeps the line plain ASCII: each character unit from 0x80 up becomes one
                // question mark.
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
    // to_chars ignores the locale and writes no terminating zero, so the string is cut at
    // result.ptr. The shortest form of a double needs at most 24 characters, well within the
    // buffer.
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

// Kinds used only within this file. They continue after NODE_TYPED (13) in the header and must
// stay distinct from the other kinds, because describe picks the text form by kind.
constexpr int NODE_TEMPLATE = 14;
constexpr int NODE_TYPE_CONVERSION = 15;

std::string typeName(const CG::Type* type)
{
    return type == nullptr ? std::string("?") : type->getName();
}

} // namespace

// Creates the node and files its text, which describe combines with the operands according to the
// kind. For a call the text is the function name, for an operator its symbol.
IRNode* CGIR_Block_IF::makeNode(int kind, std::vector<IRNode*> operands, std::string text)
{
    IRNode* node = createNode(kind, std::move(operands));
    mInfo[node].text = std::move(text);
    return node;
}

// Prints recursively, and a null operand comes out as "null". Kinds with a fixed form fetch
// operands with at(), so a node built with too few throws std::out_of_range instead of reading
// past the end.
std::string CGIR_Block_IF::describe(const IRNode* node) const
{
    if (node == nullptr) {
        return "null";
    }
    const auto it = mInfo.find(node);
    // Nodes that did not come through makeNode have no entry here. Named constants are among them,
    // so their name is looked up in mConstants.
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
    // Arguments come from the node's info and not from its operands, because setCallArg fills them
    // after the call is made. A two-slot call f with only slot 1 set to input 0 prints "f(u0,
    // null)".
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
    // The result type is in mTyped, which createTypedNode fills. A node of this kind made another
    // way would make at() throw.
    case NODE_TYPED:
        return joined({"(", describe(node->getOperands().at(0)), " ", info.text, " ", describe(node->getOperands().at(1)),
                       " : ", typeName(mTyped.at(node).result), ")"});
    case NODE_TEMPLATE: {
        std::string text = joined({"expr[", info.text, "]("});
        for (std::size_t i = 0; i < node->getOperands().size(); ++i) {
            if (i != 0) {
                text.append(", ");
            }
            text.append(describe(node->getOperands()[i]));
        }
        text.append(")");
        return text;
    }
    case NODE_TYPE_CONVERSION:
        return joined({info.text, "(", describe(node->getOperands().at(0)), ")"});
    case 1027:
        return joined({"(", describe(node->getOperands().at(0)), " + ", describe(node->getOperands().at(1)), ")"});
    case 1009:
        return joined({describe(node->getOperands().at(0)), " = ", describe(node->getOperands().at(1))});
    // A read prints as its operand alone, so reading input 0 and converting it to double gives
    // "double(u0)".
    case 1041:
        return describe(node->getOperands().at(0));
    default:
        return info.text;
    }
}

// Writes the trace line only. The current control-flow graph changes through
// selectFunctionSection.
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
    // The reference points into the map, so the node made below is stored for the next call. One
    // index therefore gives one node, and repeated uses share it.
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

// Unlike inputs and work vectors, this makes a new node per call, so compare time nodes by text
// and not by address.
IRNode* CGIR_Block_IF::GetTime()
{
    return makeNode(NODE_TIME, {}, "t");
}

// Value 0.5 with data type 0 prints as "0.5:0".
IRNode* CGIR_Block_IF::createConstant(int dataType, double value)
{
    return makeNode(NODE_CONSTANT, {}, joined({numberText(value), ":", std::to_string(dataType)}));
}

IRNode* CGIR_Block_IF::createNamedConstant(const std::string& name, int dataType, double value)
{
    (void)dataType;
    // The bool argument selects the overload that takes a value and a scope, so this does not call
    // itself. The constant is filed outside the global scope.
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
    // describe reads exactly two operands, so a missing one becomes null and extra ones are
    // dropped.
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
    // All slots start as null and print as "null" until setCallArg fills them.
    info.args.assign(static_cast<std::size_t>(nargs < 0 ? 0 : nargs), nullptr);
    info.flag1 = flag1;
    info.flag2 = flag2;
    return call;
}

// Slots count from 1: with nargs 2, slots 1 and 2 are accepted, and 0 or 3 is ignored. Other nodes
// have no argument slots, so a call on them changes nothing.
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

// The text is fixed at this moment, so set all call arguments before appending the call.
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

// ---- typed code ---------------------------------------------------------------------------------

void CGIR_Block_IF::recordStatement(std::string line)
{
    mStatements.push_back(std::move(line));
}

// Selecting a section again returns the graph made the first time but adds another "section" line.
// Each graph gets a pointer back to this interface, through which code holding only the graph can
// reach it.
CG::Cfg* CGIR_Block_IF::selectFunctionSection(int sectionId)
{
    std::unique_ptr<CG::Cfg>& cfg = mSections[sectionId];
    if (cfg == nullptr) {
        cfg = std::make_unique<CG::Cfg>();
        cfg->blockInterface = this;
    }
    mCurrentCfg = cfg.get();
    selectSection(sectionId);
    return mCurrentCfg;
}

CG::Cfg* CGIR_Block_IF::getCurrentCfg()
{
    if (mCurrentCfg == nullptr) {
        // Key -1 holds the graph for code outside the sections. It is made when no section was
        // selected yet, and no "section" line is written for it.
        std::unique_ptr<CG::Cfg>& cfg = mSections[-1];
        if (cfg == nullptr) {
            cfg = std::make_unique<CG::Cfg>();
            cfg->blockInterface = this;
        }
        mCurrentCfg = cfg.get();
    }
    return mCurrentCfg;
}

// One object per name, held by pointer, so its address stays the same and types from this
// interface can be compared by address.
const CG::Type* CGIR_Block_IF::getNamedType(const std::string& name)
{
    std::unique_ptr<CG::Type>& type = mTypes[name];
    if (type == nullptr) {
        type = std::make_unique<CG::Type>(name);
    }
    return type.get();
}

const CG::Type* CGIR_Block_IF::getTypeOfProperty(const fxpDataTypeProp& prop)
{
    // The position in this table is the data type id, so the order matters: 3 gives "uint8" and 8
    // gives "boolean". An id outside the table, such as 9, gives "fixdt9".
    static const char* const builtins[] = {"double", "single", "int8",   "uint8",  "int16",
                                           "uint16", "int32",  "uint32", "boolean"};
    const int id = prop.dataTypeId;
    if (id >= 0 && id < static_cast<int>(std::size(builtins))) {
        return getNamedType(builtins[id]);
    }
    return getNamedType(joined({"fixdt", std::to_string(id)}));
}

IRNode* CGIR_Block_IF::readInputAs(int port, const CG::Type* type)
{
    return convertToType(createGenericNode(1041, {getInputExpr(port)}), type);
}

IRNode* CGIR_Block_IF::getOutputPortVar(int port)
{
    IRNode*& node = mOutputPorts[port];
    if (node == nullptr) {
        // Outputs, run-time parameters and temporaries share NODE_INPUT with inputs. describe
        // prints just their stored text, so the name tells them apart and not the kind.
        node = makeNode(NODE_INPUT, {}, joined({"y", std::to_string(port)}));
    }
    return node;
}

IRNode* CGIR_Block_IF::readOutputAs(int port, const CG::Type* type)
{
    return convertToType(createGenericNode(1041, {getOutputPortVar(port)}), type);
}

// Builds the assignment and writes it at once; a constant 1 of type 0 sent to port 0 gives "y0 =
// 1:0".
void CGIR_Block_IF::assignToOutput(int port, IRNode* value)
{
    appendStatement(createGenericNode(1009, {getOutputPortVar(port), value}));
}

IRNode* CGIR_Block_IF::getRunTimeParamVar(int index)
{
    IRNode*& node = mRunTimeParams[index];
    if (node == nullptr) {
        node = makeNode(NODE_INPUT, {}, joined({"rtp", std::to_string(index)}));
    }
    return node;
}

IRNode* CGIR_Block_IF::getRunTimeParamExpr(int index)
{
    return createGenericNode(1041, {getRunTimeParamVar(index)});
}

IRNode* CGIR_Block_IF::getDWorkExpr(int index)
{
    return createGenericNode(1041, {getDWorkVar(index)});
}

void CGIR_Block_IF::assignToDWork(int index, IRNode* value)
{
    appendStatement(createGenericNode(1009, {getDWorkVar(index), value}));
}

// Written straight as text with no assignment node, which keeps a fill distinct in the trace from
// an element-by-element assignment.
void CGIR_Block_IF::fillDWork(int index, IRNode* constant)
{
    mStatements.push_back(joined({"fill ", describe(getDWorkVar(index)), " ", describe(constant)}));
}

IRNode* CGIR_Block_IF::createTypedNode(int kind, IRNode* a, IRNode* b, const CG::Type* result, const CG::Type* aType,
                                       const CG::Type* bType, int rounding, int overflow)
{
    // The node itself has kind NODE_TYPED; the arithmetic kind survives in mTyped and as this
    // symbol. Kind 1027 with result type int32 on inputs 0 and 1 prints "(u0 + u1 : int32)", and
    // an unlisted kind prints "?".
    const char* op = kind == 1027 ? "+" : kind == 1028 ? "-" : kind == 1031 ? "*" : "?";
    IRNode* node = makeNode(NODE_TYPED, {a, b}, op);
    mTyped[node] = TypedNodeInfo{kind, result, aType, bType, rounding, overflow};
    return node;
}

const CGIR_Block_IF::TypedNodeInfo* CGIR_Block_IF::getTypedNodeInfo(const IRNode* node) const noexcept
{
    const auto it = mTyped.find(node);
    return it == mTyped.end() ? nullptr : &it->second;
}

IRNode* CGIR_Block_IF::convertToType(IRNode* node, const CG::Type* type)
{
    return makeNode(NODE_TYPE_CONVERSION, {node}, typeName(type));
}

// Keeps the bare id in the text: id 3 gives "dt3(u0)", while convertToType with the type of that
// id gives "uint8(u0)".
IRNode* CGIR_Block_IF::convertToDataType(IRNode* node, int dataType)
{
    return makeNode(NODE_TYPE_CONVERSION, {node}, joined({"dt", std::to_string(dataType)}));
}

void CGIR_Block_IF::beginCoverageIf(IRNode* condition, int decision)
{
    mStatements.push_back(joined({"if cov", std::to_string(decision), " ", describe(condition)}));
}

// Decision 3 over width 4 starts the line with "if cov3x4". It is closed with endIf like a plain
// if.
void CGIR_Block_IF::beginCoverageIf(IRNode* condition, int decision, int width)
{
    mStatements.push_back(
        joined({"if cov", std::to_string(decision), "x", std::to_string(width), " ", describe(condition)}));
}

IRNode* CGIR_Block_IF::getElapsedTimeCounterExpr()
{
    return makeNode(NODE_TIME, {}, "elapsedCounter");
}

IRNode* CGIR_Block_IF::getElapsedTimeExpr()
{
    return makeNode(NODE_TIME, {}, "elapsedTime");
}

const CG::Type* CGIR_Block_IF::getElapsedTimeType(bool counter, int, int)
{
    return getNamedType(counter ? "uint32" : "double");
}

IRNode* CGIR_Block_IF::createTempVar(const CG::Type* type)
{
    // The counter goes on when clearStatements empties the trace, so a name such as "tmp0" is not
    // given out twice by one interface.
    IRNode* node = makeNode(NODE_INPUT, {}, joined({"tmp", std::to_string(mTemps++)}));
    mStatements.push_back(joined({"var ", describe(node), " : ", typeName(type)}));
    return node;
}

bool CGIR_Block_IF::queryInitialization(int, int) const noexcept
{
    return mInitAnswer;
}

// The pattern is kept as written and its placeholders are not replaced; the operands follow in
// brackets, as in "expr[$@ + $@](u0, u1)".
IRNode* CGIR_Block_IF::createTemplateExpr(const std::string& pattern, std::vector<IRNode*> operands)
{
    return makeNode(NODE_TEMPLATE, std::move(operands), pattern);
}

namespace {

std::map<const VNBlock*, CGIR_Block_IF*>& codeBlocks()
{
    // Built on first use, so it is ready even for calls made during static initialisation. It
    // holds plain pointers and owns neither blocks nor interfaces.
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

// Filing null removes the entry, and filing again replaces it. Entries do not go away by
// themselves, so remove one before its block or interface is destroyed.
void setXCGBlockForBlock(const VNBlock* block, CGIR_Block_IF* codeBlock)
{
    if (codeBlock == nullptr) {
        codeBlocks().erase(block);
    } else {
        codeBlocks()[block] = codeBlock;
    }
}

} // namespace XCGCG
