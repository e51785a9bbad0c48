#include "archapp/ComponentInterfaceMgr.hpp"

#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"

#include <algorithm>

namespace vn::sysarch::design {

ComponentInterfaceMgr::~ComponentInterfaceMgr() = default;

mdf::core::ElementImpl* ComponentInterfaceMgr::UpdateAndFetchInterface(const VNRootBD* root, const VNBlock* block)
{
    if (root == nullptr || (root->getSettingsFlags() & VNRootBD::SETTINGS_COMPONENT_INTERFACES) == 0) {
        return nullptr;
    }
    // No interface is cached before the bulk step builds one: the block waits for it.
    if (std::find(mPending.begin(), mPending.end(), block) == mPending.end()) {
        mPending.push_back(block);
    }
    return nullptr;
}

} // namespace vn::sysarch::design

VN_FILE_STATICS();
