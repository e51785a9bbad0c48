/*
 * Tests incremental editing by comparison: random edits go to a live diagram and to a plain
 * description of it, and after each step the live diagram's compile answers are compared with
 * those of a diagram built afresh from the description. The generator draws a model and edits from
 * one seeded random engine, applicable() filters edits against the description, and LiveSession
 * keeps diagram, id map and description in step. run() does the comparing, shrink() cuts a failing
 * sequence down, and campaign() repeats this over consecutive seeds. An edit must reach the live
 * diagram before the description, because the live step still reads the state before the edit.
 */
#include "tests/langblocks/edits/EditSuite.hpp"

#include "langblocks/config/ConfiguratorBlock.hpp"
#include "langblocks/config/ConfiguratorBlockMgr.hpp"
#include "langblocks/mdlref/ModelRefBlock.hpp"
#include "langblocks/mdlref/ModelRefBlockPrmIndices.hpp"
#include "langblocks/non_virtual_blks/AssertionBlk.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "langblocks/virtual_blks/FromBlk.hpp"
#include "platform/blockdiagram/VnFeature.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "tests/langblocks/support/RecordingCompTgt.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "platform/testing/SimulationStepper.hpp"
#include "tests/langblocks/support/FullCompile.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>

namespace edits {

namespace {

using lbtest::BuiltModel;
using lbtest::LangBlocksHost;

// The deepest graph allowed, counted as depthOf counts: a subsystem may be added to a graph of
// depth 4, which gives it a content graph of depth 5, but not to one of depth 5.
constexpr int kMaxDepth = 5;

// Port blocks belong to their subsystem's port counts. They come into being with the subsystem in
// addWithPorts, and applicable() refuses to add, remove, move or rename them on their own.
bool isPortKind(BlockKind k)
{
    return k == BlockKind::Inport || k == BlockKind::Outport;
}

// A block of these kinds gives the subsystem around it one more input port, so adding or removing
// one renumbers lines outside that subsystem.
bool isControlKind(BlockKind k)
{
    return k == BlockKind::Enable || k == BlockKind::Trigger || k == BlockKind::Action;
}

// Iterators need a subsystem around them as control ports do, but add no input port to it, so they
// can be moved between subsystems without renumbering lines.
bool isIteratorKind(BlockKind k)
{
    return k == BlockKind::ForEach || k == BlockKind::ForIterator || k == BlockKind::WhileIterator;
}

// The leaves a user copies within their graph (the copy is the block's own Clone).
bool isDuplicable(BlockKind k)
{
    // A Duplicate edit adds a single entry to the description, so a kind that has contents of its
    // own, such as a subsystem, does not fit in this list.
    switch (k) {
    case BlockKind::Source:
    case BlockKind::Sink:
    case BlockKind::Gain:
    case BlockKind::Goto:
    case BlockKind::From:
    case BlockKind::Assertion:
    case BlockKind::Integrator:
    case BlockKind::FcnCallLatch:
    case BlockKind::FcnCallSplit:
    case BlockKind::ParamReader:
    case BlockKind::ParamWriter:
        return true;
    default:
        return false;
    }
}

bool isSubsystem(const BlockDesc* b)
{
    return b != nullptr && b->kind == BlockKind::Subsystem;
}

// The depth of a graph: the root graph 0, a subsystem's one more than its parent's.
int depthOf(const ModelDescription& model, const std::string& graph)
{
    int depth = 0;
    // An empty parent stands for the root graph and ends the climb. For subsystem b3 inside b2
    // inside the root, b3 and then b2 are counted, which gives 2.
    for (const BlockDesc* b = graph.empty() ? nullptr : model.find(graph); b != nullptr;
         b = b->parent.empty() ? nullptr : model.find(b->parent)) {
        ++depth;
    }
    return depth;
}

// The number of subsystem levels nested below a block: 0 for a leaf or for a subsystem holding no
// other. Together with depthOf it tells how deep a moved subsystem's contents would end up.
int heightOf(const ModelDescription& model, const std::string& id)
{
    int height = 0;
    for (const BlockDesc* c : model.children(id)) {
        if (c->kind == BlockKind::Subsystem) {
            height = std::max(height, 1 + heightOf(model, c->id));
        }
    }
    return height;
}

// Display names must be unique within one graph. The block being renamed is among the children
// looked at, so renaming it to the name it already has is refused too.
bool nameFree(const ModelDescription& model, const std::string& parent, const std::string& name)
{
    for (const BlockDesc* c : model.children(parent)) {
        if (c->displayName() == name) {
            return false;
        }
    }
    return true;
}

// The input ports of a block as the description knows them: a subsystem's data inputs, then one per
// control port in the builder's order.
int inputsOf(const ModelDescription& model, const BlockDesc& b)
{
    int n = lbtest::numInputs(b.kind, b.params);
    if (b.kind == BlockKind::Subsystem) {
        for (const BlockDesc* c : model.children(b.id)) {
            // Only control ports count here: the data ports are already in the subsystem's
            // parameters, and counting the Inport blocks as well would count them twice.
            n += isControlKind(c->kind) ? 1 : 0;
        }
    }
    return n;
}

// Unlike the inputs, the outputs follow from kind and parameters alone, since nothing inside a
// subsystem adds an output to it.
int outputsOf(const BlockDesc& b)
{
    return lbtest::numOutputs(b.kind, b.params);
}

// Returns the root graph for an empty id and null when the block is unknown. applyToLive
// dereferences the result, relying on applicable() having found the parent among the description's
// subsystems.
vnGraph* graphOf(LangBlocksHost& host, const BuiltModel& built, const std::string& parent)
{
    if (parent.empty()) {
        return &host.builder().root();
    }
    VNBlock* owner = built.block(parent);
    return owner == nullptr ? nullptr : owner->getOwnedGraph();
}

// The input port of its subsystem that a control port serves: after the data inputs, the control
// ports in kind order (enable, trigger, action).
int controlInputIndex(const ModelDescription& model, const BlockDesc& subsystem, BlockKind kind)
{
    int index = lbtest::numInputs(subsystem.kind, subsystem.params);
    for (const BlockDesc* c : model.children(subsystem.id)) {
        // Counts the control ports of smaller kinds, so the enumerators must stay in port order.
        // With two data inputs, an Enable and a Trigger, the Enable is at 2 and the Trigger at 3.
        // The comparison is strict, so the result is the same whether or not the block itself is
        // already listed.
        index += isControlKind(c->kind) && static_cast<int>(c->kind) < static_cast<int>(kind) ? 1 : 0;
    }
    return index;
}

// The port blocks a new subsystem comes with, listed after it.
void addWithPorts(ModelDescription& model, const BlockDesc& block)
{
    // The subsystem goes in ahead of its port blocks, which name it as their parent.
    model.add(block);
    if (block.kind != BlockKind::Subsystem) {
        return;
    }
    const int in = lbtest::numInputs(block.kind, block.params);
    const int out = lbtest::numOutputs(block.kind, block.params);
    for (int i = 1; i <= in; ++i) {
        // The ids derive from the subsystem's: b3 with two inputs gets b3.In1 and b3.In2.
        // applyToLive relies on this same scheme to map the ids to live blocks. Port numbers start
        // at 1, whereas the ports of lines start at 0.
        model.add({block.id + ".In" + std::to_string(i), block.id, BlockKind::Inport, {{"Port", std::to_string(i)}},
                   "In" + std::to_string(i)});
    }
    for (int i = 1; i <= out; ++i) {
        model.add({block.id + ".Out" + std::to_string(i), block.id, BlockKind::Outport, {{"Port", std::to_string(i)}},
                   "Out" + std::to_string(i)});
    }
}

// Names that blocks of a named kind must start with.
std::string nameFor(BlockKind kind, const std::string& id)
{
    // An empty result means that the kind puts no condition on its names. Called with an empty id
    // it yields the bare prefix, which applicable() uses to test a new name.
    switch (kind) {
    case BlockKind::EventListener:
        return "Event Listener " + id;
    case BlockKind::UnitConfig:
        return "Unit System Configuration " + id;
    case BlockKind::IdealClock:
        return "Ideal Clock " + id;
    default:
        return {};
    }
}

// Applies the edit to the live diagram; false when the diagram refused it (nothing changed then).
bool applyToLive(const Edit& e, LangBlocksHost& host, BuiltModel& built, const ModelDescription& model)
{
    // The edit must have passed applicable(), and the description must still be the one from
    // before the edit: ids are looked up in it without further checks, and the removal below finds
    // the doomed subtree there.
    vntest::DiagramBuilder& b = host.builder();
    switch (e.op) {
    case EditOp::AddBlock: {
        vnGraph* graph = graphOf(host, built, e.block.parent);
        try {
            lbtest::addBlock(host, e.block, *graph, built);
        } catch (...) {
            // addBlock may have entered the id before it threw. An entry left behind would point
            // to a block that the diagram does not hold.
            built.blocks.erase(e.block.id);
            return false;
        }
        if (e.block.kind == BlockKind::Subsystem) {
            // Its port blocks by the ids the description gives them.
            ModelDescription ports;
            // A scratch description yields the same port ids and names that applyToDescription
            // will add afterwards, so later edits can address these blocks by id.
            addWithPorts(ports, e.block);
            for (const BlockDesc& p : ports.blocks) {
                if (isPortKind(p.kind)) {
                    // The builder has already made the port blocks; they are found by name in the
                    // new subsystem's own graph.
                    built.blocks[p.id] = built.block(e.block.id)->getOwnedGraph()->findBlock(fl::i18n::to_ustring(p.name));
                }
            }
        }
        // The owner is given as a description id, so it is set through setParam, which receives
        // the map from ids to live blocks.
        if (const auto owner = e.block.params.find("Owner"); owner != e.block.params.end()) {
            lbtest::setParam(*built.block(e.block.id), e.block.kind, "Owner", owner->second, built);
        }
        return true;
    }
    case EditOp::Remove:
    case EditOp::DeleteModelBlock: {
        VNBlock* block = built.block(e.id);
        // The value chooses the state in which the block dies. With "released" it gives up its
        // compiled information first; with the generator's other value, "failed", it is destroyed
        // as it stands.
        if (e.op == EditOp::DeleteModelBlock && e.value == "released") {
            dynamic_cast<ModelRefBlock&>(*block).destroyCompiledInformation(false);
        }
        b.destroy(*block);
        // The description still lists the block and its contents, so the ids of the whole subtree
        // can be dropped from the map, whose pointers now lead nowhere.
        for (const BlockDesc& d : model.blocks) {
            if (model.within(d.id, e.id)) {
                built.blocks.erase(d.id);
            }
        }
        if (e.op == EditOp::DeleteModelBlock && b.diagram().getCompBD() != nullptr) {
            // The engine's walk of the compiled model-block list, on the diagram still compiled.
            SetCompiledModelBlockIndices(&b.diagram());
        }
        return true;
    }
    case EditOp::Move:
        try {
            // A move the diagram refuses throws. Returning false then keeps the caller from moving
            // the block in the description.
            b.move(*built.block(e.id), *graphOf(host, built, e.target));
        } catch (...) {
            return false;
        }
        return true;
    case EditOp::Connect:
        b.connect(*built.block(e.line.src), e.line.srcPort, *built.block(e.line.dst), e.line.dstPort);
        return true;
    case EditOp::Disconnect:
        // The result is the builder's own: when no line was taken away the edit counts as refused.
        return b.disconnect(*built.block(e.line.dst), e.line.dstPort);
    case EditOp::SetParam:
        // Width is kept among the description's parameters, but on the live block it is a property
        // of port 0 that the builder sets.
        if (e.key == "Width") {
            b.setWidth(*built.block(e.id), false, 0, std::stoi(e.value));
            return true;
        }
        lbtest::setParam(*built.block(e.id), model.find(e.id)->kind, e.key, e.value, built);
        return true;
    case EditOp::DeleteUndo: {
        VNBlock* block = built.block(e.id);
        // Graph and name are read while the block is still in the diagram, because they are needed
        // to put it back.
        vnGraph* graph = block->getGraph();
        const std::u16string name = block->getName();
        std::unique_ptr<VNBlock> taken = b.remove(*block);
        try {
            // The same object goes back in, so the block pointer and the id map's entry are used
            // unchanged afterwards.
            b.adopt(std::move(taken), name, graph);
        } catch (...) {
            // Gone for good: the undo failed, which the comparison shows.
            built.blocks.erase(e.id);
            // Rethrown rather than answered with false, since false promises that nothing changed
            // and the block is already out of the diagram.
            throw;
        }
        // The width does not travel through setParam, so it is set again from the description,
        // with 1 when none is given.
        if (model.find(e.id)->kind == BlockKind::Source) {
            b.setWidth(*block, false, 0, std::stoi(model.find(e.id)->param("Width", "1")));
        }
        // The lines are drawn again in the order in which the description lists them.
        // applyToDescription moves the same lines to the end of its list in that order, so that a
        // fresh build draws them alike.
        for (const LineDesc& l : model.lines) {
            if (l.src == e.id || l.dst == e.id) {
                b.connect(*built.block(l.src), l.srcPort, *built.block(l.dst), l.dstPort);
            }
        }
        return true;
    }
    case EditOp::Duplicate: {
        VNBlock* original = built.block(e.id);
        try {
            // The clone is owned by a smart pointer from the start, so it is freed if adopting it
            // throws. It gets the description's name for the copy and lands in the same graph as
            // the block it was made from; no lines are copied.
            VNBlock& copy = b.adopt(std::unique_ptr<VNBlock>(original->Clone()), fl::i18n::to_ustring(e.block.displayName()),
                                    original->getGraph());
            built.blocks[e.block.id] = &copy;
            if (e.block.kind == BlockKind::Source) {
                b.setWidth(copy, false, 0, std::stoi(e.block.param("Width", "1")));
            }
        } catch (...) {
            // After a refusal the new id must not stay in the map, because the description will
            // not get the block either.
            built.blocks.erase(e.block.id);
            return false;
        }
        return true;
    }
    }
    return false;
}

// The engine's answers this suite relies on: compile targets for model blocks (none for the model
// "fails", so that its creation fails), and the verification streams of assertions switched on.
struct Engine {
    Engine()
    {
        // The answer is worked out per call, so a target belongs to the block and the root diagram
        // that asked for it, and a model name changed by an edit counts at the next compile.
        contexts.engine.rec.answerWith("createModelRefCompTgt", [](const vntest::RecordedCall& call) -> vnMdlRefCompTgt* {
            auto* block = dynamic_cast<ModelRefBlock*>(call.arg<VNBlock*>(0));
            if (block == nullptr || block->getGrParamUValue(mdlref::prm::ModelName, false) == u"fails") {
                return nullptr;
            }
            // The referenced model's compiled interface: a valid target of double ports.
            auto* target = new vntest::RecordingCompTgt(block, call.arg<VNRootBD*>(1));
            target->rec.answer("isValidTarget", true);
            target->rec.answer("getSampleTimeInheritanceRule", 1);
            for (const char* op : {"getPreCompInputPortDataType", "getPreCompOutputPortDataType"}) {
                // Stands in for both type queries: the data type is written through the second
                // argument, and the null diagnostic returned reports no error.
                target->rec.answerWith(op, [](const vntest::RecordedCall& c) {
                    *c.arg<int*>(1) = 0;
                    return static_cast<vnsvDiagnosticImpl*>(nullptr);
                });
            }
            return target;
        });
    }
    // Clears the recorded calls but must leave the answers installed by the constructor, which
    // every later compile on this engine needs.
    void forget()
    {
        contexts.engine.rec.clearCalls();
        contexts.graphical.rec.clearCalls();
        contexts.graphicalEngine.rec.clearCalls();
    }

    // Installed for as long as the Engine lives, so any diagram that is to use these contexts has
    // to be built after it and destroyed before it.
    vntest::ScopedEngineContexts contexts;
    vnfeature::ScopedValue verify{*VNFEAT_VerifyResultForAssert, 1};
};

// Builds the compile options with a feed that drives the Source blocks. The options hold raw block
// pointers and so must not outlive the diagram they were made for.
lbtest::FullCompileOptions optionsFor(const ModelDescription& model, const BuiltModel& built)
{
    lbtest::FullCompileOptions options;
    struct Fed {
        VNBlock* block;
        double value;
        int width;
    };
    std::vector<Fed> sources;
    for (const BlockDesc& d : model.blocks) {
        if (d.kind == BlockKind::Source) {
            // A source that the build refused has no live block and is skipped.
            if (VNBlock* block = built.block(d.id)) {
                sources.push_back({block, std::stod(d.param("Value", "1")), std::stoi(d.param("Width", "1"))});
            }
        }
    }
    // The list is captured by value because the callback runs after this function has returned.
    options.feed = [sources](vntest::SimulationStepper& sim, int step) {
        for (const Fed& f : sources) {
            std::vector<double> values;
            for (int k = 0; k < f.width; ++k) {
                // The value depends on source, step and element, so a value kept from an earlier
                // step or taken from a neighbouring element shows. With Value 3 and Width 2, step
                // 4 feeds 7 and 8.
                values.push_back(f.value + step + k);
            }
            sim.setOutput<double>(*f.block, 0, values);
        }
    };
    return options;
}

// What the blocks themselves answer after the compile, besides what the host's compile made of them:
// their own virtuality, the Goto a From was linked to and the one it resolves to, and per subsystem
// whether it is an atomic unit and the configurators its caches and its graph hold. A stale cache in
// the product shows here even where the host recomputes the compile's structure. Pointers are only
// followed to blocks and managers still in the diagram: a dangling one is an answer too.
void addOwnAnswers(vntest::CompiledAnswers& answers, LangBlocksHost& host)
{
    // A From keeps the Goto of the last compile that linked it: the link is this compile's answer only
    // when the compile got through (else the live diagram answers an earlier compile's link).
    bool linked = true;
    for (const auto& [key, value] : answers.entries()) {
        // rfind with position 0 matches at the start of the text only, so an error of another
        // phase that merely mentions a compile further on does not count.
        if (key == "error" && (value.rfind("compile", 0) == 0 || value.rfind("parameters", 0) == 0 ||
                               value.rfind("pre-compile", 0) == 0)) {
            linked = false;
        }
    }
    std::vector<VNBlock*> blocks;
    lbtest::everyBlock(&host.builder().root(), blocks);
    // Membership in this set is tested by address alone, which lets a stale pointer be recognised
    // without reading through it.
    const std::set<const VNBlock*> present(blocks.begin(), blocks.end());
    std::set<const ConfiguratorBlockMgr*> managers;
    for (const VNBlock* b : blocks) {
        // A manager counts as present when a configurator block still in the diagram refers to it.
        // A cached manager outside this set is reported as gone and never dereferenced.
        if (const auto* c = dynamic_cast<const ConfiguratorBlock*>(b); c != nullptr && c->getConfiguratorBlockMgr() != nullptr) {
            managers.insert(c->getConfiguratorBlockMgr());
        }
    }
    const auto blockText = [&](const VNBlock* b) {
        // The order of the tests matters: null first, then membership, and the path is taken only
        // of a block known to exist.
        return b == nullptr ? std::string("-") : present.count(b) != 0 ? vntest::pathOf(b) : std::string("(gone)");
    };
    const auto managerText = [&](const ConfiguratorBlockMgr* m) {
        return m == nullptr ? std::string("-")
                            : managers.count(m) != 0 ? blockText(m->mConfiguratorBlock) : std::string("(gone)");
    };
    for (const VNBlock* b : blocks) {
        const std::string path = vntest::pathOf(b);
        answers.add(path + " virtual", b->isVirtual() ? "1" : "0");
        if (const auto* from = dynamic_cast<const FromBlk*>(b)) {
            // The linked Goto and the best guess are given side by side. The best guess is asked
            // for even after a failed compile, when the link is replaced by a fixed text on both
            // sides.
            answers.add(path + " Goto", (linked ? blockText(from->GetGotoBlock()) : std::string("(not linked)")) +
                                            " resolves to " + blockText(from->GetBestGuessGotoBlock()));
        }
        if (const auto* ss = dynamic_cast<const SubsystemBlock*>(b)) {
            std::string configurators;
            for (int k = CONFIGURATOR_STATE_CONTROL; k <= CONFIGURATOR_EVENT_LISTENER; ++k) {
                // A pair is written with the subsystem's cache entry first and the manager found
                // for its content graph second, with a dash where there is none. Index 0 takes no
                // separator before it.
                configurators += (k == 0 ? "" : ", ") + managerText(ConfiguratorBlockMgr::getSubsystemCacheEntry(ss, k)) +
                                 "/" + managerText(ConfiguratorBlockMgr::getContentGraphMgr(ss, k));
            }
            answers.add(path + " atomic unit", ss->determineIsAtomicUnit() ? "1" : "0");
            answers.add(path + " configurators (handed down/in its graph)", configurators);
        }
    }
}

// The live diagram holds every block of its description (it refused the edits it did not take):
// the fresh build must take them all too.
constexpr char kRefused[] = "blocks the build refused";

// The engine evaluates the variant choices as it compiles: a choice set before the variant's controls
// changed (which clears it) still holds for the compile.
void evaluateVariants(const ModelDescription& model, const BuiltModel& built)
{
    // Both sides go through this just before compiling, so neither starts with a choice that an
    // earlier parameter change has cleared. Blocks without an Active parameter, or refused by the
    // build, are left alone.
    for (const BlockDesc& d : model.blocks) {
        if (d.kind == BlockKind::VariantSource || d.kind == BlockKind::VariantSink) {
            if (VNBlock* block = built.block(d.id); block != nullptr && d.params.count("Active") != 0) {
                lbtest::setParam(*block, d.kind, "Active", d.param("Active"), built);
            }
        }
    }
}

vntest::CompiledAnswers compileLive(LangBlocksHost& host, const ModelDescription& model, const BuiltModel& built,
                                    Engine& engine)
{
    evaluateVariants(model, built);
    // Forgetting comes right before the compile, so that calls recorded during edits or by the
    // other diagram's compile do not mix with this one's.
    engine.forget();
    host.builder().blockContext().rec.clearCalls();
    vntest::CompiledAnswers answers;
    // Entered so that the live side has the key as well. A fresh build that refuses nothing also
    // answers with a dash; any refusal then shows as a difference.
    answers.add(kRefused, "-");
    const vntest::CompiledAnswers compiled = lbtest::fullCompile(host, optionsFor(model, built));
    for (const auto& [key, value] : compiled.entries()) {
        answers.add(key, value);
    }
    addOwnAnswers(answers, host);
    return answers;
}

// The fresh diagram is open beside the live one, so it has a name of its own (blocks find each other
// by full path); its answers are read with the live diagram's name.
constexpr char16_t kFreshName[] = u"fresh_m";

// Replaces every occurrence, also those in the middle of error texts: "fresh_m/b1 virtual" becomes
// "m/b1 virtual". A text without the name comes back unchanged.
std::string withLiveName(std::string text)
{
    const std::string fresh = fl::i18n::to_string(kFreshName);
    // Built by appending: g++ 12 at -O3 warns falsely (-Wrestrict) on a replace with a literal.
    std::string out;
    std::size_t from = 0;
    for (std::size_t at = text.find(fresh); at != std::string::npos; at = text.find(fresh, from)) {
        out.append(text, from, at - from);
        out += 'm';
        // The search goes on behind the match in the input text, so text already written to the
        // output is not searched again.
        from = at + fresh.size();
    }
    out.append(text, from, std::string::npos);
    return out;
}

// Builds, compiles and discards a second diagram while the live one stays open, both on the same
// engine contexts. Nothing of the diagram leaves this function: the answers are text, and the host
// is destroyed on return.
vntest::CompiledAnswers compileFresh(const ModelDescription& model, Engine& engine)
{
    LangBlocksHost fresh(kFreshName);
    std::vector<std::string> refused;
    std::vector<std::string> reasons;
    // With the two lists passed in, refusals are collected and the rest of the model is built, so
    // a refused block ends up as an answer rather than as an exception.
    const BuiltModel built = lbtest::build(model, fresh, &refused, &reasons);
    evaluateVariants(model, built);
    // The build itself has just made calls on the shared engine, and the live compile before it
    // did too.
    engine.forget();
    vntest::CompiledAnswers answers;
    std::string refusals;
    for (std::size_t i = 0; i < refused.size(); ++i) {
        // The reasons run parallel to the refused ids, so one index serves both lists.
        refusals += (i == 0 ? "" : "; ") + refused[i] + ": " + reasons[i];
    }
    answers.add(kRefused, refusals.empty() ? "-" : withLiveName(refusals));
    vntest::CompiledAnswers named = lbtest::fullCompile(fresh, optionsFor(model, built));
    addOwnAnswers(named, fresh);
    // The renaming comes last, once the block answers have been added, so that keys and values of
    // both kinds carry the live diagram's name.
    for (const auto& [key, value] : named.entries()) {
        answers.add(withLiveName(key), withLiveName(value));
    }
    return answers;
}

} // namespace

// One line per edit for the reports. Ports of lines are printed as they are stored, counting from
// 0, while a Port parameter counts from 1.
std::string Edit::text() const
{
    switch (op) {
    case EditOp::AddBlock: {
        std::string t = "add " + std::string(lbtest::kindName(block.kind)) + " " + block.id + " to " +
                        (block.parent.empty() ? "(root)" : block.parent);
        for (const auto& [k, v] : block.params) {
            t += " " + k + "=" + v;
        }
        return t;
    }
    case EditOp::Remove:
        return "remove " + id;
    case EditOp::Move:
        return "move " + id + " to " + (target.empty() ? "(root)" : target);
    case EditOp::Connect:
        return "connect " + line.src + ":" + std::to_string(line.srcPort) + " -> " + line.dst + ":" +
               std::to_string(line.dstPort);
    case EditOp::Disconnect:
        return "disconnect " + line.dst + ":" + std::to_string(line.dstPort);
    case EditOp::SetParam:
        return "set " + id + " " + key + "=" + value;
    case EditOp::DeleteModelBlock:
        return "delete model block " + id + " (" + value + ")";
    case EditOp::Duplicate:
        return "duplicate " + id + " as " + block.id;
    case EditOp::DeleteUndo:
        return "delete " + id + ", then undo";
    }
    return "?";
}

// Decides from the description alone whether an edit makes sense, and so guards the unchecked
// lookups in applyToLive and applyToDescription. The generator uses it to filter its draws, and
// run() uses it to skip edits whose blocks vanished when shrinking took an earlier edit out. A
// true result does not bind the diagram, which may still refuse.
bool applicable(const Edit& e, const ModelDescription& model)
{
    switch (e.op) {
    case EditOp::AddBlock: {
        const BlockDesc* parent = e.block.parent.empty() ? nullptr : model.find(e.block.parent);
        // A null parent may mean the root graph or an unknown id, so the empty string has to be
        // told apart before the parent is required to be a subsystem.
        if (model.find(e.block.id) != nullptr || (!e.block.parent.empty() && !isSubsystem(parent)) ||
            !nameFree(model, e.block.parent, e.block.displayName())) {
            return false;
        }
        if (e.block.parent.empty() && (isControlKind(e.block.kind) || isIteratorKind(e.block.kind))) {
            return false;
        }
        // At most one control port of a kind per subsystem: controlInputIndex identifies the port
        // by its kind, and a second one of the same kind would get the same index.
        if (isControlKind(e.block.kind)) {
            for (const BlockDesc* c : model.children(e.block.parent)) {
                if (c->kind == e.block.kind) {
                    return false;
                }
            }
        }
        if (e.block.kind == BlockKind::Subsystem && depthOf(model, e.block.parent) >= kMaxDepth) {
            return false;
        }
        // Port blocks arise only together with their subsystem.
        return !isPortKind(e.block.kind);
    }
    case EditOp::Remove: {
        const BlockDesc* b = model.find(e.id);
        return b != nullptr && !isPortKind(b->kind);
    }
    case EditOp::DeleteModelBlock: {
        const BlockDesc* b = model.find(e.id);
        // applyToLive casts the block to a reference of the model-block class, which would throw
        // for another kind.
        return b != nullptr && b->kind == BlockKind::ModelBlock;
    }
    case EditOp::Move: {
        const BlockDesc* b = model.find(e.id);
        const BlockDesc* to = e.target.empty() ? nullptr : model.find(e.target);
        // A subsystem may not go into itself or its own contents, which would cut the subtree off
        // from the root. Control ports stay put, because the Move step of applyToDescription
        // renumbers no subsystem inputs.
        if (b == nullptr || isPortKind(b->kind) || isControlKind(b->kind) || b->parent == e.target ||
            (!e.target.empty() && (!isSubsystem(to) || model.within(e.target, e.id)))) {
            return false;
        }
        if (e.target.empty() && isIteratorKind(b->kind)) {
            return false;
        }
        // The moved subsystem adds one level and its contents add their height. With a height of 2
        // it may go into a graph of depth 2, since 2 + 1 + 2 is 5, but not into one of depth 3.
        if (b->kind == BlockKind::Subsystem && depthOf(model, e.target) + 1 + heightOf(model, e.id) > kMaxDepth) {
            return false;
        }
        return nameFree(model, e.target, b->displayName());
    }
    case EditOp::Connect: {
        const BlockDesc* s = model.find(e.line.src);
        const BlockDesc* d = model.find(e.line.dst);
        // A line joins two blocks of the same graph, and an input takes a single line, so an
        // occupied input is refused rather than overwritten.
        return s != nullptr && d != nullptr && s->parent == d->parent && e.line.srcPort < outputsOf(*s) &&
               e.line.dstPort < inputsOf(model, *d) && model.lineInto(e.line.dst, e.line.dstPort) == nullptr;
    }
    case EditOp::Disconnect:
        return model.lineInto(e.line.dst, e.line.dstPort) != nullptr;
    case EditOp::DeleteUndo: {
        const BlockDesc* b = model.find(e.id);
        // Undo puts back a single block and the lines at it. A subsystem's contents or a control
        // port's input on the subsystem outside are beyond that, so these kinds are refused.
        return b != nullptr && !isSubsystem(b) && !isPortKind(b->kind) && !isControlKind(b->kind);
    }
    case EditOp::Duplicate: {
        const BlockDesc* b = model.find(e.id);
        // The copy's description was drawn up when the edit was generated, so kind and parent are
        // checked against the source block as it is now. A move in between makes the edit
        // inapplicable.
        return b != nullptr && b->kind == e.block.kind && isDuplicable(b->kind) && model.find(e.block.id) == nullptr &&
               e.block.parent == b->parent && nameFree(model, b->parent, e.block.displayName());
    }
    case EditOp::SetParam: {
        const BlockDesc* b = model.find(e.id);
        // For this operation the edit's block carries just the kind that the key was chosen for.
        // An id that now names another kind would receive a parameter it does not know.
        if (b == nullptr || b->kind != e.block.kind) {
            return false;
        }
        if (e.key == "Name") {
            // For kinds without a required prefix nameFor returns an empty string, which any name
            // starts with, so the last test restricts just the named kinds.
            return !isPortKind(b->kind) && !isControlKind(b->kind) && nameFree(model, b->parent, e.value) &&
                   e.value.rfind(nameFor(b->kind, ""), 0) == 0;
        }
        if (e.key == "Owner") {
            const BlockDesc* owner = model.find(e.value);
            // The owner may have been removed since the edit was drawn, and setting the parameter
            // needs its live block.
            return owner != nullptr && owner->kind == BlockKind::StateOwner;
        }
        if (isPortKind(b->kind) && e.key == "Port") {
            const BlockDesc* ss = model.find(b->parent);
            const int n = b->kind == BlockKind::Inport ? lbtest::numInputs(ss->kind, ss->params)
                                                      : lbtest::numOutputs(ss->kind, ss->params);
            const int to = std::stoi(e.value);
            // The number has to be one of the subsystem's ports, counted from 1, and a real
            // change; the ports between the old and the new number shift to make room.
            return to >= 1 && to <= n && to != std::stoi(b->param("Port"));
        }
        // Other keys are accepted without a look at their value, which is left to the generator to
        // choose well.
        return true;
    }
    }
    return false;
}

// Repeats on the description what the diagram did with a successful edit, including its effect on
// lines. A fresh build from the result must equal the live diagram, so any renumbering the diagram
// does belongs here as well. The edit must have passed applicable() on this same description.
void applyToDescription(const Edit& e, ModelDescription& model)
{
    switch (e.op) {
    case EditOp::AddBlock:
        if (isControlKind(e.block.kind)) {
            // A new input port on the subsystem: the later control ports move down with their lines.
            const BlockDesc& ss = *model.find(e.block.parent);
            const int index = controlInputIndex(model, ss, e.block.kind);
            // With two data inputs and a Trigger at port 2, a new Enable takes index 2, and the
            // line into the Trigger moves to port 3.
            for (LineDesc& l : model.lines) {
                if (l.dst == ss.id && l.dstPort >= index) {
                    ++l.dstPort;
                }
            }
        }
        addWithPorts(model, e.block);
        break;
    case EditOp::Remove:
    case EditOp::DeleteModelBlock:
        // This has to come before the subtree is removed, since the index depends on the block's
        // kind and parent.
        if (const BlockDesc* b = model.find(e.id); b != nullptr && isControlKind(b->kind)) {
            // Its input port on the subsystem goes with its line; the later ports move up.
            const BlockDesc& ss = *model.find(b->parent);
            const int index = controlInputIndex(model, ss, b->kind);
            // The port's own line is erased before the others are lowered; the other way round,
            // the line from the next port would land on this index and be erased with it.
            std::erase_if(model.lines, [&](const LineDesc& l) { return l.dst == ss.id && l.dstPort == index; });
            for (LineDesc& l : model.lines) {
                if (l.dst == ss.id && l.dstPort > index) {
                    --l.dstPort;
                }
            }
        }
        model.removeSubtree(e.id);
        break;
    case EditOp::Move: {
        // Only lines ending at the block itself go. Those inside a moved subsystem join blocks
        // whose parent does not change, so they stay.
        std::erase_if(model.lines, [&](const LineDesc& l) { return l.src == e.id || l.dst == e.id; });
        auto it = std::find_if(model.blocks.begin(), model.blocks.end(), [&](const BlockDesc& b) { return b.id == e.id; });
        BlockDesc moved = *it;
        model.blocks.erase(it);
        moved.parent = e.target;
        // The block goes to the end of the list while its contents keep their places, so a
        // subsystem can stand behind its own children. Code that walks the list must not count on
        // parents coming first.
        model.blocks.push_back(std::move(moved));
        break;
    }
    case EditOp::Connect:
        model.lines.push_back(e.line);
        break;
    case EditOp::Disconnect:
        std::erase_if(model.lines, [&](const LineDesc& l) { return l.dst == e.line.dst && l.dstPort == e.line.dstPort; });
        break;
    case EditOp::Duplicate:
        // The copy starts without lines, as on the live diagram.
        model.add(e.block);
        break;
    case EditOp::DeleteUndo: {
        auto it = std::find_if(model.blocks.begin(), model.blocks.end(), [&](const BlockDesc& b) { return b.id == e.id; });
        BlockDesc back = *it;
        model.blocks.erase(it);
        model.blocks.push_back(std::move(back));
        std::vector<LineDesc> others;
        std::vector<LineDesc> own;
        for (const LineDesc& l : model.lines) {
            (l.src == e.id || l.dst == e.id ? own : others).push_back(l);
        }
        others.insert(others.end(), own.begin(), own.end());
        model.lines = std::move(others);
        break;
    }
    case EditOp::SetParam: {
        BlockDesc& b = *model.find(e.id);
        if (e.key == "Name") {
            // The name is a field of its own, not a parameter, so the step ends here and nothing
            // is written to the parameters.
            b.name = e.value;
            break;
        }
        if (isPortKind(b.kind) && e.key == "Port") {
            // The block takes the number; those between shift by one, and so do the subsystem's
            // ports with their lines.
            const int from = std::stoi(b.param("Port"));
            const int to = std::stoi(e.value);
            // Maps old port numbers to new ones. Moving port 1 to 3 gives 1 to 3, 2 to 1 and 3 to
            // 2, with 4 unchanged; moving 3 to 1 gives 3 to 1, 1 to 2 and 2 to 3.
            const auto moved = [&](int n) {
                if (n == from) {
                    return to;
                }
                if (from < to && n > from && n <= to) {
                    return n - 1;
                }
                if (to < from && n >= to && n < from) {
                    return n + 1;
                }
                return n;
            };
            // The renumbered block is among these and gets its new number here too. Its old number
            // was read beforehand, so changing it in the loop does no harm to the mapping.
            for (BlockDesc& other : model.blocks) {
                if (other.parent == b.parent && other.kind == b.kind) {
                    other.params["Port"] = std::to_string(moved(std::stoi(other.param("Port"))));
                }
            }
            for (LineDesc& l : model.lines) {
                // Inputs behind the data inputs belong to control ports and keep their place. Line
                // ports count from 0 and port numbers from 1, hence the shift: with port 1 moving
                // to 3, a line at index 0 ends at index 2.
                if (b.kind == BlockKind::Inport && l.dst == b.parent && l.dstPort < lbtest::numInputs(BlockKind::Subsystem, model.find(b.parent)->params)) {
                    l.dstPort = moved(l.dstPort + 1) - 1;
                } else if (b.kind == BlockKind::Outport && l.src == b.parent) {
                    l.srcPort = moved(l.srcPort + 1) - 1;
                }
            }
            break;
        }
        // The period adds no port, so a change of it leaves the lines alone.
        if (b.kind == BlockKind::Integrator && e.key != "Period") {
            // The ports by their role: a line stays with its role's port, and goes when the role does.
            const auto roles = [](const std::map<std::string, std::string>& params, bool inputs) {
                // The main port comes first and the optional ones follow in a fixed order, present
                // when their parameter is "1". A role's position in the list is its port index.
                std::vector<std::string> r{inputs ? "u" : "y"};
                for (const char* key : inputs ? std::vector<const char*>{"Reset", "ICPort"}
                                              : std::vector<const char*>{"SatPort", "StatePort"}) {
                    const auto it = params.find(key);
                    if (it != params.end() && it->second == "1") {
                        r.emplace_back(key);
                    }
                }
                return r;
            };
            // The block's own parameters keep the old state until the end of this case, which
            // allows the port lists before and after the change to be compared.
            std::map<std::string, std::string> after = b.params;
            after[e.key] = e.value;
            for (const bool inputs : {true, false}) {
                const std::vector<std::string> from = roles(b.params, inputs);
                const std::vector<std::string> to = roles(after, inputs);
                std::vector<LineDesc> kept;
                for (LineDesc l : model.lines) {
                    if ((inputs ? l.dst : l.src) == b.id) {
                        int& port = inputs ? l.dstPort : l.srcPort;
                        // With Reset and ICPort on, the inputs are u, Reset, ICPort. Turning Reset
                        // off leaves u, ICPort: a line at port 1 is dropped, and a line at port 2
                        // finds its role at position 1.
                        const auto at = std::find(to.begin(), to.end(), from[static_cast<std::size_t>(port)]);
                        if (at == to.end()) {
                            // The role no longer exists, so the line is not taken over into the
                            // kept ones.
                            continue;
                        }
                        port = static_cast<int>(at - to.begin());
                    }
                    kept.push_back(l);
                }
                model.lines = std::move(kept);
            }
        }
        // Without the output port there is nothing left for a line from this block to start at.
        if (b.kind == BlockKind::Enable && e.key == "ShowOutputPort" && e.value != "1") {
            std::erase_if(model.lines, [&](const LineDesc& l) { return l.src == b.id; });
        }
        if ((b.kind == BlockKind::VariantSource && e.key == "Inputs") ||
            (b.kind == BlockKind::VariantSink && e.key == "Outputs")) {
            // The lines at ports that go, go with them.
            const int n = std::stoi(e.value);
            std::erase_if(model.lines, [&](const LineDesc& l) {
                // Only the side with the variable number of ports is trimmed. Going from four
                // choices to two drops the lines at ports 2 and 3 and keeps those at 0 and 1; a
                // higher number drops none.
                return b.kind == BlockKind::VariantSource ? l.dst == b.id && l.dstPort >= n : l.src == b.id && l.srcPort >= n;
            });
        }
        // Written last, because the steps above still need the old values.
        b.params[e.key] = e.value;
        break;
    }
    }
}

// ---- the generator --------------------------------------------------------------------------------------

namespace {

// Draws from the caller's engine by reference, so the state moves on for whoever uses the engine
// next. The order of the draws is therefore part of what a seed means: one more draw anywhere
// changes everything generated after it. The standard leaves the distributions' algorithms open,
// so another standard library may give another sequence for the same seed.
class Rng {
public:
    explicit Rng(std::mt19937_64& rng) : mRng(rng) {}
    // Both ends are included, and lo must not be greater than hi.
    int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(mRng); }
    bool chance(double p) { return std::uniform_real_distribution<double>(0.0, 1.0)(mRng) < p; }
    // The list must not be empty, which would ask for a number between 0 and -1. The result refers
    // into the list, so the list has to outlive its use.
    template <class T>
    const T& pick(const std::vector<T>& v)
    {
        return v[static_cast<std::size_t>(between(0, static_cast<int>(v.size()) - 1))];
    }

private:
    std::mt19937_64& mRng;
};

// Few tags for the Goto, From and visibility blocks, so that several blocks often share one and
// have to be matched by scope.
const std::vector<std::string> kTags{"A", "B", "C"};
const std::vector<std::string> kVisibilities{"local", "scoped", "global"};

// The leaf kinds the generator places, by weight.
const std::vector<std::pair<BlockKind, int>> kLeaves{
    {BlockKind::Source, 10},       {BlockKind::Sink, 6},         {BlockKind::Gain, 6},
    {BlockKind::Goto, 4},          {BlockKind::From, 5},         {BlockKind::TagVisibility, 2},
    {BlockKind::VariantSource, 2}, {BlockKind::VariantSink, 2},  {BlockKind::ModelBlock, 2},
    {BlockKind::StateOwner, 2},    {BlockKind::StateReader, 2},  {BlockKind::StateWriter, 2},
    {BlockKind::Assertion, 4},     {BlockKind::Integrator, 3},   {BlockKind::EventListener, 1},
    {BlockKind::UnitConfig, 1},    {BlockKind::IdealClock, 1},   {BlockKind::FcnCallLatch, 1},
    {BlockKind::FcnCallSplit, 1},  {BlockKind::AsyncTaskSpec, 1}, {BlockKind::ParamReader, 1},
    {BlockKind::ParamWriter, 1},   {BlockKind::EventDomainConfig, 1}, {BlockKind::Ground, 2},
};

const std::vector<std::string> kPeriods{"0.1", "0.2", "0.3", "0.5"};

// The subsystem kinds: what goes inside a new subsystem besides its ports.
enum class SubsystemFlavour { Virtual, Atomic, Enabled, Triggered, EnabledTriggered, FunctionCall, Action, ForEach,
                              ForEachSharedState, For, While };

// The graphs blocks may go into: the root graph and every subsystem.
std::vector<std::string> graphsOf(const ModelDescription& model)
{
    // The root graph comes first, which generateEdit relies on when it skips it to get the
    // subsystems.
    std::vector<std::string> graphs{""};
    for (const BlockDesc& b : model.blocks) {
        if (b.kind == BlockKind::Subsystem) {
            graphs.push_back(b.id);
        }
    }
    return graphs;
}

// Makes block descriptions with fresh ids. It does not change the model except in wire(); the
// caller adds what it gets. The options are held by reference and must outlive the generator.
class Generator {
public:
    Generator(std::mt19937_64& rng, const GeneratorOptions& options, int serial)
        : r(rng), opts(options), mSerial(serial)
    {
    }

    // Ids count up from the serial given to the constructor and are used up even when the block
    // made with one is thrown away.
    std::string newId() { return "b" + std::to_string(mSerial++); }

    bool allowed(BlockKind kind) const { return opts.leaveOutBlocks.count(kind) == 0; }

    BlockKind leafKind(const ModelDescription& model)
    {
        const bool owned = std::any_of(model.blocks.begin(), model.blocks.end(),
                                       [](const BlockDesc& b) { return b.kind == BlockKind::StateOwner; });
        for (;;) {
            const BlockKind kind = anyLeafKind();
            // A state reader or writer needs an owner to point to. Without one in the model the
            // draw is repeated, which keeps the proportions among the other kinds.
            if (owned || (kind != BlockKind::StateReader && kind != BlockKind::StateWriter)) {
                return kind;
            }
        }
    }

    BlockKind anyLeafKind()
    {
        int total = 0;
        for (const auto& [kind, weight] : kLeaves) {
            total += allowed(kind) ? weight : 0;
        }
        // At least one kind must remain allowed, or the range would be empty.
        int n = r.between(1, total);
        for (const auto& [kind, weight] : kLeaves) {
            // Takes weights off the drawn number until it is used up. With a Source weight of 10
            // and a Sink weight of 6, a draw of 12 leaves 2 after Source and falls below zero at
            // Sink. Left-out kinds subtract nothing, in keeping with the total above.
            if (allowed(kind) && (n -= weight) <= 0) {
                return kind;
            }
        }
        return BlockKind::Source;
    }

    // A leaf of the kind with the parameters a model would give it.
    BlockDesc leaf(BlockKind kind, const std::string& parent, const ModelDescription& model)
    {
        BlockDesc b{newId(), parent, kind, {}, {}};
        // Stays empty for the kinds that put no condition on their names.
        b.name = nameFor(kind, b.id);
        switch (kind) {
        case BlockKind::Source:
            b.params["Value"] = std::to_string(r.between(1, 9));
            b.params["Period"] = r.pick(kPeriods);
            // In the other half of the cases the parameter is left out, and the code reading it
            // falls back to a width of 1.
            if (r.chance(0.5)) {
                b.params["Width"] = std::to_string(r.between(2, 4));
            }
            break;
        case BlockKind::Goto:
            b.params["Tag"] = r.pick(kTags);
            b.params["Visibility"] = r.pick(kVisibilities);
            break;
        case BlockKind::From:
        case BlockKind::TagVisibility:
            b.params["Tag"] = r.pick(kTags);
            break;
        case BlockKind::VariantSource:
        case BlockKind::VariantSink:
            b.params[kind == BlockKind::VariantSource ? "Inputs" : "Outputs"] = std::to_string(r.between(2, 3));
            // The choice is 0 or 1 and there are at least two choices, so it always names an
            // existing one.
            b.params["Active"] = std::to_string(r.between(0, 1));
            break;
        case BlockKind::ModelBlock:
            // About one model block in twenty gets the name for which the engine above creates no
            // compile target. The rest are shared evenly between the other two names.
            b.params["ModelName"] = r.chance(0.05) ? "fails" : r.chance(0.5) ? "ref1" : "ref2";
            break;
        case BlockKind::Integrator:
            b.params["Period"] = r.pick(kPeriods);
            break;
        case BlockKind::Assertion:
            b.params["Stop"] = r.chance(0.03) ? "1" : "0";
            break;
        case BlockKind::StateReader:
        case BlockKind::StateWriter: {
            std::vector<std::string> owners;
            for (const BlockDesc& o : model.blocks) {
                if (o.kind == BlockKind::StateOwner) {
                    owners.push_back(o.id);
                }
            }
            if (!owners.empty()) {
                b.params["Owner"] = r.pick(owners);
            }
            break;
        }
        default:
            break;
        }
        return b;
    }

    // A subsystem of a flavour; the caller adds it (with its ports) and then what `inside` lists.
    BlockDesc subsystem(const std::string& parent, std::vector<BlockDesc>& inside, SubsystemFlavour flavour)
    {
        BlockDesc ss{newId(), parent, BlockKind::Subsystem, {}, {}};
        ss.params["Inputs"] = std::to_string(r.between(0, 2));
        ss.params["Outputs"] = std::to_string(r.between(0, 2));
        if (r.chance(0.15)) {
            ss.params["Link"] = "linked";
        }
        // Contents are collected apart from the model, because the subsystem has to be added
        // before blocks that name it as their parent.
        const auto add = [&](BlockKind kind, std::map<std::string, std::string> params = {}) {
            inside.push_back({newId(), ss.id, kind, std::move(params), {}});
        };
        switch (flavour) {
        case SubsystemFlavour::Virtual:
            ss.params["Virtual"] = "1";
            break;
        case SubsystemFlavour::Atomic:
            ss.params["Atomic"] = "1";
            break;
        case SubsystemFlavour::Enabled:
            add(BlockKind::Enable);
            break;
        case SubsystemFlavour::Triggered:
            add(BlockKind::Trigger);
            break;
        case SubsystemFlavour::EnabledTriggered:
            add(BlockKind::Enable);
            add(BlockKind::Trigger);
            break;
        case SubsystemFlavour::FunctionCall:
            // This trigger type is what makes the subsystem a function-call one; the plain
            // triggered flavour leaves the parameter out.
            add(BlockKind::Trigger, {{"TriggerType", "3"}});
            break;
        case SubsystemFlavour::Action:
            add(BlockKind::Action);
            break;
        case SubsystemFlavour::ForEach:
            ss.params["Atomic"] = "1";
            // The two ForEach flavours differ in this parameter alone: "1" here, "0" for the
            // shared-state one below.
            add(BlockKind::ForEach, {{"StateHandling", "1"}});
            break;
        case SubsystemFlavour::ForEachSharedState:
            ss.params["Atomic"] = "1";
            add(BlockKind::ForEach, {{"StateHandling", "0"}});
            break;
        case SubsystemFlavour::For:
            add(BlockKind::ForIterator);
            break;
        case SubsystemFlavour::While:
            add(BlockKind::WhileIterator);
            break;
        }
        return ss;
    }

    // The cast relies on the enumeration having eleven values that start at 0, from Virtual to
    // While. A flavour added there is not drawn until the upper bound is raised.
    SubsystemFlavour flavour() { return static_cast<SubsystemFlavour>(r.between(0, 10)); }

    // Lines for free inputs of the graph from outputs of it.
    void wire(ModelDescription& model, const std::string& graph, double density)
    {
        // Collects the ends first and adds lines afterwards. Inputs that already have a line are
        // left out, so an input is not fed twice.
        std::vector<std::pair<std::string, int>> outs;
        std::vector<std::pair<std::string, int>> ins;
        for (const BlockDesc* b : model.children(graph)) {
            for (int o = 0; o < outputsOf(*b); ++o) {
                outs.emplace_back(b->id, o);
            }
            for (int i = 0; i < inputsOf(model, *b); ++i) {
                if (model.lineInto(b->id, i) == nullptr) {
                    ins.emplace_back(b->id, i);
                }
            }
        }
        // Also keeps pick() below from being given an empty list.
        if (outs.empty()) {
            return;
        }
        for (const auto& [dst, port] : ins) {
            if (r.chance(density)) {
                const auto& [src, srcPort] = r.pick(outs);
                // An output of the block itself may be drawn; the input then stays free instead of
                // being drawn for again, so slightly fewer inputs are wired than the density says.
                // Loops through several blocks can still arise.
                if (src != dst) {
                    model.lines.push_back({src, srcPort, dst, port});
                }
            }
        }
    }

    Rng r;
    const GeneratorOptions& opts;

private:
    int mSerial;
};

} // namespace

namespace {

// The model without what a diagram refuses to hold (a block in a graph that does not take its kind).
ModelDescription withoutRefused(ModelDescription model)
{
    // Repeated until a build takes everything, since taking a block out may change what the
    // diagram says to others. It ends because a round either returns or takes refused blocks out
    // of a finite model.
    for (;;) {
        // Declared before the host so that the contexts are in place for the build and outlast the
        // diagram.
        Engine engine;
        LangBlocksHost scratch(u"m");
        std::vector<std::string> refused;
        lbtest::build(model, scratch, &refused);
        if (refused.empty()) {
            return model;
        }
        for (const std::string& id : refused) {
            model.removeSubtree(id);
        }
    }
}

} // namespace

// Draws a starting model in four stages: subsystems, leaves, removal of what a diagram refuses,
// then lines. Wiring comes last, so lines join blocks that are there to stay.
ModelDescription generateModel(std::mt19937_64& rng, const GeneratorOptions& options)
{
    Generator g(rng, options, 1);
    ModelDescription model;
    const double size = g.r.between(0, 99);
    // Seven models in ten aim at 10 to 30 blocks, a quarter at 30 to 80 and one in twenty at 80 to
    // 250.
    const int target = size < 70 ? g.r.between(10, 30) : size < 95 ? g.r.between(30, 80) : g.r.between(80, 250);
    // Subsystems first, one to five deep.
    const int subsystems = std::max(1, target / 7);
    // A subsystem brings at most seven blocks: itself, two input and two output ports, and two
    // control ports. A seventh of the target in subsystems therefore cannot overshoot it; for a
    // target of 30 there are four, with 28 blocks at most.
    for (int i = 0; i < subsystems; ++i) {
        std::vector<std::string> graphs;
        for (const std::string& graph : graphsOf(model)) {
            // A new subsystem lies one level below its graph, so graphs at the limit are not
            // offered. The root graph has depth 0, so the list is never empty.
            if (depthOf(model, graph) < kMaxDepth) {
                graphs.push_back(graph);
            }
        }
        std::vector<BlockDesc> inside;
        const BlockDesc ss = g.subsystem(g.r.pick(graphs), inside, g.flavour());
        addWithPorts(model, ss);
        for (const BlockDesc& b : inside) {
            model.add(b);
        }
    }
    const std::vector<std::string> graphs = graphsOf(model);
    // The count includes ports and control blocks, so leaves fill just what the subsystems left
    // over.
    while (static_cast<int>(model.blocks.size()) < target) {
        model.add(g.leaf(g.leafKind(model), g.r.pick(graphs), model));
    }
    model = withoutRefused(std::move(model));
    for (const std::string& graph : graphsOf(model)) {
        g.wire(model, graph, 0.75);
    }
    return model;
}

// Draws edits until one applies to the model, up to a hundred times. The weights are approximate:
// a branch whose list is empty or whose extra chance fails hands its roll on to the branches
// below. The description must be the one that the edits so far have led to.
Edit generateEdit(std::mt19937_64& rng, const ModelDescription& model, const GeneratorOptions& options, int serial)
{
    Generator g(rng, options, serial);
    const std::vector<std::string> graphs = graphsOf(model);
    // Skips the root graph at the front.
    std::vector<std::string> subsystems(graphs.begin() + 1, graphs.end());
    // These lists point into the model's blocks, which stay in place while this function runs, as
    // it does not change the model.
    std::vector<const BlockDesc*> removable;
    std::vector<const BlockDesc*> settable;
    std::vector<const BlockDesc*> models;
    std::vector<const BlockDesc*> renamable;
    std::vector<const BlockDesc*> duplicable;
    std::vector<std::string> owners;
    for (const BlockDesc& b : model.blocks) {
        if (!isPortKind(b.kind)) {
            removable.push_back(&b);
        }
        if (b.kind == BlockKind::ForEach || b.kind == BlockKind::Goto || b.kind == BlockKind::From ||
            b.kind == BlockKind::VariantSource || b.kind == BlockKind::VariantSink || b.kind == BlockKind::Subsystem ||
            b.kind == BlockKind::ModelBlock || b.kind == BlockKind::TagVisibility || isPortKind(b.kind) ||
            b.kind == BlockKind::Source || b.kind == BlockKind::Integrator || b.kind == BlockKind::Trigger ||
            b.kind == BlockKind::Enable || b.kind == BlockKind::EventListener ||
            b.kind == BlockKind::StateReader || b.kind == BlockKind::StateWriter) {
            settable.push_back(&b);
        }
        if (!isPortKind(b.kind) && !isControlKind(b.kind)) {
            renamable.push_back(&b);
        }
        if (isDuplicable(b.kind)) {
            duplicable.push_back(&b);
        }
        if (b.kind == BlockKind::StateOwner) {
            owners.push_back(b.id);
        }
        if (b.kind == BlockKind::ModelBlock) {
            models.push_back(&b);
        }
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        Edit e;
        const int roll = g.r.between(0, 99);
        if (roll < 18) {
            e.op = EditOp::AddBlock;
            e.block = g.leaf(g.leafKind(model), g.r.pick(graphs), model);
        } else if (roll < 24) {
            e.op = EditOp::AddBlock;
            std::vector<BlockDesc> inside;
            // Only the plain subsystem is drawn, since an edit carries one block and its port
            // blocks; the list of contents stays empty and is dropped. Control ports and iterators
            // arrive through edits of their own.
            e.block = g.subsystem(g.r.pick(graphs), inside, SubsystemFlavour::Virtual);
            // Half of the new subsystems go without the parameter rather than with a "0".
            e.block.params.erase("Virtual");
            if (g.r.chance(0.5)) {
                e.block.params["Virtual"] = "1";
            }
        } else if (roll < 32 && !subsystems.empty()) {
            // A control port or an iterator for a subsystem that may hold one.
            e.op = EditOp::AddBlock;
            const std::string parent = g.r.pick(subsystems);
            const BlockKind kinds[] = {BlockKind::Enable, BlockKind::Trigger, BlockKind::Action, BlockKind::ForEach,
                                       BlockKind::ForEach, BlockKind::ForIterator, BlockKind::WhileIterator};
            // ForEach is listed twice and so comes up in two draws out of seven.
            const BlockKind kind = kinds[g.r.between(0, 6)];
            e.block = {g.newId(), parent, kind, {}, {}};
            if (kind == BlockKind::ForEach) {
                e.block.params["StateHandling"] = g.r.chance(0.8) ? "1" : "0";
            }
        } else if (roll < 46 && !removable.empty()) {
            e.op = EditOp::Remove;
            // Iterators and control ports more often than their share: caches hang on them.
            const BlockDesc* b = g.r.pick(removable);
            if (g.r.chance(0.4)) {
                for (const BlockDesc* c : removable) {
                    // The candidates are tossed for in list order: the first has one chance in
                    // two, the second one in four, and so on. If none wins, the block drawn above
                    // stands.
                    if ((isIteratorKind(c->kind) || isControlKind(c->kind)) && g.r.chance(0.5)) {
                        b = c;
                        break;
                    }
                }
            }
            e.id = b->id;
        } else if (roll < 56 && !removable.empty()) {
            e.op = EditOp::Move;
            e.id = g.r.pick(removable)->id;
            // The target may be the block's present graph or lie inside the block; applicable()
            // turns such draws down below.
            e.target = g.r.pick(graphs);
        } else if (roll < 66) {
            e.op = EditOp::Connect;
            const std::string graph = g.r.pick(graphs);
            const auto blocks = model.children(graph);
            if (blocks.empty()) {
                continue;
            }
            const BlockDesc* s = g.r.pick(blocks);
            const BlockDesc* d = g.r.pick(blocks);
            // A block without ports on the needed side would make the range for the port number
            // empty.
            if (outputsOf(*s) == 0 || inputsOf(model, *d) == 0) {
                continue;
            }
            // Unlike wire(), this may join a block to itself, and it may hit an occupied input,
            // which applicable() then refuses.
            e.line = {s->id, g.r.between(0, outputsOf(*s) - 1), d->id, g.r.between(0, inputsOf(model, *d) - 1)};
        } else if (roll < 72 && !model.lines.empty()) {
            e.op = EditOp::Disconnect;
            e.line = g.r.pick(model.lines);
        } else if (roll < 80 && !renamable.empty() && g.r.chance(0.3)) {
            // When its lists are filled, this band of rolls splits into 30 percent renames, 21
            // percent undos and 24.5 percent duplicates. The remaining 24.5 percent fall through
            // to the parameter changes.
            e.op = EditOp::SetParam;
            const BlockDesc* b = g.r.pick(renamable);
            e.id = b->id;
            e.block.kind = b->kind;
            e.key = "Name";
            e.value = nameFor(b->kind, g.newId());
            if (e.value.empty()) {
                // The kind has no required prefix. The letter in front keeps the new name apart
                // from the pattern of a plain id, such as b10003.
                e.value = "r" + g.newId();
            }
        } else if (roll < 80 && !removable.empty() && g.r.chance(0.3)) {
            e.op = EditOp::DeleteUndo;
            e.id = g.r.pick(removable)->id;
        } else if (roll < 80 && !duplicable.empty() && g.r.chance(0.5)) {
            e.op = EditOp::Duplicate;
            const BlockDesc* b = g.r.pick(duplicable);
            e.id = b->id;
            e.block = *b;
            // The copy keeps parent and parameters and gets its own id; its name follows the rule
            // for its kind.
            e.block.id = g.newId();
            e.block.name = nameFor(b->kind, e.block.id);
        } else if (roll < 94 && !settable.empty()) {
            e.op = EditOp::SetParam;
            const BlockDesc* b = g.r.pick(settable);
            e.id = b->id;
            e.block.kind = b->kind;
            switch (b->kind) {
            case BlockKind::Source:
                e.key = g.r.chance(0.5) ? "Width" : "Period";
                e.value = e.key == "Width" ? std::to_string(g.r.between(1, 4)) : g.r.pick(kPeriods);
                break;
            case BlockKind::Integrator: {
                // Its rate, or one of the ports its parameters add (reset, initial condition,
                // saturation, state).
                const std::vector<std::string> keys{"Period", "Reset", "ICPort", "SatPort", "StatePort"};
                e.key = g.r.pick(keys);
                // A port parameter is toggled, with an absent one read as off.
                e.value = e.key == "Period" ? g.r.pick(kPeriods) : b->param(e.key, "0") == "1" ? "0" : "1";
                break;
            }
            case BlockKind::EventListener:
                // Initialize, terminate or reset subsystem.
                e.key = "EventType";
                e.value = std::to_string(g.r.between(7, 9));
                break;
            case BlockKind::Enable:
                e.key = "ShowOutputPort";
                e.value = b->param("ShowOutputPort", "0") == "1" ? "0" : "1";
                break;
            case BlockKind::Trigger:
                // From an edge to a function call and back.
                e.key = "TriggerType";
                e.value = b->param("TriggerType", "0") == "3" ? std::to_string(g.r.between(0, 2)) : "3";
                break;
            case BlockKind::StateReader:
            case BlockKind::StateWriter:
                if (owners.empty()) {
                    // Leaves the switch and this attempt together; the next attempt draws anew.
                    continue;
                }
                e.key = "Owner";
                e.value = g.r.pick(owners);
                break;
            case BlockKind::ForEach:
                e.key = "StateHandling";
                e.value = b->param("StateHandling", "1") == "1" ? "0" : "1";
                break;
            case BlockKind::Goto:
                e.key = g.r.chance(0.5) ? "Tag" : "Visibility";
                e.value = e.key == "Tag" ? g.r.pick(kTags) : g.r.pick(kVisibilities);
                break;
            case BlockKind::From:
            case BlockKind::TagVisibility:
                e.key = "Tag";
                e.value = g.r.pick(kTags);
                break;
            case BlockKind::VariantSource:
            case BlockKind::VariantSink:
                // The choice, or the number of choices (and so of ports on the variant side).
                if (g.r.chance(0.5)) {
                    e.key = "Active";
                    e.value = std::to_string(g.r.between(0, 1));
                } else {
                    e.key = b->kind == BlockKind::VariantSource ? "Inputs" : "Outputs";
                    // Never below two, so a choice of 0 or 1 stays within the ports that remain.
                    e.value = std::to_string(g.r.between(2, 4));
                }
                break;
            case BlockKind::Inport:
            case BlockKind::Outport: {
                // Renumber the port.
                const BlockDesc& ss = *model.find(b->parent);
                const int n = b->kind == BlockKind::Inport ? lbtest::numInputs(ss.kind, ss.params)
                                                          : lbtest::numOutputs(ss.kind, ss.params);
                e.key = "Port";
                // The maximum keeps the range valid for a subsystem without ports on that side.
                // The present number may be drawn as well; applicable() refuses it.
                e.value = std::to_string(g.r.between(1, std::max(n, 1)));
                break;
            }
            case BlockKind::ModelBlock:
                e.key = "ModelName";
                // The failing name is much likelier here than in a new block, 30 percent against
                // 5, so that a block that had a target often meets a failed creation.
                e.value = g.r.chance(0.3) ? "fails" : g.r.chance(0.5) ? "ref1" : "ref2";
                break;
            default:
                // Among the settable kinds, only the subsystem has no case of its own and arrives
                // here.
                if (g.r.chance(0.3)) {
                    // Break a library link, or restore it.
                    e.key = "Link";
                    e.value = b->param("Link") == "linked" ? "broken" : "linked";
                } else {
                    e.key = "Atomic";
                    e.value = b->param("Atomic") == "1" ? "0" : "1";
                }
                break;
            }
        } else if (!models.empty()) {
            e.op = EditOp::DeleteModelBlock;
            e.id = g.r.pick(models)->id;
            e.value = g.r.chance(0.5) ? "released" : "failed";
        } else {
            continue;
        }
        // These exclusions see the model as it is before the edit. They are tested ahead of
        // applicable(), and an excluded draw uses up an attempt.
        if (options.leaveOutEdits.count(e.op) != 0 ||
            (e.op == EditOp::AddBlock && !g.allowed(e.block.kind)) ||
            std::any_of(options.leaveOut.begin(), options.leaveOut.end(),
                        [&](const auto& leaveOut) { return leaveOut(e, model); })) {
            continue;
        }
        if (applicable(e, model)) {
            return e;
        }
    }
    Edit none;
    none.op = EditOp::Disconnect; // nothing to disconnect: skipped
    // No line ends at port -1, so applicable() is false for this edit and run() passes over it.
    none.line = {"", 0, "", -1};
    return none;
}

// ---- the oracle ---------------------------------------------------------------------------------------

GeneratorOptions pendingFaultsLeftOut()
{
    GeneratorOptions options;
    // A trigger port made a function-call one next to an Enable port: the change is taken, while a
    // build of the result refuses the Enable port (an Enable port may not join a function-call
    // trigger), so live and fresh diagrams hold different blocks.
    options.leaveOut.push_back([](const Edit& e, const ModelDescription& model) {
        if (e.op != EditOp::SetParam || e.key != "TriggerType" || e.value != "3") {
            return false;
        }
        const BlockDesc* trigger = model.find(e.id);
        // If the block is gone the root graph's children are looked at instead. applicable()
        // admits no Enable port there, so the edit is not held back for this reason.
        for (const BlockDesc* c : model.children(trigger == nullptr ? std::string() : trigger->parent)) {
            if (c->kind == BlockKind::Enable) {
                return true;
            }
        }
        return false;
    });
    return options;
}

// The member order is the construction order and matters: the engine first, then the description
// and the host, and the id map last, because building it uses the two before it. Destruction runs
// the other way, so the diagram goes before the engine contexts it uses.
struct LiveSession::State {
    explicit State(const ModelDescription& initial) : model(initial), built(lbtest::build(model, live)) {}
    Engine engine; // installed before the diagram is built, gone after it
    ModelDescription model;
    // The name must match the one withLiveName writes in place of the fresh diagram's.
    LangBlocksHost live{u"m"};
    BuiltModel built;
};

LiveSession::LiveSession(const ModelDescription& model) : mState(std::make_unique<State>(model)) {}

// Defined here because destroying the owning pointer needs the complete State type.
LiveSession::~LiveSession() = default;

// Keeps the description equal to what the live diagram holds: it is changed only after the diagram
// took the edit. If the live step throws, as a failed undo does, the description stays as it was
// and the next comparison shows the loss.
bool LiveSession::apply(const Edit& edit)
{
    State& s = *mState;
    if (!applicable(edit, s.model) || !applyToLive(edit, s.live, s.built, s.model)) {
        return false;
    }
    applyToDescription(edit, s.model);
    return true;
}

vntest::CompiledAnswers LiveSession::compile()
{
    return compileLive(mState->live, mState->model, mState->built, mState->engine);
}

vntest::CompiledAnswers LiveSession::compileFresh()
{
    // The qualified name is needed, since inside the class the plain one finds this member and not
    // the free function.
    return edits::compileFresh(mState->model, mState->engine);
}

const ModelDescription& LiveSession::model() const noexcept
{
    return mState->model;
}

// Changes made through this reference bypass the description, so a later comparison would report
// them as differences.
LangBlocksHost& LiveSession::host() noexcept
{
    return mState->live;
}

const BuiltModel& LiveSession::built() const noexcept
{
    return mState->built;
}

namespace {

// An exception on one side: a difference like any other, answered by that side only.
Finding exceptionFinding(std::size_t index, const std::string& where, bool live)
{
    Finding f;
    f.editIndex = index;
    f.difference.key = "exception (" + where + ")";
    // Reads the exception being handled, so this function may be called from within a catch block
    // only.
    const std::string text = lbtest::currentExceptionText();
    // The side that did not throw gets a fixed text, which keeps the two sides different in the
    // report.
    f.difference.mine = live ? text : "(none)";
    f.difference.theirs = live ? "(none)" : text;
    return f;
}

// The family an edit belongs to (the kind of the block it adds or touches; lines apart) and its kind.
std::pair<std::string, std::string> coverageKey(const Edit& e, const ModelDescription& before)
{
    // The description must be the one from before the edit: after a removal the block's kind could
    // no longer be looked up. Adding and line edits do not use this lookup.
    const BlockDesc* b = before.find(e.id);
    const std::string touched = b == nullptr ? "?" : lbtest::kindName(b->kind);
    switch (e.op) {
    case EditOp::AddBlock:
        return {lbtest::kindName(e.block.kind), "add"};
    case EditOp::Remove:
        return {touched, "remove"};
    case EditOp::Move:
        return {touched, "move"};
    case EditOp::Connect:
        return {"line", "connect"};
    case EditOp::Disconnect:
        return {"line", "disconnect"};
    case EditOp::SetParam:
        return {touched, e.key == "Name" ? std::string("rename") : "set " + e.key};
    case EditOp::Duplicate:
        return {touched, "duplicate"};
    case EditOp::DeleteUndo:
        return {touched, "delete and undo"};
    case EditOp::DeleteModelBlock:
        return {touched, "delete (" + e.value + ")"};
    }
    return {"?", "?"};
}

} // namespace

void Coverage::count(const std::pair<std::string, std::string>& key, bool changed)
{
    // The first count for a key creates its entry with zeros.
    Counts& c = counts[key];
    ++c.applied;
    c.changed += changed ? 1 : 0;
}

void Coverage::merge(const Coverage& other)
{
    for (const auto& [key, c] : other.counts) {
        counts[key].applied += c.applied;
        counts[key].changed += c.changed;
    }
}

std::string Coverage::line() const
{
    std::string out = "coverage (family edit applied/changed an answer):";
    for (const auto& [key, c] : counts) {
        // An entry such as "line connect 12/9;" says that twelve edits were applied and nine of
        // them changed an answer.
        out += " " + key.first + " " + key.second + " " + std::to_string(c.applied) + "/" + std::to_string(c.changed) + ";";
    }
    return out;
}

// Replays the edits on a new session and compares live and fresh answers at the start and after
// each applicable edit, stopping at the first difference. A finding's index is 0 for the unedited
// model and otherwise the edit's position counted from 1. An exception on either side is a finding
// too; an empty result means that the sides agreed throughout.
std::optional<Finding> run(const ModelDescription& initial, const std::vector<Edit>& edits, Coverage* coverage)
{
    // Where an exception came from: the side and the step.
    std::size_t index = 0;
    std::string where = "live build";
    bool live = true;
    try {
        LiveSession session(initial);
        vntest::CompiledAnswers previous;
        const auto compare = [&](std::size_t at) -> std::optional<Finding> {
            where = "live compile";
            // Step and side are set before the work they describe, so that the handler at the end
            // can say where an exception came from.
            live = true;
            vntest::CompiledAnswers mine = session.compile();
            where = "fresh build and compile";
            live = false;
            const vntest::CompiledAnswers theirs = session.compileFresh();
            std::optional<Finding> found;
            if (auto d = mine.firstDifference(theirs)) {
                found = Finding{at, *d};
            }
            // Moved only after the comparison; the next edit measures its effect against these
            // answers.
            previous = std::move(mine);
            return found;
        };
        // Comparing before any edit keeps a difference that the model alone causes from being put
        // down to the first edit.
        if (auto f = compare(0)) {
            return f;
        }
        for (std::size_t i = 0; i < edits.size(); ++i) {
            // Skipped edits keep their place in the count, so the index still refers to the list
            // passed in.
            if (!applicable(edits[i], session.model())) {
                continue;
            }
            index = i + 1;
            where = "live edit";
            live = true;
            // Taken before the edit is applied, while the touched block is still described.
            const auto key = coverageKey(edits[i], session.model());
            const vntest::CompiledAnswers before = std::move(previous);
            const bool applied = session.apply(edits[i]); // a refused edit is compared too: it must have changed nothing
            if (auto f = compare(i + 1)) {
                return f;
            }
            if (coverage != nullptr && applied) {
                // An edit counts as having changed something when the live answers before and
                // after it differ. An edit that ends the run with a finding is not counted,
                // because the function has returned by then.
                coverage->count(key, before.firstDifference(previous).has_value());
            }
        }
    } catch (...) {
        return exceptionFinding(index, where, live);
    }
    return std::nullopt;
}

namespace {

// An answer's key with the blocks named by their place rather than by the ids the generator gave
// them: a shorter sequence that shows the same fault on another block of the same place is as good.
std::string placeOf(const std::string& key)
{
    std::string out;
    for (std::size_t i = 0; i < key.size();) {
        const bool startsWord = i == 0 || key[i - 1] == '/' || key[i - 1] == ' ';
        std::size_t j = i + 1;
        while (j < key.size() && std::isdigit(static_cast<unsigned char>(key[j])) != 0) {
            ++j;
        }
        // A generated id is a b followed by digits that fills a whole word between slashes, blanks
        // or the ends: "m/b12/b7 virtual" becomes "m/b#/b# virtual". In "rb10003" the b does not
        // start a word, and in "b12.In1" a dot follows, so both are kept as they are.
        if (startsWord && key[i] == 'b' && j > i + 1 && (j == key.size() || key[j] == '/' || key[j] == ' ')) {
            out += "b#";
            i = j;
        } else {
            out += key[i++];
        }
    }
    return out;
}

} // namespace

// Removes edits one at a time for as long as the same kind of difference remains, replaying the
// whole candidate sequence each time. The finding must come from run() on this model and these
// edits, and is updated along with them. At the end no single edit can be spared, though removing
// two together might still work.
std::vector<Edit> shrink(const ModelDescription& model, std::vector<Edit> edits, Finding& finding)
{
    // Edits after the one that showed the difference cannot have caused it. Index 0 leaves an
    // empty list.
    edits.resize(std::min(edits.size(), finding.editIndex));
    const std::string place = placeOf(finding.difference.key);
    // Until a whole pass removes nothing: a removal may make an earlier edit unneeded.
    for (bool shorter = true; shorter;) {
        shorter = false;
        // Goes from the last edit to the first, so that edits depending on an earlier one are
        // tried before the one they depend on.
        for (std::size_t i = edits.size(); i-- > 0;) {
            std::vector<Edit> candidate = edits;
            candidate.erase(candidate.begin() + static_cast<std::ptrdiff_t>(i));
            const std::optional<Finding> f = run(model, candidate);
            // A different difference does not count, or the sequence could drift to another cause
            // than the one being reported.
            if (f && placeOf(f->difference.key) == place) {
                // The shorter sequence may fail sooner, and what follows that point is dropped at
                // once.
                candidate.resize(std::min(candidate.size(), f->editIndex));
                edits = std::move(candidate);
                finding = *f;
                shorter = true;
                // Keeps the index within the shortened list. If edit 8 of ten is taken out and the
                // difference now shows after 5 edits, five remain and the next one tried is index
                // 4.
                i = std::min(i, edits.size());
            }
        }
    }
    return edits;
}

std::string report(std::uint64_t seed, const ModelDescription& model, const std::vector<Edit>& edits,
                   const Finding& finding)
{
    // The number refers to the edits listed below it, which count from 1; 0 means that the
    // unedited model already differs. The seed regenerates the full sequence, not this shortened
    // one.
    std::string out = "seed " + std::to_string(seed) + ": the live diagram differs from a fresh one after edit " +
                      std::to_string(finding.editIndex) + "\nmodel:\n" + model.text() + "edits:\n";
    for (std::size_t i = 0; i < edits.size(); ++i) {
        out += "  " + std::to_string(i + 1) + ". " + edits[i].text() + "\n";
    }
    out += "first answer that differs: " + finding.difference.key + "\n  live:  " + finding.difference.mine +
           "\n  fresh: " + finding.difference.theirs + "\n";
    return out;
}

// Runs one generated sequence per seed, counting up from the given one. A limit of zero or less is
// no limit; with both off and stopAtFirst false the loop does not end. A report names its own
// seed, so running that seed for one sequence with the same options generates it again.
Campaign campaign(std::uint64_t seed, int sequences, double seconds, const GeneratorOptions& options, bool stopAtFirst,
                  const std::string& seedFile)
{
    Campaign result;
    const auto start = std::chrono::steady_clock::now();
    const auto elapsed = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    for (std::uint64_t s = seed;; ++s) {
        // The time is looked at between sequences only, so the last one, with its shrinking, may
        // run past the limit.
        if ((sequences > 0 && result.sequences >= sequences) || (seconds > 0 && elapsed() >= seconds)) {
            break;
        }
        if (!seedFile.empty()) {
            // Written before the sequence runs: an abort (a sanitizer's, a crash) leaves it behind.
            std::ofstream out(seedFile, std::ios::trunc);
            // The stream is closed at the end of this block, so the line is handed over before the
            // sequence starts.
            out << "seed " << s << " (sequence " << result.sequences + 1 << " from seed " << seed << ")\n";
        }
        ++result.sequences;
        ModelDescription model;
        std::vector<Edit> sequence;
        try {
            std::mt19937_64 rng(s);
            model = generateModel(rng, options);
            // The edits are drawn against a copy that follows them, while the starting model is
            // kept for the replay.
            ModelDescription edited = model;
            for (int i = 0; i < options.edits; ++i) {
                // New ids begin at 10000 for the first edit and 10100 for the second, well above
                // those of the generated model. Should an id be taken all the same, applicable()
                // refuses the added or duplicated block.
                Edit e = generateEdit(rng, edited, options, 10000 + i * 100);
                if (applicable(e, edited)) {
                    // No diagram is involved here, so an edit the diagram later refuses still
                    // shapes the ones drawn after it. That is why run() checks applicability
                    // again.
                    applyToDescription(e, edited);
                }
                sequence.push_back(std::move(e));
            }
        } catch (...) {
            // A failure while generating is reported too, but does not count as a first finding,
            // since no comparison took place.
            result.reports.push_back("seed " + std::to_string(s) + ": the generator failed: " +
                                     lbtest::currentExceptionText() + "\n");
            if (stopAtFirst) {
                break;
            }
            continue;
        }
        std::optional<Finding> f = run(model, sequence, &result.coverage);
        if (!f) {
            continue;
        }
        if (result.firstFindingAt < 0) {
            result.firstFindingAt = result.sequences;
            // Taken before shrinking, whose many replays would otherwise be part of the time.
            result.firstFindingSeconds = elapsed();
        }
        // Shrinking also updates the finding, so the report has to be written from it afterwards.
        const std::vector<Edit> shortest = shrink(model, sequence, *f);
        result.reports.push_back(report(s, model, shortest, *f));
        if (stopAtFirst) {
            break;
        }
    }
    if (!seedFile.empty()) {
        // Reached when the campaign ends in the normal way; a file still there afterwards names
        // the seed that was running when the process died.
        std::remove(seedFile.c_str());
    }
    return result;
}

} // namespace edits
