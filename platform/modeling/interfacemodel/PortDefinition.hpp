#pragma once
// One port of a graph's port interface: its name and the port blocks that make it up (one for a
// plain port, one per bus element for a composite port), in the order of their index.

#include "buildinfo/vn_export.hpp"
#include "platform/modeling/interfacemodel/PortBlock.hpp"
#include "platform/modeling/mdf/ElementImpl.hpp"
#include "platform/modeling/mdf/ElementMap.hpp"

#include <cstdint>

namespace vn::mdfcore::interfaceModel {

class VN_EXPORT PortDefinition : public mdf::core::ElementHandle<PortDefinition, mdf::core::Element> {
public:
    class Impl;
    using ElementHandle::ElementHandle;
    static const mdf::core::meta::Class& metaClass();
};

class VN_EXPORT PortDefinition::Impl : public mdf::core::Element::Impl {
public:
    // The port's blocks, ascending by their index within the port; inserting a block sets its port.
    mdf::core::ElementMap<PortBlock, std::int32_t> getPortBlocks() const;
};

} // namespace vn::mdfcore::interfaceModel
