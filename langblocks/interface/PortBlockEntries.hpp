#pragma once
// A port definition's port blocks as the store files them (index, element; the elements are
// PortBlock impls), for walks that only read and leave the map as it is: no handle is made per
// block, which for edits that shift thousands of ports is most of their cost.

#include "platform/modeling/interfacemodel/PortDefinition.hpp"
#include "platform/modeling/mdf/ElementStore.hpp"

namespace vn::interfaceModel {

inline const mdf::core::ElementImpl::Filed& portBlockEntries(const mdfcore::interfaceModel::PortDefinition::Impl& port)
{
    return mdf::core::ElementStore::filed(port, port.getPortBlocks().getProperty());
}

} // namespace vn::interfaceModel
