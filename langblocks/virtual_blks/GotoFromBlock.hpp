#pragma once
// What the Goto and From blocks share as blocks: both are virtual, have no execution block, are
// hit-tested by the icon they share (GotoFromIcon), and close themselves when they are deleted.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "propagation/EngInterface.hpp"

#include <cstdint>
#include <initializer_list>
#include <string>

struct VnBlockCapabilities;

class VN_EXPORT GotoFromBlock : public VNBlock, public vn_propagation::PropMgr::EngInterface {
public:
    ~GotoFromBlock() override;

    VNExecBlock* CreateExecutionBlock() override;
    // A diagnostic of the close is thrown.
    void DeleteCallbackInternal() override;
    bool IsPointOnBlock(const krpoint& point) const override;
    bool isVirtual(VNBlkVirtualQueryType query = VNBlkVirtualQueryType{}) const override;

protected:
    GotoFromBlock(InternalBlockTypeEnum type, VnBlockContext* context);
    GotoFromBlock(const GotoFromBlock& other);

    // A default block as the factories make it, before and after its dialog is registered: named,
    // its one signal port on the given side (message mode off, no port on the other), virtual;
    // then the engine's kind flag and the kind's attribute flags.
    void shapeDefaultBlock(const std::u16string& name, bool signalInput);
    void markDefaultBlock(std::uint64_t attributeFlags);
    // The pre-compile flag both kinds set once their port attributes are filled.
    void markPreCompiled();
    // The block's capability set with the given capabilities added in this order.
    const VnBlockCapabilities* capabilitiesWith(std::initializer_list<int> ids) const;
};
