#include "langblocks/config/EventListenerBlockMgr.hpp"

#include "langblocks/config/ConfiguratorBlock.hpp"
#include "langblocks/config/EventListenerBlock.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/blocks.hpp"
#include "platform/blockdiagram/blockcore/VnBlockContext.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/modelservices/vnsvString.hpp"

EventListenerBlockMgr::~EventListenerBlockMgr() = default;

void EventListenerBlockMgr::GrCheckIncompatibleBlocks(const vnGraph*, const ConfiguratorBlock*) const {}

void EventListenerBlockMgr::GrCheckBlockCanAddToGraph(const VNBlock* block, const vnGraph* graph)
{
    const auto* subsystem = dynamic_cast<const SubsystemBlock*>(block);
    if (subsystem != nullptr && subsystem->GetIsAnInitTermOrResetSubsystem()) {
        block->CreateDiagnosticAndThrow(Vantric::blocks::AdditionOfSSHavingEventListenerToGraphHavingEventListener(
                                            graph == nullptr ? std::u16string() : graph->getFullPath(false)),
                                        "");
    }
}

void EventListenerBlockMgr::GrCheckBlockCanUncommentInGraph(const VNBlock*) {}

ConfiguratorBlockIndex EventListenerBlockMgr::getConfiguratorBlockIndex() const
{
    return CONFIGURATOR_EVENT_LISTENER;
}

bool EventListenerBlockMgr::configuratorBlockTypeMatchesMgr(const VNBlock* block) const
{
    return IsEventListenerBlock(block);
}

bool EventListenerBlockMgr::IsEventListenerBlock(const VNBlock* block)
{
    static const vnsvString name(u"EventListener");
    return block != nullptr && block->getBlockTypeName() == name;
}

namespace {

vnGraph* holdingGraph(const VNBlock* block)
{
    if (block == nullptr) {
        return nullptr;
    }
    VnBlockContext* context = block->getBlockContext();
    return context != nullptr ? context->getGraph(block) : block->getGraph();
}

} // namespace

ConfiguratorBlockMgr* EventListenerBlockMgr::getConfiguratorBlockMgrFromBlock(const VNBlock* block)
{
    const vnGraph* graph = holdingGraph(block);
    return graph == nullptr ? nullptr : graph->getConfiguratorBlockMgr(CONFIGURATOR_EVENT_LISTENER);
}

ConfiguratorBlockMgr* EventListenerBlockMgr::getConfiguratorBlockMgrFromRootGraph(const VNBlock* block)
{
    const vnGraph* graph = holdingGraph(block);
    const vnGraph* root = graph == nullptr ? nullptr : graph->getRootGraph();
    return root == nullptr ? nullptr : root->getConfiguratorBlockMgr(CONFIGURATOR_EVENT_LISTENER);
}

ConfiguratorBlock* EventListenerBlockMgr::GetConfiguratorBlockForBlock(const VNBlock* block)
{
    const ConfiguratorBlockMgr* manager = getConfiguratorBlockMgrFromBlock(block);
    return manager == nullptr ? nullptr : manager->mConfiguratorBlock;
}

bool EventListenerBlockMgr::IsVariantEventListenerBlock(const VNBlock* block)
{
    if (!IsEventListenerBlock(block)) {
        return false;
    }
    const auto* listener = dynamic_cast<const EventListenerBlock*>(block);
    return listener != nullptr && listener->getIsVariantEventListener();
}

std::string EventListenerBlockMgr::getVariantControlForEventListenerBlock(const VNBlock* listener)
{
    return static_cast<const EventListenerBlock*>(listener)->getVariantControl();
}

bool EventListenerBlockMgr::getGeneratePreprocessorConditionalsForEventListenerBlock(const VNBlock* listener)
{
    return static_cast<const EventListenerBlock*>(listener)->getEventListenerGeneratePreprocessorConditionals();
}

const VNBlock* EventListenerBlockMgr::getListenerInEffect(const VNBlock* subsystem) noexcept
{
    const ConfiguratorBlockMgr* manager = getContentGraphMgr(subsystem, CONFIGURATOR_EVENT_LISTENER);
    return manager == nullptr ? nullptr : manager->mConfiguratorBlock;
}

bool EventListenerBlockMgr::SubsystemOrParentHasEventListenerBlock(const VNBlock* subsystem) noexcept
{
    return getContentGraphMgr(subsystem, CONFIGURATOR_EVENT_LISTENER) != nullptr;
}

bool EventListenerBlockMgr::SubsystemGraphContainsEventListenerBlock(const VNBlock* subsystem)
{
    const ConfiguratorBlockMgr* own = getContentGraphMgr(subsystem, CONFIGURATOR_EVENT_LISTENER);
    if (own == nullptr) {
        return false;
    }
    VnBlockContext* context = subsystem->getBlockContext();
    const vnGraph* holder = context != nullptr ? context->getGraph(subsystem) : subsystem->getGraph();
    if (holder == nullptr) {
        return true;
    }
    return holder->getConfiguratorBlockMgr(CONFIGURATOR_EVENT_LISTENER) != own;
}

int EventListenerBlockMgr::GetEventListenerBlockEventType(const VNBlock* subsystem)
{
    const VNBlock* listener = getListenerInEffect(subsystem);
    if (listener == nullptr) {
        return 6;
    }
    if (const auto* block = dynamic_cast<const EventListenerBlock*>(listener)) {
        return block->getEventType();
    }
    const int type = listener->getGrParamIntValue(EVENT_TYPE);
    return type == 9 && listener->getGrParamIntValue(INCLUDE_IMPLICIT_INITIALIZE) == 1 ? 10 : type;
}

const char* EventListenerBlockMgr::GetEventListenerBlockResetIdentifier(const VNBlock* subsystem) noexcept
{
    const VNBlock* listener = getListenerInEffect(subsystem);
    return listener == nullptr ? nullptr : listener->getGrParamStoredText(EVENT_NAME);
}

vnsvDiagnosticImpl* EventListenerBlockMgr::SetEventListenerBlockResetIdentifier(VNBlock* subsystem, std::u16string name)
{
    auto* listener = const_cast<VNBlock*>(getListenerInEffect(subsystem));
    if (auto* block = dynamic_cast<EventListenerBlock*>(listener)) {
        return block->setResetIdentifier(name);
    }
    if (listener != nullptr) {
        listener->setGrParamValue(EVENT_NAME, name);
    }
    return nullptr;
}

VN_FILE_STATICS();
