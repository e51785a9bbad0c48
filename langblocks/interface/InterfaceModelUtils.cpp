/*
 * Answers questions about a graph's interface ports and about composite port blocks, and supplies
 * helpers for dotted element paths and unique port names. Queries by index go through portAt,
 * which turns a graph, a kind and a 0-based index into a definition; casting that definition then
 * tells composite from scalar. The name helpers combine the block finder with the names of the
 * component's composite ports. Between calls only the block finder and constant values are kept.
 */
#include "langblocks/interface/InterfaceModelUtils.hpp"

#include "langblocks/foreach/VNImplicitIterSSUtil.hpp"
#include "langblocks/subsys/NumberedPortBlock.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/archcore/ArchFeatures.hpp"
#include "platform/blockdiagram/archcore/BlockFinder.hpp"
#include "platform/blockdiagram/archcore/Factory.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/diagramgraph/vnPort.hpp"
#include "platform/blockdiagram/modelservices/vnsvStringUtilities.hpp"
#include "platform/modeling/interfacemodel/Component.hpp"

#include <algorithm>
#include <iterator>
#include <unordered_map>

namespace vn::interfaceModel::utils {

namespace im = mdfcore::interfaceModel;

namespace {

// The synthesized-block reason of a block the engine puts in place of a composite port's blocks
// when it compiles the port as a scalar one.
constexpr int SYNTHESIZED_FOR_SCALAR_COMPOSITE_PORT = 40;

// A null graph gives an empty component, so callers need only the one validity test.
im::Component componentOf(const vnGraph* graph)
{
    return graph == nullptr ? im::Component() : graph->getComponent();
}

// The port of the kind at the 0-based index, or empty.
im::PortDefinition portAt(const vnGraph* graph, int kind, int index)
{
    const im::Component component = componentOf(graph);
    if (!component.isValid()) {
        return im::PortDefinition();
    }
    // The scalar and composite kinds of one direction share their indices, and the kind does not
    // filter: asking for a composite inport at index 0 answers the inport there even if it is
    // scalar. isPortOfType adds the test of the type.
    switch (kind) {
    case INTERFACE_ELEMENT_INPORT:
    case INTERFACE_ELEMENT_COMPOSITE_INPORT:
        return component->getInputPort(index);
    case INTERFACE_ELEMENT_OUTPORT:
    case INTERFACE_ELEMENT_COMPOSITE_OUTPORT:
        return component->getOutputPort(index);
    case INTERFACE_ELEMENT_ARG_IN:
        return component->getFcnArginPort(index);
    case INTERFACE_ELEMENT_ARG_OUT:
        return component->getFcnArgoutPort(index);
    default:
        return im::PortDefinition();
    }
}

template <class Definition>
bool isPortOfType(const vnGraph* graph, int kind, int index)
{
    const im::PortDefinition port = portAt(graph, kind, index);
    return port.isValid() && Definition::cast(port).isValid();
}

bool containsWhiteSpace(const std::u16string& text)
{
    return std::any_of(text.begin(), text.end(), [](char16_t c) { return vnsvIsSpace(c); });
}

// The block of the port block with the greatest index of the composite port at the index.
const VNBlock* lastPortBlockOf(const vnGraph* graph, int kind, int index)
{
    // The port must exist, because getPortBlocks reads from its definition; a port without blocks
    // gives null.
    const im::PortBlockMap blocks = getPortBlocks(graph, kind, index);
    if (blocks.empty()) {
        return nullptr;
    }
    const im::PortBlock last = *std::prev(blocks.end());
    return last.isValid() ? last->getVNBlock() : nullptr;
}

bool isSynthesizedForScalarPort(const VNBlock* block)
{
    // Both conditions must hold: an ordinary block, or one synthesized for another reason, does
    // not make the port count as scalar.
    return block != nullptr && block->testBlockFlag(VNBlock::BLK_FLAG_SYNTHESIZED) &&
           block->getGrSynthesizedBlockReason() == SYNTHESIZED_FOR_SCALAR_COMPOSITE_PORT;
}

} // namespace

// ---- element paths --------------------------------------------------------------------------------

const char16_t* getSepChar() noexcept
{
    // splitDotStr searches for its own '.' literal, so the two must stay the same for joinDotStr
    // to undo a split.
    return u".";
}

const std::u16string& getSepStr()
{
    static const std::u16string separator(getSepChar());
    return separator;
}

std::vector<std::u16string> splitDotStr(const std::u16string& path)
{
    std::vector<std::u16string> components;
    std::size_t begin = 0;
    while (true) {
        const std::size_t dot = path.find(u'.', begin);
        if (dot == std::u16string::npos) {
            // The rest after the last dot is added even when it is empty, so the result has at
            // least one component and callers may use back() untested. The path "a." gives "a" and
            // an empty component, and the empty path gives one empty component.
            components.push_back(path.substr(begin));
            return components;
        }
        components.push_back(path.substr(begin, dot - begin));
        begin = dot + 1;
    }
}

std::u16string joinDotStr(const std::vector<std::u16string>& components)
{
    std::u16string path;
    for (std::size_t i = 0; i < components.size(); ++i) {
        // The separator goes before each component but the first, so empty components survive the
        // round trip: "a", empty and "b" give "a..b".
        if (i != 0) {
            path += getSepStr();
        }
        path += components[i];
    }
    return path;
}

std::u16string trimDotStr(const std::u16string& path)
{
    // Without white space there is nothing to trim, so the path is returned without being split
    // and joined.
    if (!containsWhiteSpace(path)) {
        return path;
    }
    std::vector<std::u16string> components = splitDotStr(path);
    for (std::u16string& component : components) {
        // Trimming works on each component by itself, so blanks around the dots go as well: " a .
        // b " becomes "a.b".
        component = vnsvTrimUString(component);
    }
    return joinDotStr(components);
}

std::u16string makeCompositePortNameUnique(const std::u16string& name, const vnGraph* graph, const VNBlock* block)
{
    // A name is taken when the finder knows a block by it, when the given block already bears it,
    // or when a composite port has it. The second test makes the answer differ from the block's
    // present name even if the finder does not find that block.
    const auto taken = [&](const std::u16string& candidate) {
        return blockFinderFindsBlock(candidate, graph) ||
               (block != nullptr && vnsvStrcmpWS(candidate, block->getName()) == 0) ||
               hasCompositePortWithName(graph, candidate, false);
    };
    if (!taken(name)) {
        return name;
    }
    // Trailing digits are cut off, so counting starts anew instead of adding digits to digits: if
    // "In12" is taken, the base is "In" and the candidates are "In1", "In2" and so on. A name of
    // digits alone leaves an empty base.
    std::size_t end = name.size();
    while (end > 0 && name[end - 1] >= u'0' && name[end - 1] <= u'9') {
        --end;
    }
    const std::u16string base = name.substr(0, end);
    // The lowest free number wins, so gaps are filled: with "In1" and "In3" taken, "In3" becomes
    // "In2".
    for (unsigned long long n = 1;; ++n) {
        std::u16string candidate = base;
        for (char c : std::to_string(n)) {
            candidate += static_cast<char16_t>(c);
        }
        if (!taken(candidate)) {
            return candidate;
        }
    }
}

// ---- the graph's interface ------------------------------------------------------------------------

bool isCompositeInport(const vnGraph* graph, int index)
{
    // The plain inport kind serves for composite ports too, since portAt treats both alike and the
    // cast decides.
    return isPortOfType<im::CompositeInportDefinition>(graph, INTERFACE_ELEMENT_INPORT, index);
}

bool isScalarInport(const vnGraph* graph, int index)
{
    return isPortOfType<im::PrimitiveInportDefinition>(graph, INTERFACE_ELEMENT_INPORT, index);
}

bool isCompositeOutport(const vnGraph* graph, int index)
{
    return isPortOfType<im::CompositeOutportDefinition>(graph, INTERFACE_ELEMENT_OUTPORT, index);
}

bool isScalarOutport(const vnGraph* graph, int index)
{
    return isPortOfType<im::PrimitiveOutportDefinition>(graph, INTERFACE_ELEMENT_OUTPORT, index);
}

bool doesPortExist(const vnGraph* graph, int kind, int index)
{
    // True for a port of either type in that direction; ask isCompositeInport or its siblings when
    // the type matters.
    return portAt(graph, kind, index).isValid();
}

im::PortBlockMap getPortBlocks(const vnGraph* graph, int kind, int index)
{
    // The port must exist, as its definition is used directly; ask doesPortExist first when the
    // index is uncertain.
    return portAt(graph, kind, index)->getPortBlocks();
}

const std::u16string& getPortName(const vnGraph* graph, int kind, int index)
{
    // The answer is a reference, so copy the name if it is needed after the port is renamed or
    // removed.
    return portAt(graph, kind, index)->getName();
}

bool treatCompositeInportAsScalarDueToCompile(const vnGraph* graph, int index)
{
    // Only the last port block is examined, and a port without blocks answers false.
    return isSynthesizedForScalarPort(lastPortBlockOf(graph, INTERFACE_ELEMENT_COMPOSITE_INPORT, index));
}

bool treatCompositeOutportAsScalarDueToCompile(const vnGraph* graph, int index)
{
    return isSynthesizedForScalarPort(lastPortBlockOf(graph, INTERFACE_ELEMENT_COMPOSITE_OUTPORT, index));
}

bool hasCompositePortWithName(const vnGraph* graph, const std::u16string& name, bool exact)
{
    const im::Component component = componentOf(graph);
    if (!component.isValid()) {
        return false;
    }
    // Names with white space are compared one by one through vnsvStrcmpWS, because the look-up by
    // key below needs the exact text. A name without white space takes the look-up even when exact
    // is false.
    if (!exact && containsWhiteSpace(name)) {
        for (const im::InputPortDefinition& port : component->getOwnedInputPorts()) {
            // A scalar port of the same name does not end the search; the loop goes on to the next
            // port.
            if (vnsvStrcmpWS(port->getName(), name) == 0 && im::CompositeInportDefinition::cast(port).isValid()) {
                return true;
            }
        }
        for (const im::OutputPortDefinition& port : component->getOwnedOutputPorts()) {
            if (vnsvStrcmpWS(port->getName(), name) == 0 && im::CompositeOutportDefinition::cast(port).isValid()) {
                return true;
            }
        }
        return false;
    }
    const im::InputPortDefinition in = component->getOwnedInputPorts().findByKey2(name);
    const im::OutputPortDefinition out = component->getOwnedOutputPorts().findByKey2(name);
    // A name that is not found and one that belongs to a scalar port both fail the cast, so either
    // gives false.
    return im::CompositeInportDefinition::cast(in).isValid() || im::CompositeOutportDefinition::cast(out).isValid();
}

bool hasCompositePorts(const VNBlock* block)
{
    // The feature switch and the block type are tested before the subsystem's graph is fetched, so
    // other blocks are turned away early.
    if (!vn::sysarch::compositePortsFeatIsOn() || block == nullptr || block->getBlockType() != SUBSYSTEM_BLOCK) {
        return false;
    }
    const auto* subsystem = dynamic_cast<const SubsystemBlock*>(block);
    const vnGraph* graph = subsystem == nullptr ? nullptr : subsystem->get_subsystem_graph();
    const im::Component component = componentOf(graph);
    if (!component.isValid()) {
        return false;
    }
    const int inputs = component->getNumPorts(INTERFACE_ELEMENT_COMPOSITE_INPORT);
    const int outputs = component->getNumPorts(INTERFACE_ELEMENT_COMPOSITE_OUTPORT);
    for (int i = 0; i < inputs; ++i) {
        if (isCompositeInport(graph, i)) {
            return true;
        }
    }
    for (int i = 0; i < outputs; ++i) {
        if (isCompositeOutport(graph, i)) {
            return true;
        }
    }
    return false;
}

bool hasCompositePorts(double handle)
{
    if (!vn::sysarch::compositePortsFeatIsOn()) {
        return false;
    }
    const VNBlock* block = VNBlock::Handle2Block(handle);
    return block != nullptr && hasCompositePorts(block);
}

bool isForEachSubsystem(double handle)
{
    const VNBlock* block = VNBlock::Handle2Block(handle);
    return block != nullptr && VNImplicitIterSSUtil::IsForEachSS(block);
}

bool isCompositePortBlock(const VNBlock* block)
{
    // The cast gives null for a null block as well as for a block of another class, so both answer
    // false and the handle overload needs no test of its own.
    const auto* port = dynamic_cast<const NumberedPortBlock*>(block);
    return port != nullptr && port->getIsComposite();
}

bool isCompositePortBlock(double handle)
{
    return isCompositePortBlock(VNBlock::Handle2Block(handle));
}

std::u16string getOldSigNameForPropAfterElementChange(const NumberedPortBlock* block)
{
    if (block == nullptr) {
        return {};
    }
    const std::u16string& element = block->getElement();
    // An Inport block answers only the last component of its element, other blocks the whole path:
    // for "a.b.c" that is "c" against "a.b.c". An Inport that selects the whole port falls back on
    // the signal name at its output.
    if (block->getBlockType() != INPORT_BLOCK) {
        return element;
    }
    if (element.empty()) {
        const vnPort* output = block->getGrOutputPort(0);
        return output == nullptr ? std::u16string() : output->getSignalName();
    }
    return splitDotStr(element).back();
}

std::u16string getBlockPath(const VNBlock* block)
{
    // The stand-in's block-path query takes no flag word: the full path is what the flags ask for.
    return block == nullptr ? std::u16string() : block->getFullPath(false);
}

bool checkInterfaceModelAndBlockListConsistency(const vnGraph*, const VNBlock*, const VNBlock*)
{
    return true;
}

const vn::sysarch::BlockFinder* getBlockFinderInstance()
{
    // Kept for the life of the process once made; a missing component is asked again next time.
    static std::shared_ptr<const vn::sysarch::BlockFinder> finder;
    // The static pointer owns the finder, so callers get a plain pointer that they must not
    // delete. The object arrives as a shared void pointer, and the cast relies on the class name
    // in the request to give the right type.
    if (finder == nullptr) {
        const std::shared_ptr<void> made = vn::sysarch::Factory::createObject(
            vn::sysarch::BlockFinder::CLASS_NAME, vn::sysarch::BlockFinder::COMPONENT_NAME, nullptr);
        finder = std::static_pointer_cast<const vn::sysarch::BlockFinder>(made);
    }
    return finder.get();
}

bool blockFinderFindsBlock(const std::u16string& name, const vnGraph* graph)
{
    const vn::sysarch::BlockFinder* finder = getBlockFinderInstance();
    // Without a finder the answer is false, and makeCompositePortNameUnique then rests on its
    // other two tests.
    return finder != nullptr && finder->lookup(name, graph) != nullptr;
}

// ---- parameter values of composite port blocks ----------------------------------------------------

bool isNonSupportedValueForParam(const std::string& parameter, const std::u16string& value)
{
    // Maps each restricted parameter to the one value that is accepted for it.
    static const std::unordered_map<std::string, std::u16string> supported{
        {"BusOutputAsStruct", u"off"},
        {"EnsureOutportIsVirtual", u"off"},
        {"IconDisplay", u"Port number"},
        {"InitialOutput", u"[]"},
        {"InputConnect", u""},
        {"Interpolate", u"on"},
        {"LatchByDelayingOutsideSignal", u"off"},
        {"LatchInputForFeedbackSignals", u"off"},
        {"LockScale", u"off"},
        {"MustResolveToSignalObject", u"off"},
        {"OutDataTypeStr", u"Inherit: auto"},
        {"OutMax", u"[]"},
        {"OutMin", u"[]"},
        {"OutputFunctionCall", u"off"},
        {"OutputWhenDisabled", u"held"},
        {"PortDimensions", u"-1"},
        {"SampleTime", u"-1"},
        {"SignalName", u""},
        {"SignalObject", u""},
        {"SignalType", u"auto"},
        {"SourceOfInitialOutputValue", u"Dialog"},
        {"StorageClass", u"Auto"},
        {"Unit", u"inherit"},
        {"VarSizeSig", u"Inherit"},
    };
    const auto found = supported.find(parameter);
    // The comparison is of exact text, and a parameter outside the table is not objected to: for
    // "SampleTime", "-1" gives false, while "0.1" and even "-1.0" give true.
    return found != supported.end() && found->second != value;
}

} // namespace vn::interfaceModel::utils

VN_FILE_STATICS();
