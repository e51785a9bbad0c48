#pragma once
// The manager of the event-listener kind (configurator index 3). It is installed in the graph of the
// subsystem that holds an event listener block and inherited by the graphs below; its static queries
// tell whether a subsystem is an initialize, terminate or reset subsystem, for which event and under
// which reset identifier.
//
// The listener in effect for a graph is the block of the graph's event-listener manager, the graph's
// own or inherited. Its settings are read from its dialog parameters: "EventType" (0: 7 initialize,
// 8 terminate, 9 reset), "EventName" (1, the reset identifier) and "IncludeImplicitInitialize" (2).

#include "buildinfo/vn_export.hpp"
#include "langblocks/config/ConfiguratorBlockMgr.hpp"

#include <string>

class vnsvDiagnosticImpl;

class VN_EXPORT EventListenerBlockMgr : public ConfiguratorBlockMgr {
public:
    enum ListenerParam : int { EVENT_TYPE = 0, EVENT_NAME = 1, INCLUDE_IMPLICIT_INITIALIZE = 2 };

    ~EventListenerBlockMgr() override;
    void GrCheckIncompatibleBlocks(const vnGraph* graph, const ConfiguratorBlock* block) const override;
    // Refuses a subsystem with a listener of its own (Vantric:blocks:
    // AdditionOfSSHavingEventListenerToGraphHavingEventListener, the graph's path).
    void GrCheckBlockCanAddToGraph(const VNBlock* block, const vnGraph* graph) override;
    void GrCheckBlockCanUncommentInGraph(const VNBlock* block) override;
    ConfiguratorBlockIndex getConfiguratorBlockIndex() const override;
    bool configuratorBlockTypeMatchesMgr(const VNBlock* block) const override;

    // True when the block's type name is "EventListener".
    static bool IsEventListenerBlock(const VNBlock* block);
    // An event listener whose "Variant" parameter is on; false for any other block.
    static bool IsVariantEventListenerBlock(const VNBlock* block);
    // The listener's "GeneratePreprocessorConditionals" setting.
    static bool getGeneratePreprocessorConditionalsForEventListenerBlock(const VNBlock* listener);
    // The listener in effect for a subsystem's content graph, or null.
    static const VNBlock* getListenerInEffect(const VNBlock* subsystem) noexcept;
    // Whether a listener is in effect for the subsystem's content graph (its own or inherited).
    static bool SubsystemOrParentHasEventListenerBlock(const VNBlock* subsystem) noexcept;
    // Whether the subsystem's content graph has a listener manager of its own: it has one, and the
    // graph that holds the subsystem (as the subsystem's block context reports it) has none or
    // another.
    static bool SubsystemGraphContainsEventListenerBlock(const VNBlock* subsystem);
    // The event type of the listener in effect (7, 8, 9, or 10 for a reset with implicit
    // initialize); 6 (regular) when none is in effect.
    static int GetEventListenerBlockEventType(const VNBlock* subsystem) noexcept;
    // The reset identifier of the listener in effect (owned by the listener); null when none.
    static const char* GetEventListenerBlockResetIdentifier(const VNBlock* subsystem) noexcept;
    // Sets the reset identifier of the listener in effect; null (and nothing changes) without one.
    static vnsvDiagnosticImpl* SetEventListenerBlockResetIdentifier(VNBlock* subsystem, std::u16string name);
};
