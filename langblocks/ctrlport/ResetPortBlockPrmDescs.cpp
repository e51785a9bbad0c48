#include "langblocks/ctrlport/ResetPortBlockPrmDescs.hpp"

#include "langblocks/common/VNEnumPrmDesc.hpp"
#include "langblocks/common/VarSizeSignalPrmDescs.hpp"
#include "langblocks/ctrlport/ControlPortMgr.hpp"
#include "messages/FileStatics.hpp"

ResetPortBlockPrmDescs::ResetPortBlockPrmDescs() : mPropagateVarSize(CreateVarSizeTypePrmDesc(CONTROLPORT_RESET))
{
    addPrmDesc(mPropagateVarSize.get());
}

ResetPortBlockPrmDescs::~ResetPortBlockPrmDescs() = default;

int ResetPortBlockPrmDescs::getPropagateVarSize(const VNBlock* resetPort) const
{
    // Reading through the descriptor changes nothing on the block.
    return resetPort == nullptr ? 0 : mPropagateVarSize->getBlockEnumValue(const_cast<VNBlock*>(resetPort), 1);
}

VN_FILE_STATICS();

VN_DEFINE_FEATURE(ResettableSubsystem, "Resettable Subsystem", "ctrlport/ResetPortBlockPrmDescs",
                  "Vantric Engine [Subsystem - Nonvirtual]", 982239, 2, nullptr);

namespace {

// The registry depends on the switch above, so it is built once the switch exists.
[[maybe_unused]] const bool vn_registry_built = (ControlPortMgr::InitializeRegistry(), true);

} // namespace
