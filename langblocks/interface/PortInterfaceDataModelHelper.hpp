#pragma once
// The stateless access of the data-model port edits to a graph's interface component, for one
// element kind: look-ups by port number and by name, taking a port out and putting it back under a
// new number, shifting the numbers of sibling ports and the indices of sibling port blocks, making,
// binding, detaching and destroying port blocks and definitions, the next free port number, a
// consistency check and a diagnostic text of one port.
//
// It never opens or commits a transaction: the edit that calls it holds one open on the
// component's model. Look-ups answer null handles; operations on dead handles (null or destroyed)
// do nothing; exceptions of the metamodel pass through unchanged.
//
// Instantiated for PortTraits of kinds 1 to 6 in PortInterfaceDataModelHelper.cpp.

#include "buildinfo/vn_export.hpp"
#include "langblocks/interface/ComponentAccessor.hpp"
#include "langblocks/interface/PortTraits.hpp"

#include <string>
#include <utility>

class VNBlock;

namespace vn::interfaceModel {

template <class Traits>
class VN_EXPORT PortInterfaceDataModelHelper {
public:
    using Component = mdfcore::interfaceModel::Component;
    using Container = typename Traits::Container;
    // The container's element type, and the kind's own definition type.
    using Element = typename Traits::Element;
    using Definition = typename Traits::Definition;
    using PortBlock = mdfcore::interfaceModel::PortBlock;
    using PortBlockMap = mdfcore::interfaceModel::PortBlockMap;
    using PortRange = std::pair<typename Container::iterator, typename Container::iterator>;
    using PortBlockRange = std::pair<PortBlockMap::iterator, PortBlockMap::iterator>;

    PortInterfaceDataModelHelper() {}

    Container getPorts(const Component& component) const;
    bool hasPorts(const Component& component) const;
    // The component's port count of the kind's family (its highest port number).
    int getNumPorts(const Component& component) const;

    // The port with exactly that number or name (names compare code unit by code unit), or null.
    Element findPortWithIndex(const Component& component, int number) const;
    Element findPortWithName(const Component& component, const std::u16string& name) const;
    // The lowest number missing below the highest one; 0 when there is no gap.
    int firstUnusedPortNumber(const Component& component) const;

    // Takes the port of that number out of the container and returns it (it keeps its name, number
    // and port blocks); null, with nothing changed, when no port has the number or it is of the
    // other kind of the family.
    Definition removePortFromContainer(const Component& component, int number) const;
    // Gives a definition that is not in the container the number and puts it in.
    void renumberAndInsertPort(const Component& component, const Definition& definition, int number) const;

    // The ports numbered first to last, ascending (first = last + 1 is the empty range).
    PortRange getPortRange(const Component& component, int first, int last) const;
    // Adds the shift to the number of every port numbered first to last: all of them are taken out
    // before the first is put back.
    void renumberSiblingPorts(const Component& component, int first, int last, int shift) const;

    // The definition's port blocks indexed first to last, ascending.
    PortBlockRange getPortBlockRange(const Definition& definition, int first, int last) const;
    // Moves every port block indexed first to last to its index plus the shift: each keeps its
    // element and its diagram block and is filed anew under the shifted index.
    void renumberSiblingPortBlocks(const Definition& definition, int first, int last, int shift) const;

    // A new port block in the definition's model, bound to the block (may be null) and filled.
    PortBlock createPortBlock(const Definition& definition, VNBlock* block, const std::u16string& element,
                              int index) const;
    // Binds the block (an Inport or Outport block, else a subsystem-reference port block) to the port
    // block, then sets the port block's element, index and port.
    void setPortBlockAttrs(const PortBlock& portBlock, const Definition& definition, VNBlock* block,
                           const std::u16string& element, int index) const;
    // detach true: takes the element out of its container and keeps it alive; false: destroys it
    // with everything it contains.
    void dissociate(const PortBlock& portBlock, bool detach) const;
    void dissociate(const mdfcore::interfaceModel::PortDefinition& definition, bool detach) const;

    // Whether the kind's ports and their port blocks are numbered 1 to their count in filing order.
    bool isSorted(const Component& component) const;
    // A hook the modifier calls around port edits; does nothing.
    void printPorts(const Component& component) const;
    // A diagnostic text of the port: one line for it, one per port block.
    std::u16string printPort(const Element& port) const;
};

extern template class PortInterfaceDataModelHelper<PortTraits<INTERFACE_ELEMENT_INPORT>>;
extern template class PortInterfaceDataModelHelper<PortTraits<INTERFACE_ELEMENT_OUTPORT>>;
extern template class PortInterfaceDataModelHelper<PortTraits<INTERFACE_ELEMENT_COMPOSITE_INPORT>>;
extern template class PortInterfaceDataModelHelper<PortTraits<INTERFACE_ELEMENT_COMPOSITE_OUTPORT>>;
extern template class PortInterfaceDataModelHelper<PortTraits<INTERFACE_ELEMENT_ARG_IN>>;
extern template class PortInterfaceDataModelHelper<PortTraits<INTERFACE_ELEMENT_ARG_OUT>>;

} // namespace vn::interfaceModel
