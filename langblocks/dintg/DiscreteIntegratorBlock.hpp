#pragma once
// The "Discrete-Time Integrator" block (type 31): one discrete state vector that integrates or
// accumulates input 0 by one of six methods, optionally with an external reset input, an external
// initial-condition input, output limits with a saturation output and a state output.
//
// Port layout, which every part of the block relies on:
//   inputs   0 the signal; then the reset port (1) when "ExternalReset" is not none; then the
//            initial-condition port (1 or 2) when "InitialConditionSource" is external;
//   outputs  0 the integrator output; then the saturation port (1) when "ShowSaturationPort" is
//            on; then the state port (1 or 2) when "ShowStatePort" is on.
// The members are the block's whole compiled state; each part of the block that sets one names it.
// Its dialog parameters are read by their index in DiscreteIntegratorBlockPrmDescs.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/blockaccess/StateOwnerPropInterface.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/paramdesc/CrossValidationRule.hpp"
#include "platform/blockdiagram/typesystem/VnDims.hpp"

#include <cstdint>
#include <memory>
#include <string>

struct DintgFixptRec;
struct dxArray_tag;
struct fxpDataTypeProp;
struct vnSimBlock_tag;
class VNRootBD;
namespace XCGCG {
class CGIR_Block_IF;
class IRNode;
} // namespace XCGCG
namespace CG {
class Cfg;
class Type;
} // namespace CG

// What a reset condition of the generated code asks: whether a reset fires now, or whether the
// state may be updated.
enum DIntgCgirCheckReset : int { DINTG_CGIR_RESET_FIRES = 0, DINTG_CGIR_MAY_UPDATE = 1 };

class VN_EXPORT DiscreteIntegratorBlock : public VNBlock {
public:
    // An output or update method: the block and its simulation record; a diagnostic or null.
    using RunTimeFcn = vnsvDiagnosticImpl* (*)(DiscreteIntegratorBlock* block, vnSimBlock_tag* simBlock);

    // The legacy editor methods: port positioning goes to the block context.
    class VN_EXPORT DTIBlockMethod_ToBeDeprecated : public VNRootBlock::VNBlockDAMethods_ToBeDeprecated {
    public:
        explicit DTIBlockMethod_ToBeDeprecated(VNBlock* block) noexcept : mBlock(block) {}
        ~DTIBlockMethod_ToBeDeprecated() override;
        void positionPorts() override;
        // The block context's port positioning for the block (nothing without one).
        void positionPorts(VNBlock* block) const;

    private:
        VNBlock* mBlock; // the block that holds this object
    };

    explicit DiscreteIntegratorBlock(VnBlockContext* context);
    // A copy of the other block's base part; none of the integrator's own cached values is copied.
    explicit DiscreteIntegratorBlock(const DiscreteIntegratorBlock* other);
    ~DiscreteIntegratorBlock() override;

    // The exported factory: a block named "Discrete-Time Integrator" with one input and one output,
    // its dialog registered, registered as a state owner and given its legacy methods. A failure
    // destroys the half-built block and passes on.
    static VNBlock* CreateDefaultBlock(VnBlockContext* context);

    // ---- overrides of the block base, in slot order -------------------------------------------
    bool unnamed09() const override; // true
    bool getGrIsStateOwnerBlock() const override;
    VNExecBlock* CreateExecutionBlock() override;
    // The run-time access of a State Reader or Writer to the state (the state work vector of this
    // block's simulation record, in output 0's compiled width and element size).
    StateAccessExecInfo* createStateAccessExecInfo() override;
    VNBlock* Clone() const override;
    void Draw(WinRec_tag* window, const krrect* rect) override;
    void PrepareIconData(VNBlockIcon::IconData* data) override;
    void DialogCallback(int paramIndex) override;
    vnsvDiagnosticImpl* checkStateOwnerBlkAfterBusTypeProp() override;
    void DoPostPropagationTasks() override;
    void XCGCG(void* codeGenerationBlock) override;
    void CheckPrmsAndCreateDlgPrmCache(vnEvalParamsSimulationMode mode) override;
    void InitOrCheckPreCompileData() override;
    void setCompInputPortDataTypeFcn(int port, int dataType) override;
    void setCompOutputPortDataTypeFcn(int port, int dataType) override;
    void setDefaultCompiledPortDataTypeFcn() override;
    const VnBlockCapabilities* getCapabilities() const override;
    std::string getBlockIconKey() const override;

    // ---- mode queries -------------------------------------------------------------------------
    // Whether the block runs its fixed-point arithmetic: all but the double and single cases
    // without fixed-point logging.
    bool isInFixptMode() const;
    // "IntegratorMethod" (the dialog value) is an accumulation method (3, 4, 5).
    bool isInAccumulatorMode() const;
    // The effective "InitialConditionSetting": Compatibility (2) resolved through the model's
    // consistent-output-initialisation choice (1 Output when set, else 0 State).
    int getICModeValue() const;
    // "InitialConditionSource" is external.
    bool hasExternalICPort() const;
    // The block context's consistent-output-initialisation answer for the block (false without a
    // context).
    bool getConsistentOutportInitializationWithDIntStateOnlyICMode() const;
    bool useStateInitialConditionMode() const;
    bool useStateInitialConditionModeSimplified() const;
    void setResetOutputFlag();
    void verifyStateOnlyICCleanupWithExplicitSampleTime(const VNRootBD* diagram) const;
    void defineCoverage();
    double getCoff(bool gain) const;
    void getWeightedTs(double* weightedTs) const;
    void getMaximalWeightedTsamp(double* maximum) const;
    int getWSuSize() const;
    // The run-time gain array and, in fixed point, the run-time bias array (utMalloc'd, handed to
    // the caller); either is null when it is not needed. Sets mGainIsOne and mBiasIsZero.
    void convertRunTimeWeight(void** gain, void** bias);
    // Appends the second diagnostic to the first (when it holds items and is another one) and
    // throws the first.
    [[noreturn]] void addErrorToQueueAndThrowException(vnsvDiagnosticImpl* first, vnsvDiagnosticImpl* second);

    // ---- data types and the fixed-point record --------------------------------------------------
    // The internal rule: output 0 (and the tied ports) from input 0's type.
    void inheritInputPortDataType();
    // Builds mFixptRec (fixed-point mode, after propagation).
    void initFixptRec();
    // Registers the WSu type (true) or the WBu type (false) and stores it in the record.
    void bestPrecisionForWSuOrWBu(bool wsu) const;
    // The work vectors that follow from the initial-condition handling; a diagnostic or null.
    vnsvDiagnosticImpl* addDworkAfterIcHandling();

    // The callback of the parameter list's two rules: keeps the port dimensions and vector mode
    // they settled on.
    static void cachePortDims(VNBlock* block, const VnDims& outputDims, const VnDims& inputDims,
                              vnVectorMode_tag mode);
    // Releases the fixed-point record and everything it owns (the state port's properties once,
    // also when they are the output's); nothing without one.
    void freeFixptRec();

    // ---- code generation ----------------------------------------------------------------------
    // The compacted index of run-time parameter slot k ("gainval", "gainbias", "IC", "UpperSat",
    // "LowerSat"): -1 for one the block does not have, 0 for a slot outside 0 to 4.
    int getRunTimeParamIndexForCGir(int slot) const;
    // The initial-condition variable (the IC port's input, else the "IC" parameter) and a read of it.
    XCGCG::IRNode* getIcVarForCGir(XCGCG::CGIR_Block_IF* cg) const;
    XCGCG::IRNode* getIcForCGir(XCGCG::CGIR_Block_IF* cg) const;
    // How the update forms the state: 1 copies the output, 2 adds the weighted input to the state,
    // 3 adds it to the output; 0 for another method.
    int getStateUpdateType() const;
    // The condition of the reset input r (null when the mode and kind have none).
    XCGCG::IRNode* checkResetForCGir(XCGCG::CGIR_Block_IF* cg, CG::Cfg* cfg, XCGCG::IRNode* r,
                                     DIntgCgirCheckReset kind) const;
    // dst := src limited to "UpperSat" and "LowerSat", with the saturation-port values written to
    // the port (toSatPort) or into "SatPortCache" (toCache).
    void xcgcgLimit(CG::Cfg* cfg, XCGCG::CGIR_Block_IF* cg, XCGCG::IRNode* dst, XCGCG::IRNode* src, bool toSatPort,
                    bool toCache) const;
    // "PrevResetState" from the reset input's sign.
    void storePrevResetForCGIR(XCGCG::CGIR_Block_IF* cg, CG::Cfg* cfg) const;
    // The node with the bias added or subtracted (scaled by the elapsed time when asked).
    XCGCG::IRNode* xcgcgAdjustBias(XCGCG::CGIR_Block_IF* cg, XCGCG::IRNode* node, const CG::Type* type,
                                   bool scaleByElapsed) const;
    // The weighted input w x u and its type (u itself without a weight).
    void xcgcgConstructWUNode(XCGCG::IRNode*& out, const CG::Type*& outType, XCGCG::IRNode* u, const CG::Type* tU,
                              const CG::Type* tProduct, const CG::Type* tGain, XCGCG::CGIR_Block_IF* cg) const;

    // ---- the compiled state, in declaration order ----------------------------------------------
    std::int8_t mResetPortIdx = 0;
    std::int8_t mICPortIdx = 0;
    std::int32_t mExternalReset = 0;
    std::int8_t mSatPortIdx = 0;
    std::int8_t mStatePortIdx = 0;
    std::int32_t mIntegratorMethod = 0;
    bool mResetOutputFlag = false;
    bool mLimitOutput = false;
    bool mSaturate = false;
    bool mLimitStateInUpdate = false;
    bool mHasTrigTs = false;
    bool mICOnLimit = false;
    std::int8_t mSystemEnableDWorkIdx = 0;
    std::int8_t mICLoadingDWorkIdx = 0;
    std::int8_t mNumInitCondDWorkIdx = 0;
    std::int8_t mPrevUDWorkIdx = 0;
    std::int8_t mStateDWorkIdx = 0;
    std::int8_t mPrevResetStateDWorkIdx = 0;
    std::int8_t mSatPortCacheDWorkIdx = 0;
    RunTimeFcn mOutputFcn = nullptr;
    RunTimeFcn mUpdateFcn = nullptr;
    DintgFixptRec* mFixptRec = nullptr;         // owned
    std::int32_t mRndMeth = 0;
    std::int32_t mSaturateOnIntegerOverflow = 0;
    std::uint8_t* mResetFlags = nullptr;        // owned (utMalloc)
    bool mGainIsOne = false;
    bool mBiasIsZero = false;
    bool mHoldStateOnLevelReset = false;
    bool mStateInitInOutputDisabled = false;
    dxArray_tag* mStateSigObj = nullptr;        // owned
    bool mStateSigObjIsNull = true;
    bool mConsistentOutportInit = false;
    bool mPrmsValid = false;
    VnDims mOutputDims;
    VnDims mInputDims;
    std::int32_t mVectorMode = 0;
    std::int32_t mOutDataTypeId = 0;
    // The compiled widths of output 0 and input 0, which the run-time methods need at every step,
    // as the set-up and the initialisation left them (-1 until then: read from the ports).
    std::int32_t mRunOutputWidth = -1;
    std::int32_t mRunInputWidth = -1;
    void noteRunTimeWidths() noexcept;

private:
    int dialogEnum(int index) const noexcept { return getGrEnumPrmValue(index); }
};

// What state readers and writers learn of an integrator's state: its "StateIdentifier", the
// compiled dimensions and data type of output 0, and that it is real. One object serves every
// integrator of the process.
class VN_EXPORT DIntStateOwnerPropInterface : public BlockAccess::StateOwnerPropInterface {
public:
    ~DIntStateOwnerPropInterface() override;
    std::u16string getStateName(const VNBlock* block) const override;
    VnDims getStateDims(const VNBlock* block) const override;
    int getStateDataType(const VNBlock* block) const override;
    bool getStateComplexSignal(const VNBlock* block) const override; // false
    int getStateSymbolicDims(const VNBlock* block) const override;   // 0

    static DIntStateOwnerPropInterface* getInstance();
    static DIntStateOwnerPropInterface* mpDIntStateOwnerPropInterface;
};
