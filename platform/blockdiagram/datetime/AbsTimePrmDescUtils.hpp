#pragma once
// The absolute-time parameter descriptors of the block library and the making of an absolute time
// from a block's values of them.
//
// Value syntax (texts stored as the parameters' graphical values):
//   time point  "[year month day hour minute second]", six numbers separated by blanks or commas,
//               the second possibly with a fraction: "[2015 9 21 0 0 0]"
//   time zone   "[hours minutes]", the offset from the standard's zero meridian: "[0 0]", "[-5 30]"
//               (a negative hour makes the whole offset negative)
//   time scale  an enumeration: 0 "UTC", 1 "TAI", 2 "GPS"

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/paramdesc/VNStringPrmDesc.hpp"

#include <memory>

class VNBlock;
class vnsvStringOrID;

namespace VNDateTime {

class DateTime;

class VN_EXPORT VNTimeScalePrmDesc : public VNStringPrmDesc {
public:
    VNTimeScalePrmDesc(const char* name, const vnsvStringOrID& prompt);
    ~VNTimeScalePrmDesc() override;
    // The choice texts, by value.
    static const char* getChoiceText(int value) noexcept;
    static constexpr int NUM_CHOICES = 3;
};

class VN_EXPORT VNTimePointPrmDesc : public VNStringPrmDesc {
public:
    VNTimePointPrmDesc(const char* name, const vnsvStringOrID& prompt);
    ~VNTimePointPrmDesc() override;
};

class VN_EXPORT VNTimeZonePrmDesc : public VNStringPrmDesc {
public:
    VNTimeZonePrmDesc(const char* name, const vnsvStringOrID& prompt);
    ~VNTimeZonePrmDesc() override;
};

class VN_EXPORT AbsTimePrmDescUtils {
public:
    static std::shared_ptr<VNTimeScalePrmDesc> createTimeScalePrmDesc(const char* name, const vnsvStringOrID& prompt);
    static std::shared_ptr<VNTimePointPrmDesc> createTimePointPrmDesc(const char* name, const vnsvStringOrID& prompt);
    static std::shared_ptr<VNTimeZonePrmDesc> createTimeZonePrmDesc(const char* name, const vnsvStringOrID& prompt);

    // A new absolute time (the caller owns it) from the block's current values of the three
    // parameters. A value that does not parse throws Vantric:DateTime:InvalidTimePoint or
    // Vantric:DateTime:InvalidTimeZone; a time out of range Vantric:DateTime:OutOfSupportedTimeRange.
    static DateTime* createDateTime(const VNBlock* block, const VNPrmDesc* start, const VNPrmDesc* scale,
                                    const VNPrmDesc* zone);
};

} // namespace VNDateTime
