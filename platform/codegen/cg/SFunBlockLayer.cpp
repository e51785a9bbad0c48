#include "platform/codegen/cg/SFunBlockLayer.hpp"

#include "messages/FileStatics.hpp"
#include "platform/codegen/cg/ConstructionFacade.hpp"
#include "platform/blockdiagram/blockcore/XCGBlock.hpp"
#include "platform/blockdiagram/blockcore/XCGLastError.hpp"

#include "platform/codegen/xcgcg/CGIR_Block_IF.hpp"
#include "platform/codegen/xcgcg/XCGCGCtx.hpp"

#include <map>
#include <memory>

struct SFun_Value {
    SFun_Block_Impl* impl = nullptr;
    std::string text;
};

struct SFun_Block_Impl {
    VNBlock* block = nullptr;
    XCGCG::XCGCGCtx* cgContext = nullptr;
    XCG::Block* outer = nullptr;
    CG::SimpleConstructionFacade* facade = nullptr;
    std::vector<std::unique_ptr<SFun_Value>> values;
};

namespace XCG {

namespace {

std::map<SFunLayer::Op, int>& failures()
{
    static std::map<SFunLayer::Op, int> scripted;
    return scripted;
}

// Whether this call of the operation is scripted to fail (using up one scripted failure).
bool failing(SFunLayer::Op op, const char* text)
{
    int& left = failures()[op];
    if (left <= 0) {
        return false;
    }
    --left;
    SFun_setLastError_c(text);
    return true;
}

} // namespace

const BlockFunctionTable* get_BlockFunctionTable_for_builtin_blocks() noexcept
{
    static const BlockFunctionTable table{"builtin"};
    return &table;
}

namespace SFunLayer {

std::vector<std::string>& calls()
{
    static std::vector<std::string> recorded;
    return recorded;
}

void failNext(Op op, int count)
{
    failures()[op] = count;
}

void reset()
{
    calls().clear();
    failures().clear();
}

} // namespace SFunLayer

} // namespace XCG

using XCG::SFunLayer::Op;

SFun_Block_Impl* SFun_create_Block_Impl_internal(SimStruct_tag*, XCG::BuilderContext* context,
                                                 const XCG::BlockFunctionTable* table, int a, int b)
{
    XCG::SFunLayer::calls().push_back("create(" + std::string(table == nullptr ? "" : table->name) + ", " +
                                      std::to_string(a) + ", " + std::to_string(b) + ")");
    if (XCG::failing(Op::Create, "the block implementation could not be created")) {
        return nullptr;
    }
    if (context == nullptr || context->block == nullptr) {
        SFun_setLastError_c("no block to construct code for");
        return nullptr;
    }
    return new SFun_Block_Impl{context->block, context->cgContext, nullptr, context->facade, {}};
}

void SFun_Block_dtor(SFun_Block_Impl* impl) noexcept
{
    XCG::SFunLayer::calls().emplace_back("dtor");
    delete impl;
}

int SFun_Block_setOuter_B(SFun_Block_Impl* impl, XCG::Block* outer)
{
    XCG::SFunLayer::calls().emplace_back("setOuter");
    if (XCG::failing(Op::SetOuter, "the code constructor could not be attached") || impl == nullptr) {
        return 0;
    }
    impl->outer = outer;
    return 1;
}

int SFun_Block_constructCodeInternal(SFun_Block_Impl* impl)
{
    XCG::SFunLayer::calls().emplace_back("constructCode");
    if (XCG::failing(Op::ConstructCode, "code construction failed")) {
        return 0;
    }
    if (impl == nullptr || impl->outer == nullptr) {
        SFun_setLastError_c("no code constructor attached");
        return 0;
    }
    impl->outer->cgStart();
    impl->outer->cgInitialize();
    impl->outer->cgOutput();
    impl->outer->cgUpdate();
    impl->outer->cgEnable();
    impl->outer->cgDisable();
    return 1;
}

VNBlock* SFun_Block_getBlock(SFun_Block_Impl* impl)
{
    XCG::SFunLayer::calls().emplace_back("getBlock");
    if (XCG::failing(Op::GetBlock, "the block implementation has no block") || impl == nullptr) {
        return nullptr;
    }
    return impl->block;
}

XCGCG::XCGCGCtx* SFun_Block_xcgcgCtx(SFun_Block_Impl* impl) noexcept
{
    return impl == nullptr ? nullptr : impl->cgContext;
}

VNBlock* SFun_Block_getVnBlock(SFun_Block_Impl* impl)
{
    XCG::SFunLayer::calls().emplace_back("getVnBlock");
    if (XCG::failing(Op::GetVnBlock, "the block implementation has no block")) {
        return nullptr;
    }
    if (impl == nullptr || impl->block == nullptr) {
        SFun_setLastError_c("no block to construct code for");
        return nullptr;
    }
    return impl->block;
}

CG::SimpleConstructionFacade* SFun_Block_cgirFacade(SFun_Block_Impl* impl)
{
    XCG::SFunLayer::calls().emplace_back("cgirFacade");
    if (XCG::failing(Op::CgirFacade, "the block's code has no construction facade")) {
        return nullptr;
    }
    if (impl == nullptr || impl->facade == nullptr) {
        SFun_setLastError_c("the block's code has no construction facade");
        return nullptr;
    }
    return impl->facade;
}

int SFun_Block_cgirAppendRegion(SFun_Block_Impl* impl, const CG::Region* region)
{
    XCG::SFunLayer::calls().emplace_back("appendRegion");
    if (XCG::failing(Op::AppendRegion, "the region could not be appended")) {
        return 0;
    }
    if (impl == nullptr || impl->facade == nullptr || region == nullptr) {
        SFun_setLastError_c("no region or no block code to append it to");
        return 0;
    }
    for (const std::string& line : region->getLines()) {
        impl->facade->emit(line);
    }
    return 1;
}

namespace {

// The block interface the implementation's statements go to (null, with the last error set, when
// its context holds none).
XCGCG::CGIR_Block_IF* statementTarget(SFun_Block_Impl* impl)
{
    void* blockInterface = impl == nullptr || impl->cgContext == nullptr ? nullptr : impl->cgContext->getBlock();
    if (blockInterface == nullptr) {
        SFun_setLastError_c("the block implementation has no block interface");
    }
    return static_cast<XCGCG::CGIR_Block_IF*>(blockInterface);
}

SFun_Value* newValue(SFun_Block_Impl* impl, std::string text)
{
    impl->values.push_back(std::make_unique<SFun_Value>(SFun_Value{impl, std::move(text)}));
    return impl->values.back().get();
}

// One statement call: recorded, scripted failures and a missing interface answer null.
XCGCG::CGIR_Block_IF* statementCall(SFun_Block_Impl* impl, Op op, const std::string& call)
{
    XCG::SFunLayer::calls().push_back(call);
    if (XCG::failing(op, ("the statement call " + call + " failed").c_str())) {
        return nullptr;
    }
    return statementTarget(impl);
}

} // namespace

SFun_Value* SFun_Block_isFirstInitCond(SFun_Block_Impl* impl)
{
    return statementCall(impl, Op::FirstInitCond, "isFirstInitCond") == nullptr ? nullptr
                                                                                : newValue(impl, "isFirstInitCond");
}

int SFun_Block_cgBeginIf_V(SFun_Block_Impl* impl, SFun_Value* condition)
{
    XCGCG::CGIR_Block_IF* target = statementCall(impl, Op::BeginIf, "beginIf");
    if (target == nullptr) {
        return 0;
    }
    if (condition == nullptr) {
        SFun_setLastError_c("no condition for the if");
        return 0;
    }
    target->recordStatement("if " + condition->text);
    return 1;
}

int SFun_Block_cgElse(SFun_Block_Impl* impl)
{
    XCGCG::CGIR_Block_IF* target = statementCall(impl, Op::Else, "else");
    if (target == nullptr) {
        return 0;
    }
    target->recordStatement("else");
    return 1;
}

int SFun_Block_cgEndIf(SFun_Block_Impl* impl)
{
    XCGCG::CGIR_Block_IF* target = statementCall(impl, Op::EndIf, "endIf");
    if (target == nullptr) {
        return 0;
    }
    target->recordStatement("end if");
    return 1;
}

SFun_Value* SFun_Block_dWork_i(SFun_Block_Impl* impl, int index)
{
    const std::string text = "dwork" + std::to_string(index);
    if (statementCall(impl, Op::DWork, "dWork(" + std::to_string(index) + ")") == nullptr) {
        return nullptr;
    }
    return newValue(impl, text);
}

SFun_Value* SFun_Constant_ctor_b(SFun_Block_Impl* impl, bool value)
{
    const std::string text = value ? "true" : "false";
    if (statementCall(impl, Op::Constant, "constant(" + text + ")") == nullptr) {
        return nullptr;
    }
    return newValue(impl, text);
}

int SFun_Reference_op_assign_C(SFun_Value* reference, SFun_Value* constant)
{
    SFun_Block_Impl* impl = reference == nullptr ? nullptr : reference->impl;
    XCGCG::CGIR_Block_IF* target = statementCall(impl, Op::Assign, "assign");
    if (target == nullptr) {
        return 0;
    }
    if (constant == nullptr) {
        SFun_setLastError_c("no value to assign");
        return 0;
    }
    target->recordStatement(reference->text + " = " + constant->text);
    return 1;
}

namespace XCG {

OwnedBlockImpl::OwnedBlockImpl(SFun_Block_Impl* impl, Block* outer) : mImpl(impl)
{
    if (mImpl == nullptr) {
        raiseLastError();
    }
    if (SFun_Block_setOuter_B(mImpl, outer) == 0) {
        SFun_Block_dtor(mImpl);
        mImpl = nullptr;
        raiseLastError();
    }
}

OwnedBlockImpl::~OwnedBlockImpl()
{
    if (mImpl != nullptr) {
        SFun_Block_dtor(mImpl);
    }
}

} // namespace XCG

VN_FILE_STATICS();
