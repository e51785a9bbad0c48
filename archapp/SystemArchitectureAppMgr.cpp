#include "archapp/SystemArchitectureAppMgr.hpp"

#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"

namespace vn::sysarch {

SystemArchitectureAppMgr::SystemArchitectureAppMgr(std::u16string name) : mName(std::move(name)) {}

SystemArchitectureAppMgr::~SystemArchitectureAppMgr() = default;

SystemArchitectureAppMgr& SystemArchitectureAppMgr::of(const VNRootBD& diagram)
{
    return diagram.getOpaqueSlot<SystemArchitectureAppMgr>(VNRootBD::SLOT_ARCH_APP_MGR, diagram.getName());
}

} // namespace vn::sysarch

VN_FILE_STATICS();
