#pragma once
// The descriptor of "StateOwnerBlock": the accessor's owner. The stored text is the owner's path
// relative to the accessor; dialogs see the owner's path, the packaged model file the relative one.
// Setting a path validates the block it names and binds the accessor to it.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/paramdesc/VNStringPrmDesc.hpp"

class VN_EXPORT VNStateOwnerNameStringPrmDesc : public VNStringPrmDesc {
public:
    using VNStringPrmDesc::VNStringPrmDesc;
    ~VNStateOwnerNameStringPrmDesc() override;

    VNPrmDesc* clone() const override { return new VNStateOwnerNameStringPrmDesc(*this); }

    // The displayed value: the stored text outside a diagram; empty when no owner is found; the
    // relative path while the diagram is saved in the packaged format, else the owner's path text.
    std::u16string getUStringValue(VNSVKRObjectBase* object, int index) const override;
    // Validates and binds the owner that the full path names (null on success, else the
    // diagnostic). An empty value, or any value while loading or outside a diagram, is stored as it
    // stands and clears the binding.
    vnsvDiagnosticImpl* setUStringValue(VNSVKRObjectBase* object, int index, const std::u16string& value,
                                        bool flag) const override;

    // The stored text, without conversion.
    std::u16string getRawUStringValue(VNSVKRObjectBase* object, int index) const;
    vnsvDiagnosticImpl* setRawUStringValue(VNSVKRObjectBase* object, int index, const std::u16string& value,
                                           bool flag) const;

protected:
    VNStateOwnerNameStringPrmDesc(const VNStateOwnerNameStringPrmDesc&) = default;
};
