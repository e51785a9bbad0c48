/*
 * Fetches the resolver from the opaque slot the diagram reserves for it, so callers need not know
 * the slot.
 */
#include "langblocks/interface/SysarchInfo.hpp"

#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/archcore/Resolver.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"

namespace vn::interfaceModel {

sysarch::Resolver& SysarchInfo::getResolver(const VNRootBD& diagram)
{
    return diagram.getOpaqueSlot<sysarch::Resolver>(VNRootBD::SLOT_SYSARCH_RESOLVER);
}

} // namespace vn::interfaceModel

VN_FILE_STATICS();
