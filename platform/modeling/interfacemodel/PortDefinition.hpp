#pragma once
// A port definition of a graph's port interface: one port that the graph offers to its parent, with
// its name (the element's name), its port number and the port blocks that stand for it in the
// diagram, in a map by port-block index. Its kind is its dynamic type: the primitive and composite
// inports and outports (InputPortDefinition.hpp, OutputPortDefinition.hpp) and the function
// arguments (FcnArgInDefinition.hpp, FcnArgOutDefinition.hpp). A component holds it in the
// collection of its family, filed by port number.

#include "buildinfo/vn_export.hpp"
#include "platform/modeling/interfacemodel/PortBlock.hpp"
#include "platform/modeling/mdf/DoubleKeyElementMap.hpp"
#include "platform/modeling/mdf/ElementImpl.hpp"

#include <cstdint>

namespace vn::mdfcore::interfaceModel {

class Component;

class VN_EXPORT PortDefinition : public mdf::core::ElementHandle<PortDefinition, mdf::core::Element> {
public:
    class Impl;
    using ElementHandle::ElementHandle;
    static const mdf::core::meta::Class& metaClass();
};

// Port blocks by index, in the order of the index each was filed under.
using PortBlockMap = mdf::core::FiledElementMap<PortBlock>;

class VN_EXPORT PortDefinition::Impl : public mdf::core::Element::Impl {
public:
    // The port number (1-based). Changing it does not move the definition in its component's
    // collection: the component files it under the number it had when it was inserted.
    std::int32_t getIndex() const;
    void setIndex(std::int32_t value);
    // The definition's port blocks by port-block index.
    PortBlockMap getPortBlocks() const;
    // The component that owns the definition (empty once it is detached or destroyed; include
    // Component.hpp to use it).
    Component getOwningComponent() const;
};

} // namespace vn::mdfcore::interfaceModel
