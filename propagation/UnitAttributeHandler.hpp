/*
 * Declares the handler that plugs units into the general propagation run, which calls it through
 * the AttributeHandler base. The class adds no fields of its own, so what its methods need comes
 * in through the run, the root diagram and the blocks.
 */
#pragma once
// The attribute handler of the unit mode: ids of the diagram's unit table (0 the default, empty unit).

#include "buildinfo/vn_export.hpp"
#include "propagation/AttributeHandler.hpp"

namespace vn_propagation {

class VN_EXPORT UnitAttributeHandler : public PropMgr::TypesProp::AttributeHandler {
public:
    UnitAttributeHandler() noexcept : AttributeHandler(PropMgr::TypesProp::UNIT) {}

    // Declares the operations that are defined in the source file but not listed below. A change
    // to the signature of one of them has to match this shared macro.
    VN_ATTRIBUTE_HANDLER_MODE_OPERATIONS
    vnsvDiagnosticImpl* CreateOrReportDiagnosticForUnderSpecifiedTypes(VNBlock** blocks, int& n,
                                                                       PropMgr::BlocksQ* queue, PropMgr& run) override;
    void ResetPropStatesForConstrainedBlocks(VNBlock* block, PropMgr::BlocksQ* queue, PropMgr& run) override;
    void attributeSpecificPresetCompValues(VNRootBD& root, DstToSrcPortMap& map, SpecSrcMgr& specSrcs) override;
    bool propagateOnlyDefaultValues(const VNRootBD& root) const override;
    int compare(const vnTypeInfo* first, const vnTypeInfo* second, PropMgr& run, int soFar, bool flag) const override;
    bool QueryAndResolveBlockPairInCompatibilityForTypeProp(VNBlock* block, int port, const vnTypeInfo* list,
                                                            VNBlock* other, int otherPort, vnTypeInfo*& otherList,
                                                            PropMgr::BlocksQ* queue, PropMgr& run,
                                                            bool forward) override;
};

} // namespace vn_propagation
