#pragma once
// The event listener block ("EventListener", default name "Event Listener"): placed in a subsystem,
// it makes that subsystem run on the model's initialize event, its terminate event or a named reset
// event. It has no ports and never executes; as the configurator of kind 3 its manager
// (EventListenerBlockMgr) is installed in the subsystem's graph and inherited below it. All its
// state is in its six dialog parameters (EventListenerBlockPrmDescs).

#include "buildinfo/vn_export.hpp"
#include "langblocks/config/ConfiguratorBlock.hpp"
#include "platform/blockdiagram/sampletime/EventType.hpp"

#include <string>

class vnsvDiagnosticImpl;

class VN_EXPORT EventListenerBlock : public ConfiguratorBlock {
public:
    // Dialog parameters, in dialog order.
    enum Param : int {
        PRM_EVENT_TYPE = 0,
        PRM_EVENT_NAME = 1,
        PRM_INCLUDE_IMPLICIT_INITIALIZE = 2,
        PRM_VARIANT = 3,
        PRM_VARIANT_CONTROL = 4,
        PRM_GENERATE_PREPROCESSOR_CONDITIONALS = 5,
        NUM_DIALOG_PARAMS = 6,
    };
    // Event types: the three stored ones and the reported reset with implicit initialize.
    static constexpr vnexec::execspec::clock::EventType EVENT_INITIALIZE = 7;
    static constexpr vnexec::execspec::clock::EventType EVENT_TERMINATE = 8;
    static constexpr vnexec::execspec::clock::EventType EVENT_RESET = 9;
    static constexpr vnexec::execspec::clock::EventType EVENT_RESET_WITH_INITIALIZE = 10;

    EventListenerBlock(InternalBlockTypeEnum type, VnBlockContext* context);
    // A copy of the block's parameters, without a manager.
    explicit EventListenerBlock(const EventListenerBlock* other);
    ~EventListenerBlock() override;

    // The default block, owned by the caller: named, portless, parameters at their defaults, its
    // four icons registered.
    static EventListenerBlock* CreateCoreDefaultEventListenerBlock(VnBlockContext* context);

    // ---- operations of the block base ----------------------------------------------------------
    VNBlock* Clone() const override;
    const char* getDialogController() const override;
    const VnBlockCapabilities* getCapabilities() const override;
    // Refuses the top level of a model (also a graph without an owning subsystem), a subsystem that
    // already has a listener, one with a control port and one that is an atomic unit for another
    // reason than its own setting. Replaces the duplicate check of the configurator base.
    void checkCanAddToGraph(bool topLevel, const vnGraph* graph) override;
    // The icon of the reported event type.
    std::string getBlockIconKey() const override;
    ConfiguratorBlockIndex getConfiguratorBlockIndex() const override;

    // ---- the parameters ------------------------------------------------------------------------
    // The stored event type; a reset reports 10 when it includes the initialize event.
    vnexec::execspec::clock::EventType getEventType() const;
    // Stores the event type; the owning subsystem's execution mode is left alone.
    void setEventType(vnexec::execspec::clock::EventType type);
    // Off without VNFEAT_SupportResetWithInit or outside a diagram; a listener whose subsystem lies
    // at the top level of the model answers its own setting, a deeper one follows the first
    // top-level reset subsystem of the same reset identifier.
    bool getIncludeImplicitInitialize() const;
    void setIncludeImplicitInitialize(bool include);
    // The reset identifier (owned by the block); null when none is stored.
    const char* getResetIdentifier() const;
    // Validates and stores the identifier; the diagnostic on refusal (the old one stays).
    vnsvDiagnosticImpl* setResetIdentifier(const std::u16string& identifier);
    bool getIsVariantEventListener() const;
    std::string getVariantControl() const;
    bool getEventListenerGeneratePreprocessorConditionals() const;

    // ---- the descriptors' setters: a diagnostic instead of a throw; null on success -----------
    // Also sets the execution mode of the subsystem that holds the listener.
    static vnsvDiagnosticImpl* eventTypeSetter(VNBlock* block, int value, int index);
    static vnsvDiagnosticImpl* resetIdentifierSetter(VNBlock* block, const std::u16string& value, int index);
    // The block context's variant-control check may refuse the text.
    static vnsvDiagnosticImpl* variantControlSetter(VNBlock* block, const std::u16string& value, int index);

private:
    // The graph that holds the listener, as its block context reports it.
    vnGraph* holdingGraph() const;
};
