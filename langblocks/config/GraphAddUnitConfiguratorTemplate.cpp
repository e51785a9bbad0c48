#include "langblocks/config/GraphAddUnitConfiguratorTemplate.hpp"

#include "langblocks/config/UnitConfiguratorBlock.hpp"
#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"

GraphAddUnitConfiguratorTemplate::~GraphAddUnitConfiguratorTemplate() = default;

void GraphAddUnitConfiguratorTemplate::doSetupAccessToBlock()
{
    auto* block = dynamic_cast<ConfiguratorBlock*>(getBlock());
    if (block == nullptr || getGraph()->isScratch()) {
        return;
    }
    // The configuration that was in effect here before (the graph's own or an inherited one).
    const ConfiguratorBlockMgr* mgr = getGraph()->getConfiguratorBlockMgr(CONFIGURATOR_UNIT_CONFIGURATION);
    const auto* previous = mgr == nullptr ? nullptr : dynamic_cast<UnitConfiguratorBlock*>(mgr->mConfiguratorBlock);
    // A block that arrives commented gets no manager.
    ConfiguratorBlockMgr::GrCreateConfiguratorAndPropagateCache(getGraph(), block, false);
    // The new block starts from that configuration, commented or not. The list comes first: the
    // flag's setter writes the text form from the list, which must be the copied one (else the text
    // a model file keeps would not read back as the list).
    if (previous != nullptr) {
        if (auto* unit = dynamic_cast<UnitConfiguratorBlock*>(block)) {
            unit->setAllowedUnitSys(previous->getAllowedUnitSys());
            unit->setAllUnitSystemsAllowed(previous->getAllUnitSystemsAllowed());
        }
    }
}

VN_FILE_STATICS();
