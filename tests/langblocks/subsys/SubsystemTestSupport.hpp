#pragma once
// What the subsystem tests share: the registry under a chosen ResettableSubsystem value, an event
// listener configurator to put in a subsystem's graph, and access to the members no operation reads.

#include "langblocks/config/ConfiguratorBlock.hpp"
#include "langblocks/config/EventListenerBlockMgr.hpp"
#include "langblocks/ctrlport/ControlPortMgr.hpp"
#include "langblocks/ctrlport/ResetPortBlockPrmDescs.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "platform/blockdiagram/blockcore/VNBlockTypeRecord.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/testing/DiagramBuilder.hpp"

#include <memory>

// Reads and writes the members that only the engine and later topics use.
class SubsystemBlockTestAccess {
public:
    static std::int64_t spareA(const SubsystemBlock& b) { return b.mSpareA; }
    static std::int32_t firstEvaluationMark(const SubsystemBlock& b) { return b.mEvaluationMarks[0]; }
    static void setActiveVariantHandle(SubsystemBlock& b, double h) { b.mActiveVariantHandle = h; }
    static void setFunctionVisibility(SubsystemBlock& b, int v) { b.mFunctionVisibility = v; }
    // The compiled information record the engine's compiled-information step stores.
    static void setCompInfo(SubsystemBlock& b, bdCompInfo* info) { b.mCompInfo = info; }
    static void setModelWideEventFcnName(SubsystemBlock& b, std::u16string event, std::u16string fcn)
    {
        b.mModelWideEventFcnNames[std::move(event)] = std::move(fcn);
    }
};

namespace sstest {

inline SubsystemBlock& subsystemOf(const vntest::DiagramBuilder::Subsystem& s)
{
    return dynamic_cast<SubsystemBlock&>(*s.block);
}

// The control-port registry built with ResettableSubsystem at a value; rebuilt as before on exit.
class RegistryWithResettable {
public:
    explicit RegistryWithResettable(int value) : mSaved(VNFEAT_ResettableSubsystem->peek())
    {
        VNFEAT_ResettableSubsystem->set(value);
        ControlPortMgr::InitializeRegistry();
    }
    ~RegistryWithResettable()
    {
        VNFEAT_ResettableSubsystem->set(mSaved);
        ControlPortMgr::InitializeRegistry();
    }
    RegistryWithResettable(const RegistryWithResettable&) = delete;
    RegistryWithResettable& operator=(const RegistryWithResettable&) = delete;

private:
    int mSaved;
};

// An event listener block: its type name is "EventListener"; event type, reset identifier and
// implicit initialize are its parameters 0, 1 and 2.
class TestEventListener final : public ConfiguratorBlock {
public:
    explicit TestEventListener(VnBlockContext* context) : ConfiguratorBlock(NAMED_BLOCK, context)
    {
        setTypeRecord(VNBlockTypeRecord::get(NAMED_BLOCK, vnsvString(u"EventListener")));
    }
    VNBlock* Clone() const override { return new TestEventListener(getBlockContext()); }
    ConfiguratorBlockIndex getConfiguratorBlockIndex() const override { return CONFIGURATOR_EVENT_LISTENER; }

    void configure(int eventType, const char* resetIdentifier = nullptr, bool implicitInitialize = false)
    {
        setGrEnumParamValue(EventListenerBlockMgr::EVENT_TYPE, eventType);
        setGrParamValue(EventListenerBlockMgr::EVENT_NAME, resetIdentifier);
        setGrBooleanParamValue(EventListenerBlockMgr::INCLUDE_IMPLICIT_INITIALIZE, implicitInitialize);
    }
};

// A listener in the graph with its manager installed there (the test keeps the manager).
inline TestEventListener& addEventListener(vntest::DiagramBuilder& b, vnGraph* graph, EventListenerBlockMgr& manager)
{
    auto& listener = b.adopt(std::make_unique<TestEventListener>(&b.blockContext()), u"Listener", graph);
    manager.mConfiguratorBlock = &listener;
    graph->setConfiguratorBlockMgr(CONFIGURATOR_EVENT_LISTENER, &manager);
    return listener;
}

} // namespace sstest
