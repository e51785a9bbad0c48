/*
 * Builds the record that describes a diagram's outward interface: root ports, control ports,
 * referenced models and files, test points, functions, events and parameter arguments.
 * vnGetGraphicalInterface checks the diagram and then runs the steps one after another, each
 * adding to the same record. Several collectors descend into nested subsystems by calling
 * themselves with the inner graph. Diagnostics returned by the engine are turned into exceptions,
 * so a caller gets a finished record or none. Feature switches decide whether some sections are
 * filled at all.
 */
#include "langblocks/mdlref/vnGetGraphicalInterface.hpp"

#include "langblocks/ctrlport/ControlPortBlock.hpp"
#include "langblocks/ctrlport/ControlPortMgr.hpp"
#include "langblocks/fcncall/VnFcnCallUtil.hpp"
#include "langblocks/mdlref/ModelRefBlockPrmAccessors.hpp"
#include "langblocks/mdlref_utils/VnModelRefUtils.hpp"
#include "langblocks/subsys/InportBlock.hpp"
#include "langblocks/subsys/InportBlockPrmDescs.hpp"
#include "langblocks/subsys/OutportBlock.hpp"
#include "langblocks/subsys/OutportBlockAccessors.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "langblocks/virtual_blks/ReferenceBlock.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/General.hpp"
#include "messages/Vantric/modelReference.hpp"
#include "platform/blockdiagram/VnEngineFeatures.hpp"
#include "platform/blockdiagram/blockcore/DialogInfoUtilities.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/datadict/vnidBlock.hpp"
#include "platform/blockdiagram/datadict/vnidSystem.hpp"
#include "platform/blockdiagram/diagramgraph/GraphPortMap.hpp"
#include "platform/blockdiagram/diagramgraph/ModelRefSigInfo.hpp"
#include "platform/blockdiagram/diagramgraph/VNConfigSet.hpp"
#include "platform/blockdiagram/diagramgraph/VNGraphicalClasses.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramModelRef.hpp"
#include "platform/blockdiagram/diagramgraph/vnConfigManager.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/diagramgraph/vnPort.hpp"
#include "platform/blockdiagram/diagramgraph/vngg.hpp"
#include "platform/blockdiagram/fcncatalog/GraphFunctionCatalog.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/modelservices/vnsvStringConversions.hpp"
#include "platform/blockdiagram/modelutil/BlockPathUtil.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/dxruntime/foundation/Exception.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>

namespace {

using GraphicalInterface::ExternalFileReference;
using ResetSpecs = VnGrClasses::VNContext::ResetSpecs;

// Stands for the unit both in placeholder ports and in ports whose unit is empty.
const vnsvString INHERIT(u"inherit");

// Null means success. Turning other results into exceptions lets the collectors run as plain
// sequences without passing diagnostics upwards.
void throwIfDiagnostic(vnsvDiagnosticImpl* diagnostic)
{
    if (diagnostic != nullptr) {
        vnsvThrowIExceptionFromDiagnostic(diagnostic);
    }
}

// Empty text counts as blank, since all_of holds for an empty range. displayNameOf relies on this
// when it reads the first character after the test.
bool isBlank(const std::u16string& text)
{
    return std::all_of(text.begin(), text.end(),
                       [](char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f' || c == u'\v'; });
}

// The name a root port block shows on a model block: by its icon-display choice, the name at its
// port (with or without angle brackets) or, for the port number alone, its own name when the
// editor shows it. A diagnostic of the engine context is answered.
vnsvDiagnosticImpl* displayNameOf(const VNBlock& block, bool outport, VnGrClasses::VNContext& context,
                                  const std::u16string& name, std::u16string& out)
{
    const int choice = outport ? context.getOutportIconDisplay(&block) : InportIconDisplayOpt(&block);
    const bool nameShown = (block.getGrFlagWord() & VNRootBlock::GR_FLAG_NAME_SHOWN) != 0;
    // Cleared before the first return, so a block whose name is hidden yields an empty display
    // name and not the caller's old text.
    out.clear();
    // Only choices 1 and 2 ask for the signal name; every other value falls back to the block's
    // own name.
    if (choice != 1 && choice != 2) {
        if (nameShown) {
            out = name;
        }
        return nullptr;
    }
    std::u16string shown;
    bool bracketed = false;
    vnsvDiagnosticImpl* diagnostic = outport ? context.getOutportDisplayedSignalName(&block, shown, &bracketed)
                                             : context.getInportDisplayedSignalName(&block, shown, &bracketed);
    if (diagnostic != nullptr) {
        return diagnostic;
    }
    // A port without a usable signal name is shown like one with the port number alone.
    if (isBlank(shown)) {
        if (nameShown) {
            out = name;
        }
        return nullptr;
    }
    // The text may arrive with or without brackets, and the flag says which form is wanted.
    // "<speed>" stays as it is when bracketed and becomes "speed" when not; "speed" becomes
    // "<speed>" when bracketed.
    if (shown.front() == u'<') {
        if (bracketed) {
            out = shown;
        } else {
            out = shown.substr(1);
            // The text "<" alone leaves nothing after substr, and back() needs at least one
            // character. A closing bracket is removed only when it is there, so "<a" gives "a".
            if (!out.empty() && out.back() == u'>') {
                out.pop_back();
            }
        }
    } else {
        out = bracketed ? u"<" + shown + u">" : shown;
    }
    return nullptr;
}

vnsvString unitOrInherit(const std::u16string& unit)
{
    return unit.empty() ? INHERIT : vnsvString(unit);
}

std::u16string sidOf(const VNBlock& block)
{
    return fl::i18n::to_ustring(std::to_string(block.getSID()));
}

const vnGraph* graphOfSubsystem(const VNBlock& block)
{
    // The cast decides, not the block type: a block that is no SubsystemBlock object gives null.
    const auto* subsystem = dynamic_cast<const SubsystemBlock*>(&block);
    return subsystem == nullptr ? nullptr : subsystem->get_subsystem_graph();
}

void collectModelReferenceNames(const vnGraph* graph, vnsGraphicalInterface& record)
{
    // Blocks are visited depth first and entries are added in that order. Commented-out blocks are
    // not skipped here, unlike in the external-reference and event walks.
    for (const VNBlock* block : vngg::blocksOf(graph, 1)) {
        if (block->getBlockType() == MODELREFERENCE_BLOCK) {
            std::string encoded;
            // The entry is made from the block's path as well as the model name, so two blocks
            // that refer to the same model give two entries.
            throwIfDiagnostic(vnu::BlockPathUtil::encodePath(fl::i18n::to_string(block->getFullPath(false)),
                                                             fl::i18n::to_string(mdlref::GetModelRefName(block)),
                                                             nullptr, '|', encoded));
            record.modelReferenceNames.emplace_back(fl::i18n::to_ustring(encoded));
        } else if (block->getBlockType() == SUBSYSTEM_BLOCK) {
            collectModelReferenceNames(graphOfSubsystem(*block), record);
        }
    }
}

// Serves two cases of the walk below: reference blocks, and other blocks that carry a non-empty
// reference-block text. Both are recorded as library blocks.
void addLibraryReference(const VNBlock& block, vnsGraphicalInterface& record)
{
    ExternalFileReference reference;
    reference.path = block.getFullPath(false);
    reference.reference = ReferenceBlock::getReferenceString(&block);
    reference.type = ExternalFileReference::LIBRARY_BLOCK;
    reference.sid = sidOf(block);
    record.addExternalFileReference(&reference);
}

void collectExternalFileReferences(const vnGraph* graph, vnsGraphicalInterface& record)
{
    for (const VNBlock* block : vngg::blocksOf(graph, 1)) {
        // Skipping a commented-out subsystem leaves out everything inside it too, because the walk
        // never enters it.
        if (block->getCommentedStatus() != 0) {
            continue;
        }
        if (block->getBlockType() == REFERENCE_BLOCK) {
            addLibraryReference(*block, record);
        } else if (block->getBlockType() == MODELREFERENCE_BLOCK) {
            ExternalFileReference reference;
            reference.path = block->getFullPath(false);
            reference.reference = GetModelRefNameDialog(block);
            reference.type = ExternalFileReference::MODEL_BLOCK;
            reference.sid = sidOf(*block);
            // This test must stay ahead of the subsystem test. A subsystem with a reference text
            // is recorded as one library reference and its contents are not searched; only one
            // without that text is entered.
            record.addExternalFileReference(&reference);
        } else if (!block->getGrReferenceBlock().empty()) {
            addLibraryReference(*block, record);
        } else if (block->getBlockType() == SUBSYSTEM_BLOCK) {
            collectExternalFileReferences(graphOfSubsystem(*block), record);
        }
    }
}

// Shared by all levels of the event walk. The walk only ever sets the two flags to true, so one
// matching subsystem at any depth is enough.
struct Events {
    ResetSpecs resets;
    bool initialize = false;
    bool terminate = false;
};

void collectEvents(const vnGraph* graph, VnGrClasses::VNContext& context, Events& events)
{
    for (const VNBlock* block : vngg::blocksOf(graph, 1)) {
        if (block->getCommentedStatus() != 0) {
            continue;
        }
        if (block->getBlockType() == SUBSYSTEM_BLOCK) {
            const auto* subsystem = dynamic_cast<const SubsystemBlock*>(block);
            if (subsystem == nullptr) {
                continue;
            }
            // Initialize, terminate and reset subsystems are events themselves and are not
            // searched further; only other subsystems are entered. If two reset subsystems are
            // both named "R", the first without initialize and the second with it, the result is
            // one entry "R" with false.
            if (subsystem->IsInitializeSubsystem()) {
                events.initialize = true;
            } else if (subsystem->IsTerminateSubsystem()) {
                events.terminate = true;
            } else if (subsystem->IsCustomResetSubsystem() || subsystem->IsCustomResetWithInitializeSubsystem()) {
                // The first reset subsystem of a name decides its flag.
                events.resets.emplace(fl::i18n::to_ustring(subsystem->getResetIdentifier()),
                                      subsystem->IsCustomResetWithInitializeSubsystem());
            } else {
                collectEvents(subsystem->get_subsystem_graph(), context, events);
            }
        } else if (block->getBlockType() == MODELREFERENCE_BLOCK) {
            // The model block reports into the same flags and reset list, so its events join those
            // found in the diagram itself.
            context.getModelBlockEvents(block, &events.initialize, &events.terminate, events.resets);
        }
    }
}

void collectTestPoints(const vnGraph* graph, VnGrClasses::VNContext& context, vnsGraphicalInterface& record)
{
    std::vector<ModelRefSigInfo> records;
    // Checked before the loop, so a failed query adds no test points at all.
    throwIfDiagnostic(context.getTestPointRecords(graph, records));
    for (const ModelRefSigInfo& info : records) {
        const GraphicalInterface::TestPointedSignal signal(info);
        record.addTestPointedSignal(&signal);
    }
}

void collectFunctions(const VNRootBD& diagram, vnGraph& graph, VnGrClasses::VNContext& context,
                      vnsGraphicalInterface& record)
{
    const bool exportFunctions = VnFcnCallUtil::GetBdIsExportFcnMdlFull(&diagram, nullptr, nullptr, nullptr);
    // The function table by name; the first entry of a name stands for it.
    std::map<std::string, VNBlock*> table;
    // Going through a std::map does two things: repeated names collapse to the first entry, and
    // the record lists functions in name order, whatever order the catalog has.
    for (const auto& [name, block] : graph.getFunctionCatalog().getEntries()) {
        table.emplace(name, block);
    }
    for (const auto& [name, block] : table) {
        const std::u16string wideName = fl::i18n::to_ustring(name);
        // An entry without a block has no definition to describe, so it is recorded as required.
        // As this comes before the filter below, required functions are listed for every kind of
        // model and with dotted names too.
        if (block == nullptr) {
            record.requiredFunctions.push_back({wideName});
            continue;
        }
        // Functions are provided only by export-function models, and only under names without a
        // dot.
        if (!exportFunctions || name.find('.') != std::string::npos) {
            continue;
        }
        VNGraphicalClasses::GraphicalClassesContext& classes = VNGraphicalClasses::getGraphicalClassesContext();
        const double handle = classes.getFunctionObjectHandle(block);
        std::u16string prototype;
        // The parenthesis ends the name: "run(" is found in "y = run(u)" but not in "y = run2(u)".
        // The first candidate that contains it wins; if none does, the prototype stays empty.
        const std::u16string call = wideName + u"(";
        for (const std::u16string& candidate : classes.getFunctionPrototypes(handle)) {
            if (candidate.find(call) != std::u16string::npos) {
                prototype = candidate;
                break;
            }
        }
        bool globalVisibility = true;
        // With the switch off the option is not consulted and the function counts as global. With
        // it on, only an option that was read successfully and is false makes the function
        // non-global.
        if (VNFEAT_ImprovedComponentModeling->value() != 0) {
            bool value = true;
            // An option that cannot be read leaves the function global.
            if (diagram.getActiveConfigSet() != nullptr &&
                diagram.getActiveConfigSet()->getBoolProp("ModelFunctionsGlobalVisibility", value) && !value) {
                globalVisibility = false;
            }
        }
        std::u16string infoList;
        // Each text is followed by a slash, the last one included: "a" and "b" give "a/b/".
        for (const std::u16string& text : context.getFunctionTextList(name, handle)) {
            infoList += text + u"/";
        }
        // One letter for visibility goes directly in front of the prototype: "y = f(u)" is stored
        // as "Gy = f(u)" when global and "Py = f(u)" otherwise. Code that reads the prototype has
        // to take off the first character.
        record.provideFunction({wideName, (globalVisibility ? u"G" : u"P") + prototype, infoList});
    }
}

void collectPeriodicEvents(const VNRootBD& diagram, VnGrClasses::VNContext& context, vnsGraphicalInterface& record)
{
    std::vector<std::pair<double, double>> rates = context.getPeriodicRates(&diagram);
    // Pairs sort by period, then by offset, which makes the numbering below independent of the
    // order the context returns. The rates (0.2, 0), (0.1, 0.05), (0.1, 0) get the indexes 3, 2
    // and 1.
    std::sort(rates.begin(), rates.end());
    int k = 0;
    for (const auto& [period, offset] : rates) {
        ++k;
        GraphicalInterface::PeriodicEvent event;
        event.period = fl::i18n::to_ustring(mdlref::periodicEventNumberText(period));
        // A zero offset is stored as empty text, not as "0".
        event.offset = offset == 0.0 ? vnsvString() : vnsvString(fl::i18n::to_ustring(mdlref::periodicEventNumberText(offset)));
        event.index = fl::i18n::to_ustring(std::to_string(k));
        record.addPeriodicEvent(&event);
    }
}

// Never returns, so addParameterArgument can use the block and the index after its checks without
// further branches.
[[noreturn]] void refuseArgument(const std::u16string& argument, const VNRootBD& diagram)
{
    vnsvThrowIExceptionFromDiagnostic(vnsvCreateDiagnosticFromMessageID(
        Vantric::modelReference::ParameterArgumentNamesNoBlockParameter(argument, diagram.getName())));
}

// The entry of one model argument. A valid variable name is a model-workspace parameter, passed on
// to every ancestor when the workspace's parameter carries a non-empty optional text; any other name
// is "<block path>/<key>", a block parameter by name or by dialog index. A parameter missing from
// an instance-parameter table counts as one without optional or display text; a block or dialog
// parameter that the model does not hold is an error (the record would name nothing).
void addParameterArgument(const VNRootBD& diagram, const std::string& argument, VnGrClasses::VNContext& context,
                          vnsGraphicalInterface& record)
{
    const std::u16string argument16 = fl::i18n::to_ustring(argument);
    // The form of the name alone selects the branch. A valid variable name cannot contain a slash,
    // so it cannot be mistaken for a block path with a key.
    if (dxIsValidDvfName(argument.c_str())) {
        // The shared pointer is kept in a local because the parameter below is a raw pointer
        // obtained through it.
        const std::shared_ptr<vnid::System> system = vnid::System::forDiagram(&diagram);
        const vnid::Parameter* parameter = system == nullptr ? nullptr : system->getImpl().getParameter(argument);
        // Without a system, a parameter or a non-empty optional text the argument is still
        // recorded, just not promoted.
        const bool promote = parameter != nullptr && parameter->optionalText && !parameter->optionalText->empty();
        const GraphicalInterface::ParameterArgument entry(argument16, argument16, vnsvString(u"<Model Workspace>"),
                                                          vnsvString(), promote);
        record.addParameterArgument(&entry);
        return;
    }
    const vnid::util::BlockArgument parts = vnid::util::ExtractBlockArgument(argument);
    VNBlock* block = parts.blockPath.empty() ? nullptr : context.getBlockByPath(fl::i18n::to_ustring(parts.blockPath));
    // An argument without a path, with a path that finds no block, or with an empty key is refused
    // here. The code below relies on a valid block and at least one character in the key.
    if (block == nullptr || parts.key.empty()) {
        refuseArgument(argument16, diagram);
    }
    // Kept outside the lookup so the text outlives the element. An unset value leads to the built
    // name below, whereas a text that is set but empty is used as it stands.
    std::optional<std::string> displayText;
    if (const std::shared_ptr<vnid::Block> element = vnid::Block::forBlock(block)) {
        if (const vnid::Parameter* parameter = element->getImpl().getParameter(parts.key)) {
            displayText = parameter->valueSpecification.getValue().displayText;
        }
    }
    const std::u16string path = block->getFullPath(false);
    if (dxIsValidDvfName(parts.key.c_str())) {
        // Without a display text, the key "Gain" on a block named "K1" is shown as "K1_Gain". The
        // full argument is passed along as well, so the entry can still be matched to it.
        const std::u16string shown =
            displayText ? fl::i18n::to_ustring(*displayText) : block->getName() + u"_" + fl::i18n::to_ustring(parts.key);
        const GraphicalInterface::ParameterArgument entry(shown, argument16, path, fl::i18n::to_ustring(parts.key), false);
        record.addParameterArgument(&entry);
        return;
    }
    // A dialog parameter by its decimal index.
    const bool digits = parts.key.size() <= 9 &&
                        std::all_of(parts.key.begin(), parts.key.end(), [](char c) { return c >= '0' && c <= '9'; });
    // Nine digits reach at most 999999999, which fits an int, so stoi cannot overflow. Keys such
    // as "12a" or "-1" become -1 and are refused by the range test.
    const int index = digits ? std::stoi(parts.key) : -1;
    // Indexes count from zero: a block with five dialog parameters accepts 0 to 4.
    if (index < 0 || index >= BlockUtilities::DialogInfoUtilities::gdi_num_dialog_params(block->getDialogInfo())) {
        refuseArgument(argument16, diagram);
    }
    // The shown name uses the parameter's name, not its number: if parameter 2 of "K1" is called
    // "Gain", the key "2" is shown as "K1_Gain".
    const std::u16string shown =
        displayText ? fl::i18n::to_ustring(*displayText)
                    : block->getName() + u"_" +
                          fl::i18n::to_ustring(BlockUtilities::DialogInfoUtilities::gdi_param_name(block->getDialogInfo(), index));
    const GraphicalInterface::ParameterArgument entry(shown, argument16, path, block->getGrParamUValue(index, false), false);
    record.addParameterArgument(&entry);
}

} // namespace

namespace mdlref {

std::string periodicEventNumberText(double value)
{
    constexpr double low = std::numeric_limits<std::int32_t>::min();
    constexpr double high = std::numeric_limits<std::int32_t>::max();
    // The range is tested before the cast because converting a double outside the int32 range is
    // undefined. 5.0 gives "5", while 0.25, 3e9 and NaN, which fails the comparisons, go to
    // vnsv_dtoa.
    if (value >= low && value <= high && value == static_cast<double>(static_cast<std::int32_t>(value))) {
        return std::to_string(static_cast<std::int32_t>(value));
    }
    return vnsv_dtoa(value, false);
}

void addInportToInterface(const VNBlock* block, const GraphPortMap& ports, vnsGraphicalInterface* record)
{
    if (record == nullptr) {
        throw fl::except::Exception<Vantric::General::InternalError>("addInportToInterface without a record");
    }
    // A missing block still gets an entry, with empty texts and an inherited unit. Leaving it out
    // would shift all later ports, and an entry's position would no longer match its port.
    if (block == nullptr) {
        const GraphicalInterface::Inport empty(vnsvString(), vnsvString(), INHERIT, vnsvString(), vnsvString(),
                                               GraphicalInterface::Inport::NO_LATCH, false);
        record->addInport(&empty);
        return;
    }
    const std::u16string name = vnu::BlockPathUtil::replaceNewlineChars(block->getName());
    // The signal of a root inport is the one leaving its block, hence output port 0. Without that
    // port the signal name is empty.
    const vnPort* port = block->getGrOutputPort(0);
    const vnsvString signalName = port == nullptr ? vnsvString() : vnsvString(port->getSignalName());
    const vnsvString busName = fl::i18n::to_ustring(block->getBusObjectNameFromDialog());
    std::u16string displayName;
    // The cleaned name is passed on, so a display name that falls back to the block's name has its
    // newlines replaced too. A diagnostic throws before the entry is added.
    throwIfDiagnostic(displayNameOf(*block, false, VnGrClasses::GetVNContext(), name, displayName));
    const vnsvString unit = unitOrInherit(InportGetUnits(block, false));
    GraphicalInterface::Inport::LatchType latch = GraphicalInterface::Inport::NO_LATCH;
    // The latch parameter counts only when the diagram has a trigger port; otherwise each inport
    // is reported without a latch, whatever its parameter holds. Kind 2 latches the input, kind 1
    // latches outside, and other values mean none.
    if (ports.hasTriggerPort()) {
        const int kind = GetInportLatchInputParam(block);
        latch = kind == 2 ? GraphicalInterface::Inport::LATCH_INPUT
                          : (kind == 1 ? GraphicalInterface::Inport::LATCH_OUTSIDE : GraphicalInterface::Inport::NO_LATCH);
    }
    const GraphicalInterface::Inport entry(name, signalName, unit, displayName, busName, latch, IsRootInportFcnCall(block));
    record->addInport(&entry);
}

void addOutportToInterface(const VNBlock* block, VnGrClasses::VNContext& context, vnsGraphicalInterface* record)
{
    if (record == nullptr) {
        throw fl::except::Exception<Vantric::General::InternalError>("addOutportToInterface without a record");
    }
    // As for inports, the placeholder keeps the later outports at their positions.
    if (block == nullptr) {
        const GraphicalInterface::Outport empty(vnsvString(), vnsvString(), INHERIT, vnsvString(), vnsvString(), false);
        record->addOutport(&empty);
        return;
    }
    const std::u16string name = vnu::BlockPathUtil::replaceNewlineChars(block->getName());
    const vnsvString busName = fl::i18n::to_ustring(block->getBusObjectNameFromDialog());
    const bool busAsStruct = GetRootOutportOutputBusAsStruct(block);
    const vnsvString signalName = context.getOutportSignalName(block);
    const vnsvString unit = unitOrInherit(OutportGetUnits(block, false));
    std::u16string displayName;
    throwIfDiagnostic(displayNameOf(*block, true, context, name, displayName));
    const GraphicalInterface::Outport entry(name, signalName, unit, displayName, busName, busAsStruct);
    record->addOutport(&entry);
}

} // namespace mdlref

std::shared_ptr<vnsGraphicalInterface> vnGetGraphicalInterface(const VNRootBD* diagram)
{
    // Checked before anything is built, as each later step relies on the diagram and its root
    // graph.
    if (diagram == nullptr || diagram->getRootGraph() == nullptr) {
        throw fl::except::Exception<Vantric::General::InternalError>("vnGetGraphicalInterface without a diagram");
    }
    // Owned from the start: a step that throws releases what was built so far.
    auto record = std::make_shared<vnsGraphicalInterface>();
    vnGraph& graph = *diagram->getRootGraph();
    VnGrClasses::VNContext& context = VnGrClasses::GetVNContext();

    const GraphPortMap& ports = graph.getPortMap();
    // Ports are added in port-map order, one entry for each index, so entry i describes root port
    // i.
    for (int i = 0; i < ports.nInports(); ++i) {
        mdlref::addInportToInterface(ports.inport(i), ports, record.get());
    }
    for (int i = 0; i < ports.nOutports(); ++i) {
        mdlref::addOutportToInterface(ports.outport(i), context, record.get());
    }
    if (VNFEAT_ModelReferenceConnectionPortSupport->value() != 0) {
        context.appendConnectionPorts(diagram, record.get());
    }
    for (const ControlPortMgr::RegistryEntry* entry : ControlPortMgr::Registry) {
        // Asks the graph for a block of each registered kind. A null result stays null through the
        // cast, so kinds the diagram does not use add nothing.
        const auto* port = dynamic_cast<const ControlPortBlock*>(graph.getControlPortBlock(static_cast<int>(entry->fIndex)));
        if (port != nullptr) {
            port->fillInGraphicalInterfaceInformation(*record);
        }
    }
    const vnBlockDiagramModelRef& modelRef = vnBlockDiagramModelRef::get(diagram);
    if (modelRef.hasArguments(diagram)) {
        record->paramArgNames = diagram->getModelRefParamArgNames();
    }
    const std::u16string revision = vnConfigManager::getRevision(diagram);
    // An empty revision leaves the record's model version at its initial value.
    if (!revision.empty()) {
        record->modelVersion = revision;
    }
    collectModelReferenceNames(&graph, *record);
    if (VNFEAT_GraphicalInterfaceExternalFileReferences->value() != 0) {
        collectExternalFileReferences(&graph, *record);
    }
    collectTestPoints(&graph, context, *record);
    collectFunctions(*diagram, graph, context, *record);
    if (VNFEAT_InitTermSubsystems->value() != 0) {
        // One object gathers the whole walk, and the results are copied to the record only
        // afterwards. With the switch off, the event fields keep their initial values.
        Events events;
        collectEvents(&graph, context, events);
        for (const auto& [name, withInitialize] : events.resets) {
            record->resetEvents.push_back({vnsvString(name), withInitialize});
        }
        record->hasInitializeEvent = events.initialize;
        record->hasTerminateEvent = events.terminate;
        // Nested on purpose of the outcome: periodic events are recorded only when both this
        // switch and the one around it are on.
        if (VNFEAT_FcnCallAdaptationForRateBasedModel->value() != 0) {
            collectPeriodicEvents(*diagram, context, *record);
        }
    }
    record->isExportFunctionModel = VnFcnCallUtil::GetBdIsExportFcnMdlFull(diagram, nullptr, nullptr, nullptr);
    if (VNFEAT_ParameterTestPoint->value() != 0) {
        // Set before the loop and even when there are no arguments, so a reader can tell an empty
        // list from information that was not collected.
        record->hasParameterArgumentInfo = true;
        for (const std::string& argument : modelRef.getArgumentNames(diagram)) {
            addParameterArgument(*diagram, argument, context, *record);
        }
    }
    record->orderedModelArguments = diagram->getOrderedModelArguments();
    return record;
}

VN_FILE_STATICS();
