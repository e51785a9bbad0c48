#pragma once
// The state control block ("StateControl"), a configurator block. Only its factory is declared
// so far: the configurator registration table names it.

#include "buildinfo/vn_export.hpp"
#include "langblocks/config/ConfiguratorBlock.hpp"

class VN_EXPORT StateConfiguratorBlock : public ConfiguratorBlock {
public:
    // The default block, owned by the caller. Not available yet: throws Vantric:General:InternalError
    // naming itself.
    static StateConfiguratorBlock* CreateCoreDefaultStateConfiguratorBlock(VnBlockContext* context);
};
