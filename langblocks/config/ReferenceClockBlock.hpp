#pragma once
// The reference clock block ("IdealClock", default name "Ideal Clock"): the configurator of kind 2.
// It gives the graph that holds it, and every subsystem graph below without a clock of its own, an
// absolute time base: a master time that starts at "SimulationStartTime" (in the chosen time
// standard and time zone) and advances by the model's fixed step at every output step of the
// simulation. Unlike the other configurators it executes; its code constructor emits nothing.

#include "buildinfo/vn_export.hpp"
#include "langblocks/config/ConfiguratorBlock.hpp"
#include "platform/blockdiagram/blockcore/VNExecBlock.hpp"

#include <memory>

namespace VNDateTime {
class DateTime;
}

class VN_EXPORT ReferenceClockBlock : public ConfiguratorBlock {
public:
    // Dialog parameters, in dialog order.
    enum Param : int {
        PRM_TIME_SCALE = 0,
        PRM_EPOCH = 1,
        PRM_SIMULATION_START_TIME = 2,
        PRM_TIME_ZONE = 3,
        PRM_SAMPLE_TIME = 4,
        NUM_DIALOG_PARAMS = 5,
    };

    ReferenceClockBlock(InternalBlockTypeEnum type, VnBlockContext* context);
    // A copy starts without a master time.
    explicit ReferenceClockBlock(const ReferenceClockBlock* other);
    ~ReferenceClockBlock() override;

    // The default block, owned by the caller.
    static ReferenceClockBlock* CreateCoreDefaultReferenceClockBlock(VnBlockContext* context);

    // ---- operations of the block base ----------------------------------------------------------
    VNExecBlock* CreateExecutionBlock() override;
    VNBlock* Clone() const override;
    // The date and time of the master time (icon style 2) or its date (style 3); nothing without a
    // master time.
    void Draw(WinRec_tag* window, const krrect* rect) override;
    void DialogCallback(int index) override;
    bool isVirtual(VNBlkVirtualQueryType query) const override;
    void XCGCG(void* context) override;
    // Makes the master time afresh from the start time, time standard and time zone; a value that
    // does not parse passes out and the previous master time stays.
    void EvalDlgPrms(int mode) override;
    void CheckPrmsAndCreateDlgPrmCache(vnEvalParamsSimulationMode mode) override;
    const char* getDialogController() const override;
    std::string getBlockIconKey() const override;
    ConfiguratorBlockIndex getConfiguratorBlockIndex() const override;

    // ---- the master time -----------------------------------------------------------------------
    // During simulation (status setting 3) the advanced master time; otherwise, after an evaluation,
    // the parameters are evaluated again first, so the time starts again from the start time. Owned
    // by the block; null when the parameters never evaluated.
    VNDateTime::DateTime* getMasterTime();
    // Advances the master time by the model's fixed step. A master time that leaves the supported
    // range throws Vantric:DateTime:BlockOutOfSupportedTimeRange (with the library's cause); with
    // no master time the parameters are evaluated first.
    void updateOneStepMasterTime();

private:
    // Status setting 3 of the simulation: the master time is in use.
    bool masterTimeInUse() const;
    void refreshIfStale();

    bool mMasterTimeStale = true;
    std::unique_ptr<VNDateTime::DateTime> mMasterTime;
};

class VN_EXPORT ReferenceClockExecBlock : public VNExecBlock {
public:
    explicit ReferenceClockExecBlock(VNBlock* owner);
    ~ReferenceClockExecBlock() override;
    // One step of the master time.
    void Output(int tid) override;
};
