/*
 * Maps a configurator kind to a newly made manager of the matching class, owned by the caller.
 */
#include "langblocks/config/ConfiguratorBlockMgrFactory.hpp"

#include "langblocks/config/EventListenerBlockMgr.hpp"
#include "langblocks/config/ReferenceClockBlockMgr.hpp"
#include "langblocks/config/StateConfiguratorBlockMgr.hpp"
#include "langblocks/config/UnitConfiguratorBlockMgr.hpp"
#include "messages/FileStatics.hpp"

std::unique_ptr<ConfiguratorBlockMgr> ConfiguratorBlockMgrFactory::create(ConfiguratorBlockIndex index)
{
    switch (index) {
    case CONFIGURATOR_STATE_CONTROL:
        return std::make_unique<StateConfiguratorBlockMgr>();
    case CONFIGURATOR_UNIT_CONFIGURATION:
        return std::make_unique<UnitConfiguratorBlockMgr>();
    case CONFIGURATOR_REFERENCE_CLOCK:
        return std::make_unique<ReferenceClockBlockMgr>();
    case CONFIGURATOR_EVENT_LISTENER:
        return std::make_unique<EventListenerBlockMgr>();
    // GrCreateConfiguratorAndPropagateCache takes null as a reason to stop before it checks or
    // changes the graph, so a new kind needs its own case here to have any effect.
    default:
        return nullptr;
    }
}

VN_FILE_STATICS();
