#pragma once
// The compile-time traits of the six element kinds of a port interface: the kind's collection of
// the interface component (Container, holding Element, the collection's element type), the kind's
// own definition type (Definition), the kind as a constant and its default port name.
//
// Kinds 1 and 3 share the input collection and kinds 2 and 4 the output collection, so their look-ups
// answer the collection's element type; Definition is what a caller converts it to.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/VnSharedConstants.hpp"
#include "platform/modeling/interfacemodel/Component.hpp"

#include <cstdint>
#include <string>

namespace vn::interfaceModel {

template <BlockInterfaceElementType Kind>
struct PortTraits;

namespace detail {
template <BlockInterfaceElementType Kind, class E, class D>
struct PortTraitsOf {
    using Element = E;
    using Definition = D;
    using Container = mdf::core::DoubleKeyElementMap<E, int, std::u16string>;
    static constexpr std::uint8_t mElementType = static_cast<std::uint8_t>(Kind);
};
} // namespace detail

template <>
struct VN_EXPORT PortTraits<INTERFACE_ELEMENT_INPORT>
    : detail::PortTraitsOf<INTERFACE_ELEMENT_INPORT, mdfcore::interfaceModel::InputPortDefinition,
                           mdfcore::interfaceModel::PrimitiveInportDefinition> {
    static const std::u16string mDefPortName; // "In"
};

template <>
struct VN_EXPORT PortTraits<INTERFACE_ELEMENT_OUTPORT>
    : detail::PortTraitsOf<INTERFACE_ELEMENT_OUTPORT, mdfcore::interfaceModel::OutputPortDefinition,
                           mdfcore::interfaceModel::PrimitiveOutportDefinition> {
    static const std::u16string mDefPortName; // "Out"
};

template <>
struct VN_EXPORT PortTraits<INTERFACE_ELEMENT_COMPOSITE_INPORT>
    : detail::PortTraitsOf<INTERFACE_ELEMENT_COMPOSITE_INPORT, mdfcore::interfaceModel::InputPortDefinition,
                           mdfcore::interfaceModel::CompositeInportDefinition> {
    static const std::u16string mDefPortName; // "BusIn"
};

template <>
struct VN_EXPORT PortTraits<INTERFACE_ELEMENT_COMPOSITE_OUTPORT>
    : detail::PortTraitsOf<INTERFACE_ELEMENT_COMPOSITE_OUTPORT, mdfcore::interfaceModel::OutputPortDefinition,
                           mdfcore::interfaceModel::CompositeOutportDefinition> {
    static const std::u16string mDefPortName; // "BusOut"
};

template <>
struct VN_EXPORT PortTraits<INTERFACE_ELEMENT_ARG_IN>
    : detail::PortTraitsOf<INTERFACE_ELEMENT_ARG_IN, mdfcore::interfaceModel::FcnArgInDefinition,
                           mdfcore::interfaceModel::FcnArgInDefinition> {
    static const std::u16string mDefPortName; // "ArgIn"
};

template <>
struct VN_EXPORT PortTraits<INTERFACE_ELEMENT_ARG_OUT>
    : detail::PortTraitsOf<INTERFACE_ELEMENT_ARG_OUT, mdfcore::interfaceModel::FcnArgOutDefinition,
                           mdfcore::interfaceModel::FcnArgOutDefinition> {
    static const std::u16string mDefPortName; // "ArgOut"
};

} // namespace vn::interfaceModel
