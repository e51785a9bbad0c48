#pragma once
// The trigger port's parameter list: the twenty-four parameters through which a trigger port makes
// its subsystem triggered (rising, falling or either edge), function-call driven or a callable
// function, and the signal attributes of a trigger port at the root of a model. One list for the
// process, made on first use and never released. DialogCallback decides, each time a field of the
// open dialog changes, which other fields are enabled and shown.
//
// The file also holds the free accessors the list binds to its string parameters FunctionName,
// FunctionPrototype and NumCallersAllowed.

#include "buildinfo/vn_export.hpp"
#include "langblocks/ctrlport/ControlPortBlockPrmDescs.hpp"
#include "platform/blockdiagram/modelservices/EnumMsgIdPairs.hpp"
#include "platform/blockdiagram/modelservices/EnumMsgIds.hpp"
#include "platform/blockdiagram/modelservices/EnumStrs.hpp"

#include <memory>
#include <string>

class TriggerPortBlock;
class VNBlock;
class VNPrmDesc;
class vnsvDiagnosticImpl;
template <class TObject, class TValue, class TBlock>
class VNEnumPrmDesc;

class VN_EXPORT TriggerPortBlockPrmDescs : public ControlPortBlockPrmDescs {
public:
    // Parameter indices, in dialog order.
    enum Index : int {
        TRIGGER_TYPE = 0,        // 0 rising, 1 falling, 2 either, 3 function call
        IS_VANTRIC_FUNCTION = 1, // on/off
        FUNCTION_NAME = 2,
        VARIANT = 3, // on/off (a variant callable function)
        VARIANT_CONTROL = 4,
        GENERATE_PREPROCESSOR_CONDITIONALS = 5, // on/off
        STATES_WHEN_ENABLING = 6,               // 0 held, 1 reset, 2 inherit
        PROPAGATE_VAR_SIZE = 7,                 // 2 only when enabling, 3 during execution
        SHOW_OUTPUT_PORT = 8,                   // on/off
        OUTPUT_DATA_TYPE = 9,                   // 100 auto, 0 double, 2 int8
        SAMPLE_TIME_TYPE = 10,                  // 0 triggered, 1 periodic
        SAMPLE_TIME = 11,
        ZERO_CROSS = 12,                 // on/off
        DISALLOW_CONST_TS_AND_PRM_TS = 13, // on/off
        ZERO_CROSS_TOLERANCE = 14,
        INITIAL_TRIGGER_SIGNAL_STATE = 15, // 256 compatibility, 0 zero, 1 positive, 2 negative
        PORT_DIMENSIONS = 16,
        TRIGGER_SIGNAL_SAMPLE_TIME = 17,
        OUT_MIN = 18,
        OUT_MAX = 19,
        OUT_DATA_TYPE_STR = 20,
        INTERPOLATE = 21, // on/off
        FUNCTION_PROTOTYPE = 22,
        NUM_CALLERS_ALLOWED = 23,
        NUM_PARAMS = 24,
    };

    // The compatibility choice of InitialTriggerSignalState (no trigger on the first evaluation).
    static constexpr int INIT_TRIG_STATE_COMPATIBILITY = 256;
    // The OutputDataType value that means "inherit".
    static constexpr int OUTPUT_DATA_TYPE_AUTO = 100;

    static TriggerPortBlockPrmDescs& getInstance();
    static TriggerPortBlockPrmDescs* mpTriggerPortBlockPrmDescs;

    // The defaults in table order (NumCallersAllowed right after GeneratePreprocessorConditionals),
    // FunctionPrototype hidden, and OutMin, OutMax, OutDataTypeStr registered as one group.
    void setDefaultGrPrmValues(ControlPortBlock* block) override;
    vnsvStringOrID getBlockDescription() const override;
    const char* getHelpKey() const override;
    // The enabling and visibility rules for the dialog field of the index that changed.
    void DialogCallback(TriggerPortBlock* block, int changedIndex);

    // The block's values of the parameters (null: the first choice, off, 256).
    int getTriggerType(const VNBlock* block) const;
    bool getIsVantricFunction(const VNBlock* block) const;
    int getSampleTimeType(const VNBlock* block) const;
    int getInitialTriggerSignalState(const VNBlock* block) const;
    int getStatesWhenEnabling(const VNBlock* block) const;
    int getOutputDataType(const VNBlock* block) const;
    // The trigger port's signal-size variation, through its descriptor.
    int getPropagateVarSize(const VNBlock* block) const;
    VNEnumPrmDesc<VNBlock, int, VNBlock>* getPropagateVarSizePrmDesc() const noexcept { return mPropagateVarSize.get(); }
    VNPrmDesc* getPrmDescAt(int index) const noexcept;

    // The choice tables.
    static EnumMsgIdPairs TriggerType_values[4];
    static EnumMsgIds TriggerType_EnumStr;
    static EnumMsgIdPairs EnableStates_values[3];
    static EnumMsgIds EnableStates_EnumStr;
    static EnumMsgIdPairs TriggeredSampleTimeType_values[2];
    static EnumMsgIds TriggeredSampleTimeType_EnumStr;
    static EnumMsgIdPairs InitTrigState_values[4];
    static EnumMsgIds InitTrigState_EnumStr;
    static const EnumStrValue TriggerOutportDataType_ids[3];
    static const EnumStrs TriggerOutportDataType_EnumStr;

private:
    TriggerPortBlockPrmDescs();
    ~TriggerPortBlockPrmDescs() override;

    std::shared_ptr<VNPrmDesc> mTriggerType;
    std::shared_ptr<VNPrmDesc> mIsVantricFunction;
    std::shared_ptr<VNPrmDesc> mFunctionName;
    std::shared_ptr<VNPrmDesc> mVariant;
    std::shared_ptr<VNPrmDesc> mVariantControl;
    std::shared_ptr<VNPrmDesc> mGeneratePreprocessorConditionals;
    std::shared_ptr<VNPrmDesc> mStatesWhenEnabling;
    std::shared_ptr<VNEnumPrmDesc<VNBlock, int, VNBlock>> mPropagateVarSize;
    std::shared_ptr<VNPrmDesc> mShowOutputPort;
    std::shared_ptr<VNPrmDesc> mOutputDataType;
    std::shared_ptr<VNPrmDesc> mSampleTimeType;
    std::shared_ptr<VNPrmDesc> mSampleTime;
    std::shared_ptr<VNPrmDesc> mZeroCross;
    std::shared_ptr<VNPrmDesc> mDisallowConstTsAndPrmTs;
    std::shared_ptr<VNPrmDesc> mZeroCrossTolerance;
    std::shared_ptr<VNPrmDesc> mInitialTriggerSignalState;
    std::shared_ptr<VNPrmDesc> mPortDimensions;
    std::shared_ptr<VNPrmDesc> mTriggerSignalSampleTime;
    std::shared_ptr<VNPrmDesc> mOutMin;
    std::shared_ptr<VNPrmDesc> mOutMax;
    std::shared_ptr<VNPrmDesc> mOutDataTypeStr;
    std::shared_ptr<VNPrmDesc> mInterpolate;
    std::shared_ptr<VNPrmDesc> mFunctionPrototype;
    std::shared_ptr<VNPrmDesc> mNumCallersAllowed;
};

// Accessors bound to the string parameters; each takes the parameter index its descriptor passes.
// Stores the name; for a port in the graph of a callable-function subsystem (outside loading) the
// graphical-classes context hears that the function name changed. Never fails.
VN_EXPORT vnsvDiagnosticImpl* setFunctionName(VNBlock* block, const std::u16string& name, int index);
VN_EXPORT std::u16string getFunctionName(const VNBlock* block, int index);
// FunctionPrototype is a view of the owning function subsystem's prototype.
VN_EXPORT vnsvDiagnosticImpl* setSSFunctionPrototypeString(VNBlock* block, const std::u16string& text, int index);
VN_EXPORT std::u16string getSSFunctionPrototypeString(const VNBlock* block, int index);
// NumCallersAllowed accepts and reports nothing.
VN_EXPORT vnsvDiagnosticImpl* setTrigPortNumCallersAllowed(VNBlock* block, const std::u16string& text, int index);
VN_EXPORT std::u16string getTrigPortNumCallersAllowed(const VNBlock* block, int index);
