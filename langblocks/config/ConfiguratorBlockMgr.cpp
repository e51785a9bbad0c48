#include "langblocks/config/ConfiguratorBlockMgr.hpp"

#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/blockcore/SubsystemInfoRecord.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/diagramgraph/SubsystemGraph.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"

ConfiguratorBlockMgr::~ConfiguratorBlockMgr() = default;

ConfiguratorBlockMgr* ConfiguratorBlockMgr::getSubsystemCacheEntry(const VNBlock* subsystem, int index) noexcept
{
    const SubsystemInfoRecord* record = subsystem == nullptr ? nullptr : subsystem->getSubsystemInfoRecord();
    if (record == nullptr || index < 0 || static_cast<std::size_t>(index) >= record->configuratorBlockMgrCache.size()) {
        return nullptr;
    }
    return record->configuratorBlockMgrCache[static_cast<std::size_t>(index)];
}

ConfiguratorBlockMgr* ConfiguratorBlockMgr::getContentGraphMgr(const VNBlock* subsystem, int index) noexcept
{
    const vnGraph* graph = get_subsystem_graph_graphical_time(subsystem);
    return graph == nullptr ? nullptr : graph->getConfiguratorBlockMgr(index);
}

VN_FILE_STATICS();
