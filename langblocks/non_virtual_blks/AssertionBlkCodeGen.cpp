// The Assertion block's code constructor: the check of each output step, the verdict bookkeeping of
// the real-time target's test mode, and in accelerated simulation the call-backs into the block's
// simulation methods.

#include "langblocks/non_virtual_blks/AssertionBlk.hpp"

#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBDAPI.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramSimParams.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/modelservices/vnsvStringConversions.hpp"
#include "platform/blockdiagram/typesystem/DataTypeTable.hpp"
#include "platform/codegen/xcgcg/CGIR_Block_IF.hpp"

#include <boost/any.hpp>

#include <string_view>

namespace {

using XCGCG::CGIR_Block_IF;
using XCGCG::IRNode;

// With this type id, getAssertExpr uses the input itself as the condition and adds no comparison
// with zero.
constexpr int kBoolean = 8;
constexpr int kInt32 = 6;
constexpr int kAssign = 1009;
constexpr int kRead = 1041;
// When this bit is set in the context options, method7 emits utAssert even if the rapid
// accelerator status is non-zero.
constexpr std::uint64_t kNoRapidAccelStop = 0x100;

// The work vectors of the test mode, in the order the block registers them.
constexpr int kBlkInfo = 0;
constexpr int kLastResultTime = 1;
constexpr int kFinalResult = 2;
constexpr int kCurrentResult = 3;

const VNRootBD* diagramOf(const VNBlock* block)
{
    const vnGraph* graph = block == nullptr ? nullptr : block->getGraph();
    return graph == nullptr ? nullptr : graph->getBlockDiagram();
}

// The value lies below Pass (0) and Fail (1), so the "final < current" test in method7 accepts the
// first real verdict.
IRNode* untested(CGIR_Block_IF* cg)
{
    return cg->createNamedConstant("vnTestResult_Untested", kInt32, -1);
}

IRNode* int32(CGIR_Block_IF* cg, int value)
{
    return cg->createConstant(kInt32, value);
}

void assignStatement(CGIR_Block_IF* cg, IRNode* variable, IRNode* value)
{
    cg->appendStatement(cg->createGenericNode(kAssign, {variable, value}));
}

// An operand or assigned value that comes from a work vector is wrapped here, while the target of
// an assignment and the arguments of a call take the variable node unwrapped.
IRNode* read(CGIR_Block_IF* cg, IRNode* variable)
{
    return cg->createGenericNode(kRead, {variable});
}

// An external call with its arguments in slots 1 to n.
IRNode* call(CGIR_Block_IF* cg, const char* name, std::initializer_list<IRNode*> args, int flag1 = 0, int flag2 = 8)
{
    IRNode* node = cg->createExternalCall(name, static_cast<int>(args.size()), flag1, flag2);
    int slot = 1;
    for (IRNode* arg : args) {
        cg->setCallArg(node, slot++, arg);
    }
    return node;
}

} // namespace

XCGCGAssertion::XCGCGAssertion(CGIR_Block_IF* blockInterface, AssertionBlock* block)
    : XCGCG::XCGCGCtx(blockInterface, 3), assertionBlock(block), mIf(blockInterface)
{
    const char* file = VNRootBDAPI::getXCGSystemTargetFile(diagramOf(block));
    // A string_view must not be built from a null pointer, so a missing target name becomes an
    // empty view, which matches neither real-time target.
    const std::string_view target = file == nullptr ? std::string_view() : std::string_view(file);
    isRealTimeTarget = target == "vnrtdpt.hbx" || target == "vnrt.hbx";
    // testMode() reads isRealTimeTarget, so the target has to be decided first. The headers are
    // requested only here, which means the block's CG mode must already be settled when this
    // object is made.
    if (testMode()) {
        mIf->addIncludeFile("rtkimports.h");
        mIf->addIncludeFile("vnTestResult.h");
        mIf->addIncludeFile("vnTestTypes.h");
    }
}

XCGCGAssertion::~XCGCGAssertion() = default;

bool XCGCGAssertion::testMode() const noexcept
{
    return isRealTimeTarget && assertionBlock->isVerifyResultModeCG();
}

bool XCGCGAssertion::accelerated() const
{
    return assertionBlock->getCompIsSimAccelerated();
}

void XCGCGAssertion::declareMethods()
{
    // Clearing the flags first lets a repeated call drop methods that an earlier call had
    // declared.
    for (bool& declared : mHasCode) {
        declared = false;
    }
    // With the assertion not in force no method is declared, so constructCode selects no section
    // and emits nothing.
    if (!assertionBlock->isAssertionInForce()) {
        return;
    }
    for (int id : {0, 2, 7, 19}) {
        mHasCode[id] = true;
    }
    // This condition mirrors the two branches of method15. The other four are declared whenever
    // the assertion is in force, even where their bodies emit nothing.
    mHasCode[15] = accelerated() || testMode();
}

void XCGCGAssertion::constructCode()
{
    declareMethods();
    const struct {
        int id;
        void (XCGCGAssertion::*method)();
    } methods[5] = {{0, &XCGCGAssertion::method0},
                    {2, &XCGCGAssertion::method2},
                    {7, &XCGCGAssertion::method7},
                    {15, &XCGCGAssertion::method15},
                    {19, &XCGCGAssertion::method19}};
    for (const auto& m : methods) {
        if (hasCode(m.id)) {
            // The methods append statements without naming a section, so theirs must be selected
            // before they run.
            mIf->selectSection(m.id);
            (this->*m.method)();
        }
    }
}

IRNode* XCGCGAssertion::getAssertExpr()
{
    IRNode* input = mIf->getInputExpr(0);
    // The type is taken with aliases resolved, so an alias of the boolean type also takes the
    // short path.
    const int type = assertionBlock->getCompInputPortAliasedThruDataType(0);
    if (type == kBoolean) {
        return input;
    }
    const AssertionBlkData* record = assertionBlock->getBlkData();
    // A fixed-point type that has no zero can never fail the check, so the condition is the
    // constant true. For example, unsigned storage with slope 1 and bias 5 starts at the real
    // value 5.
    if (record != nullptr && record->fixptProperties != nullptr &&
        !fxpDataTypeCanRepresentZero(assertionBlock->getGrDataTypeTable(), type)) {
        return mIf->createConstant(CGIR_Block_IF::IR_TYPE_TRUTH, 1);
    }
    // For floating point this agrees with the simulation test: NaN != 0 holds, while -0.0 != 0
    // does not.
    return mIf->createOperatorNode("!=", {input, mIf->createConstant(CGIR_Block_IF::getIRType(type), 0.0)});
}

void XCGCGAssertion::method0()
{
    // Accelerated simulation takes precedence over the test mode in each method: the work goes to
    // the block's own simulation method, and no verdict bookkeeping is emitted.
    if (accelerated()) {
        mIf->callSimMethod(0);
        return;
    }
    if (!testMode()) {
        return;
    }
    CGIR_Block_IF* cg = mIf;
    assignStatement(cg, cg->getDWorkVar(kFinalResult), untested(cg));
    // The arguments run info, current result, final result, last time, which is not the index
    // order of the work vectors.
    cg->appendStatement(call(cg, "vnTestInitialize",
                             {cg->getDWorkVar(kBlkInfo), cg->getDWorkVar(kCurrentResult), cg->getDWorkVar(kFinalResult),
                              cg->getDWorkVar(kLastResultTime), int32(cg, 1)}));
    const VNBlock* highlighted = assertionBlock->getBlockForHighlightInModel(assertionBlock);
    IRNode* path = cg->createStringConstant(ConvertUStringWithEscaping(highlighted->getFullPath(), true, 4));
    cg->appendStatement(call(cg, "vnTestRegAssessment",
                             {cg->getDWorkVar(kBlkInfo), int32(cg, 0), cg->createStringConstant(""), int32(cg, 0),
                              int32(cg, 0), int32(cg, 0), path, cg->createStringConstant(""), int32(cg, 0)}));
}

void XCGCGAssertion::method2()
{
    if (accelerated()) {
        mIf->callSimMethod(2);
    }
}

void XCGCGAssertion::method7()
{
    if (accelerated()) {
        mIf->callSimMethod(7);
        return;
    }
    CGIR_Block_IF* cg = mIf;
    if (testMode()) {
        // The verdict of this step is settled before the final result is compared with it.
        cg->beginIf(getAssertExpr());
        assignStatement(cg, cg->getDWorkVar(kCurrentResult), cg->createNamedConstant("vnTestResult_Pass", kInt32, 0));
        cg->beginElse();
        assignStatement(cg, cg->getDWorkVar(kCurrentResult), cg->createNamedConstant("vnTestResult_Fail", kInt32, 1));
        cg->endIf();
        // The final result keeps the worst verdict so far, and the time is stored only when it
        // worsens. Starting from -1, the verdicts 0, 0, 1, 0 make it 0 at the first step and 1 at
        // the third, where it stays.
        cg->beginIf(cg->createOperatorNode(
            "<", {read(cg, cg->getDWorkVar(kFinalResult)), read(cg, cg->getDWorkVar(kCurrentResult))}));
        assignStatement(cg, cg->getDWorkVar(kFinalResult), read(cg, cg->getDWorkVar(kCurrentResult)));
        assignStatement(cg, cg->getDWorkVar(kLastResultTime), cg->GetTime());
        cg->endIf();
        // The log call comes after the updates, so the work vectors already hold this step's
        // verdict when it runs.
        cg->appendStatement(call(cg, "vnTestLogAssessments", {cg->getDWorkVar(kBlkInfo), cg->GetTime()}));
        // The parameter is read while code is generated, so the choice is fixed in the result.
        // Without a stop, the test mode only records verdicts; with one, the check below is
        // emitted as well. Outside the test mode the parameter is not consulted here.
        if (assertionBlock->getGrParamIntValue(AssertionBlkPrmDescs::STOP_WHEN_ASSERTION_FAIL) != 1) {
            return;
        }
    }
    // A value of another type is the engine's fault and raises boost::bad_any_cast.
    const VNRootBD* diagram = diagramOf(assertionBlock);
    // A block without a diagram keeps status 0 and therefore gets the utAssert form.
    int rapidAccelStatus = 0;
    if (diagram != nullptr) {
        rapidAccelStatus = boost::any_cast<const vnRapidAcceleratorSimStatus&>(
                               vnBlockDiagramSimParams::of(*diagram).get("RapidAcceleratorSimStatus"))
                               .status;
    }
    // The stop call needs both a non-zero status and a clear option bit; every other combination
    // falls to utAssert.
    if (rapidAccelStatus != 0 && (cg->getModelCGContextOptions() & kNoRapidAccelStop) == 0) {
        cg->appendStatement(call(cg, "rtStopExecution", {getAssertExpr()}, 1, 8));
    } else {
        cg->appendStatement(call(cg, "utAssert", {cg->convertExpression(getAssertExpr())}, 1, 8));
    }
}

void XCGCGAssertion::method15()
{
    if (accelerated()) {
        mIf->callSimMethod(15);
        return;
    }
    if (!testMode()) {
        return;
    }
    CGIR_Block_IF* cg = mIf;
    // Only the current result goes back to untested. The final result is left alone, so a failure
    // seen earlier is still held, just as Disable leaves the aggregate unchanged in simulation.
    assignStatement(cg, cg->getDWorkVar(kCurrentResult), untested(cg));
    cg->appendStatement(call(cg, "vnTestLogAssessments", {cg->getDWorkVar(kBlkInfo), cg->GetTime()}));
}

void XCGCGAssertion::method19()
{
    if (accelerated()) {
        mIf->callSimMethod(19);
        return;
    }
    if (testMode()) {
        mIf->appendStatement(call(mIf, "vnTestTerminate", {mIf->getDWorkVar(kBlkInfo)}));
    }
}
