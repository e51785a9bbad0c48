#pragma once
// The test host for the language blocks: the diagram builder's factories of this library's block
// classes and this library's graph-template factories, so that built and compiled diagrams hold real
// blocks and adding a block to a graph runs its real template.
//
//   class MyTest : public lbtest::LangBlocksTest {};   // `b` is a builder with the factories
//   TEST_F(MyTest, ...) { auto ss = b.subsystem(u"S", 1, 1); ... b.compile(); }
//
// Each block issue adds its class's factory to langBlockFactories() (LangBlocksHost.cpp). The
// library's add and remove template factories serve every type code (registerLangBlocksTemplates),
// so adding a block to a built graph runs the template its kind gets. A type code without a factory
// stays a TestBlock; PortBlockKinds.hpp has small kinds of the port-block bases.

#include "platform/blockdiagram/diagramgraph/GraphTemplateRegistry.hpp"
#include "platform/testing/DiagramBuilder.hpp"
#include "platform/testing/SimulationStepper.hpp"
#include "platform/testing/RecordingSubsystemContext.hpp"
#include "platform/testing/RecordingVNContext.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

class SubsystemContext;

namespace lbtest {

// The library's block classes by type code. Subsystem blocks hold the given subsystem context (the
// first form: one recording context kept for the process).
vntest::BlockFactories langBlockFactories();
vntest::BlockFactories langBlockFactories(SubsystemContext& subsystemContext);
// A subsystem block as the engine makes one: the factory's block with a new information record
// attached; null when the factory gives none.
std::unique_ptr<VNBlock> makeSubsystemBlock(VnBlockContext* context, SubsystemContext* subsystemContext);
// A For Each block (the implicit iterator) with its parameter list's dialog and default values.
std::unique_ptr<VNBlock> makeForEachBlock(VnBlockContext* context);
// Gives every non-virtual subsystem block of the compiled diagram its compiled information record,
// as the engine does when it compiles the systems (the host does it after each compile's systems).
void attachCompiledSubsystemRecords(vntest::DiagramBuilder& builder);
// Scripts the context's clone as the engine's: a copy made with the copying constructor, given an
// information record of its own.
void scriptEngineClone(vntest::RecordingSubsystemContext& subsystemContext);
// Registers the library's exported add and remove template factories with the graph.
void registerLangBlocksTemplates(vnGraphTemplateRegistry& registry);

// The engine's part of a model block's refresh as the test host plays it: a block that holds a
// cached interface of its referenced model has both halves of it refreshed against the interface of
// the model its name resolves to (nothing for a name that resolves to no file, or whose interface
// is not made); failures pass to the refresh.
void refreshCachedInterfaceAsTheEngine(VNBlock* modelBlock);

// While it lives: the library's templates registered (the registry's earlier registrations come
// back when it goes), the engine's part of a model block's refresh installed with the engine
// context (refreshCachedInterfaceAsTheEngine) and a builder made with the library's factories, whose
// every compile binds the message ports to their queues once the lines are known
// (bindMessageGateways, MessageGateways.hpp).
class LangBlocksHost {
public:
    explicit LangBlocksHost(std::u16string name = u"model");
    LangBlocksHost(const LangBlocksHost&) = delete;
    LangBlocksHost& operator=(const LangBlocksHost&) = delete;

    vntest::DiagramBuilder& builder() noexcept { return mBuilder; }
    // The context every factory-made subsystem block of the builder holds; its clone is scripted as
    // the engine's (scriptEngineClone).
    vntest::RecordingSubsystemContext& subsystemContext() noexcept { return mSubsystemContext; }

private:
    struct Templates {
        Templates();
        vnGraphTemplateRegistry::Scope scope;
    };
    struct EngineRefresh {
        EngineRefresh();
        ~EngineRefresh();
        EngineRefresh(const EngineRefresh&) = delete;
        EngineRefresh& operator=(const EngineRefresh&) = delete;
        vntest::RecordingVNContext::ModelBlockRefreshStep previous;
    };
    // What the stand-in engine's stepper asks of the library's blocks (outputs when disabled,
    // trigger edges, For loop counts), for the host's lifetime.
    struct EngineRunTime {
        EngineRunTime();
        ~EngineRunTime();
        EngineRunTime(const EngineRunTime&) = delete;
        EngineRunTime& operator=(const EngineRunTime&) = delete;
        vntest::SimulationStepper::RunTimeServices previous;
    };
    Templates mTemplates; // made first, gone last: the builder's blocks leave their graphs before
    EngineRefresh mEngineRefresh;
    EngineRunTime mEngineRunTime;
    vntest::RecordingSubsystemContext mSubsystemContext; // outlives the blocks that hold it
    vntest::DiagramBuilder mBuilder;
};

// A test fixture with a host; `b` is its builder.
class LangBlocksTest : public ::testing::Test {
protected:
    LangBlocksHost host;
    vntest::DiagramBuilder& b = host.builder();
    vntest::RecordingSubsystemContext& ssContext = host.subsystemContext();
};

} // namespace lbtest
