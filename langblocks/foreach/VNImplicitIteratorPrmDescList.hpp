#pragma once
// The For Each block's 43 dialog parameters: one process-wide list of descriptors, made on first use
// and kept for the life of the process. A parameter's index in the list is how everything else
// addresses it (Index below).
//
// The parameters:
//   - the block's own settings (8 to 17, 33, 34), kept in the block's parameter store;
//   - the partition settings of the enclosing subsystem's ports (0 to 4 as comma-separated text, 18
//     to 26 as arrays) and mask parameters (5 to 7 as text, 27 to 32 as arrays), which the block does
//     not keep: they live in the port blocks and in the subsystem's MaskPrmPartitionSettings;
//   - evaluated helpers (35 to 40) whose text the system writes and whose value it reads;
//   - the two choice tables of the partition and concatenation settings (41, 42).

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/VnFeature.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmDescList.hpp"

#include <array>
#include <memory>
#include <string>
#include <vector>

class EnumMsgIds;
class VNBlock;
class VNPrmDesc;
class vnsvDiagnosticImpl;
struct dxArray_tag;

// A new logical scalar of the value with array scope 0; null when it cannot be made.
VN_EXPORT dxArray_tag* dxSafeCreateLogicalScalar(bool value);

// Parallel For Each subsystems in accelerated simulation: on above 0; registered with 0.
VN_DECLARE_TESTING_HOOK(ParallelForEachSubsystem);

class VN_EXPORT VNImplicitIteratorPrmDescList : public VNPrmDescList {
public:
    enum Index : int {
        ITERATE_INPUT = 0,
        INPUT_ITERATION_DIMENSION = 1,
        INPUT_ITERATION_STEP_SIZE = 2,
        CONCATENATE_OUTPUT = 3,
        OUTPUT_CONCAT_DIMENSION = 4,
        ITERATE_SUBSYS_MASK_PARAMETER = 5,
        SUBSYS_MASK_PARAMETER_ITERATION_DIMENSION = 6,
        SUBSYS_MASK_PARAMETER_ITERATION_STEP_SIZE = 7,
        REQUEST_PARALLEL_EXEC = 8,
        INDEX_MODE = 9,                 // 0 zero-based, 1 one-based
        ITERATION_INDEX_DATA_TYPE = 10, // built-in data type id: 6 int32, 4 int16, 2 int8, 0 double
        SHOW_ITERATION_INDEX = 11,
        STATE_HANDLING = 12, // 0 same state for all iterations, 1 separate states; alias StateType
        STATE_RESET = 13,    // 0 held, 1 reset, 2 external signal
        SHOW_RESET_FLAG = 14,
        NEED_ACTIVE_ITERATION_SIGNAL = 15,
        SHOW_ACTIVE_ITERATION_COUNT = 16,
        SHOW_ACTIVE_ITERATION_FLAG = 17,
        INPORT_BLOCK_PTRS_ARRAY = 18,
        INPORT_BLOCK_NAMES_ARRAY = 19,
        INPUT_PARTITION = 20,
        INPUT_PARTITION_DIMENSION = 21,
        INPUT_PARTITION_WIDTH = 22,
        OUTPORT_BLOCK_PTRS_ARRAY = 23,
        OUTPORT_BLOCK_NAMES_ARRAY = 24,
        OUTPUT_CONCATENATION = 25,
        OUTPUT_CONCATENATION_DIMENSION = 26,
        SUBSYS_MASK_PARAMETER_PTRS_ARRAY = 27,
        SUBSYS_MASK_PARAMETER_NAMES_ARRAY = 28,
        SUBSYS_MASK_PARAMETER_IS_PARTITIONABLE_ARRAY = 29,
        SUBSYS_MASK_PARAMETER_PARTITION = 30,
        SUBSYS_MASK_PARAMETER_PARTITION_DIMENSION = 31,
        SUBSYS_MASK_PARAMETER_PARTITION_WIDTH = 32,
        GENERATE_REUSE_FCN_FOR_EACH_ITER = 33,
        SEPARATE_OUTPUT_UPDATE_FCNS = 34,
        EVAL_INPUT_ITERATION_DIMENSION = 35,
        EVAL_INPUT_ITERATION_STEP_SIZE = 36,
        EVAL_OUTPUT_CONCATENATION_DIMENSION = 37,
        EVAL_SUBSYS_MASK_PARAMETER_ITERATION_DIMENSION = 38,
        EVAL_SUBSYS_MASK_PARAMETER_ITERATION_STEP_SIZE = 39,
        EVAL_FOR_ERROR_CHECKING = 40,
        INP_ITER_MTHD_STR = 41,
        OUT_ITER_MTHD_STR = 42,
        NUM_PRMS = 43,
    };

    // Builds the 43 descriptors in index order, each kept in its handle as soon as it exists, then
    // InitPrmDescs. Blocks use the one list of getInstance; a list of its own is for tests.
    VNImplicitIteratorPrmDescList();
    // Releases the presented descriptors, then the handles from the last to the first, then the base.
    ~VNImplicitIteratorPrmDescList() override;

    // The process-wide list, made on first use (a function-local static: the first use anywhere makes
    // it, whatever the load order) and never freed. Made and used on the engine's thread.
    static VNImplicitIteratorPrmDescList* getInstance();

    // ---- what the list presents ------------------------------------------------------------------
    int getNumPrmDescs() const override;
    VNPrmDesc* const* getPrmDescs() const override;
    VNPrmDesc* const* getPrmDescArray() const override;

    // The dialog's reaction to a changed parameter: NeedActiveIterationSignal (15) enables and shows
    // the two active-iteration outputs (16, 17) exactly when it is on; StateReset (13) enables and
    // shows ShowResetFlag (14) exactly when it is 2 (external signal). Any other index: nothing.
    virtual void PrmDialogCallback(VNBlock* block, int index);

    // Presents descriptor i at position i (and numbers it i), for every i.
    void InitPrmDescs();

    // Writes the defaults into a new block's dialog values, in index order 0 to 17, then 33 to 39
    // (texts as texts, on/off and choice parameters as their stored values); the others stay unset.
    static void setDefaultValues(VNBlock* block);

    // Checks and evaluates the mask-parameter partition settings; null with the switch
    // ForEachSubsystemParameterization off.
    static vnsvDiagnosticImpl* evalDlgParams(VNBlock* block);

    // ---- values, read through each parameter's own descriptor (the flag is passed on) -----------
    bool getValue_ParallelInAccelPrm(VNBlock* block, bool flag) const;
    // True when the iteration index output is hidden, else whether IndexMode is zero-based.
    bool getValue_IndexBasePrm(VNBlock* block, bool flag) const;
    bool getValue_ShowIterIdxPrm(VNBlock* block, bool flag) const;
    int getValue_DataTypePrm(VNBlock* block, bool flag) const;
    int getValue_StateTypePrm(VNBlock* block, bool flag) const;
    int getValue_StateResetPrm(VNBlock* block, bool flag) const;
    bool getValue_ShowResetFlagPrm(VNBlock* block, bool flag) const;
    bool getValue_NeedActIterSigPrm(VNBlock* block, bool flag) const;
    bool getValue_ShowActIterCntPrm(VNBlock* block, bool flag) const;
    bool getValue_ShowActIterFlagPrm(VNBlock* block, bool flag) const;
    bool getValue_GenReuseFcnPrm(VNBlock* block, bool flag) const;
    bool getValue_SeparateOutputUpdateFcnPrm(VNBlock* block, bool flag) const;

    // ---- prompts (as messages name the parameters) ------------------------------------------------
    std::string getPrompt_InpIterArray() const;         // 20
    std::string getPrompt_InpIterDimArray() const;      // 21
    std::string getPrompt_InpIterSizeArray() const;     // 22
    std::string getPrompt_OutConcatArray() const;       // 25
    std::string getPrompt_OutConcatDimArray() const;    // 26
    std::string getPrompt_MaskPrmIterArray() const;     // 30
    std::string getPrompt_MaskPrmIterDimArray() const;  // 31
    std::string getPrompt_MaskPrmIterSizeArray() const; // 32

    // ---- choice tables (complete once the library is loaded; reachable before that too) ----------
    // IndexMode (9), shared with the For Iterator block: Zero_based_CB 0, One_based_CB 1.
    static const EnumMsgIds& IndexMode_EnumStr();
    // IterationIndexDataType (10): int32_CB 6, int16_CB 4, int8_CB 2, double_CB 0.
    static const EnumMsgIds& ForOutportDataType_EnumStr();
    // StateHandling (12): Same_state_for_all_iterations_CB 0, Separate_states_for_each_iteration_CB 1,
    // and One_state_for_all_iterations_CB 0 accepted but not offered.
    static const EnumMsgIds& ImplicitIterStateType_EnumStr();
    // StateReset (13): held_CB 0, reset_CB 1, external_signal_CB 2.
    static const EnumMsgIds& ImplicitIterInitStates_EnumStr();

    // ---- port partition settings (0 to 4, 18 to 26) -------------------------------------------------
    // Each port's field goes to the port block of the same position; a port without port block is
    // skipped (and reads as on or "1"). A count other than the port count gives
    // Vantric:blocks:InportIterParamMismatch / OutportConcatParamMismatch (prompt of the array
    // parameter, given count, port count, subsystem path) and changes nothing; so does a choice
    // word the table does not hold (Vantric:blocks:InvalidEnumStringCellArray with its position), in
    // the text form as in the array form. Array values are checked as VNMatrixPrmUtil checks them.
    // Text setters: for a block in no subsystem the text becomes the block's value of the parameter.
    // The integer is not used.
    static vnsvDiagnosticImpl* setInpIter(VNBlock* block, const char* text, unsigned unused);
    static vnsvDiagnosticImpl* setInpIterDim(VNBlock* block, const char* text, unsigned unused);
    static vnsvDiagnosticImpl* setInpIterStepSize(VNBlock* block, const char* text, unsigned unused);
    static vnsvDiagnosticImpl* setOutConcat(VNBlock* block, const char* text, unsigned unused);
    static vnsvDiagnosticImpl* setOutConcatDim(VNBlock* block, const char* text, unsigned unused);
    // Array callbacks (the index is not used); getters hand out a new array.
    static dxArray_tag* getInpBlkPtrDxArray(VNBlock* block, int index);
    static dxArray_tag* getInpBlkNameDxArray(VNBlock* block, int index);
    static vnsvDiagnosticImpl* setInpIterDxArray(VNBlock* block, const dxArray_tag* value, int index);
    static dxArray_tag* getInpIterDxArray(VNBlock* block, int index);
    static vnsvDiagnosticImpl* setInpIterDimDxArray(VNBlock* block, const dxArray_tag* value, int index);
    static dxArray_tag* getInpIterDimDxArray(VNBlock* block, int index);
    static vnsvDiagnosticImpl* setInpIterStepSizeDxArray(VNBlock* block, const dxArray_tag* value, int index);
    static dxArray_tag* getInpIterStepSizeDxArray(VNBlock* block, int index);
    static dxArray_tag* getOutBlkPtrDxArray(VNBlock* block, int index);
    static dxArray_tag* getOutBlkNameDxArray(VNBlock* block, int index);
    static vnsvDiagnosticImpl* setOutConcatDxArray(VNBlock* block, const dxArray_tag* value, int index);
    static dxArray_tag* getOutConcatDxArray(VNBlock* block, int index);
    static vnsvDiagnosticImpl* setOutConcatDimDxArray(VNBlock* block, const dxArray_tag* value, int index);
    static dxArray_tag* getOutConcatDimDxArray(VNBlock* block, int index);

    // ---- mask-parameter partition settings (27 to 32) ------------------------------------------------
    static dxArray_tag* getMaskPrmPtrDxArray(VNBlock* block, int index);
    static dxArray_tag* getMaskPrmNameDxArray(VNBlock* block, int index);
    static dxArray_tag* getMaskPrmIsPartitionableDxArray(VNBlock* block, int index);
    static vnsvDiagnosticImpl* setMaskPrmIterDxArray(VNBlock* block, const dxArray_tag* value, int index);
    static dxArray_tag* getMaskPrmIterDxArray(VNBlock* block, int index);
    static vnsvDiagnosticImpl* setMaskPrmIterDimDxArray(VNBlock* block, const dxArray_tag* value, int index);
    static dxArray_tag* getMaskPrmIterDimDxArray(VNBlock* block, int index);
    static vnsvDiagnosticImpl* setMaskPrmIterStepSizeDxArray(VNBlock* block, const dxArray_tag* value, int index);
    static dxArray_tag* getMaskPrmIterStepSizeDxArray(VNBlock* block, int index);

    // ---- how the For Each block partitions mask parameter i of its subsystem ------------------------
    // True when the engine reports the parameter partitionable, i lies within the subsystem's
    // partition settings and its choice there is not 0.
    static bool getMaskPrmIter(VNBlock* block, int i);
    // Entry i of the evaluated "EvalSubsysMaskParameterIterationDimension" minus 1 (0-based), or 0
    // when i lies beyond it.
    static int getMaskPrmIterDim(VNBlock* block, int i);
    // Entry i of the evaluated "EvalSubsysMaskParameterIterationStepSize", or 1 beyond it.
    static int getMaskPrmIterSize(VNBlock* block, int i);

private:
    std::string promptOf(int index) const;

    // Declared in this order: the destructor releases the presented vector first, then the handles.
    std::array<std::shared_ptr<VNPrmDesc>, NUM_PRMS> mHandles;
    std::vector<VNPrmDesc*> mPresented;
};
