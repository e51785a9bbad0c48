#pragma once
// The unit configuration block ("UnitConfiguration"), a configurator block. Only its factory is declared
// so far: the configurator registration table names it.

#include "buildinfo/vn_export.hpp"
#include "langblocks/config/ConfiguratorBlock.hpp"

class VN_EXPORT UnitConfiguratorBlock : public ConfiguratorBlock {
public:
    // The default block, owned by the caller. Not available yet: throws Vantric:General:InternalError
    // naming itself.
    static UnitConfiguratorBlock* CreateCoreDefaultUnitConfiguratorBlock(VnBlockContext* context);
};
