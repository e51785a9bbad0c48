#pragma once
// The attribute handler of the data type mode: data-type ids of the diagram's table (8 boolean,
// 9 function call; -10 passes through without a table look-up).

#include "buildinfo/vn_export.hpp"
#include "propagation/AttributeHandler.hpp"

namespace vn_propagation {

class VN_EXPORT DataTypeAttributeHandler : public PropMgr::TypesProp::AttributeHandler {
public:
    DataTypeAttributeHandler() noexcept : AttributeHandler(PropMgr::TypesProp::DATA_TYPE) {}

    VN_ATTRIBUTE_HANDLER_MODE_OPERATIONS
    int compare(const vnTypeInfo* first, const vnTypeInfo* second, PropMgr& run, int soFar, bool flag) const override;
    void UpdateTypePropRelatedPortBusFlagsHelper(VNBlock* block, int port, bool isOutput, bool flag,
                                                 int listLength) override;
    vnsvDiagnosticImpl* CreateOrReportDiagnosticForUnderSpecifiedTypes(VNBlock** blocks, int& n,
                                                                       PropMgr::BlocksQ* queue, PropMgr& run) override;
    void ResetPropStatesForConstrainedBlocks(VNBlock* block, PropMgr::BlocksQ* queue, PropMgr& run) override;
    void InitFcnCallPortCompTypeValues(VNBlock** blocks, int n) override;
    void RemapCompPortBuiltInDataTypeValuesToAliases(VNBlock* block, PropMgr& run) override;
    void PropagateOrSetPrmPortAttribute(VNBlock* block) override;
    void initStateAccessorCompTypeValues(VNRootBD& root) override;
    void propagateStateTypeValueToAllBlocks(VNBlock* owner, PropMgr::BlocksQ* queue, PropMgr& run) override;
    void cacheStateTypeValueStatusAfterNormalPropagation(VNRootBD& root) override;
};

} // namespace vn_propagation
