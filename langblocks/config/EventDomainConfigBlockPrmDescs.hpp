#pragma once
// The dialog parameters of the event-calendar block, in dialog order: "BlockingMode",
// "SimultaneousEventsExecutionOrder", "SimultaneousEventsMaxPerBlock" and
// "SimultaneousEventsMaxPerSubsystem". The outside discrete-event engine reads them; the block never
// does. One list serves every block; it is made by its first user and kept for the process.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/modelservices/vnsvStringOrID.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmDescList.hpp"

#include <memory>
#include <string>

class VNBlock;
class VNPrmDesc;

class VN_EXPORT EventDomainConfigBlockPrmDescs : public VNPrmDescList {
public:
    // Dialog parameters, in dialog order (the descriptors' IDs).
    enum Param : int {
        PRM_BLOCKING_MODE = 0,
        PRM_EXECUTION_ORDER = 1,
        PRM_MAX_PER_BLOCK = 2,
        PRM_MAX_PER_SUBSYSTEM = 3,
        NUM_DIALOG_PARAMS = 4,
    };

    EventDomainConfigBlockPrmDescs();
    // Releases the four descriptors, last first.
    ~EventDomainConfigBlockPrmDescs() override;

    static EventDomainConfigBlockPrmDescs* getInstance();

    // The block kind's dialog information: description, help key, the descriptors and their count.
    virtual void setStaticDialogInfo(VNBlock* block);
    // The block's values record; a warning of the block when it cannot be made.
    virtual void setDynamicDialogInfo(VNBlock* block);
    // 0, 0, "1000", "100000".
    virtual void setDefaultGrPrmValues(VNBlock* block);
    // "Configure event-calendar of this discrete-event subsystem." (plain text).
    virtual vnsvStringOrID getBlockDescription() const;
    // Empty.
    virtual std::string getHelpKey() const;

    // Makes and installs the values record again.
    void DialogCallback(VNBlock* block, int index);
    // The static information, the values record and the defaults, in this order.
    void regBlockDialog(VNBlock* block);

    static EventDomainConfigBlockPrmDescs* mpEventDomainConfigBlockPrmDescs;

private:
    std::shared_ptr<VNPrmDesc> mBlockingMode;
    std::shared_ptr<VNPrmDesc> mExecutionOrder;
    std::shared_ptr<VNPrmDesc> mMaxPerBlock;
    std::shared_ptr<VNPrmDesc> mMaxPerSubsystem;
};
