#pragma once
// The enable port's parameter list: what happens to the subsystem's states when it is enabled
// again, whether the port shows the enable signal, how the signal takes part in zero-crossing
// detection and, for a port at the root of a model, the attributes of the model's enable input. One
// list for the process, made on first use and never released; the dialog rules are DialogCallback.
//
// The file also holds the shared factories of output-signal parameters (design minimum and
// maximum, unified data type) that the port blocks and other blocks' lists use.

#include "buildinfo/vn_export.hpp"
#include "langblocks/ctrlport/ControlPortBlockPrmDescs.hpp"
#include "platform/blockdiagram/modelservices/EnumMsgIdPairs.hpp"
#include "platform/blockdiagram/modelservices/EnumMsgIds.hpp"

#include <memory>

class DataTypeCompatMapper;
class VNBlock;
class VNDataTypePrmCapabilities;
class VNDesignMaxPrmDesc;
class VNDesignMinPrmDesc;
class VNPrmDesc;
class VNUnifiedDataTypePrmDesc;
class VnFeature;
template <class TObject, class TValue, class TBlock>
class VNEnumPrmDesc;

class VN_EXPORT EnablePortBlockPrmDescs : public ControlPortBlockPrmDescs {
public:
    // Parameter positions, in dialog order.
    enum Index : int {
        STATES_WHEN_ENABLING = 0,
        PROPAGATE_VAR_SIZE = 1,
        SHOW_OUTPUT_PORT = 2,
        ZERO_CROSS = 3,
        DISALLOW_CONST_TS_AND_PRM_TS = 4,
        ZERO_CROSS_TOLERANCE = 5,
        PORT_DIMENSIONS = 6,
        SAMPLE_TIME = 7,
        SAMPLE_TIME_TYPE = 8,
        OUT_MIN = 9,
        OUT_MAX = 10,
        OUT_DATA_TYPE_STR = 11,
        INTERPOLATE = 12,
        NUM_PARAMS = 13,
    };

    EnablePortBlockPrmDescs();
    // Releases the descriptors, last first.
    ~EnablePortBlockPrmDescs() override;

    static EnablePortBlockPrmDescs* getInstance();
    static EnablePortBlockPrmDescs* mpEnablePortBlockPrmDescs;

    // The thirteen defaults, then OutMin, OutMax and OutDataTypeStr registered as one group.
    void setDefaultGrPrmValues(ControlPortBlock* block) override;
    vnsvStringOrID getBlockDescription() const override;
    const char* getHelpKey() const override;
    // The dialog rules, whatever parameter changed: ZeroCross is enabled unless the block's
    // zero-crossing finding is disabled; StatesWhenEnabling and PropagateVarSize are enabled and
    // shown outside a hardware environment; the seven signal attributes are enabled only at the root
    // of a model; then the dialog's enables and visibilities are refreshed. Takes the enable port
    // block (any control-port block with this list).
    void DialogCallback(ControlPortBlock* block, int changedIndex);

    VNEnumPrmDesc<VNBlock, int, VNBlock>* getPropagateVarSizePrmDesc() const noexcept
    {
        return mPropagateVarSize.get();
    }
    // The enable port block's signal-size variation (2 only when enabling, 3 during execution).
    int getPropagateVarSize(const VNBlock* enablePort) const;

    // The states-when-enabling choices: held 0, reset 1.
    static EnumMsgIdPairs EnableStates_values[2];
    static EnumMsgIds EnableStates_EnumStr;

private:
    std::shared_ptr<VNPrmDesc> mStatesWhenEnabling;
    std::shared_ptr<VNEnumPrmDesc<VNBlock, int, VNBlock>> mPropagateVarSize;
    std::shared_ptr<VNPrmDesc> mShowOutputPort;
    std::shared_ptr<VNPrmDesc> mZeroCross;
    std::shared_ptr<VNPrmDesc> mDisallowConstTsAndPrmTs;
    std::shared_ptr<VNPrmDesc> mZeroCrossTolerance;
    std::shared_ptr<VNPrmDesc> mPortDimensions;
    std::shared_ptr<VNPrmDesc> mSampleTime;
    std::shared_ptr<VNPrmDesc> mSampleTimeType;
    std::shared_ptr<VNPrmDesc> mOutMin;
    std::shared_ptr<VNPrmDesc> mOutMax;
    std::shared_ptr<VNPrmDesc> mOutDataTypeStr;
    std::shared_ptr<VNPrmDesc> mInterpolate;
};

// Shared output-parameter factories: each forwards to the descriptor library's factory and gives
// the caller the new descriptor. The feature may be null.
VN_EXPORT VNDesignMinPrmDesc* vnpdOutputDesignMin(const vnsvStringOrID& prompt, const char* name, int groupId,
                                                  const char* groupName, VnFeature* feature);
VN_EXPORT VNDesignMaxPrmDesc* vnpdOutputDesignMax(const vnsvStringOrID& prompt, const char* name, int groupId,
                                                  const char* groupName, VnFeature* feature);
// The mapper and the alias may be null.
VN_EXPORT VNUnifiedDataTypePrmDesc* vnpdOutputUnifiedDataType(const DataTypeCompatMapper* mapper,
                                                              const VNDataTypePrmCapabilities& capabilities,
                                                              const vnsvStringOrID& prompt, const char* name,
                                                              const char* alias, int groupId, const char* groupName,
                                                              VnFeature* feature);
