#pragma once
// Maps an element kind (its PortTraits) to its collection of a graph's interface component.

#include "langblocks/interface/PortTraits.hpp"

#include <type_traits>

namespace vn::interfaceModel {

struct ComponentAccessor {
    // The kind's collection (a view of the component's own collection: changes through it change
    // the component).
    template <class Traits>
    static typename Traits::Container getPorts(const mdfcore::interfaceModel::Component& component)
    {
        using E = typename Traits::Element;
        if constexpr (std::is_same_v<E, mdfcore::interfaceModel::InputPortDefinition>) {
            return component->getOwnedInputPorts();
        } else if constexpr (std::is_same_v<E, mdfcore::interfaceModel::OutputPortDefinition>) {
            return component->getOwnedOutputPorts();
        } else if constexpr (std::is_same_v<E, mdfcore::interfaceModel::FcnArgInDefinition>) {
            return component->getOwnedFcnArgIns();
        } else {
            return component->getOwnedFcnArgOuts();
        }
    }

    // Whether the component has any port in the kind's collection.
    template <class Traits>
    static bool hasPorts(const mdfcore::interfaceModel::Component& component)
    {
        using E = typename Traits::Element;
        if constexpr (std::is_same_v<E, mdfcore::interfaceModel::InputPortDefinition>) {
            return component->hasOwnedInputPorts();
        } else if constexpr (std::is_same_v<E, mdfcore::interfaceModel::OutputPortDefinition>) {
            return component->hasOwnedOutputPorts();
        } else if constexpr (std::is_same_v<E, mdfcore::interfaceModel::FcnArgInDefinition>) {
            return component->hasOwnedFcnArgIns();
        } else {
            return component->hasOwnedFcnArgOuts();
        }
    }
};

} // namespace vn::interfaceModel
