/*
 * Fits complexity into the common attribute handler interface: the class adds no data of its own,
 * and its constructor tells the base class which mode it serves.
 */
#pragma once
// The attribute handler of the complexity mode: 0 real, 1 complex.

#include "buildinfo/vn_export.hpp"
#include "propagation/AttributeHandler.hpp"

namespace vn_propagation {

class VN_EXPORT ComplexityAttributeHandler : public PropMgr::TypesProp::AttributeHandler {
public:
    ComplexityAttributeHandler() noexcept : AttributeHandler(PropMgr::TypesProp::COMPLEXITY) {}

    // Declares the operations that the source file defines but the lines below do not name, such
    // as the port getters and the diagnostics. A signature change there must match this macro.
    VN_ATTRIBUTE_HANDLER_MODE_OPERATIONS
    void UpdateTypePropRelatedPortBusFlagsHelper(VNBlock* block, int port, bool isOutput, bool flag,
                                                 int listLength) override;
    void SetComplexityOfBoolOpaqueStructTypesToReal(VNBlock** blocks, int n, PropMgr& run) override;
    void PropagateOrSetPrmPortAttribute(VNBlock* block) override;
    void initStateAccessorCompTypeValues(VNRootBD& root) override;
    void propagateStateTypeValueToAllBlocks(VNBlock* owner, PropMgr::BlocksQ* queue, PropMgr& run) override;
    void cacheStateTypeValueStatusAfterNormalPropagation(VNRootBD& root) override;
};

} // namespace vn_propagation
