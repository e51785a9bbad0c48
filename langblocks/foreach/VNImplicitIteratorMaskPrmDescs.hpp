#pragma once
// The text forms of a For Each subsystem's mask-parameter partition settings, the For Each block's
// parameters 5 to 7: one comma-separated field per mask parameter of the subsystem's innermost mask.
// The settings live in the subsystem's MaskPrmPartitionSettings; for a block that lies in no graph
// (a block not placed yet) the text is simply the block's own value of the parameter. The classes
// keep no data of their own; their constructors are VNStringPrmDesc's.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/paramdesc/VNStringPrmDesc.hpp"

#include <string>

// Parameter 5, IterateSubsysMaskParameter: per mask parameter "on" or "off".
class VN_EXPORT IterateMaskPrmPrmDesc : public VNStringPrmDesc {
public:
    using VNStringPrmDesc::VNStringPrmDesc;
    ~IterateMaskPrmPrmDesc() override;
    std::u16string getUStringValue(VNSVKRObjectBase* object, int index) const override;
    vnsvDiagnosticImpl* setUStringValue(VNSVKRObjectBase* object, int index, const std::u16string& value,
                                        bool flag) const override;
};

// Parameter 6, SubsysMaskParameterIterationDimension: per mask parameter the partition dimension text.
class VN_EXPORT MaskPrmIterDimPrmDesc : public VNStringPrmDesc {
public:
    using VNStringPrmDesc::VNStringPrmDesc;
    ~MaskPrmIterDimPrmDesc() override;
    std::u16string getUStringValue(VNSVKRObjectBase* object, int index) const override;
    vnsvDiagnosticImpl* setUStringValue(VNSVKRObjectBase* object, int index, const std::u16string& value,
                                        bool flag) const override;
};

// Parameter 7, SubsysMaskParameterIterationStepSize: per mask parameter the partition width text.
class VN_EXPORT MaskPrmIterStepSizePrmDesc : public VNStringPrmDesc {
public:
    using VNStringPrmDesc::VNStringPrmDesc;
    ~MaskPrmIterStepSizePrmDesc() override;
    std::u16string getUStringValue(VNSVKRObjectBase* object, int index) const override;
    vnsvDiagnosticImpl* setUStringValue(VNSVKRObjectBase* object, int index, const std::u16string& value,
                                        bool flag) const override;
};
