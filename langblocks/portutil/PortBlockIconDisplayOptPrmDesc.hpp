#pragma once
// The IconDisplay parameter of the Inport and Outport: what a port icon shows (0 the port number,
// 1 the signal name, 2 both). Its setter keeps the block's name display, and that of an Inport's
// shadows, in step with the choice; the parameter is never written into the block-parameter
// defaults.

#include "buildinfo/vn_export.hpp"
#include "langblocks/common/VNEnumPrmDesc.hpp"

class VN_EXPORT PortBlockIconDisplayOptPrmDesc : public VNEnumPrmDesc<VNBlock, int, VNBlock> {
public:
    PortBlockIconDisplayOptPrmDesc();
    ~PortBlockIconDisplayOptPrmDesc() override;

    // An unchanged value does nothing. Otherwise a choice other than the port number hides the
    // names of the block and its shadows while the block's name is shown, the port number shows
    // them; then the value is stored, the block redrawn and its parent subsystem's icon refreshed.
    vnsvDiagnosticImpl* setEnumValue(VNSVKRObjectBase* object, int index, int value, bool flag) const override;
    VNPrmDesc* clone() const override;
    bool isOkayToSaveInBlkPrmDefaultsElementImpl() const override;

    // The choices in dialog order: signal name 1, port number 0, port number and signal name 2.
    static const EnumMsgIds& choices();

protected:
    PortBlockIconDisplayOptPrmDesc(const PortBlockIconDisplayOptPrmDesc& other) = default;
};

// A new IconDisplay descriptor; the caller owns it.
VN_EXPORT PortBlockIconDisplayOptPrmDesc* CreatePortBlockIconDisplayOptPrmDesc();
