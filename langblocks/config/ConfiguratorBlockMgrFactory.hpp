#pragma once
// Makes the manager of a configurator kind.

#include "buildinfo/vn_export.hpp"
#include "langblocks/config/ConfiguratorBlockMgr.hpp"

#include <memory>

class VN_EXPORT ConfiguratorBlockMgrFactory {
public:
    // A new manager of the kind (0 state control, 1 unit configuration, 2 reference clock, 3 event
    // listener), serving no block yet; null for any other index.
    static std::unique_ptr<ConfiguratorBlockMgr> create(ConfiguratorBlockIndex index);
};
