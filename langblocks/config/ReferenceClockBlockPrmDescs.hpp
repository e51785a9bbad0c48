#pragma once
// The dialog parameters of the reference clock block, in dialog order (their indices are
// ReferenceClockBlock::Param): "TimeScale", "Epoch", "SimulationStartTime", "TimeZone" and
// "SampleTime". One list serves every block; it is made by its first user and kept for the process.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmDescList.hpp"

#include <memory>

class VNBlock;
class VNSampleTimePrmDesc;
class vnsvStringOrID;

namespace VNDateTime {
class VNTimePointPrmDesc;
class VNTimeScalePrmDesc;
class VNTimeZonePrmDesc;
} // namespace VNDateTime

class VN_EXPORT ReferenceClockBlockPrmDescs : public VNPrmDescList {
public:
    ReferenceClockBlockPrmDescs();
    // Releases the sample-time, time-zone, start-time, epoch and time-scale descriptors in that order.
    ~ReferenceClockBlockPrmDescs() override;

    static ReferenceClockBlockPrmDescs* getInstance();
    static const vnsvStringOrID& getBlockDescription();

    const VNPrmDesc* getTimeScaleDesc() const noexcept;
    const VNPrmDesc* getSimulationStartTimeDesc() const noexcept;
    const VNPrmDesc* getTimeZoneDesc() const noexcept;

    // "TimeScale" choice 0, "Epoch" "[1970 7 1 0 0 0]", "SimulationStartTime" "[2015 9 21 0 0 0]",
    // "TimeZone" "[0 0]", "SampleTime" "1".
    static void setDefaultGrPrmValues(VNBlock* block);
    // Description, help key "IDEALLOCK", no group names, the descriptors and their count, the list.
    static void setStaticDialogInfo(VNBlock* block);
    // The values record; throws the out-of-memory diagnostic when it cannot be made.
    static void setDynamicDialogInfo(VNBlock* block);
    static void regBlockDialog(VNBlock* block);
    static void DialogCallback(VNBlock* block, int index);

    static ReferenceClockBlockPrmDescs* mpReferenceClockBlockPrmDescs;

private:
    std::shared_ptr<VNDateTime::VNTimeScalePrmDesc> mTimeScale;
    std::shared_ptr<VNDateTime::VNTimePointPrmDesc> mEpoch;
    std::shared_ptr<VNDateTime::VNTimePointPrmDesc> mSimulationStartTime;
    std::shared_ptr<VNDateTime::VNTimeZonePrmDesc> mTimeZone;
    std::shared_ptr<VNSampleTimePrmDesc> mSampleTime;
};
