#pragma once
// The Outport's parameter list: the six numbered-port parameters, then the signal name and object,
// the icon, the signal attributes, the initial output and the output when disabled, the
// computational delay, the For Each concatenation and the signal's code-generation settings, 45 in
// all. One list for the process, made on first use and kept to the end. The dialog rules are
// DialogCallback.

#include "buildinfo/vn_export.hpp"
#include "langblocks/subsys/NumberedPortBlockPrmDescs.hpp"
#include "platform/blockdiagram/VnFeature.hpp"
#include "platform/blockdiagram/modelservices/EnumMsgIds.hpp"
#include "platform/blockdiagram/paramdesc/VNSignalObjectPrmDesc.hpp"
#include "platform/blockdiagram/typesystem/DimensionsMode_T.hpp"

#include <memory>
#include <vector>

class OutportBlock;
class VnDims;

VN_DECLARE_FEATURE(EnsureOutportIsVirtual);
VN_DECLARE_TESTING_HOOK(AllowAsyncTsAtSfcnOutportTestOnly);
VN_DECLARE_FEATURE(SubsystemComputationalDelay);
VN_DECLARE_FEATURE(AllowSavingOutportSignal);
VN_DECLARE_FEATURE(AllowResolveOutportBlockSignal);

class VN_EXPORT OutportBlockPrmDescs : public NumberedPortBlockPrmDescs {
public:
    enum Index : int {
        SIGNAL_NAME = 6,
        SIGNAL_OBJECT = 7,
        STORAGE_CLASS = 8,
        ICON_DISPLAY = 9,
        ACCEPT_MESSAGE = 10,
        BUS_OBJECT_SWITCH = 11,
        BUS_OBJECT = 12,
        OUT_MIN = 13,
        OUT_MAX = 14,
        DATA_TYPE_MODE = 15,
        OUT_DATA_TYPE = 16,
        OUT_SCALING = 17,
        OUT_DATA_TYPE_STR = 18,
        LOCK_SCALE = 19,
        BUS_OUTPUT_AS_STRUCT = 20,
        UNIT = 21,
        UNIT_NO_PROP = 22,
        PORT_DIMENSIONS = 23,
        VAR_SIZE_SIG = 24,
        SAMPLE_TIME = 25,
        SAMPLE_TIME_TYPE = 26,
        SIGNAL_TYPE = 27,
        HAS_INHERITED_SAMPLE_TIME = 28,
        SAMPLING_MODE = 29,
        ENSURE_OUTPORT_IS_VIRTUAL = 30,
        SOURCE_OF_INITIAL_OUTPUT_VALUE = 31,
        OUTPUT_WHEN_DISABLED = 32,
        INITIAL_OUTPUT = 33,
        COMPUTATIONAL_DELAY = 34,
        COMPUTATIONAL_DELAY_DF = 35,
        COMPUTATIONAL_DELAY_IC = 36,
        CONCATENATION = 37,
        CONCATENATION_DIMENSION = 38,
        MUST_RESOLVE_TO_SIGNAL_OBJECT = 39,
        XCG_STORAGE_CLASS = 40,
        XCG_STORAGE_TYPE_QUALIFIER = 41,
        SIGNAL_OBJECT_PACKAGE = 42,
        SIGNAL_OBJECT_CLASS = 43,
        PUBLIC = 44,
        NUM_PARAMS = 45,
    };

    ~OutportBlockPrmDescs() override;

    static OutportBlockPrmDescs* getInstance();
    static OutportBlockPrmDescs* mpOutportBlockPrmDescs;

    void setDefaultGrPrmValues(VNBlock* block) const override;
    // "Input" (type 1) and "InitialOutput" (type 2).
    void regPrmAssoc(VNBlock* block) const override;
    vnsvStringOrID getBlockDescription() const override;
    const char* getHelpKey() const override;

    // The enabling and visibility rules after the parameter at the position changed.
    void DialogCallback(OutportBlock* block, int position) const;

    VNPrmDesc* getPrmDescAt(int position) const noexcept;
    VNSignalObjectPrmDescBase* getSignalObjectPrmDesc() const noexcept;

    // The output-when-disabled choices (held 0, reset 1).
    static const EnumMsgIds& GetDisabledOutputType_EnumStr();
    static const EnumMsgIds& initialOutputSourceChoices();

private:
    OutportBlockPrmDescs();
    std::vector<std::shared_ptr<VNPrmDesc>> mDescs; // positions 6 to 44
};

// The accessor of the Outport's own signal object (the block's mpFuncSignalObject).
class VN_EXPORT VNOutportBlockSignalObjectPrmHelper : public VNSignalObjectPrmHelper {
public:
    ~VNOutportBlockSignalObjectPrmHelper() override;
    dxArray_tag* get(VNBlock* block) const override;
    bool isNull(VNBlock* block) const override;
    // Stores the pointer as given; the unset mark follows whether it is null.
    void set(VNBlock* block, dxArray_tag* object) const override;
    bool isAccessible() const override; // true
};

// Runs the dialog evaluator into the caller's variables; nothing is stored on the block.
VN_EXPORT vnsvDiagnosticImpl* GetOutportBlkDlgPrmSetting(VNBlock* block, VnDims* dims, int* symbolicDims,
                                                         DimensionsMode_T* dimsMode, int* dataType, int* unit,
                                                         int* complexity, int* frameData, bool* settingsValid);
// Bits 2 and 3 of the Outport's flag word.
VN_EXPORT void SetOutportExecContextBar(VNBlock* block, int flag);
VN_EXPORT int GetOutportExecContextBar(const VNBlock* block);
// The bus object the Outport's data type names (empty when none).
VN_EXPORT std::string OutportGetBusObjectName(const VNBlock* block);
