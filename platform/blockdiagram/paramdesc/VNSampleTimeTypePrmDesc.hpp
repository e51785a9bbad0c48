#pragma once
// The descriptor of a sample-time parameter's type: an enumeration derived from the sample-time
// descriptor it belongs to ("SampleTimeType": 0 triggered, 1 periodic, 2 inherited), kept as the
// block's stored value. It takes the sample-time descriptor's dialog group and feature.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmDesc.hpp"

class VNSampleTimePrmDesc;
struct EnumStrs;

class VN_EXPORT VNSampleTimeTypePrmDesc : public VNPrmDesc {
public:
    static constexpr int TRIGGERED = 0;
    static constexpr int PERIODIC = 1;
    static constexpr int INHERITED = 2;

    VNSampleTimeTypePrmDesc(const VNSampleTimePrmDesc& sampleTime, const char* name, const char* alias);
    VNPrmDesc* clone() const override;
    const EnumStrs* getEnumStrValues(const void* object) const override;

    // A new descriptor for the sample-time descriptor (the caller owns it); no alias and no bridge
    // give the defaults: "SampleTimeType" on the block's parameter store.
    static VNSampleTimeTypePrmDesc* getSampleTimeTypePrmDesc(const VNSampleTimePrmDesc* sampleTime,
                                                             const char* name = "SampleTimeType",
                                                             const char* alias = nullptr);
    // The choices: "triggered" 0, "periodic" 1, "inherited" 2.
    static const EnumStrs& choices() noexcept;

protected:
    VNSampleTimeTypePrmDesc(const VNSampleTimeTypePrmDesc& other) = default;
};
