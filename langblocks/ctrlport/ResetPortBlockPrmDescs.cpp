#include "langblocks/ctrlport/ResetPortBlockPrmDescs.hpp"

#include "langblocks/ctrlport/ControlPortMgr.hpp"
#include "messages/FileStatics.hpp"

VN_FILE_STATICS();

VN_DEFINE_FEATURE(ResettableSubsystem, "Resettable Subsystem", "ctrlport/ResetPortBlockPrmDescs",
                  "Vantric Engine [Subsystem - Nonvirtual]", 982239, 2, nullptr);

namespace {

// The registry depends on the switch above, so it is built once the switch exists.
[[maybe_unused]] const bool vn_registry_built = (ControlPortMgr::InitializeRegistry(), true);

} // namespace
