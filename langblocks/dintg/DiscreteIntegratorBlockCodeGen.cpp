// Code generation of the Discrete-Time Integrator: the code constructor's six functions and the
// block's helpers for reset conditions, limits, the previous-reset store, the bias and the weighted
// input. The generated code does what the run-time methods do, on the same work vectors, run-time
// parameters and flags; arithmetic is typed in the stored-integer containers of the fixed-point
// record, so one form serves doubles, singles and fixed point alike.

#include "langblocks/dintg/XCGCGDIntg.hpp"

#include "langblocks/dintg/DintgFixptRec.hpp"
#include "langblocks/dintg/DiscreteIntegratorBlock.hpp"
#include "platform/blockdiagram/blockcore/XCGLastError.hpp"
#include "platform/blockdiagram/blockcore/vnElapsedTimeService.hpp"
#include "platform/blockdiagram/fixpt/FixptProperties.hpp"
#include "platform/blockdiagram/typesystem/DataTypeTable.hpp"
#include "platform/codegen/cg/ConstructionFacade.hpp"
#include "platform/codegen/cg/ExprAppend.hpp"
#include "platform/codegen/xcgcg/CGIR_Block_IF.hpp"
#include "platform/codegen/xcgcg/XCGCGCtx.hpp"

using CG::cg_expr_append;
using XCGCG::CGIR_Block_IF;
using XCGCG::IRNode;

namespace {

// Codes of the code generator's interface.
constexpr int kSectionStart = 0;
constexpr int kSectionOutput = 7;
constexpr int kSectionUpdate = 8;
constexpr int kSectionEnable = 14;
constexpr int kSectionDisable = 15;
constexpr int kAssign = 1009;
constexpr int kRead = 1041;
constexpr int kAdd = 1027;
constexpr int kSub = 1028;
constexpr int kMul = 1031;
constexpr int kInt8 = 2;
constexpr int kUInt8 = 3;
constexpr int kBoolean = 8;
// The decision numbers tell the coverage calls which of the block's decisions an if belongs to.
constexpr int kResetDecision = 1;
constexpr int kLowerDecision = 5;
constexpr int kUpperDecision = 6;
constexpr int kDouble = 0;
constexpr int kSingle = 1;
// These two are values of mExternalReset; the edge kinds 1 to 3 are spelled out in
// checkResetForCGir.
constexpr int kLevelReset = 4;
constexpr int kSampledLevelReset = 5;
// A set bit in the block's compiled flags suppresses the enable or disable code.
constexpr std::uint64_t kNoEnableCode = std::uint64_t{1} << 11;
constexpr std::uint64_t kNoDisableCode = std::uint64_t{1} << 12;

// Wraps a variable in a read node. The bare variable serves as an assignment target, so values
// taken from it go through here.
IRNode* read(CGIR_Block_IF* cg, IRNode* variable)
{
    return cg->createGenericNode(kRead, {variable});
}

// a := b, element by element.
void assign(CGIR_Block_IF* cg, IRNode* variable, IRNode* value)
{
    cg->appendStatement(cg->createGenericNode(kAssign, {variable, value}));
}

bool elapsedCountsTicks(const DiscreteIntegratorBlock* block)
{
    const vnElapsedTimeService* service = block->getCompElapsedTimeService();
    // Without a service the elapsed time counts as a plain time value, not as a tick counter.
    return service != nullptr && service->isElapsedTimeCounter(block);
}

// The elapsed-time value and its type.
IRNode* elapsedValue(CGIR_Block_IF* cg, const DiscreteIntegratorBlock* block, const CG::Type** type)
{
    // The type and the expression are chosen by the same answer; taking them from separate queries
    // could pair a counter with the type of a time.
    const bool counter = elapsedCountsTicks(block);
    *type = cg->getElapsedTimeType(counter, 1, 0);
    return counter ? cg->getElapsedTimeCounterExpr() : cg->getElapsedTimeExpr();
}

// The four IR types of the output and update code.
struct CodeTypes {
    // Here y and gain are the types of the output and gain properties, while uc and yc are the
    // containers of input and output. Sums and products are formed in the containers, and a result
    // is converted to y just before it is stored.
    const CG::Type* y = nullptr;
    const CG::Type* gain = nullptr;
    const CG::Type* uc = nullptr;
    const CG::Type* yc = nullptr;
};

CodeTypes codeTypes(CGIR_Block_IF* cg, DiscreteIntegratorBlock* block)
{
    // The record is built on demand, so the output and update code do not depend on cgStart having
    // run before them.
    if (block->mFixptRec == nullptr) {
        block->initFixptRec();
    }
    const DintgFixptRec& rec = *block->mFixptRec;
    CodeTypes t;
    t.y = cg->getTypeOfProperty(rec.mY.dataType);
    t.gain = cg->getTypeOfProperty(rec.mGain.dataType);
    t.uc = cg->getTypeOfProperty(fxpGetContainerDtp(block, rec.mU.dataType));
    t.yc = cg->getTypeOfProperty(fxpGetContainerDtp(block, rec.mY.dataType));
    return t;
}

// Triggered integration: the weight uses the elapsed time.
bool weighsElapsed(const DiscreteIntegratorBlock* block)
{
    // Methods 3 to 5 accumulate without regard to time, so only methods 0 to 2 take the elapsed
    // time into their weight.
    return block->mHasTrigTs && block->mIntegratorMethod < 3;
}

} // namespace

// ---- the exported queries ----------------------------------------------------------------------

int DiscreteIntegratorBlock::getRunTimeParamIndexForCGir(int slot) const
{
    // Absent parameters leave no gap, so each index is the number of present ones before it. With
    // a gain, no bias, an internal initial condition and limits, slots 0 to 4 give 0, -1, 1, 2, 3;
    // with only a bias and limits they give -1, 0, -1, 1, 2. The flags read here must therefore be
    // final before the first call.
    const int g = mGainIsOne ? 0 : 1;
    const int b = mBiasIsZero ? 0 : 1;
    const int ic = mICPortIdx == -1 ? 1 : 0;
    switch (slot) {
    case 0:
        return g == 1 ? 0 : -1;
    case 1:
        return b == 1 ? g : -1;
    case 2:
        return ic == 1 ? g + b : -1;
    case 3:
        return mSaturate ? g + b + ic : -1;
    case 4:
        return mSaturate ? g + b + ic + 1 : -1;
    default:
        return 0;
    }
}

IRNode* DiscreteIntegratorBlock::getIcVarForCGir(CGIR_Block_IF* cg) const
{
    // The parameter index below cannot be -1, because slot 2 exists exactly when there is no
    // initial-condition port.
    if (mICPortIdx != -1) {
        return cg->getInputPortVar(mICPortIdx);
    }
    return cg->getRunTimeParamVar(getRunTimeParamIndexForCGir(2));
}

IRNode* DiscreteIntegratorBlock::getIcForCGir(CGIR_Block_IF* cg) const
{
    return read(cg, getIcVarForCGir(cg));
}

// cgUpdate makes the same choice with tests of its own, so a change to either has to be made in
// both.
int DiscreteIntegratorBlock::getStateUpdateType() const
{
    switch (mIntegratorMethod) {
    case 0:
        return mConsistentOutportInit && mHasTrigTs ? 1 : 2;
    case 1:
    case 4:
        return 1;
    case 2:
        return mHasTrigTs ? 1 : 3;
    case 3:
        return 2;
    case 5:
        return 3;
    default:
        return 0;
    }
}

// ---- the helpers --------------------------------------------------------------------------------

IRNode* DiscreteIntegratorBlock::checkResetForCGir(CGIR_Block_IF* cg, CG::Cfg* cfg, IRNode* r,
                                                   DIntgCgirCheckReset kind) const
{
    if (kind != DINTG_CGIR_RESET_FIRES && kind != DINTG_CGIR_MAY_UPDATE) {
        return nullptr;
    }
    // Without a reset port the type falls back to double, only so that the zero constant can be
    // built; the switch then ends in its default for a block without a reset kind.
    const int resetType = mResetPortIdx == -1 ? kDouble : getCompInputPortAliasedThruDataType(mResetPortIdx);
    IRNode* zero = cg->createConstant(resetType, 0.0);
    // The stored value is 1 for a positive previous reset input, 0 for zero, -1 for negative and 2
    // for no usable history. The conditions below depend on this coding, which
    // storePrevResetForCGIR and cgInitialize write.
    IRNode* prev = cg->getDWorkVar(mPrevResetStateDWorkIdx);
    const bool fires = kind == DINTG_CGIR_RESET_FIRES;
    const bool boolean = resetType == kBoolean;
    switch (mExternalReset) {
    case 1: // rising
        // Previous 0 and input 3 fire. Previous 2, as at the first step, does not, since 2 is not
        // at or below 0.
        return fires ? cg_expr_append::expr(cfg, "$@ > $c && $@ <= 0", r, zero, prev)
                     : cg_expr_append::expr(cfg, "$@ <= $c || $@ == 1", r, zero, prev);
    case 2: // falling
        // Previous 1 and input 0 fire, whereas previous -1 or 2 does not: a fall has to start from
        // a positive value.
        return fires ? cg_expr_append::expr(cfg, "$@ <= $c && $@==1", r, zero, prev)
                     : cg_expr_append::expr(cfg, "$@ > $c || $@ != 1", r, zero, prev);
    case 3: // either
        return fires ? cg_expr_append::expr(cfg, "($@ > $c && $@ <= 0) || ($@ <= $c && $@ == 1)", r, zero, prev, r,
                                            zero, prev)
                     : cg_expr_append::expr(cfg, "($@ <= $c || $@ == 1) && ($@ > $c || $@ <= 0)", r, zero, prev, r,
                                            zero, prev);
    case kLevelReset:
        // The level reset also fires on the step after the level has dropped: input 0 with
        // previous 1 still fires. The update condition looks at the present input alone.
        if (fires) {
            // The boolean form has no zero constant among its arguments; arguments and
            // placeholders must match in number and order.
            return boolean ? cg_expr_append::expr(cfg, "$@ || $@ != 0", r, prev)
                           : cg_expr_append::expr(cfg, "$@ != $c || $@ != 0", r, zero, prev);
        }
        return boolean ? cg_expr_append::expr(cfg, "!$@", r) : cg_expr_append::expr(cfg, "$@ == $c", r, zero);
    case kSampledLevelReset:
        // The sampled kind has no update condition, so callers that ask for one must not use it
        // with this reset.
        if (!fires) {
            return nullptr;
        }
        return boolean ? cg_expr_append::expr(cfg, "$@", r) : cg_expr_append::expr(cfg, "$@ != $c", r, zero);
    default:
        return nullptr;
    }
}

void DiscreteIntegratorBlock::xcgcgLimit(CG::Cfg* cfg, CGIR_Block_IF* cg, IRNode* dst, IRNode* src, bool toSatPort,
                                         bool toCache) const
{
    IRNode* upper = cg->getRunTimeParamExpr(getRunTimeParamIndexForCGir(3));
    IRNode* lower = cg->getRunTimeParamExpr(getRunTimeParamIndexForCGir(4));
    const bool hasSatPort = mSatPortIdx > 0;
    const bool hasCache = mSatPortCacheDWorkIdx != -1;
    // The saturation value goes to one place at most: straight to the port when there is no cache,
    // or into the cache when the caller asks for that.
    const bool direct = toSatPort && !hasCache && hasSatPort;
    const bool cached = toCache && hasCache && hasSatPort;
    const bool covered = toSatPort || cached;
    const int width = mResetPortIdx == -1 ? 0 : getCompInputPortDims(mResetPortIdx).getCompositeWidth();
    const auto satValue = [&](double value) {
        if (direct) {
            cg->assignToOutput(mSatPortIdx, cg->createConstant(getCompOutputPortAliasedThruDataType(mSatPortIdx), value));
        } else if (cached) {
            cg->fillDWork(mSatPortCacheDWorkIdx, cg->createConstant(kInt8, value));
        }
    };
    const auto openIf = [&](IRNode* condition, int decision) {
        // Coverage is recorded for calls that set the port or the cache; other calls, such as the
        // limit between the two trapezoid halves, use a plain if.
        if (covered) {
            cg->beginCoverageIf(condition, decision, width);
        } else {
            cg->beginIf(condition);
        }
    };

    // The limits themselves count as saturated. With limits -10 and 10, a source of 12 or 10 gives
    // 10 and value 1, -15 gives -10 and value -1, and 3 passes through with value 0.
    openIf(cg_expr_append::expr(cfg, "$@ >= $", src, upper), kUpperDecision);
    assign(cg, dst, upper);
    satValue(1.0);
    cg->beginElse();
    openIf(cg_expr_append::expr(cfg, "$@ <= $", src, lower), kLowerDecision);
    assign(cg, dst, lower);
    satValue(-1.0);
    // When the limit works in place and no saturation value is wanted, a value between the limits
    // needs no action, so the last branch is left out.
    if (dst != src || direct || cached) {
        cg->beginElse();
        if (dst != src) {
            assign(cg, dst, read(cg, src));
        }
        satValue(0.0);
    }
    // Two closings are needed because the lower test is nested in the else of the upper one.
    cg->endIf();
    cg->endIf();
}

// Needs both a reset port and its work vector; cgUpdate calls it only when the work vector exists.
// It replaces the history that the reset conditions read, so it has to follow them within a step.
void DiscreteIntegratorBlock::storePrevResetForCGIR(CGIR_Block_IF* cg, CG::Cfg* cfg) const
{
    IRNode* r = cg->getInputPortVar(mResetPortIdx);
    const int resetType = getCompInputPortAliasedThruDataType(mResetPortIdx);
    IRNode* zero = cg->createConstant(resetType, 0.0);
    const int prev = mPrevResetStateDWorkIdx;
    const auto store = [&](double value) { cg->assignToDWork(prev, cg->createConstant(kInt8, value)); };

    // Values that are neither positive, negative nor zero (not a number) exist only where values
    // are not held as integers.
    bool unordered = resetType == kDouble || resetType == kSingle;
    // Among the fixed-point category only scaled doubles can hold such values, so they join
    // doubles and singles here. Aliases are resolved first so that a renamed type is classed like
    // its base.
    if (!unordered) {
        const VNTypeSys::DataTypeTable* table = getGrDataTypeTable();
        if (table != nullptr) {
            const int through = table->getDataTypeAliasedThruTo(resetType);
            unordered = table->isDataTypeOfCategory(through, VNTypeSys::DT_CATEGORY_FIXPT) &&
                        !table->IsFixptDTNotScaledDouble(through);
        }
    }

    // An input of 0.3 stores 1, -2 stores -1 and 0 stores 0. Not a number fails all three
    // comparisons and stores 2, which no edge condition accepts as a starting point. Integer types
    // skip the third comparison.
    cg->beginIf(cg_expr_append::expr(cfg, "$@ > $c", r, zero));
    store(1.0);
    cg->beginElse();
    cg->beginIf(cg_expr_append::expr(cfg, "$@ < $c", r, zero));
    store(-1.0);
    cg->beginElse();
    if (unordered) {
        cg->beginIf(cg_expr_append::expr(cfg, "$@ == $c", r, zero));
        store(0.0);
        cg->beginElse();
        store(2.0);
        cg->endIf();
    } else {
        store(0.0);
    }
    cg->endIf();
    cg->endIf();
}

IRNode* DiscreteIntegratorBlock::xcgcgAdjustBias(CGIR_Block_IF* cg, IRNode* node, const CG::Type* type,
                                                 bool scaleByElapsed) const
{
    // With a zero bias there is no parameter to read, as slot 1 would give -1, so the node goes
    // back unchanged.
    if (mBiasIsZero) {
        return node;
    }
    IRNode* bias = cg->getRunTimeParamExpr(getRunTimeParamIndexForCGir(1));
    if (scaleByElapsed) {
        const CG::Type* elapsedType = nullptr;
        IRNode* elapsed = elapsedValue(cg, this, &elapsedType);
        // The elapsed time is first stored in a temporary, so this helper appends a statement as
        // well as returning a node. Call it at the point where the result is used, inside the same
        // branch.
        IRNode* temp = cg->createTempVar(elapsedType);
        assign(cg, temp, elapsed);
        bias = cg->createTypedNode(kMul, bias, read(cg, temp), type, type, elapsedType, mRndMeth,
                                   mSaturateOnIntegerOverflow);
    }
    // The record tells whether the bias is added; without a record it is subtracted.
    const bool added = mFixptRec != nullptr && mFixptRec->mBiasIsAdded;
    return cg->createTypedNode(added ? kAdd : kSub, node, bias, type, type, type, mRndMeth, mSaturateOnIntegerOverflow);
}

void DiscreteIntegratorBlock::xcgcgConstructWUNode(IRNode*& out, const CG::Type*& outType, IRNode* u,
                                                   const CG::Type* tU, const CG::Type* tProduct,
                                                   const CG::Type* tGain, CGIR_Block_IF* cg) const
{
    IRNode* w = nullptr;
    const CG::Type* wType = nullptr;
    if (!mGainIsOne) {
        w = cg->getRunTimeParamExpr(getRunTimeParamIndexForCGir(0));
        wType = tGain;
    }
    // Up to two factors form the weight: gain and elapsed time, either one alone, or neither. A
    // unit gain has no run-time parameter, so the elapsed time then becomes the weight with its
    // own type.
    if (weighsElapsed(this)) {
        const CG::Type* elapsedType = nullptr;
        IRNode* elapsed = elapsedValue(cg, this, &elapsedType);
        if (w == nullptr) {
            w = elapsed;
            wType = elapsedType;
        } else {
            w = cg->createTypedNode(kMul, w, elapsed, tGain, tGain, elapsedType, mRndMeth, mSaturateOnIntegerOverflow);
        }
    }
    // Without a weight the input passes through in its own type and not in the product type, so
    // callers must hand outType on to the addition that follows.
    if (w == nullptr) {
        out = u;
        outType = tU;
        return;
    }
    out = cg->createTypedNode(kMul, w, u, tProduct, wType, tU, mRndMeth, mSaturateOnIntegerOverflow);
    outType = tProduct;
}

// ---- the code constructor ------------------------------------------------------------------------

void DiscreteIntegratorBlock::XCGCG(void* codeGenerationBlock)
{
    // The construction runs through XCGCGDIntg, whose cg functions below each emit one phase of
    // the block's code.
    XCG::construct_code_for_builtin_block<XCGCGDIntg>(nullptr, static_cast<XCG::BuilderContext*>(codeGenerationBlock));
}

XCGCGDIntg::XCGCGDIntg(SFun_Block_Impl* impl) : mImpl(impl, this) {}

XCGCGDIntg::~XCGCGDIntg() = default;

// Gives the code-building interface of the block under construction; a missing context and a
// missing block end in the same assertion.
CGIR_Block_IF* XCGCGDIntg::blockInterface() const
{
    XCGCG::XCGCGCtx* context = SFun_Block_xcgcgCtx(mImpl.get());
    void* blockIf = context == nullptr ? nullptr : context->getBlock();
    if (blockIf == nullptr) {
        xcgcg_assertion_failed(__FILE__, __LINE__, "xcgcgCtx->getBlock() != NULL");
    }
    return static_cast<CGIR_Block_IF*>(blockIf);
}

DiscreteIntegratorBlock* XCGCGDIntg::block() const
{
    auto* integrator = dynamic_cast<DiscreteIntegratorBlock*>(SFun_Block_getVnBlock(mImpl.get()));
    if (integrator == nullptr) {
        // An error already recorded is kept, since it is likely to say more about the cause than
        // the message set here.
        if (SFun_getLastError() == nullptr) {
            SFun_setLastError_c("the block under construction is no Discrete-Time Integrator");
        }
        XCG::raiseLastError();
    }
    return integrator;
}

void XCGCGDIntg::cgStart()
{
    CGIR_Block_IF* cg = blockInterface();
    DiscreteIntegratorBlock* b = block();
    if (b->mFixptRec == nullptr) {
        b->initFixptRec();
    }
    // The count of initialisations is cleared in the start code and not in cgInitialize, which
    // counts it up and may run again later.
    if (b->mNumInitCondDWorkIdx != -1) {
        cg->selectFunctionSection(kSectionStart);
        cg->fillDWork(b->mNumInitCondDWorkIdx, cg->createConstant(kUInt8, 0.0));
    }
}

void XCGCGDIntg::cgInitialize()
{
    CGIR_Block_IF* cg = blockInterface();
    DiscreteIntegratorBlock* b = block();
    CG::Cfg* cfg = cg->getCurrentCfg();
    IRNode* x = cg->getDWorkVar(b->mStateDWorkIdx);
    const int numInit = b->mNumInitCondDWorkIdx;
    // The count goes 0, 1, 2 and then stays. The value 1 marks the span between the first
    // initialisation and the first update, and the output code tests for exactly that.
    if (numInit != -1 && b->mStateInitInOutputDisabled) {
        // Counts the initialisations up to 2.
        cg->beginIf(cg_expr_append::expr(cfg, "$@ != 2", cg->getDWorkVar(numInit)));
        cg->assignToDWork(numInit, cg->createGenericNode(kAdd, {cg->getDWorkExpr(numInit), cg->createConstant(kUInt8, 1.0)}));
        cg->endIf();
    }

    // Stays true when no branch below writes the initial condition into the state, so that the
    // state can be zeroed afterwards.
    bool clearState = true;
    if (b->mICPortIdx == -1) {
        // The parameter is written to the state only if the code generator wants initialisation
        // code for it; otherwise clearState remains set.
        if (cg->queryInitialization(2, 1)) {
            assign(cg, x, b->getIcForCGir(cg));
            clearState = false;
        }
    } else if (b->mICLoadingDWorkIdx == -1) {
        // With no loading flag nothing later would fetch the initial condition, so the port is
        // read right here and limited when the block saturates.
        assign(cg, x, b->getIcForCGir(cg));
        if (b->mSaturate) {
            b->xcgcgLimit(cfg, cg, x, x, false, true);
        }
        clearState = false;
    } else if (!b->mStateInitInOutputDisabled) {
        // The port is not read at this point. The flag makes the next output code load the state,
        // and the update code clears it.
        cg->fillDWork(b->mICLoadingDWorkIdx, cg->createConstant(kUInt8, 1.0));
    } else if (b->mResetOutputFlag) {
        cg->fillDWork(b->mICLoadingDWorkIdx, cg->createConstant(kUInt8, b->mConsistentOutportInit ? 1.0 : 0.0));
    } else {
        // The first initialisation leaves the IC to the output code; later ones load it there.
        SFun_Block_Impl* impl = mImpl.get();
        // These calls report failure by a null or zero result, so each one is checked and turned
        // into a raised error before the next uses its value.
        SFun_Value* first = SFun_Block_isFirstInitCond(impl);
        if (first == nullptr || SFun_Block_cgBeginIf_V(impl, first) == 0) {
            XCG::raiseLastError();
        }
        SFun_Value* flag = SFun_Block_dWork_i(impl, b->mICLoadingDWorkIdx);
        SFun_Value* no = SFun_Constant_ctor_b(impl, false);
        if (flag == nullptr || no == nullptr || SFun_Reference_op_assign_C(flag, no) == 0 ||
            SFun_Block_cgElse(impl) == 0) {
            XCG::raiseLastError();
        }
        SFun_Value* yes = SFun_Constant_ctor_b(impl, true);
        if (yes == nullptr || SFun_Reference_op_assign_C(flag, yes) == 0 || SFun_Block_cgEndIf(impl) == 0) {
            XCG::raiseLastError();
        }
    }

    // The clearing is emitted only for a block with a state port.
    if (clearState && b->mStatePortIdx >= 0) {
        cg->fillDWork(b->mStateDWorkIdx, cg->createConstant(b->getCompOutputPortAliasedThruDataType(0), 0.0));
    }
    if (b->mPrevResetStateDWorkIdx != -1) {
        // Level resets test the history for being nonzero, so they start at 0; a start of 2 would
        // fire at the first step. Edge resets start at 2, which no edge accepts, so a positive
        // input at the first step is no rising edge.
        const bool level = b->mExternalReset == kLevelReset || b->mExternalReset == kSampledLevelReset;
        cg->fillDWork(b->mPrevResetStateDWorkIdx, cg->createConstant(kInt8, level ? 0.0 : 2.0));
    }
    // A zero previous input makes the first trapezoid or delayed step add nothing for the time
    // before the start.
    if (b->mPrevUDWorkIdx != -1) {
        cg->fillDWork(b->mPrevUDWorkIdx, cg->createConstant(b->getCompInputPortAliasedThruDataType(0), 0.0));
    }
    if (b->mSatPortCacheDWorkIdx != -1) {
        cg->fillDWork(b->mSatPortCacheDWorkIdx, cg->createConstant(kInt8, 0.0));
    }
}

// Emits the output code in a fixed order: enable and initial-condition loading, reset, computation
// of the output, then limits. The first two may leave an else branch open around the computation,
// and these are closed further down in reverse order.
void XCGCGDIntg::cgOutput()
{
    CGIR_Block_IF* cg = blockInterface();
    DiscreteIntegratorBlock* b = block();
    CG::Cfg* cfg = cg->selectFunctionSection(kSectionOutput);
    const CodeTypes t = codeTypes(cg, b);
    IRNode* x = cg->getDWorkVar(b->mStateDWorkIdx);
    IRNode* y = cg->getOutputPortVar(0);
    IRNode* ic = b->getIcVarForCGir(cg);
    const bool hasSatPort = b->mSatPortIdx > 0;
    const int enable = b->mSystemEnableDWorkIdx;
    const int loading = b->mICLoadingDWorkIdx;
    const int numInit = b->mNumInitCondDWorkIdx;
    const int cache = b->mSatPortCacheDWorkIdx;
    const int method = b->mIntegratorMethod;
    const bool e = weighsElapsed(b);

    // Without limits nothing can saturate, so the saturation port is a constant 0.
    if (!b->mSaturate && hasSatPort) {
        cg->assignToOutput(b->mSatPortIdx, cg->createConstant(b->getCompOutputPortAliasedThruDataType(b->mSatPortIdx), 0.0));
    }

    // The enable and IC-loading guard. While "NumInitCond" is 1 the branch is skipped.
    const bool guard = enable != -1 || loading != -1;
    const bool countForm = numInit != -1 && b->mStateInitInOutputDisabled;
    const auto flagCondition = [&](int flag, bool withCount) {
        return withCount ? cg_expr_append::expr(cfg, "$@ && ($@ != 1)", cg->getDWorkVar(flag), cg->getDWorkVar(numInit))
                         : cg_expr_append::expr(cfg, "$@", cg->getDWorkVar(flag));
    };
    if (enable != -1) {
        cg->beginIf(flagCondition(enable, countForm));
    }
    if (loading != -1) {
        // The count is tested once only: when an enable test surrounds this one, that test has
        // already made sure of it.
        cg->beginIf(flagCondition(loading, countForm && enable == -1));
        // Copying is pointless when the initial condition is the state variable itself.
        if (ic != x) {
            assign(cg, x, read(cg, ic));
            // An initial condition from a port can lie outside the limits. With an upper limit of
            // 10, a port value of 12 leaves 10 in the state.
            if (b->mSaturate) {
                b->xcgcgLimit(cfg, cg, x, x, false, true);
            }
        }
    }
    // The loading test is closed first, so an enabled block shows its state whether or not it was
    // just loaded. The else opened here is closed only under mResetOutputFlag, so a block with an
    // enable flag needs that setting too.
    if (enable != -1) {
        if (loading != -1) {
            cg->endIf();
        }
        assign(cg, y, read(cg, x));
        cg->beginElse();
    } else if (loading != -1) {
        // With the flag the output is the loaded state and the computation is skipped; without it
        // the computation below continues from the loaded state in the same step.
        if (b->mResetOutputFlag) {
            assign(cg, y, read(cg, x));
            cg->beginElse();
        } else {
            cg->endIf();
        }
    }

    const bool hasReset = b->mResetPortIdx != -1;
    if (hasReset) {
        IRNode* r = cg->getInputPortVar(b->mResetPortIdx);
        // This comes before the computation, so that a reset in this step already shows in this
        // step's output.
        cg->beginCoverageIf(b->checkResetForCGir(cg, cfg, r, DINTG_CGIR_RESET_FIRES), kResetDecision);
        if (ic != x) {
            assign(cg, x, read(cg, ic));
            if (cache != -1) {
                cg->fillDWork(cache, cg->createConstant(kInt8, 0.0));
            } else if (b->mSaturate && b->mICPortIdx != -1) {
                b->xcgcgLimit(cfg, cg, x, x, false, true);
            }
        }
        // The same choice as for loading: either the output takes the reset state and the
        // computation moves into the else, or the computation starts from the reset state.
        if (b->mResetOutputFlag) {
            assign(cg, y, read(cg, x));
            cg->beginElse();
        } else {
            cg->endIf();
        }
    }

    const bool consistentTrig = b->mConsistentOutportInit && b->mHasTrigTs;
    // For these methods the output goes beyond the stored state. Method 1 with state 5, weight 0.1
    // and input 20 gives 7, which the update copies back. Method 3, and method 0 outside the
    // consistent triggered case, show the state as it is.
    const bool computes = method == 1 || method == 2 || method == 4 || method == 5 || (method == 0 && consistentTrig);
    if (computes) {
        IRNode* base = nullptr;
        // A function, so that the previous-input vector is touched only by the methods that have
        // one.
        const auto prevU = [&] { return cg->convertToType(cg->getDWorkExpr(b->mPrevUDWorkIdx), t.uc); };
        // Choose the input to be weighted. The current one serves unless method 0 or 2 is
        // triggered. Method 0 then takes the previous input, and method 2 the sum of both: with 4
        // before and 6 now, 10 is weighted once.
        if (!b->mHasTrigTs || method == 1 || method == 4 || method == 5) {
            base = cg->readInputAs(0, t.uc);
        } else if (method == 0) {
            base = prevU();
        } else if (b->mConsistentOutportInit && b->mSaturate) {
            base = prevU();
        } else {
            base = cg->createTypedNode(kAdd, prevU(), cg->readInputAs(0, t.uc), t.uc, t.uc, t.uc, b->mRndMeth,
                                       b->mSaturateOnIntegerOverflow);
        }
        IRNode* wu = nullptr;
        const CG::Type* wuType = nullptr;
        b->xcgcgConstructWUNode(wu, wuType, base, t.uc, t.yc, t.gain, cg);
        IRNode* node = cg->createTypedNode(kAdd, cg->convertToType(cg->getDWorkExpr(b->mStateDWorkIdx), t.yc), wu, t.yc,
                                           t.yc, wuType, b->mRndMeth, b->mSaturateOnIntegerOverflow);
        if (b->mConsistentOutportInit && b->mSaturate && b->mHasTrigTs && method == 2) {
            // The trapezoid's first half is limited before the second half is added.
            cg->assignToOutput(0, cg->convertToType(b->xcgcgAdjustBias(cg, node, t.yc, e), t.y));
            // Splitting changes the result: with an upper limit of 10, state 9, a first half of 3
            // and a second of -2, the output is 8, where one sum would give 10. No saturation
            // value is written here, because the limit at the end decides it.
            b->xcgcgLimit(cfg, cg, y, y, false, false);
            b->xcgcgConstructWUNode(wu, wuType, cg->readInputAs(0, t.uc), t.uc, t.yc, t.gain, cg);
            node = cg->createTypedNode(kAdd, cg->readOutputAs(0, t.yc), wu, t.yc, t.yc, wuType, b->mRndMeth,
                                       b->mSaturateOnIntegerOverflow);
        }
        cg->assignToOutput(0, cg->convertToType(b->xcgcgAdjustBias(cg, node, t.yc, e), t.y));
    }

    // Closes the else opened by the reset, then the one opened by the enable or loading guard. The
    // conditions must match those that opened them, or the generated branches no longer nest.
    if (hasReset && b->mResetOutputFlag) {
        cg->endIf();
    }
    if (guard && b->mResetOutputFlag) {
        cg->endIf();
    }

    if (computes) {
        // Placed after the closed branches, so an output copied from a loaded or reset state is
        // limited as well, and the saturation port gets its value on each path.
        if (b->mSaturate) {
            b->xcgcgLimit(cfg, cg, y, y, true, false);
        }
        return;
    }
    if (b->mSaturate) {
        XCGCG::XCGCGCtx* context = SFun_Block_xcgcgCtx(mImpl.get());
        const bool flagClear = context == nullptr || context->getFlagByte() == 0;
        // The limit can be left out only if the state comes neither from a port nor from a reset,
        // the context's flag byte is clear, and the saturation port is absent or served by the
        // cache.
        const bool skip = b->mICPortIdx == -1 && !hasReset && flagClear && (!hasSatPort || cache != -1);
        if (!skip) {
            b->xcgcgLimit(cfg, cg, x, x, true, false);
        }
    }
    assign(cg, y, read(cg, x));
    // The limit call above does not write the port when a cache exists, so the port takes its
    // value from the cache, converted from the 8-bit store to the port's type.
    if (cache != -1) {
        cg->assignToOutput(b->mSatPortIdx, cg->convertToDataType(cg->getDWorkExpr(cache),
                                                                 b->getCompOutputPortAliasedThruDataType(b->mSatPortIdx)));
    }
}

// Emits the update code: it retires the one-time flags, forms the new state, limits it, and last
// records the reset sign and the input for the next step. Method 2 without a trigger shows the
// split with the output code: state 5 and weighted input 1 give output 6 and then state 7.
void XCGCGDIntg::cgUpdate()
{
    CGIR_Block_IF* cg = blockInterface();
    DiscreteIntegratorBlock* b = block();
    CG::Cfg* cfg = cg->selectFunctionSection(kSectionUpdate);
    const CodeTypes t = codeTypes(cg, b);
    IRNode* x = cg->getDWorkVar(b->mStateDWorkIdx);
    const int method = b->mIntegratorMethod;
    const bool consistentTrig = b->mConsistentOutportInit && b->mHasTrigTs;

    // The flags are cleared outside the hold condition, so the next output leaves the enable and
    // loading path even when a reset holds the state.
    if (b->mSystemEnableDWorkIdx != -1) {
        cg->fillDWork(b->mSystemEnableDWorkIdx, cg->createConstant(kUInt8, 0.0));
    }
    if (b->mICLoadingDWorkIdx != -1) {
        cg->fillDWork(b->mICLoadingDWorkIdx, cg->createConstant(kUInt8, 0.0));
    }
    if (b->mNumInitCondDWorkIdx != -1 && b->mStateInitInOutputDisabled) {
        // Ends the span in which the output code skips loading, even if only one initialisation
        // took place.
        cg->fillDWork(b->mNumInitCondDWorkIdx, cg->createConstant(kUInt8, 2.0));
    }
    // While the reset level is active the state keeps the value that the output code gave it. This
    // needs a reset port and a kind for which checkResetForCGir has an update condition, so not
    // the sampled one.
    const bool hold = b->mHoldStateOnLevelReset;
    if (hold) {
        cg->beginIf(b->checkResetForCGir(cg, cfg, cg->getInputPortVar(b->mResetPortIdx), DINTG_CGIR_MAY_UPDATE));
    }

    // Where the output already contains the whole step, the state simply takes it over; adding the
    // weighted input again would count it twice.
    const bool copiesOutput = method == 1 || method == 4 || (method == 2 && b->mHasTrigTs) || (method == 0 && consistentTrig);
    if (copiesOutput) {
        assign(cg, x, read(cg, cg->getOutputPortVar(0)));
    } else {
        IRNode* wu = nullptr;
        const CG::Type* wuType = nullptr;
        b->xcgcgConstructWUNode(wu, wuType, cg->readInputAs(0, t.uc), t.uc, t.yc, t.gain, cg);
        // Methods 2 and 5 build on the output computed in this step, the others on the old state.
        IRNode* base = (method == 2 && !b->mHasTrigTs) || method == 5
                           ? cg->readOutputAs(0, t.yc)
                           : cg->convertToType(cg->getDWorkExpr(b->mStateDWorkIdx), t.yc);
        IRNode* node =
            cg->createTypedNode(kAdd, base, wu, t.yc, t.yc, wuType, b->mRndMeth, b->mSaturateOnIntegerOverflow);
        cg->assignToDWork(b->mStateDWorkIdx, cg->convertToType(b->xcgcgAdjustBias(cg, node, t.yc, weighsElapsed(b)), t.y));
    }

    // Decides on which side of the hold the limit falls. For the remaining methods with an
    // external initial condition it runs after the hold is closed, so a state loaded from the port
    // during an active reset is limited too.
    const bool limitInside = method == 3 || (method == 0 && !consistentTrig) || b->mICPortIdx == -1;
    if (b->mLimitStateInUpdate && limitInside) {
        b->xcgcgLimit(cfg, cg, x, x, false, true);
    }
    if (hold) {
        cg->endIf();
    }
    if (b->mLimitStateInUpdate && !limitInside) {
        b->xcgcgLimit(cfg, cg, x, x, false, true);
    }
    // Stored after the hold condition has been emitted, so that the condition still sees the
    // previous step's sign.
    if (b->mPrevResetStateDWorkIdx != -1) {
        b->storePrevResetForCGIR(cg, cfg);
    }
    // The output code of this step has already used the old value, so it can be replaced now.
    if (b->mPrevUDWorkIdx != -1) {
        cg->assignToDWork(b->mPrevUDWorkIdx, cg->getInputExpr(0));
    }
}

void XCGCGDIntg::cgEnable()
{
    CGIR_Block_IF* cg = blockInterface();
    DiscreteIntegratorBlock* b = block();
    cg->selectFunctionSection(kSectionEnable);
    // The flag makes the next output show the state instead of computing a step, and the update
    // after it clears the flag.
    if ((b->getCompFlags2() & kNoEnableCode) == 0 && b->mSystemEnableDWorkIdx != -1) {
        cg->fillDWork(b->mSystemEnableDWorkIdx, cg->createConstant(kUInt8, 1.0));
    }
}

void XCGCGDIntg::cgDisable()
{
    CGIR_Block_IF* cg = blockInterface();
    DiscreteIntegratorBlock* b = block();
    cg->selectFunctionSection(kSectionDisable);
    // The state takes the last output, so a later enable, which copies the state to the output,
    // goes on from the value last shown.
    if ((b->getCompFlags2() & kNoDisableCode) == 0) {
        assign(cg, cg->getDWorkVar(b->mStateDWorkIdx), read(cg, cg->getOutputPortVar(0)));
    }
}
