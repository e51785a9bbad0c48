/*
 * Answers questions about the event listener that governs a subsystem and keeps nested listeners
 * apart. Most queries take a subsystem, fetch the listener manager of its content graph and read
 * the parameters of the listener recorded there. Because a manager is inherited by the graphs
 * below, that listener may sit in an enclosing subsystem. Parameters are read by index through the
 * general block interface.
 */
#include "langblocks/config/EventListenerBlockMgr.hpp"

#include "langblocks/config/ConfiguratorBlock.hpp"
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
    // Only a subsystem that itself runs on an initialize, terminate or reset event is refused;
    // other blocks fail the cast or the second test and pass. The graph is used just for the path
    // in the message.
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
    // Compares the type name because the type code is shared with other kinds of block. A null
    // block is simply not a listener.
    static const vnsvString name(u"EventListener");
    return block != nullptr && block->getBlockTypeName() == name;
}

namespace {

// The listener's "Variant" and "GeneratePreprocessorConditionals" (its dialog parameters 3 and 5).
constexpr int LISTENER_VARIANT = 3;
// Both indices must stay equal to PRM_VARIANT and PRM_GENERATE_PREPROCESSOR_CONDITIONALS in
// EventListenerBlock::Param; nothing here compares them.
constexpr int LISTENER_GENERATE_PREPROCESSOR_CONDITIONALS = 5;

} // namespace

bool EventListenerBlockMgr::IsVariantEventListenerBlock(const VNBlock* block)
{
    // The kind is tested first, because index 3 would be some other parameter in another kind of
    // block.
    return IsEventListenerBlock(block) && block->getGrParamIntValue(LISTENER_VARIANT) == 1;
}

bool EventListenerBlockMgr::getGeneratePreprocessorConditionalsForEventListenerBlock(const VNBlock* listener)
{
    // Only null is tested, not the kind, so the caller must pass a listener.
    return listener != nullptr && listener->getGrParamIntValue(LISTENER_GENERATE_PREPROCESSOR_CONDITIONALS) == 1;
}

const VNBlock* EventListenerBlockMgr::getListenerInEffect(const VNBlock* subsystem) noexcept
{
    const ConfiguratorBlockMgr* manager = getContentGraphMgr(subsystem, CONFIGURATOR_EVENT_LISTENER);
    return manager == nullptr ? nullptr : manager->mConfiguratorBlock;
}

bool EventListenerBlockMgr::SubsystemOrParentHasEventListenerBlock(const VNBlock* subsystem) noexcept
{
    // Also true when the listener is merely inherited; SubsystemGraphContainsEventListenerBlock
    // tells the two cases apart.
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
    // With no surrounding graph there is nothing to inherit from, so the manager must be the
    // subsystem's own.
    if (holder == nullptr) {
        return true;
    }
    // An inherited manager is the same object in both graphs. Say A holds a listener and contains
    // B, which has none: for B both lookups give A's manager, so the answer is false. For A in a
    // root graph without a manager, null differs from its own, so it is true.
    return holder->getConfiguratorBlockMgr(CONFIGURATOR_EVENT_LISTENER) != own;
}

int EventListenerBlockMgr::GetEventListenerBlockEventType(const VNBlock* subsystem) noexcept
{
    const VNBlock* listener = getListenerInEffect(subsystem);
    if (listener == nullptr) {
        // The answer when no listener is in effect; it differs from the listener's event types 7
        // to 10.
        return 6;
    }
    const int type = listener->getGrParamIntValue(EVENT_TYPE);
    // A stored 9 with the setting at 1 gives 10; 7 and 8 pass through. This reads the setting
    // directly, without the feature test and top-level search of the block's own getEventType, so
    // the two can differ.
    return type == 9 && listener->getGrParamIntValue(INCLUDE_IMPLICIT_INITIALIZE) == 1 ? 10 : type;
}

const char* EventListenerBlockMgr::GetEventListenerBlockResetIdentifier(const VNBlock* subsystem) noexcept
{
    const VNBlock* listener = getListenerInEffect(subsystem);
    // Null means either that no listener is in effect or that it has no stored name.
    return listener == nullptr ? nullptr : listener->getGrParamStoredText(EVENT_NAME);
}

vnsvDiagnosticImpl* EventListenerBlockMgr::SetEventListenerBlockResetIdentifier(VNBlock* subsystem, std::u16string name)
{
    // The listener's own check of the name comes with the listener block; the name is stored as given.
    auto* listener = const_cast<VNBlock*>(getListenerInEffect(subsystem));
    if (listener != nullptr) {
        listener->setGrParamValue(EVENT_NAME, name);
    }
    return nullptr;
}

VN_FILE_STATICS();
