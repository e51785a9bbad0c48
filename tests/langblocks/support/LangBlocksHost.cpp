/*
 * Equips a test host with the library's real blocks and with the engine behaviour they expect
 * around them. The constructor gives the DiagramBuilder a set of block factories, scripts the
 * engine's clone call on the host's subsystem context and adds a hook that completes the compile
 * at two of its steps. EngineRefresh and EngineRunTime install process-wide callbacks when they
 * are made and put the earlier ones back when they end. The graph templates go into the process's
 * one registry.
 */
#include "tests/langblocks/support/LangBlocksHost.hpp"
#include "tests/langblocks/support/MessageGateways.hpp"

#include "langblocks/config/EventDomainConfigBlock.hpp"
#include "langblocks/config/EventListenerBlock.hpp"
#include "langblocks/config/ReferenceClockBlock.hpp"
#include "langblocks/config/UnitConfiguratorBlock.hpp"
#include "langblocks/dintg/DiscreteIntegratorBlock.hpp"
#include "langblocks/foreach/ForIterBlock.hpp"
#include "langblocks/foreach/WhileIterBlock.hpp"
#include "langblocks/foreach/VNImplicitIteratorBlock.hpp"
#include "langblocks/foreach/VNImplicitIteratorPrmDescList.hpp"
#include "langblocks/ctrlport/ActionPortBlock.hpp"
#include "langblocks/ctrlport/EnablePortBlock.hpp"
#include "langblocks/ctrlport/TriggerPortBlock.hpp"
#include "langblocks/fcncall/AsyncTaskSpecBlock.hpp"
#include "langblocks/fcncall/VnFcnCallLatchBlock.hpp"
#include "langblocks/fcncall/VnFcnCallSplitBlock.hpp"
#include "langblocks/mdlref/ModelBlockGraphicalIntrfInfo.hpp"
#include "langblocks/mdlref/ModelBlockReferencedPackageManager.hpp"
#include "langblocks/mdlref/ModelGraphicalInterface.hpp"
#include "langblocks/mdlref/ModelGraphicalInterfaceFactory.hpp"
#include "langblocks/mdlref/ModelRefBlock.hpp"
#include "langblocks/mdlref_utils/ModelRefFileDispatch.hpp"
#include "langblocks/mdlref_utils/VnModelRefUtils.hpp"
#include "langblocks/non_virtual_blks/AssertionBlk.hpp"
#include "langblocks/state_rw/ParamAccessorBlock.hpp"
#include "langblocks/state_rw/StateReadBlock.hpp"
#include "langblocks/state_rw/StateWriteBlock.hpp"
#include "langblocks/subsys/GraphAddBlockTemplate.hpp"
#include "langblocks/subsys/GraphRemoveBlockTemplate.hpp"
#include "langblocks/subsys/InportBlock.hpp"
#include "langblocks/subsys/OutportBlock.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "langblocks/virtual_blks/FromBlk.hpp"
#include "langblocks/virtual_blks/GotoBlk.hpp"
#include "langblocks/virtual_blks/GotoTagVBlk.hpp"
#include "langblocks/virtual_blks/VariantSinkBlock.hpp"
#include "langblocks/virtual_blks/VariantSrcBlock.hpp"
#include "langblocks/virtual_blks/ReferenceBlock.hpp"
#include "platform/blockdiagram/blockcore/SubsystemInfoRecord.hpp"
#include "platform/blockdiagram/blockcore/DialogInfoUtilities.hpp"
#include "platform/blockdiagram/blockcore/vnDynamicInfo.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/compileengine/bdCompInfo.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"

#include <algorithm>
#include <cstring>
#include <functional>

namespace lbtest {

namespace {

// A port block numbered and named as the request says (number 1 when it does not).
template <class T>
std::unique_ptr<VNBlock> numbered(std::unique_ptr<T> block, const vntest::BlockRequest& r)
{
    // The block comes in typed as its port class, so the setters are looked up there, and only the
    // return turns it into a VNBlock pointer. It must not be null. A requested 3 stays 3, while 0
    // or a negative number becomes 1.
    block->setPortNumber(r.portNumber > 0 ? r.portNumber : 1);
    block->setPortName(r.name);
    return block;
}

} // namespace

// Makes the default subsystem block and gives it an info record of its own, as scriptEngineClone
// does for copies, so blocks made either way start with one. The record is handed over as a raw
// pointer and not kept here. If the library makes no block, the result is null and no record is
// allocated.
std::unique_ptr<VNBlock> makeSubsystemBlock(VnBlockContext* context, SubsystemContext* subsystemContext)
{
    std::unique_ptr<VNBlock> block(
        static_cast<SubsystemBlock*>(SubsystemBlock::CreateDefaultBlock(context, subsystemContext)));
    if (block != nullptr) {
        block->setSubsystemInfoRecord(new SubsystemInfoRecord());
    }
    return block;
}

std::unique_ptr<VNBlock> makeForEachBlock(VnBlockContext* context)
{
    return std::unique_ptr<VNBlock>(VNImplicitIteratorBlock::CreateDefaultBlock(context));
}

// Walks the graph tree from the root and gives subsystem blocks the compile record of the graph
// they own. The host calls it at the Systems step of the compile. Without a compiled diagram the
// walk still runs but sets nothing.
void attachCompiledSubsystemRecords(vntest::DiagramBuilder& builder)
{
    VNCompBD* compiled = builder.diagram().getCompBD();
    // A std::function and not a plain lambda, because the body has to call itself by name.
    std::function<void(vnGraph*)> walk = [&](vnGraph* graph) {
        for (VNBlock* block : graph->getBlocks()) {
            vnGraph* owned = block->getOwnedGraph();
            // Skips blocks without a graph and those that report the graph being walked, which
            // would otherwise be entered again without end.
            if (owned == nullptr || owned == graph) {
                continue;
            }
            bdCompInfo* info = compiled == nullptr ? nullptr : compiled->getCompInfoOfGraph(owned);
            // The record must exist and must name this very block as its own. A record that
            // belongs to another block is left alone, so the subsystem does not take over someone
            // else's compile data.
            if (auto* subsystem = dynamic_cast<SubsystemBlock*>(block);
                subsystem != nullptr && info != nullptr && info->getBlock() == block) {
                subsystem->setCompInfo(info);
            }
            // Goes down even when this block got no record, so that a subsystem nested inside it
            // can still get its own.
            walk(owned);
        }
    };
    walk(&builder.root());
}

// Installs the answer to the context's "clone" call. Argument 0 is the place for the copy and
// argument 1 the block to copy; the copy is made with new and left to whoever made the call.
void scriptEngineClone(vntest::RecordingSubsystemContext& subsystemContext)
{
    subsystemContext.rec.answerWith("clone", [](const vntest::RecordedCall& call) -> vnsvDiagnosticImpl* {
        VNBlock** out = call.arg<VNBlock**>(0);
        // A source that is no SubsystemBlock turns into null here, and the caller then finds null
        // in the output place.
        const auto* source = dynamic_cast<const SubsystemBlock*>(call.arg<const VNBlock*>(1));
        auto* copy = source == nullptr ? nullptr : new SubsystemBlock(source);
        if (copy != nullptr) {
            // The copy gets a fresh record, so changes to it do not reach the record of the
            // source.
            copy->setSubsystemInfoRecord(new SubsystemInfoRecord());
        }
        *out = copy;
        // The same null diagnostic is returned with or without a copy, so only the output place
        // tells the two cases apart.
        return nullptr;
    });
}

// The context is made on the first call and lives until the process ends, because the returned
// factories keep its address. Every set obtained this way shares it, including the calls it
// records. No clone script is installed on it here; a caller who needs subsystem cloning should
// pass a context of its own to the other overload.
vntest::BlockFactories langBlockFactories()
{
    static vntest::RecordingSubsystemContext processContext;
    return langBlockFactories(processContext);
}

// Builds the table from block type to factory. Only the subsystem entry keeps the address of the
// given context, which must therefore stay in place for as long as the factories are used; the
// other entries work from the request alone. The factories return owning pointers, and each call
// makes a new block.
vntest::BlockFactories langBlockFactories(SubsystemContext& subsystemContext)
{
    vntest::BlockFactories factories;
    // One line per block class, as its issue lands.
    // Code 156 is shared by the configurator kinds (and other named kinds): a request named after a
    // kind's default name gets that kind's block, any other stays a TestBlock.
    factories.set(NAMED_BLOCK, [](const vntest::BlockRequest& r) -> std::unique_ptr<VNBlock> {
        // Compares only the beginning of the name, so numbered names match as well: "Event
        // Listener2" gives a listener block, while "My Event Listener" does not.
        if (r.name.starts_with(u"Event Listener")) {
            return std::unique_ptr<VNBlock>(EventListenerBlock::CreateCoreDefaultEventListenerBlock(r.context));
        }
        if (r.name.starts_with(u"Unit System Configuration")) {
            return std::unique_ptr<VNBlock>(UnitConfiguratorBlock::CreateCoreDefaultUnitConfiguratorBlock(r.context));
        }
        if (r.name.starts_with(u"Ideal Clock")) {
            return std::unique_ptr<VNBlock>(ReferenceClockBlock::CreateCoreDefaultReferenceClockBlock(r.context));
        }
        return nullptr;
    });
    factories.set(INPORT_BLOCK, [](const vntest::BlockRequest& r) -> std::unique_ptr<VNBlock> {
        // The cast gives numbered a pointer of the port class, which it needs in order to set the
        // number and the name.
        return numbered(std::unique_ptr<InportBlock>(
                            static_cast<InportBlock*>(InportBlock::CreateDefaultInportBlock(r.context))),
                        r);
    });
    // A shadow is an InportBlock too, made by another library function, and is numbered the same
    // way. A shadow of port 2 therefore has to be requested with port number 2; without a number
    // it becomes port 1.
    factories.set(INPORTSHADOW_BLOCK, [](const vntest::BlockRequest& r) -> std::unique_ptr<VNBlock> {
        return numbered(std::unique_ptr<InportBlock>(
                            static_cast<InportBlock*>(InportBlock::CreateDefaultInportShadowBlock(r.context))),
                        r);
    });
    factories.set(OUTPORT_BLOCK, [](const vntest::BlockRequest& r) -> std::unique_ptr<VNBlock> {
        return numbered(std::unique_ptr<OutportBlock>(static_cast<OutportBlock*>(OutportBlock::CreateDefaultBlock(r.context))),
                        r);
    });
    factories.set(SUBSYSTEM_BLOCK, [context = &subsystemContext](const vntest::BlockRequest& r) {
        return makeSubsystemBlock(r.context, context);
    });
    factories.set(STATEREADER_BLOCK, [](const vntest::BlockRequest& r) {
        return std::unique_ptr<VNBlock>(StateReadBlock::CreateDefaultBlock(r.context));
    });
    factories.set(STATEWRITER_BLOCK, [](const vntest::BlockRequest& r) {
        return std::unique_ptr<VNBlock>(StateWriteBlock::CreateDefaultBlock(r.context));
    });
    // Code 156 is shared by the configurator kinds (and other named kinds): a request named after a
    // kind's default name gets that kind's block, any other stays a TestBlock.
    factories.set(NAMED_BLOCK, [](const vntest::BlockRequest& r) -> std::unique_ptr<VNBlock> {
        if (r.name.starts_with(u"Event Listener")) {
            return std::unique_ptr<VNBlock>(EventListenerBlock::CreateCoreDefaultEventListenerBlock(r.context));
        }
        if (r.name.starts_with(u"Unit System Configuration")) {
            return std::unique_ptr<VNBlock>(UnitConfiguratorBlock::CreateCoreDefaultUnitConfiguratorBlock(r.context));
        }
        if (r.name.starts_with(u"Ideal Clock")) {
            return std::unique_ptr<VNBlock>(ReferenceClockBlock::CreateCoreDefaultReferenceClockBlock(r.context));
        }
        return nullptr;
    });
    factories.set(ASYNCTASKSPEC_BLOCK, [](const vntest::BlockRequest& r) -> std::unique_ptr<VNBlock> {
        return std::unique_ptr<VNBlock>(AsyncTaskSpecBlock::CreateDefaultBlock(r.context));
    });
    factories.set(FCNCALLLATCH_BLOCK, [](const vntest::BlockRequest& r) -> std::unique_ptr<VNBlock> {
        return std::unique_ptr<VNBlock>(VnFcnCallLatchBlock::createDefaultBlock(r.context));
    });
    factories.set(FCNCALLSPLIT_BLOCK, [](const vntest::BlockRequest& r) -> std::unique_ptr<VNBlock> {
        return std::unique_ptr<VNBlock>(VnFcnCallSplitBlock::createDefaultBlock(r.context));
    });
    factories.set(REFERENCE_BLOCK, [](const vntest::BlockRequest& r) -> std::unique_ptr<VNBlock> {
        return std::unique_ptr<VNBlock>(ReferenceBlock::CreateCoreDefaultReferenceBlock(r.context));
    });
    factories.set(MODELREFERENCE_BLOCK, [](const vntest::BlockRequest& r) -> std::unique_ptr<VNBlock> {
        return std::unique_ptr<VNBlock>(ModelRefBlock::CreateDefaultBlock(r.context));
    });
    factories.set(DISCRETEINTEGRATOR_BLOCK, [](const vntest::BlockRequest& r) -> std::unique_ptr<VNBlock> {
        return std::unique_ptr<VNBlock>(DiscreteIntegratorBlock::CreateDefaultBlock(r.context));
    });
    factories.set(TRIGGERPORT_BLOCK, [](const vntest::BlockRequest& r) -> std::unique_ptr<VNBlock> {
        return std::unique_ptr<VNBlock>(TriggerPortBlock::CreateDefaultBlock(r.context));
    });
    // Model blocks of the routing kinds are clones of their kind's default block, as the engine
    // makes them.
    const auto cloneOfDefault = [](VNBlock* (*factory)(VnBlockContext*)) {
        // The factory keeps only the function pointer. Each request makes a new prototype in its
        // own block context, hands out the clone and destroys the prototype on return, so two
        // requests have no prototype in common.
        return [factory](const vntest::BlockRequest& r) -> std::unique_ptr<VNBlock> {
            std::unique_ptr<VNBlock> prototype(factory(r.context));
            return std::unique_ptr<VNBlock>(prototype->Clone());
        };
    };
    factories.set(FROM_BLOCK, cloneOfDefault(&FromBlk::CreateCoreDefaultFromBlock));
    factories.set(GOTO_BLOCK, cloneOfDefault(&GotoBlk::CreateCoreDefaultGotoBlock));
    factories.set(GOTOTAGVISIBILITY_BLOCK, cloneOfDefault(&GotoTagVBlk::CreateCoreDefaultGotoTagVBlock));
    factories.set(PARAMREADER_BLOCK, [](const vntest::BlockRequest& r) {
        return std::unique_ptr<VNBlock>(ParamReadBlock::CreateDefaultBlock(r.context));
    });
    factories.set(PARAMWRITER_BLOCK, [](const vntest::BlockRequest& r) {
        return std::unique_ptr<VNBlock>(ParamWriteBlock::CreateDefaultBlock(r.context));
    });
    factories.set(ENABLEPORT_BLOCK, [](const vntest::BlockRequest& r) -> std::unique_ptr<VNBlock> {
        return std::unique_ptr<VNBlock>(EnablePortBlock::CreateDefaultBlock(r.context));
    });
    factories.set(ACTIONPORT_BLOCK, [](const vntest::BlockRequest& r) -> std::unique_ptr<VNBlock> {
        return std::unique_ptr<VNBlock>(ActionPortBlock::CreateDefaultBlock(r.context));
    });
    // The block made by the library is used directly here, unlike the For and While Iterators,
    // which are clones.
    factories.set(FOREACH_BLOCK, [](const vntest::BlockRequest& r) { return makeForEachBlock(r.context); });
    // The For and While Iterator blocks of a model are clones of their kind's default block, as the
    // engine compiles them: the clone carries the run-time record.
    factories.set(FORITERATOR_BLOCK, cloneOfDefault(&ForIterBlock::CreateCoreDefaultForIterBlock));
    factories.set(WHILEITERATOR_BLOCK, cloneOfDefault(&WhileIterBlock::CreateCoreDefaultWhileIterBlock));
    // A model's Assertion block is a clone of the kind's default block, as the engine makes it: the
    // clone carries the per-block record.
    factories.set(ASSERTION_BLOCK, [](const vntest::BlockRequest& r) -> std::unique_ptr<VNBlock> {
        // Takes the same two steps as cloneOfDefault: the prototype ends with the lambda and only
        // its clone goes to the builder.
        std::unique_ptr<VNBlock> prototype(AssertionBlock::CreateCoreDefaultAssertionBlock(r.context));
        return std::unique_ptr<VNBlock>(prototype->Clone());
    });
    factories.set(EVENTDOMAINCONFIG_BLOCK, [](const vntest::BlockRequest& r) -> std::unique_ptr<VNBlock> {
        return std::unique_ptr<VNBlock>(EventDomainConfigBlock::CreateDefaultBlock(r.context));
    });
    // The inline variant kinds: the factory's block itself, registered with the engine context.
    factories.set(VARIANTSOURCE_BLOCK, [](const vntest::BlockRequest& r) -> std::unique_ptr<VNBlock> {
        return std::unique_ptr<VNBlock>(VariantSrcBlock::CreateDefaultBlock(r.context));
    });
    factories.set(VARIANTSINK_BLOCK, [](const vntest::BlockRequest& r) -> std::unique_ptr<VNBlock> {
        return std::unique_ptr<VNBlock>(VariantSinkBlock::CreateDefaultBlock(r.context));
    });
    return factories;
}

// Sets one default factory for adding and one for removing blocks, instead of an entry per type
// code. The lambdas hold no state and pass their arguments on unchanged, so they can stay in the
// registry after this function returns.
void registerLangBlocksTemplates(vnGraphTemplateRegistry& registry)
{
    // Every type code: the library's factories choose by the block.
    registry.setDefaultAddFactory([](VNRootBD* bd, vnGraph* g, VNBlock* b, bool one, bool two) {
        // The library's template is wrapped by an adapter, which gives the registry the type it
        // works with; the removal below does the same.
        return adaptAddTemplate(GraphAddBlockTemplate::create(bd, g, b, one, two));
    });
    registry.setDefaultRemoveFactory([](vnGraph* g, VNBlock* b, bool flag) {
        return adaptRemoveTemplate(GraphRemoveBlockTemplate::create(g, b, flag));
    });
}

// Reads the referenced model's graphical interface afresh and puts it into both caches of the
// model block. EngineRefresh installs this function as the refresh step. A block of another kind,
// one without interface information, a missing model file or a failed load leaves both caches as
// they were.
void refreshCachedInterfaceAsTheEngine(VNBlock* block)
{
    auto* modelBlock = dynamic_cast<ModelRefBlock*>(block);
    // The null test on the cast comes first, so any kind of block may be passed in.
    mdlref::ModelBlockGraphicalIntrfInfo* info = modelBlock == nullptr ? nullptr : modelBlock->getGraphicalIntrfInfo();
    if (info == nullptr) {
        return;
    }
    const mdlref::ModelFileInformation file = mdlref::askDispatcherForModelFileInformation(modelBlock);
    // Without a file there is nothing to read, and the interface held so far is kept instead of
    // being replaced by an empty one.
    if (file.modelFile.empty()) {
        return;
    }
    // Stripped of the model extension once, and then used for both the package manager and the
    // factory, so that the two look for the same model.
    const vnsvString name = mdlref::removeMdlExtensionsFromFileName(vnsvString(mdlref::GetModelRefName(modelBlock)));
    const mdlref::ModelBlockReferencedPackageManager manager(modelBlock, name, file.isProtected);
    // Starts at -1, so that only a 0 written by the factory counts as success; if the factory
    // leaves it untouched, the load is treated as failed.
    mdlref::ModelRefLoadStatus status = -1;
    const std::shared_ptr<const mdlref::ModelGraphicalInterface> intrf =
        mdlref::ModelGraphicalInterfaceFactory(false).createGraphicalInterface(
            manager, name, file.modelFile, false, file.isProtected, modelBlock, mdlref::EvalForRefresh, status);
    // Both tests are needed: an interface that comes with a non-zero status is dropped as well.
    if (intrf == nullptr || status != 0) {
        return;
    }
    // Both caches are refreshed from the same interface in one go, so that the checked and the
    // unchecked view describe the same state of the model file.
    info->refreshCheckedInterface(intrf, mdlref::EvalForRefresh);
    info->refreshUncheckedInterface(intrf, false, mdlref::EvalForRefresh);
}

// The setter returns the step it replaces, so installing the new one and saving the old one take a
// single call.
LangBlocksHost::EngineRefresh::EngineRefresh()
    : previous(vntest::RecordingVNContext::setModelBlockRefreshStep(&refreshCachedInterfaceAsTheEngine))
{
}

LangBlocksHost::EngineRefresh::~EngineRefresh()
{
    // Objects of this kind must end in the reverse order of their making. If A is made and then B,
    // B holds A's step; were A to end first, B would later put A's step back and it would stay
    // installed.
    vntest::RecordingVNContext::setModelBlockRefreshStep(std::move(previous));
}

namespace {

// An Outport that resets when its subsystem is disabled puts out its initial output (a scalar fills
// every element; a value the output cannot take as doubles gives zeros); one that holds writes
// nothing.
bool outputWhenDisabled(const VNBlock& outport, void* destination, std::size_t bytes)
{
    // False tells the caller that nothing was written. The destination is not touched, so an
    // output that holds keeps its last value.
    if (!IsOutportBlockResetWhenDisabled(&outport)) {
        return false;
    }
    // Cleared before the checks, so that each early return below leaves zeros and not old values;
    // all bytes zero is 0.0 for a double.
    std::memset(destination, 0, bytes);
    const dxArray_tag* value = outport.getEvaledDlgPrmValue("InitialOutput");
    const int type = outport.getCompInputPortDataType(0);
    // The null test must stay first, since the calls after it read the array. An output type above
    // 0 is not stored as double, so copying doubles into it would write wrong bytes; an empty
    // array has no value to copy.
    if (value == nullptr || !dxIsDouble(value) || type > 0 || dxGetNumberOfElements(value) == 0) {
        return true;
    }
    const std::size_t n = dxGetNumberOfElements(value);
    const double* values = dxGetPr(value);
    auto* out = static_cast<double*>(destination);
    for (std::size_t i = 0; i < bytes / sizeof(double); ++i) {
        // One value goes to every element. With more, elements beyond the end repeat the last
        // value: the values 1 and 2 in a 32-byte output of four doubles give 1, 2, 2, 2.
        out[i] = values[n == 1 ? 0 : std::min(i, n - 1)];
    }
    return true;
}

} // namespace

// Saves the current services before installing its own, so that the destructor can bring them
// back.
LangBlocksHost::EngineRunTime::EngineRunTime() : previous(vntest::SimulationStepper::runTimeServices())
{
    // Starts from a fresh set and not from the saved one, so a service that is not assigned here
    // does not carry over from the earlier set.
    vntest::SimulationStepper::RunTimeServices services;
    services.outputWhenDisabled = &outputWhenDisabled;
    services.triggerEdge = [](const VNBlock& trigger) { return GetBlockTriggerType(&trigger); };
    services.forIterations = [](const VNBlock& iterator) {
        const auto* loop = dynamic_cast<const ForIterBlock*>(&iterator);
        // An iterator of another kind, such as a While Iterator, has no limit that could be read
        // here and gives -1.
        return loop == nullptr ? -1 : loop->GetIterationLimit();
    };
    services.forFirstIndex = [](const VNBlock& iterator) {
        const auto* loop = dynamic_cast<const ForIterBlock*>(&iterator);
        // The condition covers both tests, so 0 comes only from a For Iterator in zero-based mode;
        // a one-based loop and any other block give 1.
        return loop != nullptr && loop->IsIndexModeZeroBased() ? 0 : 1;
    };
    vntest::SimulationStepper::setRunTimeServices(std::move(services));
}

LangBlocksHost::EngineRunTime::~EngineRunTime()
{
    // The same rule of order holds as for EngineRefresh: the object made last has to end first.
    vntest::SimulationStepper::setRunTimeServices(std::move(previous));
}

// Registers just by being made. The registry is a single instance, so the templates are not
// limited to the host that brought them in.
LangBlocksHost::Templates::Templates()
{
    registerLangBlocksTemplates(vnGraphTemplateRegistry::instance());
}

// The builder's factories keep the address of mSubsystemContext, so that member has to live as
// long as the builder and must not move. A host that was copied or moved would leave its factories
// pointing at the context of the old one.
LangBlocksHost::LangBlocksHost(std::u16string name) : mBuilder(std::move(name), langBlockFactories(mSubsystemContext))
{
    // Acts on the same context that the subsystem factory passes to its blocks, so clone calls
    // made through that context are answered by the script.
    scriptEngineClone(mSubsystemContext);
    // The hook stays with the builder and acts on each compile. Subsystem records are attached at
    // the Systems step, and message gateways are bound at the ExecutionRecords step; the other
    // steps pass through untouched. It captures nothing and works on the builder it is given.
    mBuilder.addCompileHook([](vntest::DiagramBuilder::CompileStep step, vntest::DiagramBuilder& builder) {
        if (step == vntest::DiagramBuilder::CompileStep::Systems) {
            attachCompiledSubsystemRecords(builder);
        } else if (step == vntest::DiagramBuilder::CompileStep::ExecutionRecords) {
            bindMessageGateways(builder);
        }
    });
}

} // namespace lbtest
