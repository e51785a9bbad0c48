#pragma once
// The text forms of a For Each subsystem's port partition settings, the For Each block's parameters
// 0 to 4: one comma-separated field per input (or output) port. Setting one hands each field to the
// port block of its position through VNImplicitIteratorPrmDescList::setInpIter and its siblings;
// reading is the base's (the text the block stores). The classes keep no data of their own; their
// constructors are VNStringPrmDesc's.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/paramdesc/VNStringPrmDesc.hpp"

#include <string>

// Parameter 0, IterateInput: per input port "on" or "off" (setInpIter).
class VN_EXPORT IterateInputPrmDesc : public VNStringPrmDesc {
public:
    using VNStringPrmDesc::VNStringPrmDesc;
    ~IterateInputPrmDesc() override;
    vnsvDiagnosticImpl* setUStringValue(VNSVKRObjectBase* object, int index, const std::u16string& value,
                                        bool flag) const override;
};

// Parameter 1, InputIterationDimension: per input port the partition dimension text (setInpIterDim).
class VN_EXPORT InpIterDimPrmDesc : public VNStringPrmDesc {
public:
    using VNStringPrmDesc::VNStringPrmDesc;
    ~InpIterDimPrmDesc() override;
    vnsvDiagnosticImpl* setUStringValue(VNSVKRObjectBase* object, int index, const std::u16string& value,
                                        bool flag) const override;
};

// Parameter 2, InputIterationStepSize: per input port the partition width text (setInpIterStepSize).
class VN_EXPORT InpIterStepSizePrmDesc : public VNStringPrmDesc {
public:
    using VNStringPrmDesc::VNStringPrmDesc;
    ~InpIterStepSizePrmDesc() override;
    vnsvDiagnosticImpl* setUStringValue(VNSVKRObjectBase* object, int index, const std::u16string& value,
                                        bool flag) const override;
};

// Parameter 3, ConcatenateOutput: per output port "on" or "off" (setOutConcat).
class VN_EXPORT OutConcatPrmDesc : public VNStringPrmDesc {
public:
    using VNStringPrmDesc::VNStringPrmDesc;
    ~OutConcatPrmDesc() override;
    vnsvDiagnosticImpl* setUStringValue(VNSVKRObjectBase* object, int index, const std::u16string& value,
                                        bool flag) const override;
};

// Parameter 4, OutputConcatDimension: per output port the concatenation dimension text
// (setOutConcatDim).
class VN_EXPORT OutConcatDimPrmDesc : public VNStringPrmDesc {
public:
    using VNStringPrmDesc::VNStringPrmDesc;
    ~OutConcatDimPrmDesc() override;
    vnsvDiagnosticImpl* setUStringValue(VNSVKRObjectBase* object, int index, const std::u16string& value,
                                        bool flag) const override;
};
