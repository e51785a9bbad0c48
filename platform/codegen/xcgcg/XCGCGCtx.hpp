#pragma once
// The code-construction context of one block: the nodes construction appends (owned here), the
// memory pool operand arrays come from, and the block's code-generation interface.

#include "buildinfo/vn_export.hpp"
#include "platform/codegen/xcgcg/IRNode.hpp"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

// The code-generation layer's assertion handler. The default one throws an internal-error
// diagnostic; a test may install another (null restores the default) and answers the one before.
using XcgcgAssertionHandler = void (*)(const char* file, int line, const char* condition);
void xcgcg_assertion_failed(const char* file, int line, const char* condition);
XcgcgAssertionHandler setXcgcgAssertionHandler(XcgcgAssertionHandler handler) noexcept;

namespace XCGCG {

class VN_EXPORT XCGCGCtx {
public:
    static constexpr int NODE_VARIABLE = 3;
    static constexpr int NODE_ASSIGN = 1009;
    static constexpr int NODE_READ = 1041;

    // Over the block's code-generation interface (untyped; null: no block), of a context kind.
    explicit XCGCGCtx(void* block, int kind = 3);
    virtual ~XCGCGCtx();
    XCGCGCtx(const XCGCGCtx&) = delete;
    XCGCGCtx& operator=(const XCGCGCtx&) = delete;

    void* getBlock() const noexcept { return _xcgBlk; }
    int getKind() const noexcept { return mKind; }

    // An operand array of n entries from the pool. Needs the context's block: without one the
    // assertion handler is told and the answer is null.
    IRNode** allocOperands(std::size_t n);
    // Gives an operand array back to the pool.
    void freeOperands(IRNode** operands) noexcept;
    // Operand arrays taken and not given back.
    std::size_t numOutstandingOperandArrays() const noexcept;

    // Appends a node of the kind with the n operands (copied) and answers it.
    IRNode* appendNode(int kind, IRNode* const* operands, std::size_t n);
    const std::vector<std::unique_ptr<IRNode>>& getNodes() const noexcept { return mNodes; }

    // Appends the assignment of the value to the variable and answers it. A value that is a
    // variable node is read first (a read node with the value is appended and assigned instead).
    // Without a block the assertion handler is told and nothing is appended (null).
    IRNode* assign(IRNode* variable, IRNode* value);
    // The same for a left operand object: a right node that is a variable (kind 3) is read first;
    // the assignment (kind 1009) has the left operand's node and the right node, left first.
    IRNode* assign(const Operand& left, IRNode* right);

    // The variable of the block's output port and the expression of its input port (one node per
    // port, made on first use and kept by the context).
    IRNode* getOutputVar(int port);
    IRNode* getInputExpr(int port);

    // The emission step: runs the code hooks in slot order. A block's context overrides the hooks
    // that emit its code; every default emits nothing.
    virtual void constructCode();
    virtual void unnamedHook01();
    virtual void unnamedHook02();
    virtual void unnamedHook03();
    virtual void unnamedHook04();
    virtual void unnamedHook05();
    virtual void unnamedHook06();
    virtual void unnamedHook07();
    virtual void unnamedHook08(); // the eighth code hook
    // The flag hook, which constructCode runs before the code hooks; the default sets nothing. A
    // context's override sets its flag byte.
    virtual void unnamedFlagHook();
    std::uint8_t getFlagByte() const noexcept { return mFlagByte; }
    void setFlagByte(std::uint8_t value) noexcept { mFlagByte = value; }

    // Marks a variable node traceable (kept under its name in generated code).
    void setVarTraceable(IRNode* variable);
    bool isVarTraceable(const IRNode* variable) const noexcept;

private:
    struct Pooled {
        std::unique_ptr<IRNode*[]> storage;
        std::size_t size = 0;
        bool inUse = false;
    };

    void* _xcgBlk;
    int mKind;
    std::vector<std::unique_ptr<IRNode>> mNodes;
    std::vector<Pooled> mPool;
    std::map<int, IRNode*> mOutputVars;
    std::map<int, IRNode*> mInputExprs;
    std::uint8_t mFlagByte = 0;
    std::vector<const IRNode*> mTraceable;
};

} // namespace XCGCG
