#pragma once
// The S-function code-construction layer as the built-in blocks' code constructors use it: a block
// implementation is made for the block under construction, its outer object (the block's code
// constructor) is attached, and constructing code runs the outer object's code operations once
// each: cgStart, cgInitialize, cgOutput, cgUpdate, cgEnable, cgDisable.
//
// The builder context a block's XCGCG receives is an XCG::BuilderContext: the block being
// constructed and the code-construction context whose block is the current code-generation block.
//
// A failing operation answers null or 0 and leaves its text as the layer's last error
// (SFun_getLastError; XCG::raiseLastError throws it). The layer records its calls in order, and a
// test can script the next calls of an operation to fail (XCG::SFunLayer).

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/blockcore/XCGLastError.hpp"

#include <string>
#include <vector>

class VNBlock;
struct SimStruct_tag;
struct SFun_Block_Impl;

namespace XCGCG {
class XCGCGCtx;
}
namespace CG {
class Region;
class SimpleConstructionFacade;
} // namespace CG

namespace XCG {

class Block;

struct VN_EXPORT BuilderContext {
    VNBlock* block = nullptr;
    XCGCG::XCGCGCtx* cgContext = nullptr;
    // The construction facade of the block's code (null: none).
    CG::SimpleConstructionFacade* facade = nullptr;
};

// The function table of the built-in blocks (a name is all the stand-in's table holds).
struct VN_EXPORT BlockFunctionTable {
    const char* name;
};
VN_EXPORT const BlockFunctionTable* get_BlockFunctionTable_for_builtin_blocks() noexcept;

namespace SFunLayer {

enum class Op { Create, SetOuter, ConstructCode, GetBlock, GetVnBlock, CgirFacade, AppendRegion, FirstInitCond,
                BeginIf, Else, EndIf, DWork, Constant, Assign };

// The calls in order: "create(<table>, <a>, <b>)", "setOuter", "constructCode", "getBlock",
// "getVnBlock", "cgirFacade", "appendRegion", "dtor", and of the statement calls "isFirstInitCond",
// "beginIf", "else", "endIf", "dWork(<i>)", "constant(<true|false>)", "assign".
VN_EXPORT std::vector<std::string>& calls();
// The next `count` calls of the operation fail.
VN_EXPORT void failNext(Op op, int count = 1);
// Forgets the calls and the scripted failures.
VN_EXPORT void reset();

} // namespace SFunLayer

} // namespace XCG

// A block implementation for the builder context's block (null, with the last error set, when the
// context has no block).
VN_EXPORT SFun_Block_Impl* SFun_create_Block_Impl_internal(SimStruct_tag* S, XCG::BuilderContext* context,
                                                           const XCG::BlockFunctionTable* table, int a, int b);
VN_EXPORT void SFun_Block_dtor(SFun_Block_Impl* impl) noexcept;
// Attaches the outer object; 0 on failure.
VN_EXPORT int SFun_Block_setOuter_B(SFun_Block_Impl* impl, XCG::Block* outer);
// Runs the outer object's code operations in order; 0 on failure (no outer object). Exceptions
// pass through.
VN_EXPORT int SFun_Block_constructCodeInternal(SFun_Block_Impl* impl);
// The block the implementation constructs code for (null, with the last error set, on failure).
VN_EXPORT VNBlock* SFun_Block_getBlock(SFun_Block_Impl* impl);
// The implementation's code-construction context (null when the builder context had none).
VN_EXPORT XCGCG::XCGCGCtx* SFun_Block_xcgcgCtx(SFun_Block_Impl* impl) noexcept;
// ---- statements through the layer ---------------------------------------------------------------
// A code constructor can emit simple control flow through the layer instead of the block interface.
// The statements go to the trace of the block interface that the implementation's code-generation
// context holds (XCGCG::CGIR_Block_IF); values, references and constants belong to the
// implementation. Each answers null or 0, with the last error set, on failure.
struct SFun_Value;
VN_EXPORT SFun_Value* SFun_Block_isFirstInitCond(SFun_Block_Impl* impl);
VN_EXPORT int SFun_Block_cgBeginIf_V(SFun_Block_Impl* impl, SFun_Value* condition);
VN_EXPORT int SFun_Block_cgElse(SFun_Block_Impl* impl);
VN_EXPORT int SFun_Block_cgEndIf(SFun_Block_Impl* impl);
// Work vector i as something to assign to, and a boolean constant.
VN_EXPORT SFun_Value* SFun_Block_dWork_i(SFun_Block_Impl* impl, int index);
VN_EXPORT SFun_Value* SFun_Constant_ctor_b(SFun_Block_Impl* impl, bool value);
// reference = constant, one statement.
VN_EXPORT int SFun_Reference_op_assign_C(SFun_Value* reference, SFun_Value* constant);

// The block the implementation constructs code for, as message code constructors ask for it (null,
// with the last error set, on failure).
VN_EXPORT VNBlock* SFun_Block_getVnBlock(SFun_Block_Impl* impl);
// The construction facade of the block's code (null, with the last error set, when there is none).
VN_EXPORT CG::SimpleConstructionFacade* SFun_Block_cgirFacade(SFun_Block_Impl* impl);
// Appends the region to the block's code: its lines go, in order, where the facade emits (its
// trace, or its diverted construction target). 0, with the last error set, on failure.
VN_EXPORT int SFun_Block_cgirAppendRegion(SFun_Block_Impl* impl, const CG::Region* region);

namespace XCG {

// Constructs the code of a built-in block: a block implementation for the context, the block's code
// constructor (CodeConstructor, made from the implementation, which it then owns) attached to it,
// then code construction; a zero result throws the layer's last error. The code constructor, and
// with it the implementation, is destroyed on every path.
template <class CodeConstructor>
void construct_code_for_builtin_block(SimStruct_tag* S, BuilderContext* context)
{
    SFun_Block_Impl* impl =
        SFun_create_Block_Impl_internal(S, context, get_BlockFunctionTable_for_builtin_blocks(), 1, 2);
    CodeConstructor constructor(impl);
    if (SFun_Block_constructCodeInternal(impl) == 0) {
        raiseLastError();
    }
}

// The block implementation a code constructor owns: a null one, or one the constructor cannot be
// attached to, throws the last error (the implementation destroyed first).
class VN_EXPORT OwnedBlockImpl {
public:
    OwnedBlockImpl(SFun_Block_Impl* impl, Block* outer);
    ~OwnedBlockImpl();
    OwnedBlockImpl(const OwnedBlockImpl&) = delete;
    OwnedBlockImpl& operator=(const OwnedBlockImpl&) = delete;

    SFun_Block_Impl* get() const noexcept { return mImpl; }

private:
    SFun_Block_Impl* mImpl;
};

} // namespace XCG
