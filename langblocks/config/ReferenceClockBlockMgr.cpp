#include "langblocks/config/ReferenceClockBlockMgr.hpp"

#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/modelservices/vnsvString.hpp"

ReferenceClockBlockMgr::~ReferenceClockBlockMgr() = default;

void ReferenceClockBlockMgr::GrCheckIncompatibleBlocks(const vnGraph*, const ConfiguratorBlock*) const {}

void ReferenceClockBlockMgr::GrCheckBlockCanAddToGraph(const VNBlock*, const vnGraph*) {}

void ReferenceClockBlockMgr::GrCheckBlockCanUncommentInGraph(const VNBlock*) {}

ConfiguratorBlockIndex ReferenceClockBlockMgr::getConfiguratorBlockIndex() const
{
    return CONFIGURATOR_REFERENCE_CLOCK;
}

bool ReferenceClockBlockMgr::configuratorBlockTypeMatchesMgr(const VNBlock* block) const
{
    return IsReferenceClockBlock(block);
}

bool ReferenceClockBlockMgr::IsReferenceClockBlock(const VNBlock* block)
{
    static const vnsvString name(u"IdealClock");
    return block != nullptr && block->getBlockTypeName() == name;
}

bool ReferenceClockBlockMgr::SubsystemHasReferenceClockBlock(const VNBlock* subsystem) noexcept
{
    return getSubsystemCacheEntry(subsystem, CONFIGURATOR_REFERENCE_CLOCK) !=
           getContentGraphMgr(subsystem, CONFIGURATOR_REFERENCE_CLOCK);
}

VN_FILE_STATICS();
