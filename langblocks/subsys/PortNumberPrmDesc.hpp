#pragma once
// The "Port" parameter of the Inport and Outport blocks: the port number's text. Setting it checks
// the text as a port number and stores it, inside the editor's undo-preserving scope of the block's
// graph when the switch SetParamPreservesUndo is on and the block sits in a graph the engine knows.
// It does not renumber: the block's parameter evaluation asks the port interface to.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/VnFeature.hpp"
#include "platform/blockdiagram/paramdesc/VNStringPrmDesc.hpp"

// Preserve the editors' undo/redo stack on parameter changes; on at 1 and above (default 1).
VN_DECLARE_FEATURE(SetParamPreservesUndo);

class VN_EXPORT PortNumberPrmDesc : public VNStringPrmDesc {
public:
    using VNStringPrmDesc::VNStringPrmDesc;
    ~PortNumberPrmDesc() override;

    VNPrmDesc* clone() const override;
    // An invalid port number answers its diagnostic and stores nothing; otherwise the base stores
    // the text and its answer is returned.
    vnsvDiagnosticImpl* setUStringValue(VNSVKRObjectBase* object, int index, const std::u16string& value,
                                        bool flag) const override;

protected:
    PortNumberPrmDesc(const PortNumberPrmDesc& other);
};
