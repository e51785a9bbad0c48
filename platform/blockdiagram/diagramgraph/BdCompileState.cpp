/*
 * Judges by the simulation status alone; a null diagram counts as status 0, which lies outside the
 * range.
 */
#include "platform/blockdiagram/diagramgraph/BdCompileState.hpp"

#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"

bool IsBdBeingCompiled(const VNRootBD* diagram) noexcept
{
    const int status = diagram == nullptr ? 0 : diagram->getSimulationStatus();
    return status >= 1 && status <= 3;
}
