/*
 * Builds the intermediate code of one block by appending nodes that the context owns, with operand
 * arrays lent from a pool it reuses. An assignment borrows an array, fills it, lets appendNode
 * copy the pointers and gives the array back. A missing block is reported through one replaceable
 * handler shared by the whole process. Emission runs the flag hook first and then the numbered
 * hooks, which do nothing until a derived context overrides them.
 */
#include "platform/codegen/xcgcg/XCGCGCtx.hpp"

#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"

#include <string>
#include <utility>

namespace {

// Where the check that a context has a block sits in the context's header.
constexpr const char* kContextHeader = "platform/codegen/xcgcg/XCGCGCtx.hpp";
constexpr int kBlockCheckLine = 570;

void throwingHandler(const char* file, int line, const char* condition)
{
    // Null texts become empty ones, because building a std::string from a null pointer is
    // undefined. For a context without a block the text ends in "XCGCGCtx.hpp:570".
    const std::string text = std::string("code-construction assertion '") + (condition ? condition : "") + "' failed at " +
                             (file ? file : "") + ":" + std::to_string(line);
    vnsvThrowIExceptionFromDiagnostic(vnsvCreateDiagnostic(Vantric::General::InternalError(text), ""));
}

XcgcgAssertionHandler gHandler = &throwingHandler;

} // namespace

void xcgcg_assertion_failed(const char* file, int line, const char* condition)
{
    // An installed handler may return instead of throwing, so code after this call must still cope
    // with the failed condition, as allocOperands does by answering null.
    gHandler(file, line, condition);
}

XcgcgAssertionHandler setXcgcgAssertionHandler(XcgcgAssertionHandler handler) noexcept
{
    // Null is turned into the default here, so gHandler is never null and can be called without a
    // check.
    return std::exchange(gHandler, handler == nullptr ? &throwingHandler : handler);
}

namespace XCGCG {

XCGCGCtx::XCGCGCtx(void* block, int kind) : _xcgBlk(block), mKind(kind) {}

XCGCGCtx::~XCGCGCtx() = default;

IRNode** XCGCGCtx::allocOperands(std::size_t n)
{
    if (_xcgBlk == nullptr) {
        xcgcg_assertion_failed(kContextHeader, kBlockCheckLine, "_xcgBlk != NULL");
        return nullptr;
    }
    // The first free array that is large enough wins, so one of 8 entries may serve a request for
    // 2. A reused array keeps its old pointers; the caller has to fill every entry it passes on.
    for (Pooled& p : mPool) {
        if (!p.inUse && p.size >= n) {
            p.inUse = true;
            return p.storage.get();
        }
    }
    // A request for zero entries gets room for one. The returned pointer stays valid when mPool
    // grows, since only the owning unique_ptr moves, not the array.
    mPool.push_back(Pooled{std::make_unique<IRNode*[]>(n == 0 ? 1 : n), n == 0 ? 1 : n, true});
    return mPool.back().storage.get();
}

void XCGCGCtx::freeOperands(IRNode** operands) noexcept
{
    // A pointer that is not from this pool, null included, matches nothing and is ignored. The
    // memory itself is kept for reuse until the context goes.
    for (Pooled& p : mPool) {
        if (p.storage.get() == operands) {
            p.inUse = false;
            return;
        }
    }
}

std::size_t XCGCGCtx::numOutstandingOperandArrays() const noexcept
{
    std::size_t n = 0;
    for (const Pooled& p : mPool) {
        n += p.inUse ? 1 : 0;
    }
    return n;
}

IRNode* XCGCGCtx::appendNode(int kind, IRNode* const* operands, std::size_t n)
{
    std::vector<IRNode*> ops;
    // With a null array the node gets no operands, whatever n says.
    if (operands != nullptr) {
        ops.assign(operands, operands + n);
    }
    mNodes.push_back(std::make_unique<IRNode>(kind, std::move(ops)));
    return mNodes.back().get();
}

IRNode* XCGCGCtx::assign(IRNode* variable, IRNode* value)
{
    // For a variable v and a value w that is also of kind 3, this appends a read (1041) of w and
    // then an assignment (1009) of v and that read. The read must come first, as it is an operand
    // of the assignment.
    if (value != nullptr && value->getKind() == NODE_VARIABLE) {
        IRNode** one = allocOperands(1);
        if (one == nullptr) {
            return nullptr;
        }
        one[0] = value;
        value = appendNode(NODE_READ, one, 1);
        freeOperands(one);
    }
    IRNode** two = allocOperands(2);
    if (two == nullptr) {
        return nullptr;
    }
    two[0] = variable;
    two[1] = value;
    IRNode* node = appendNode(NODE_ASSIGN, two, 2);
    freeOperands(two);
    return node;
}

IRNode* XCGCGCtx::getOutputVar(int port)
{
    // The reference points into the map, where a new port starts as null, so assigning to it also
    // stores the node for the next call.
    IRNode*& node = mOutputVars[port];
    if (node == nullptr) {
        node = appendNode(NODE_VARIABLE, nullptr, 0);
    }
    return node;
}

IRNode* XCGCGCtx::getInputExpr(int port)
{
    IRNode*& node = mInputExprs[port];
    if (node == nullptr) {
        node = appendNode(NODE_VARIABLE, nullptr, 0);
    }
    return node;
}

void XCGCGCtx::constructCode()
{
    unnamedFlagHook();
    unnamedHook01();
    unnamedHook02();
    unnamedHook03();
    unnamedHook04();
    unnamedHook05();
    unnamedHook06();
    unnamedHook07();
    unnamedHook08();
}

void XCGCGCtx::unnamedHook01() {}
void XCGCGCtx::unnamedFlagHook() {}

void XCGCGCtx::setVarTraceable(IRNode* variable)
{
    if (variable != nullptr && !isVarTraceable(variable)) {
        mTraceable.push_back(variable);
    }
}

bool XCGCGCtx::isVarTraceable(const IRNode* variable) const noexcept
{
    for (const IRNode* node : mTraceable) {
        if (node == variable) {
            return true;
        }
    }
    return false;
}
void XCGCGCtx::unnamedHook02() {}
void XCGCGCtx::unnamedHook03() {}
void XCGCGCtx::unnamedHook04() {}
void XCGCGCtx::unnamedHook05() {}
void XCGCGCtx::unnamedHook06() {}
void XCGCGCtx::unnamedHook07() {}
void XCGCGCtx::unnamedHook08() {}

IRNode* XCGCGCtx::assign(const Operand& left, IRNode* right)
{
    return assign(left.node, right);
}

} // namespace XCGCG
