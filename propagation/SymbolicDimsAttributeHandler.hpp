#pragma once
// The attribute handler of the symbolic-dimension mode: ids of the diagram's symbolic-dimension table
// (0 dimensions without symbols).

#include "buildinfo/vn_export.hpp"
#include "propagation/AttributeHandler.hpp"

namespace vn_propagation {

class VN_EXPORT SymbolicDimsAttributeHandler : public PropMgr::TypesProp::AttributeHandler {
public:
    SymbolicDimsAttributeHandler() noexcept : AttributeHandler(PropMgr::TypesProp::SYMBOLIC_DIMS) {}

    vnsvDiagnosticImpl* InitTypeError() override;
    vnsvDiagnosticImpl* TypeMismatchError(VNBlock* src, int srcPort, VNBlock* dst, int dstPort,
                                          const std::u16string& srcText, const std::u16string& dstText, PropMgr& run,
                                          bool forward) override;
    vnsvDiagnosticImpl* TypePropError(VNBlock* block, int port, const std::u16string& valueText, bool forward) override;
    vnsvDiagnosticImpl* HandleMixedTypeValueOnPort(VNBlock* block, int port, bool isOutput, vnTypeInfo* list,
                                                   PropMgr::BlocksQ* queue, PropMgr& run) override;
    vnsvDiagnosticImpl* TypesHaveInvalidAttributesError(VNBlock* block, int port, int value, PropMgr& run,
                                                        bool isInput) override;
    void SetShowAttributeForUserOnError(VNBlock* block, PropMgr& run, bool flag) override;
    int GetPreCompInputPortTypeValue(const VNBlock* block, int port) override;
    int GetPreCompOutputPortTypeValue(const VNBlock* block, int port) override;
    int GetCompInputPortTypeValue(const VNBlock* block, int port) override;
    int GetCompOutputPortTypeValue(const VNBlock* block, int port) override;
    int GetCompInputPortAliasedThruTypeValue(const VNBlock* block, int port, PropMgr& run) override;
    int GetCompOutputPortAliasedThruTypeValue(const VNBlock* block, int port, PropMgr& run) override;
    int GetDefaultTypeValue(PropMgr& run) override;
    void SetCompDefaultPortTypeValue(VNBlock* block) override;
    void SetCompInputPortTypeValueHelper(VNBlock* block, int port, int value, PropMgr& run, PropMgr::BlocksQ* queue,
                                         bool direct) override;
    void SetCompOutputPortTypeValueHelper(VNBlock* block, int port, int value, PropMgr& run, PropMgr::BlocksQ* queue,
                                          bool direct) override;
    vnsvDiagnosticImpl* CreateOrReportDiagnosticForUnderSpecifiedTypes(VNBlock** blocks, int& n,
                                                                       PropMgr::BlocksQ* queue, PropMgr& run) override;
    void ResetPropStatesForConstrainedBlocks(VNBlock* block, PropMgr::BlocksQ* queue, PropMgr& run) override;
    void initStateAccessorCompTypeValues(VNRootBD& root) override;
    void propagateStateTypeValueToAllBlocks(VNBlock* owner, PropMgr::BlocksQ* queue, PropMgr& run) override;
    void cacheStateTypeValueStatusAfterNormalPropagation(VNRootBD& root) override;
    bool propagateOnlyDefaultValues(const VNRootBD& root) const override;
    bool QueryAndResolveBlockPairInCompatibilityForTypeProp(VNBlock* block, int port, const vnTypeInfo* list,
                                                            VNBlock* other, int otherPort, vnTypeInfo*& otherList,
                                                            PropMgr::BlocksQ* queue, PropMgr& run,
                                                            bool forward) override;
};

} // namespace vn_propagation
