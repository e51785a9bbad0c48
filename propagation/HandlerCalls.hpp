#pragma once
// The attribute handler's operations the run calls for every connection and every store, called
// without the handler's interface when the run's handler is one of the four mode classes (the run
// knows which when the mode starts): an operation that keeps the interface's default is not called
// at all, a check is called only for values it can object to, and the others are direct calls of
// the class's own members. A handler of any other class goes through its interface.
//
// withHandlerCalls(handler, fn) calls fn with the calls that fit the handler; code written against
// them is compiled once per handler class.

#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBDCompInfo.hpp"
#include "propagation/AttributeHandler.hpp"
#include "propagation/ComplexityAttributeHandler.hpp"
#include "propagation/CoverWholePort.hpp"
#include "propagation/DataTypeAttributeHandler.hpp"
#include "propagation/PortValueStore.hpp"
#include "propagation/SymbolicDimsAttributeHandler.hpp"
#include "propagation/UnitAttributeHandler.hpp"

#include <typeinfo>

// For the steps of a connection that the walk makes for each other: one body, without the calls
// between them.
#define VN_PROPAGATION_HOT_STEP inline __attribute__((always_inline))

namespace vn_propagation {

// The values on which a mode's invalid-attribute check can object; for any other value the check
// answers null without looking at anything else. The handlers' checks begin with these tests.
inline bool unitCheckApplies(int value) noexcept
{
    return value != -1 && value != 0;
}
inline bool complexityCheckApplies(int value) noexcept
{
    return value == 1;
}
inline bool dataTypeCheckApplies(bool isInput, const VNRootBD& root) noexcept
{
    return !isInput && root.getCompInfo().getCheckConstantOutputDataTypes();
}

// Through the handler's interface.
class AnyHandlerCalls {
public:
    using Handler = PropMgr::TypesProp::AttributeHandler;

    explicit AnyHandlerCalls(Handler& handler) noexcept : mHandler(handler) {}

    Handler& handler() const noexcept { return mHandler; }
    PropMgr::TypesProp::vnPropSignal attribute() const noexcept { return mHandler.attribute(); }
    // Whether the invalid-attribute check of the value is to be made (check may call out of the
    // run then).
    bool checks(int, bool, const PropMgr&) const noexcept { return true; }
    vnsvDiagnosticImpl* check(VNBlock* block, int port, int value, PropMgr& run, bool isInput) const
    {
        return mHandler.TypesHaveInvalidAttributesError(block, port, value, run, isInput);
    }
    bool query(VNBlock* block, int port, const vnTypeInfo* list, VNBlock* other, int otherPort,
               vnTypeInfo*& otherList, PropMgr::BlocksQ* queue, PropMgr& run, bool forward) const
    {
        return mHandler.QueryAndResolveBlockPairInCompatibilityForTypeProp(block, port, list, other, otherPort,
                                                                           otherList, queue, run, forward);
    }
    vnsvDiagnosticImpl* invalid(VNBlock* block, int port, int value, PropMgr& run, bool isInput) const
    {
        return check(block, port, value, run, isInput);
    }
    void setValue(bool isOutput, VNBlock* block, int port, int value, PropMgr& run, PropMgr::BlocksQ* queue,
                  bool direct) const
    {
        if (isOutput) {
            mHandler.SetCompOutputPortTypeValueHelper(block, port, value, run, queue, direct);
        } else {
            mHandler.SetCompInputPortTypeValueHelper(block, port, value, run, queue, direct);
        }
    }
    void stateFlows(VNBlock* owner, PropMgr::BlocksQ* queue, PropMgr& run) const
    {
        mHandler.propagateStateTypeValueToAllBlocks(owner, queue, run);
    }
    int defaultValue(PropMgr& run) const { return mHandler.GetDefaultTypeValue(run); }

private:
    Handler& mHandler;
};

// Direct calls of a mode class's members.
template <class H>
class KnownHandlerCalls {
public:
    explicit KnownHandlerCalls(H& handler) noexcept : mHandler(handler) {}

    PropMgr::TypesProp::AttributeHandler& handler() const noexcept { return mHandler; }
    static constexpr PropMgr::TypesProp::vnPropSignal attribute() noexcept
    {
        if constexpr (std::is_same_v<H, UnitAttributeHandler>) {
            return PropMgr::TypesProp::UNIT;
        } else if constexpr (std::is_same_v<H, DataTypeAttributeHandler>) {
            return PropMgr::TypesProp::DATA_TYPE;
        } else if constexpr (std::is_same_v<H, ComplexityAttributeHandler>) {
            return PropMgr::TypesProp::COMPLEXITY;
        } else {
            return PropMgr::TypesProp::SYMBOLIC_DIMS;
        }
    }
    bool checks(int value, bool isInput, const PropMgr& run) const noexcept
    {
        if constexpr (std::is_same_v<H, UnitAttributeHandler>) {
            return unitCheckApplies(value);
        } else if constexpr (std::is_same_v<H, ComplexityAttributeHandler>) {
            return complexityCheckApplies(value);
        } else if constexpr (std::is_same_v<H, DataTypeAttributeHandler>) {
            return dataTypeCheckApplies(isInput, run.getRootBD());
        } else {
            return false; // the mode has nothing to object to
        }
    }
    vnsvDiagnosticImpl* check(VNBlock* block, int port, int value, PropMgr& run, bool isInput) const
    {
        return mHandler.H::TypesHaveInvalidAttributesError(block, port, value, run, isInput);
    }

    bool query(VNBlock* block, int port, const vnTypeInfo* list, VNBlock* other, int otherPort,
               vnTypeInfo*& otherList, PropMgr::BlocksQ* queue, PropMgr& run, bool forward) const
    {
        if constexpr (std::is_same_v<H, DataTypeAttributeHandler> || std::is_same_v<H, ComplexityAttributeHandler>) {
            return true; // the interface's default
        } else {
            return mHandler.H::QueryAndResolveBlockPairInCompatibilityForTypeProp(block, port, list, other, otherPort,
                                                                                  otherList, queue, run, forward);
        }
    }
    vnsvDiagnosticImpl* invalid(VNBlock* block, int port, int value, PropMgr& run, bool isInput) const
    {
        return checks(value, isInput, run) ? check(block, port, value, run, isInput) : nullptr;
    }
    void setValue(bool isOutput, VNBlock* block, int port, int value, PropMgr& run, PropMgr::BlocksQ* queue,
                  bool direct) const
    {
        if constexpr (std::is_same_v<H, SymbolicDimsAttributeHandler>) {
            // The mode's helpers, without the calls between: the run's store, then (not direct) the
            // list over the whole port with the value the port holds.
            portstore::storeValue(block, port, isOutput, value, attribute(), queue, run.getDataTypeTable(), direct);
            if (!direct) {
                const int stored = isOutput ? mHandler.H::GetCompOutputPortTypeValue(block, port)
                                            : mHandler.H::GetCompInputPortTypeValue(block, port);
                if (stored != -1) {
                    coverWholePort(
                        isOutput ? block->getCompOutputPortTypeInfo(port) : block->getCompInputPortTypeInfo(port),
                        (isOutput ? block->getCompOutputPortDims(port) : block->getCompInputPortDims(port))
                            .getCompositeWidth(),
                        stored, run);
                }
            }
        } else {
            // The mode's helpers are the run's store with the mode's attribute.
            portstore::storeValue(block, port, isOutput, value, attribute(), queue, run.getDataTypeTable(), direct);
        }
    }
    void stateFlows(VNBlock* owner, PropMgr::BlocksQ* queue, PropMgr& run) const
    {
        if constexpr (!std::is_same_v<H, UnitAttributeHandler>) { // units keep the interface's default
            mHandler.H::propagateStateTypeValueToAllBlocks(owner, queue, run);
        }
    }
    int defaultValue(PropMgr& run) const { return mHandler.H::GetDefaultTypeValue(run); }

private:
    H& mHandler;
};

template <class F>
decltype(auto) withHandlerCalls(PropMgr::TypesProp::AttributeHandler& handler, F&& fn)
{
    const std::type_info& type = typeid(handler);
    if (type == typeid(DataTypeAttributeHandler)) {
        return fn(KnownHandlerCalls<DataTypeAttributeHandler>(static_cast<DataTypeAttributeHandler&>(handler)));
    }
    if (type == typeid(ComplexityAttributeHandler)) {
        return fn(KnownHandlerCalls<ComplexityAttributeHandler>(static_cast<ComplexityAttributeHandler&>(handler)));
    }
    if (type == typeid(UnitAttributeHandler)) {
        return fn(KnownHandlerCalls<UnitAttributeHandler>(static_cast<UnitAttributeHandler&>(handler)));
    }
    if (type == typeid(SymbolicDimsAttributeHandler)) {
        return fn(KnownHandlerCalls<SymbolicDimsAttributeHandler>(static_cast<SymbolicDimsAttributeHandler&>(handler)));
    }
    return fn(AnyHandlerCalls(handler));
}

} // namespace vn_propagation
