#pragma once
// The trigger port's parameter list: one instance for the process, made on first use and never
// released. It knows where the trigger port keeps the values the subsystem block tests.

#include "buildinfo/vn_export.hpp"

#include <memory>

class VNBlock;
template <class TObject, class TValue, class TBlock>
class VNEnumPrmDesc;


class VN_EXPORT TriggerPortBlockPrmDescs {
public:
    // Parameter indices of the trigger port.
    enum Index : int {
        TRIGGER_TYPE = 0,        // "TriggerType": 0 rising, 1 falling, 2 either, 3 function call
        IS_VANTRIC_FUNCTION = 1, // "IsVantricFunction": on/off
        VARIANT = 3,             // "Variant": on/off (a variant callable function)
        GENERATE_PREPROCESSOR_CONDITIONALS = 5, // "GeneratePreprocessorConditionals": on/off
        SAMPLE_TIME_TYPE = 10,   // "SampleTimeType": 0 triggered, 1 periodic
        INITIAL_TRIGGER_SIGNAL_STATE = 15, // "InitialTriggerSignalState": 256 compatibility, 0, 1, 2
        PROPAGATE_VAR_SIZE = 11, // "PropagateVarSize": 2 only when enabling, 3 during execution
    };

    static TriggerPortBlockPrmDescs& getInstance();

    // The block's values of those parameters.
    int getTriggerType(const VNBlock* block) const;
    bool getIsVantricFunction(const VNBlock* block) const;
    int getSampleTimeType(const VNBlock* block) const;
    int getInitialTriggerSignalState(const VNBlock* block) const;
    // The compatibility choice of InitialTriggerSignalState.
    static constexpr int INIT_TRIG_STATE_COMPATIBILITY = 256;
    // The trigger port's signal-size variation, through its descriptor.
    int getPropagateVarSize(const VNBlock* block) const;
    VNEnumPrmDesc<VNBlock, int, VNBlock>* getPropagateVarSizePrmDesc() const noexcept { return mPropagateVarSize.get(); }

    static TriggerPortBlockPrmDescs* mpTriggerPortBlockPrmDescs;

private:
    TriggerPortBlockPrmDescs();
    ~TriggerPortBlockPrmDescs();

    std::unique_ptr<VNEnumPrmDesc<VNBlock, int, VNBlock>> mPropagateVarSize;
};
