/*
 * Keeps a diagram's named values in a map that lives in one of the diagram's opaque slots.
 */
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramSimParams.hpp"

#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"

vnBlockDiagramSimParams& vnBlockDiagramSimParams::of(const VNRootBD& diagram)
{
    return diagram.getOpaqueSlot<vnBlockDiagramSimParams>(VNRootBD::SLOT_SIM_PARAMS);
}

const boost::any& vnBlockDiagramSimParams::get(const std::string& name) const
{
    // One shared empty value lets a missing name be answered by reference without adding an entry.
    static const boost::any none;
    const auto it = mValues.find(name);
    return it == mValues.end() ? none : it->second;
}

void vnBlockDiagramSimParams::set(const std::string& name, boost::any value)
{
    mValues[name] = std::move(value);
}
