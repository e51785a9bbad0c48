/*
 * Serves mode 3 of a run: TypesProp::setMode creates the handler and the run's steps reach it
 * through activeHandler. Propagate calls two of its overrides itself, one before lists are built
 * and one between the walk of known values and the default pass. The handler lives until the next
 * setMode replaces it.
 */
#pragma once
// The attribute handler of the symbolic-dimension mode: ids of the diagram's symbolic-dimension table
// (0 dimensions without symbols).

#include "buildinfo/vn_export.hpp"
#include "propagation/AttributeHandler.hpp"

namespace vn_propagation {

class VN_EXPORT SymbolicDimsAttributeHandler : public PropMgr::TypesProp::AttributeHandler {
public:
    SymbolicDimsAttributeHandler() noexcept : AttributeHandler(PropMgr::TypesProp::SYMBOLIC_DIMS) {}

    VN_ATTRIBUTE_HANDLER_MODE_OPERATIONS
    vnsvDiagnosticImpl* CreateOrReportDiagnosticForUnderSpecifiedTypes(VNBlock** blocks, int& n,
                                                                       PropMgr::BlocksQ* queue, PropMgr& run) override;
    void ResetPropStatesForConstrainedBlocks(VNBlock* block, PropMgr::BlocksQ* queue, PropMgr& run) override;
    void initStateAccessorCompTypeValues(VNRootBD& root) override;
    void propagateStateTypeValueToAllBlocks(VNBlock* owner, PropMgr::BlocksQ* queue, PropMgr& run) override;
    void cacheStateTypeValueStatusAfterNormalPropagation(VNRootBD& root) override;
    // True makes Propagate write default values and return, with no lists, queue walk or reset.
    bool propagateOnlyDefaultValues(const VNRootBD& root) const override;
    // otherList is a reference to the pointer, so a call can replace the caller's list.
    bool QueryAndResolveBlockPairInCompatibilityForTypeProp(VNBlock* block, int port, const vnTypeInfo* list,
                                                            VNBlock* other, int otherPort, vnTypeInfo*& otherList,
                                                            PropMgr::BlocksQ* queue, PropMgr& run,
                                                            bool forward) override;
};

} // namespace vn_propagation
