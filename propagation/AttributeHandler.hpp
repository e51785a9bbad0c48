#pragma once
// The strategy of one propagation mode: where a compiled port keeps the mode's attribute, its
// default, how two values compare, how values are stored, the mode's diagnostics and the extra steps
// a mode needs. The run creates one per mode (TypesProp::setMode) and reaches the attribute only
// through it. Handlers keep no state between calls.
//
// Diagnostics are returned (null: none); the run decides whether to throw them.

#include "buildinfo/vn_export.hpp"
#include "propagation/TypesProp.hpp"
#include "propagation/vnTypeInfo.hpp"

#include <string>

class VNBlock;
class VNRootBD;
class vnsvDiagnosticImpl;
namespace VNTypeSys {
class DataTypeTable;
}

namespace vn_propagation {

class DstToSrcPortMap;
class SpecSrcMgr;

// The overrides of the operations every mode defines (the pure ones below), declared once for the
// handler classes of all modes.
#define VN_ATTRIBUTE_HANDLER_MODE_OPERATIONS                                                                           \
    vnsvDiagnosticImpl* InitTypeError() override;                                                                      \
    vnsvDiagnosticImpl* TypeMismatchError(VNBlock* src, int srcPort, VNBlock* dst, int dstPort,                        \
                                          const std::u16string& srcText, const std::u16string& dstText, PropMgr& run,  \
                                          bool forward) override;                                                      \
    vnsvDiagnosticImpl* TypePropError(VNBlock* block, int port, const std::u16string& valueText, bool forward) override;\
    vnsvDiagnosticImpl* HandleMixedTypeValueOnPort(VNBlock* block, int port, bool isOutput, vnTypeInfo* list,          \
                                                   PropMgr::BlocksQ* queue, PropMgr& run) override;                    \
    vnsvDiagnosticImpl* TypesHaveInvalidAttributesError(VNBlock* block, int port, int value, PropMgr& run,             \
                                                        bool isInput) override;                                        \
    void SetShowAttributeForUserOnError(VNBlock* block, PropMgr& run, bool flag) override;                             \
    int GetPreCompInputPortTypeValue(const VNBlock* block, int port) override;                                         \
    int GetPreCompOutputPortTypeValue(const VNBlock* block, int port) override;                                        \
    int GetCompInputPortTypeValue(const VNBlock* block, int port) override;                                            \
    int GetCompOutputPortTypeValue(const VNBlock* block, int port) override;                                           \
    int GetCompInputPortAliasedThruTypeValue(const VNBlock* block, int port, PropMgr& run) override;                   \
    int GetCompOutputPortAliasedThruTypeValue(const VNBlock* block, int port, PropMgr& run) override;                  \
    int GetDefaultTypeValue(PropMgr& run) override;                                                                    \
    void SetCompDefaultPortTypeValue(VNBlock* block) override;                                                         \
    void SetCompInputPortTypeValueHelper(VNBlock* block, int port, int value, PropMgr& run, PropMgr::BlocksQ* queue,   \
                                         bool direct) override;                                                        \
    void SetCompOutputPortTypeValueHelper(VNBlock* block, int port, int value, PropMgr& run, PropMgr::BlocksQ* queue,  \
                                          bool direct) override;

class VN_EXPORT PropMgr::TypesProp::AttributeHandler {
public:
    using vnPropSignal = PropMgr::TypesProp::vnPropSignal;

    virtual ~AttributeHandler();

    // ---- operations with a default, in slot order ------------------------------------------------
    virtual void UpdateTypePropRelatedPortBusFlagsHelper(VNBlock* block, int port, bool isOutput, bool flag,
                                                         int listLength);
    virtual vnsvDiagnosticImpl* CreateOrReportDiagnosticForUnderSpecifiedTypes(VNBlock** blocks, int& n, BlocksQ* queue,
                                                                               PropMgr& run);
    virtual void SetComplexityOfBoolOpaqueStructTypesToReal(VNBlock** blocks, int n, PropMgr& run);
    virtual void InitFcnCallPortCompTypeValues(VNBlock** blocks, int n);
    virtual void ResetPropStatesForConstrainedBlocks(VNBlock* block, BlocksQ* queue, PropMgr& run);
    virtual void RemapCompPortBuiltInDataTypeValuesToAliases(VNBlock* block, PropMgr& run);
    virtual void PropagateOrSetPrmPortAttribute(VNBlock* block);
    virtual void initStateAccessorCompTypeValues(VNRootBD& root);
    virtual void attributeSpecificPresetCompValues(VNRootBD& root, DstToSrcPortMap& map, SpecSrcMgr& specSrcs);
    virtual void propagateStateTypeValueToAllBlocks(VNBlock* owner, BlocksQ* queue, PropMgr& run);
    virtual void cacheStateTypeValueStatusAfterNormalPropagation(VNRootBD& root);
    virtual bool propagateOnlyDefaultValues(const VNRootBD& root) const;

    // ---- operations every mode defines -----------------------------------------------------------
    virtual vnsvDiagnosticImpl* InitTypeError() = 0;
    virtual vnsvDiagnosticImpl* TypeMismatchError(VNBlock* src, int srcPort, VNBlock* dst, int dstPort,
                                                  const std::u16string& srcText, const std::u16string& dstText,
                                                  PropMgr& run, bool forward) = 0;
    virtual vnsvDiagnosticImpl* TypePropError(VNBlock* block, int port, const std::u16string& valueText,
                                              bool forward) = 0;
    virtual vnsvDiagnosticImpl* HandleMixedTypeValueOnPort(VNBlock* block, int port, bool isOutput, vnTypeInfo* list,
                                                           BlocksQ* queue, PropMgr& run) = 0;
    virtual vnsvDiagnosticImpl* TypesHaveInvalidAttributesError(VNBlock* block, int port, int value, PropMgr& run,
                                                                bool isInput) = 0;
    virtual void SetShowAttributeForUserOnError(VNBlock* block, PropMgr& run, bool flag) = 0;
    virtual int GetPreCompInputPortTypeValue(const VNBlock* block, int port) = 0;
    virtual int GetPreCompOutputPortTypeValue(const VNBlock* block, int port) = 0;
    virtual int GetCompInputPortTypeValue(const VNBlock* block, int port) = 0;
    virtual int GetCompOutputPortTypeValue(const VNBlock* block, int port) = 0;
    virtual int GetCompInputPortAliasedThruTypeValue(const VNBlock* block, int port, PropMgr& run) = 0;
    virtual int GetCompOutputPortAliasedThruTypeValue(const VNBlock* block, int port, PropMgr& run) = 0;
    virtual int GetDefaultTypeValue(PropMgr& run) = 0;
    virtual void SetCompDefaultPortTypeValue(VNBlock* block) = 0;
    virtual void SetCompInputPortTypeValueHelper(VNBlock* block, int port, int value, PropMgr& run, BlocksQ* queue,
                                                 bool direct) = 0;
    virtual void SetCompOutputPortTypeValueHelper(VNBlock* block, int port, int value, PropMgr& run, BlocksQ* queue,
                                                  bool direct) = 0;

    // ---- operations with a default, continued ----------------------------------------------------
    virtual int compare(const vnTypeInfo* first, const vnTypeInfo* second, PropMgr& run, int soFar, bool flag) const;
    virtual bool QueryAndResolveBlockPairInCompatibilityForTypeProp(VNBlock* block, int port, const vnTypeInfo* list,
                                                                    VNBlock* other, int otherPort,
                                                                    vnTypeInfo*& otherList, BlocksQ* queue,
                                                                    PropMgr& run, bool forward);

    // ---- run services --------------------------------------------------------------------------
    // For every port whose list is mixed (-2): outputs first, then inputs, the bus-flag helper.
    void UpdateTypePropRelatedBusFlags(VNBlock** blocks, int n, PropMgr& run);
    // That step for one port and its list.
    void updateBusFlagsOfPort(VNBlock* block, int port, bool isOutput, const vnTypeInfo* list, PropMgr& run)
    {
        if (list != nullptr && vnTypeInfo::GetValue(list, run) == -2) {
            UpdateTypePropRelatedPortBusFlagsHelper(block, port, isOutput, true,
                                                    vnTypeInfo::GetLengthOfTypeInfoList(list));
        }
    }

    // Stores a compiled value on a port (the run's direct store, or the block's own setter through
    // the gateway); with a queue the block is queued first.
    static void SetCompInputPortTypeValue(VNBlock* block, int port, int value, vnPropSignal mode, BlocksQ* queue,
                                          const VNRootBD* root, const VNTypeSys::DataTypeTable* table, bool direct);
    static void SetCompOutputPortTypeValue(VNBlock* block, int port, int value, vnPropSignal mode, BlocksQ* queue,
                                           const VNRootBD* root, const VNTypeSys::DataTypeTable* table, bool direct);

    // The attribute this handler propagates: its getters read, and its direct stores write, that
    // attribute of a port's records (PortAttribute.hpp).
    vnPropSignal attribute() const noexcept { return mAttribute; }

protected:
    explicit AttributeHandler(vnPropSignal attribute) noexcept : mAttribute(attribute) {}

private:
    vnPropSignal mAttribute;
};

} // namespace vn_propagation
