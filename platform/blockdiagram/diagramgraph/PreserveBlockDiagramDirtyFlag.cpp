/*
 * Saves the diagram's dirty flag once per enable and writes it back once.
 */
#include "platform/blockdiagram/diagramgraph/PreserveBlockDiagramDirtyFlag.hpp"

#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"

PreserveBlockDiagramDirtyFlag::~PreserveBlockDiagramDirtyFlag()
{
    disable();
}

void PreserveBlockDiagramDirtyFlag::enable() noexcept
{
    // A repeated enable() keeps the flag noted first, not one changed since.
    if (mDiagram != nullptr && !mEnabled) {
        mWasDirty = mDiagram->isDirty();
        mEnabled = true;
    }
}

void PreserveBlockDiagramDirtyFlag::disable() noexcept
{
    // Being enabled implies a non-null diagram, which must still exist at this point.
    if (mEnabled) {
        mDiagram->setDirty(mWasDirty);
        mEnabled = false;
    }
}
