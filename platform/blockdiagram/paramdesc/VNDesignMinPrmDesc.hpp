#pragma once
// The descriptors of an output's design range: its minimum and its maximum, each a numeric
// expression kept as text ("[]" for none), on the block's parameter store.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/paramdesc/VNNumericExprPrmDesc.hpp"

class VN_EXPORT VNDesignMinPrmDesc : public VNNumericExprPrmDesc {
public:
    VNDesignMinPrmDesc(const vnsvStringOrID& prompt, const char* name, int groupId, const char* groupKey,
                       VnFeature* feature);
    VNPrmDesc* clone() const override;

    // A new descriptor of an output's design minimum (the caller owns it).
    static VNDesignMinPrmDesc* CreateOutputDesignMin(const vnsvStringOrID& prompt, const char* name, int groupId,
                                                     const char* groupKey, VnFeature* feature);

protected:
    VNDesignMinPrmDesc(const VNDesignMinPrmDesc& other) = default;
};

class VN_EXPORT VNDesignMaxPrmDesc : public VNNumericExprPrmDesc {
public:
    VNDesignMaxPrmDesc(const vnsvStringOrID& prompt, const char* name, VnFeature* feature, int groupId,
                       const char* groupKey);
    VNPrmDesc* clone() const override;

    // A new descriptor of an output's design maximum (the caller owns it). The name is the
    // library's, spelled so.
    static VNDesignMaxPrmDesc* CreatOutputDesignMax(const vnsvStringOrID& prompt, const char* name, VnFeature* feature,
                                                    int groupId, const char* groupKey);

protected:
    VNDesignMaxPrmDesc(const VNDesignMaxPrmDesc& other) = default;
};
