#pragma once
// The Assertion block (type 4): one input, no output. In simulation every element of its input must
// be non-zero at each output step; a zero element runs the failure callback and then stops the run
// or warns. In generated code it emits the same check. It can also stream a test verdict per step to
// the simulation-data repository (SIM mode) and, on the real-time target, keep a verdict in generated
// code (CG mode); both modes are decided after attribute propagation.
//
// The block's code reads its parameters by the fixed indices of AssertionBlkPrmDescs. The two places
// the engine may fill (4 and 6) are reserved by placeholders when it does not, so that index 7 always
// names "EnabledCompileValue".

#include "buildinfo/vn_export.hpp"
#include "langblocks/common/VNBooleanPrmDesc.hpp"
#include "platform/blockdiagram/VnFeature.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/blockcore/VNExecBlock.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmDescList.hpp"
#include "platform/codegen/xcgcg/XCGCGCtx.hpp"

#include <cstdint>
#include <memory>
#include <string>

struct dxArray_tag;
struct fxpBlockProperties;
struct sgvQueue;
class VnBlockContext;
class VNRootBD;

VN_DECLARE_FEATURE(VerifyResultForAssert);
VN_DECLARE_FEATURE(VerifyResultForAssertInVNRT);

// The per-block record (every block of a model has one; the factory's default block has none).
struct VN_EXPORT AssertionBlkData {
    bool enabledValue = false;                 // "Enabled" as the last parameter check stored it
    bool overrideFlag = false;                 // "Overide" (held only here)
    std::shared_ptr<void> assertionObject;     // the engine's object for the failure callback
    VNBlock* shadowBlock = nullptr;            // run-time diagnostics are made for it; not owned
    fxpBlockProperties* fixptProperties = nullptr; // owned; while the input is fixed point
    dxArray_tag* verificationData = nullptr;   // owned; the data setVnvData stored
};

class VN_EXPORT AssertionBlock : public VNBlock {
public:
    AssertionBlock(InternalBlockTypeEnum type, VnBlockContext* context);
    explicit AssertionBlock(const AssertionBlock* other);
    ~AssertionBlock() override;

    // The exported factory: the kind's default block, named "Assertion", one input and no output,
    // its dialog registered; it carries no record.
    static VNBlock* CreateCoreDefaultAssertionBlock(VnBlockContext* context);

    // ---- overrides of the block base, in slot order -----------------------------------------------
    VNExecBlock* CreateExecutionBlock() override;
    VNBlock* Clone() const override;
    void Draw(WinRec_tag* window, const krrect* rect) override;
    void DialogCallback(int paramIndex) override;
    void DoPostPropagationTasks() override;
    void XCGCG(void* codeGenerationBlock) override;
    void CheckPrmsAndCreateDlgPrmCache(vnEvalParamsSimulationMode mode) override;
    void InitOrCheckPreCompileData() override;
    void setCompInputPortDataTypeFcn(int port, int dataType) override;
    const VnBlockCapabilities* getCapabilities() const override;
    std::string getBlockIconKey() const override;
    // The block whose path names the assertion where it is highlighted: the masked check subsystem
    // that immediately holds the block, or the block itself.
    virtual const VNBlock* getBlockForHighlightInModel(const VNBlock* block) const;

    // ---- queries ----------------------------------------------------------------------------------
    bool isInsideForEach() const noexcept { return insideForEach; }
    bool isVerifyResultModeSIM() const noexcept { return verifyResultModeSIM; }
    bool isVerifyResultModeCG() const noexcept { return verifyResultModeCG; }
    // Whether a masked "VerificationSubsystem" holds the block at any level.
    bool isInsideVerificationSubsystem(const VNBlock* block) const;
    // The in-force rule: (Enabled, as the open dialog shows it, and the diagram's assertion mode is
    // not 2) or the mode is 1 or (the record's override is set and the mode is not 2).
    bool isAssertionInForce() const;
    // The diagram's assertion mode (0 without a diagram).
    int getAssertMode() const;

    AssertionBlkData* getBlkData() const noexcept { return blkData; }
    // Gives the block a record (a block made by the factory has none); a record it has is kept.
    AssertionBlkData* ensureBlkData();

    // The fields, in declared order.
    AssertionBlkData* blkData = nullptr;
    bool insideForEach = false;
    bool verifyResultModeSIM = false;
    bool verifyResultModeCG = false;

private:
    // Frees the record's fixed-point properties (port memory first); nothing without any.
    void freeFixptProperties();
    // Registers the real-time test work vectors (after registering "vnTestBlkInfo_t" when needed).
    void addRealTimeTestWorkVectors();
};

// ---- the parameter list ----------------------------------------------------------------------------

class VN_EXPORT AssertionEnabledPrmDesc : public VNBooleanPrmDesc<VNBlock, VNBlock> {
public:
    using VNBooleanPrmDesc<VNBlock, VNBlock>::VNBooleanPrmDesc;
    // Stores the value through the block; a real change of an Assertion block in a diagram that is
    // not loading tells the engine, whose diagnostic (when it holds items) is the result.
    vnsvDiagnosticImpl* setBooleanValue(VNSVKRObjectBase* object, int index, bool value, bool flag) const override;
};

class VN_EXPORT OverridePrmDesc : public VNBooleanPrmDesc<VNBlock, VNBlock> {
public:
    using VNBooleanPrmDesc<VNBlock, VNBlock>::VNBooleanPrmDesc;
    // The record's override flag (false without a record); set only where a record exists.
    bool getBooleanValue(VNSVKRObjectBase* object, int index, bool flag) const override;
    vnsvDiagnosticImpl* setBooleanValue(VNSVKRObjectBase* object, int index, bool value, bool flag) const override;
};

class VN_EXPORT EnabledCompileValuePrmDesc : public VNBooleanPrmDesc<VNBlock, VNBlock> {
public:
    using VNBooleanPrmDesc<VNBlock, VNBlock>::VNBooleanPrmDesc;
    // True exactly when parameter 7's text is "on"; the setter writes "on" or "off" there, and an
    // exception of that write becomes the result.
    bool getBooleanValue(VNSVKRObjectBase* object, int index, bool flag) const override;
    vnsvDiagnosticImpl* setBooleanValue(VNSVKRObjectBase* object, int index, bool value, bool flag) const override;
};

class VN_EXPORT AssertionBlkPrmDescs : public VNPrmDescList {
public:
    enum Index : int {
        ENABLED = 0,
        ASSERTION_FAIL_FCN = 1,
        STOP_WHEN_ASSERTION_FAIL = 2,
        SAMPLE_TIME = 3,
        ENGINE_EXTRA_1 = 4,
        OVERIDE = 5,
        ENGINE_EXTRA_2 = 6,
        ENABLED_COMPILE_VALUE = 7,
        NUM_PARAMS = 8,
    };

    AssertionBlkPrmDescs();
    ~AssertionBlkPrmDescs() override;

    // The list of the process, made on first use and never freed.
    static AssertionBlkPrmDescs* getInstance();
    static AssertionBlkPrmDescs* mpAssertionBlkPrmDescs;

    void regBlockDialog(AssertionBlock* block);
    void setStaticDialogInfo(AssertionBlock* block);
    void setDynamicDialogInfo(AssertionBlock* block);
    void setDefaultGrPrmValues(AssertionBlock* block);

    VNPrmDesc* getPrm(Index index) const noexcept { return mPrms[index].get(); }
    // Whether the place was filled by the engine's descriptor (false: a placeholder holds it).
    bool isEngineDescriptor(Index index) const noexcept;

private:
    std::shared_ptr<VNPrmDesc> mPrms[NUM_PARAMS];
    bool mEngineDescriptor[NUM_PARAMS] = {};
};

// ---- the exported verification-data functions --------------------------------------------------------

// With a non-zero selector: whether the record holds fixed-point properties; with 0: whether the
// compiled input's aliased-through type is fixed point.
VN_EXPORT bool AssertionIsInFixptMode(const AssertionBlock* block, int selector);
// Stores a shared copy of the array (an empty or null array removes the data) and marks the diagram
// changed; a block without a record, or a failed copy, keeps what it had and answers a diagnostic.
VN_EXPORT vnsvDiagnosticImpl* setVnvData(AssertionBlock* block, const dxArray_tag* data, int unused);
// The record's data (null without a record or data); no copy is made.
VN_EXPORT dxArray_tag* getVnvData(const AssertionBlock* block, int unused);
// The handle of the record's shadow block, or -1.0.
VN_EXPORT double get_ShadowObject(const AssertionBlock* block, int unused);

// ---- the simulation-time object -------------------------------------------------------------------

class VN_EXPORT AssertionExecutionBlock : public VNExecBlock {
public:
    explicit AssertionExecutionBlock(AssertionBlock* owner);
    // Ends a stream still open (a run that stopped before its clean-up) so that the repository no
    // longer holds the address of the aggregate.
    ~AssertionExecutionBlock() override;

    void Output(int tid) override;
    void SetupRuntimeResources() override;
    void CleanupRuntimeResources() override;
    // The engine's start slot (between the clean-up and Initialize): runs Start.
    void unnamed05() override;
    void Start();
    void Disable() override;
    virtual bool isAssertionEnabled() const;

    // Creates the verdict type, the block path and the queue, and binds the aggregate to it.
    void registerVerifySignal();

    sgvQueue* verifyQueue = nullptr;
    std::int32_t aggregatedResult = -1;

private:
    AssertionBlock* assertion() const noexcept;
    // The element test of the input; true when one element is zero.
    bool inputFails() const;
    void writeVerdict(std::int32_t verdict);
};

// ---- the code constructor --------------------------------------------------------------------------

namespace XCGCG {
class CGIR_Block_IF;
}

class VN_EXPORT XCGCGAssertion : public XCGCG::XCGCGCtx {
public:
    XCGCGAssertion(XCGCG::CGIR_Block_IF* blockInterface, AssertionBlock* block);
    ~XCGCGAssertion() override;

    // Declares the methods that have code, then emits each declared one in id order.
    void constructCode() override;
    void declareMethods();
    // The expression that is true while the assertion holds.
    XCGCG::IRNode* getAssertExpr();

    void method0();
    void method2();
    void method7();
    void method15();
    void method19();

    bool hasCode(int method) const noexcept { return method >= 0 && method < 22 && mHasCode[method]; }

    AssertionBlock* assertionBlock;
    bool isRealTimeTarget = false;

private:
    bool testMode() const noexcept;
    bool accelerated() const;
    XCGCG::CGIR_Block_IF* mIf;
    bool mHasCode[22] = {};
};
