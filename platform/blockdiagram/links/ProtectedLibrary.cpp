/*
 * Reads the state from the library's edit parameters; no library, or a library without such
 * parameters, gives the same 0 as an unprotected one.
 */
#include "platform/blockdiagram/links/ProtectedLibrary.hpp"

#include "platform/blockdiagram/diagramgraph/vnBlockDiagramEditParams.hpp"

namespace Vantric {

int ProtectedLibrary::getProtectionState(const VNRootBD* library) noexcept
{
    const vnBlockDiagramEditParams* params = library == nullptr ? nullptr : vnBlockDiagramEditParams::get(library);
    return params == nullptr ? 0 : params->protectionState;
}

} // namespace Vantric
