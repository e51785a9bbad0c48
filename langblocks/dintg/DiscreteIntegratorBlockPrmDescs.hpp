#pragma once
// The parameter list of the Discrete-Time Integrator: its 34 dialog parameters in dialog order,
// the two rules that check the initial condition, gain and limits together, the dialog records,
// defaults and parameter associations of a new block, and the dialog's rules. One list for the
// process, made on first use and never released. Every other part of the block reads its
// parameters by the indices below.

#include "buildinfo/vn_export.hpp"
#include "langblocks/common/VNEnumPrmDesc.hpp"
#include "platform/blockdiagram/modelservices/vnsvStringOrID.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmDescList.hpp"

#include <memory>
#include <string>

class DIntegrtInitialConditionModePrmDesc;
class DiscreteIntegratorBlock;
class VNBlock;
class VNPrmDesc;
class VNRootBlock;
class VNSignalObjectPrmDescBase;
class VNStringPrmDesc;
class vnsvDiagnosticImpl;

class VN_EXPORT DiscreteIntegratorBlockPrmDescs : public VNPrmDescList {
public:
    enum Index : int {
        INTEGRATOR_METHOD = 0,
        GAINVAL = 1,
        EXTERNAL_RESET = 2,
        INITIAL_CONDITION_SOURCE = 3,
        INITIAL_CONDITION = 4,
        INITIAL_CONDITION_SETTING = 5,
        SAMPLE_TIME = 6,
        SAMPLE_TIME_TYPE = 7,
        OUT_MIN = 8,
        OUT_MAX = 9,
        OUT_DATA_TYPE_MODE = 10,
        OUT_DATA_TYPE = 11,
        OUT_SCALING = 12,
        OUT_DATA_TYPE_STR = 13,
        LOCK_SCALE = 14,
        RND_METH = 15,
        SATURATE_ON_INTEGER_OVERFLOW = 16,
        LIMIT_OUTPUT = 17,
        UPPER_SATURATION_LIMIT = 18,
        LOWER_SATURATION_LIMIT = 19,
        SHOW_SATURATION_PORT = 20,
        SHOW_STATE_PORT = 21,
        IGNORE_LIMIT = 22,
        STATE_IDENTIFIER = 23,
        STATE_MUST_RESOLVE_TO_SIGNAL_OBJECT = 24,
        XCG_STATE_STORAGE_CLASS = 25,
        STATE_STORAGE_CLASS = 26,
        XCG_STATE_STORAGE_TYPE_QUALIFIER = 27,
        STATE_SIGNAL_OBJECT_PACKAGE = 28,
        STATE_SIGNAL_OBJECT_CLASS = 29,
        STATE_SIGNAL_OBJECT = 30,
        PUBLIC = 31,
        IC_PREV_OUTPUT = 32,
        IC_PREV_SCALED_INPUT = 33,
        NUM_PARAMS = 34,
    };

    // Builds every descriptor, appends them in index order, adds the two rules, registers the
    // state's code-generation parameters and installs the state signal-object accessor. A failure
    // releases what was built and passes on.
    DiscreteIntegratorBlockPrmDescs();
    // Releases the descriptors, last first.
    ~DiscreteIntegratorBlockPrmDescs() override;

    // The list of the process, made on first use (a failed construction leaves none, and the next
    // call tries again).
    static DiscreteIntegratorBlockPrmDescs* getInstance();
    static DiscreteIntegratorBlockPrmDescs* mpDiscreteIntegratorBlockPrmDescs;

    // A new block's dialog: static record, dynamic record, the registration of the values that
    // follow the output data type, the defaults and the four parameter associations.
    void regBlockDialog(DiscreteIntegratorBlock* block);
    void setStaticDialogInfo(DiscreteIntegratorBlock* block);
    void setDynamicDialogInfo(DiscreteIntegratorBlock* block);
    void setDefaultGrPrmValues(DiscreteIntegratorBlock* block);
    void regPrmAssoc(DiscreteIntegratorBlock* block);
    vnsvStringOrID getBlockDescription() const;
    const char* getHelpKey() const;
    // The open dialog's rules after the parameter with the index changed.
    void DialogCallback(DiscreteIntegratorBlock* block, int changedIndex);

    // The upgrade setters of the two obsolete initial-condition texts (their descriptors' setters):
    // the old content moves into "InitialCondition" and the text becomes the marker. A write that
    // fails becomes the returned diagnostic, later failures are appended to it.
    static vnsvDiagnosticImpl* setICPrevOutputValue(VNRootBlock* block, const std::u16string& value, int index);
    static vnsvDiagnosticImpl* setICPrevScaledInputValue(VNRootBlock* block, const std::u16string& value,
                                                         int index);
    // "DiscIntNeverNeededParam": what the two obsolete texts hold once their content has moved.
    static const std::u16string& getNeverNeededMarker();

    VNPrmDesc* getPrm(Index index) const noexcept { return getPrmDesc(index); }
    VNStringPrmDesc* getStateIdentifierPrmDesc() const noexcept;
    VNSignalObjectPrmDescBase* getStateSignalObjectPrmDesc() const noexcept;
    DIntegrtInitialConditionModePrmDesc* getInitialConditionSettingPrmDesc() const noexcept;

private:
    std::shared_ptr<VNPrmDesc> mPrms[NUM_PARAMS];
};
