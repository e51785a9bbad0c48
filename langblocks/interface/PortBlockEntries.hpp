#pragma once
// A port definition's port blocks as the store files them (index, element; the elements are
// PortBlock impls), for walks that only read and leave the map as it is: no handle is made per
// block, which for edits that shift thousands of ports is most of their cost.

#include "platform/modeling/interfacemodel/PortDefinition.hpp"
#include "platform/modeling/mdf/ElementStore.hpp"

namespace vn::interfaceModel {

// The port definitions' port-block collection: one property for every port definition, taken
// once, not from a view made per call.
inline const mdf::core::meta::Property& portBlocksProperty(const mdfcore::interfaceModel::PortDefinition::Impl& port)
{
    static const mdf::core::meta::Property& portBlocks = port.getPortBlocks().getProperty();
    return portBlocks;
}

inline const mdf::core::ElementImpl::Filed& portBlockEntries(const mdfcore::interfaceModel::PortDefinition::Impl& port)
{
    return mdf::core::ElementStore::filed(port, portBlocksProperty(port));
}

} // namespace vn::interfaceModel
