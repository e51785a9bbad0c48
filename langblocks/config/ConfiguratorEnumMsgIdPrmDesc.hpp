#pragma once
// The enumeration descriptor of the state control block's StateControl parameter: the value lives
// in the block's enumeration store; setting it checks the change against the hierarchy and brings
// the block's manager in line before it is stored.

#include "buildinfo/vn_export.hpp"
#include "langblocks/common/VNEnumPrmDesc.hpp"

class VN_EXPORT ConfiguratorEnumMsgIdPrmDesc : public VNEnumPrmDesc<VNBlock, int, VNBlock> {
public:
    using VNEnumPrmDesc<VNBlock, int, VNBlock>::VNEnumPrmDesc;
    ~ConfiguratorEnumMsgIdPrmDesc() override;

    VNPrmDesc* clone() const override;
    // The stored value under the StateControl descriptor's ID; index and flag are not used.
    int getEnumValue(VNSVKRObjectBase* object, int index, bool flag) const override;
    // Null on success, else the refusal; a refused value leaves the value and every graph store as
    // they were. A commented block, or one outside a real graph (none, or a scratch graph such as
    // the clipboard), stores the value without checks or manager changes. Index and flag are not
    // used.
    vnsvDiagnosticImpl* setEnumValue(VNSVKRObjectBase* object, int index, int value, bool flag) const override;

protected:
    ConfiguratorEnumMsgIdPrmDesc(const ConfiguratorEnumMsgIdPrmDesc& other) = default;
};
