#pragma once
// The Inport's parameter list (also the list of an Inport shadow): the six numbered-port parameters,
// then the icon, signal attributes, latching, interpolation, For Each partitioning and the root
// input's connection, 38 in all. One list for the process, made on first use and kept to the end.
// The dialog rules are DialogCallback; the file also holds the Inport's own descriptor kinds and
// the small accessors other blocks use to read and write Inport settings.

#include "buildinfo/vn_export.hpp"
#include "langblocks/common/VNBooleanPrmDesc.hpp"
#include "langblocks/subsys/NumberedPortBlockPrmDescs.hpp"
#include "platform/blockdiagram/VnFeature.hpp"
#include "platform/blockdiagram/modelservices/EnumMsgIds.hpp"
#include "platform/blockdiagram/modelservices/EnumStrs.hpp"
#include "platform/blockdiagram/typesystem/DimensionsMode_T.hpp"

#include <memory>
#include <vector>

class InportBlock;
class VnDims;

VN_DECLARE_FEATURE(EnableExplicitTaskRegistration);
VN_DECLARE_FEATURE(EnableNumberedPortBlockParamUndo);
VN_DECLARE_FEATURE(MessageModelRefSupport);

// The latching of an Inport: none, by delaying the outside signal, by copying the inside signal.
enum vnInportLatchType : int {
    VN_INPORT_NO_LATCH = 0,
    VN_INPORT_LATCH_OUTSIDE_DELAY = 1,
    VN_INPORT_LATCH_INSIDE_COPY = 2,
};

class VN_EXPORT InportBlockPrmDescs : public NumberedPortBlockPrmDescs {
public:
    enum Index : int {
        ICON_DISPLAY = 6,
        OUTPUT_FUNCTION_CALL = 7,
        OUTPUT_MESSAGE = 8,
        BUS_OBJECT_SWITCH = 9,
        BUS_OBJECT = 10,
        OUT_MIN = 11,
        OUT_MAX = 12,
        DATA_TYPE_MODE = 13,
        OUT_DATA_TYPE = 14,
        OUT_SCALING = 15,
        OUT_DATA_TYPE_STR = 16,
        LOCK_SCALE = 17,
        BUS_OUTPUT_AS_STRUCT = 18,
        UNIT = 19,
        UNIT_NO_PROP = 20,
        PORT_DIMENSIONS = 21,
        VAR_SIZE_SIG = 22,
        SAMPLE_TIME = 23,
        SAMPLE_TIME_TYPE = 24,
        SIGNAL_TYPE = 25,
        SAMPLING_MODE = 26,
        LATCH_BY_DELAYING_OUTSIDE_SIGNAL = 27,
        LATCH_INPUT_FOR_FEEDBACK_SIGNALS = 28,
        INTERPOLATE = 29,
        PARTITION = 30,
        PARTITION_DIMENSION = 31,
        PARTITION_WIDTH = 32,
        HAS_INHERITED_SAMPLE_TIME = 33,
        SKIP_BUS_OBJECT_TS_CHECK_FOR_BUS_SRC = 34,
        SHOW_ADDITIONAL_PARAM = 35,
        HOLD_INPUT = 36,
        INPUT_CONNECT = 37,
        NUM_PARAMS = 38,
    };

    // The descriptors in reverse order of their making, then the base list.
    ~InportBlockPrmDescs() override;

    // The process's list (made on first use).
    static InportBlockPrmDescs* getInstance();
    static InportBlockPrmDescs* mpInportBlockPrmDescs;

    // The numbered-port defaults, then the Inport's; the SampleTime prompt; ShowAdditionalParam off
    // and the dialog's prompts refreshed.
    void setDefaultGrPrmValues(VNBlock* block) const override;
    // OutMin, OutMax, OutDataTypeStr, the data-type mode, OutDataType, OutScaling, Unit and the two
    // bus-object parameters describe the output ("Output", type 0, index 0).
    void regPrmAssoc(VNBlock* block) const override;
    vnsvStringOrID getBlockDescription() const override;
    const char* getHelpKey() const override;

    // The dialog rules after the parameter at the position changed.
    void DialogCallback(InportBlock* block, int position) const;

    VNPrmDesc* getPrmDescAt(int position) const noexcept;

    // The choice tables.
    static const EnumMsgIds& complexSignalChoices();
    static const EnumMsgIds& frameStatusChoices();

private:
    InportBlockPrmDescs();
    std::vector<std::shared_ptr<VNPrmDesc>> mDescs; // in the order they were made
};

// The signal-type and data-type-mode tables (the Outport's list uses the data-type one too).
extern VN_EXPORT EnumMsgIds InportComplexSignal_EnumStr;
extern VN_EXPORT const EnumStrs InportDataType_EnumStr;

// LatchByDelayingOutsideSignal and LatchInputForFeedbackSignals: storing a value also keeps the
// block's execution-context bar in step while its subsystem propagates its execution context.
class VN_EXPORT InportLatchInputPrmDesc : public VNBooleanPrmDesc<VNBlock, VNBlock> {
public:
    InportLatchInputPrmDesc(const char* name, const char* alias, int groupId, const char* groupStr,
                            const vnsvStringOrID& prompt, VNPrmAttribs attribs);
    ~InportLatchInputPrmDesc() override;
    VNPrmDesc* clone() const override;
    vnsvDiagnosticImpl* setBooleanValue(VNSVKRObjectBase* object, int index, bool value, bool flag) const override;

protected:
    InportLatchInputPrmDesc(const InportLatchInputPrmDesc& other) = default;
};

// The obsolete HoldInput parameter: it reads and writes LatchInputForFeedbackSignals.
class VN_EXPORT HoldValObsoletePrmDesc : public VNBooleanPrmDesc<VNBlock, VNBlock> {
public:
    HoldValObsoletePrmDesc(const char* name, const char* alias, int groupId, const char* groupStr,
                           const vnsvStringOrID& prompt, VNPrmAttribs attribs);
    ~HoldValObsoletePrmDesc() override;
    VNPrmDesc* clone() const override;
    bool getBooleanValue(VNSVKRObjectBase* object, int index, bool flag) const override;
    vnsvDiagnosticImpl* setBooleanValue(VNSVKRObjectBase* object, int index, bool value, bool flag) const override;

protected:
    HoldValObsoletePrmDesc(const HoldValObsoletePrmDesc& other) = default;
};

// A unit descriptor (the caller owns it); the Inport and Outport lists use it.
VN_EXPORT VNPrmDesc* vnpdUnit(const vnsvStringOrID& prompt, const char* name);

// ---- accessors of Inport settings (any Inport or Inport shadow) ----------------------------------
// The effective latching: none without a trigger port in the Inport's graph; by copying inside a
// callable function; for a function-call trigger LatchInputForFeedbackSignals decides, for any
// other LatchByDelayingOutsideSignal.
VN_EXPORT vnInportLatchType GetInportLatchInputParam(const VNBlock* block);
// Stores the value as the boolean of LatchInputForFeedbackSignals.
VN_EXPORT void SetInportLatchInputParam(VNBlock* block, vnInportLatchType value);
VN_EXPORT void SetInportExecContextBar(VNBlock* block, bool on);
VN_EXPORT bool GetInportExecContextBar(VNBlock* block);
// Interpolate on, and the block is not a root function-call inport.
VN_EXPORT bool GetInportInterpParam(const VNBlock* block);
// The dimensions mode VarSizeSig gives (-1 inherit).
VN_EXPORT int GetInportBlkDlgDimsMode(const VNBlock* block);
// Runs the dialog evaluator into the caller's variables; nothing is stored on the block.
VN_EXPORT vnsvDiagnosticImpl* GetInportBlkDlgPrmSetting(VNBlock* block, VnDims* dims, int* symbolicDims,
                                                        DimensionsMode_T* dimsMode, int* dataType, int* unit,
                                                        int* complexity, int* frameData, bool* dialogAttribs);
