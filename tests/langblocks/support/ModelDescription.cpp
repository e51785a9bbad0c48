/*
 * Turns a plain description of a model, blocks with text parameters and lines between block ids,
 * into a real diagram on the test host. ModelDescription keeps and edits the lists; build walks
 * them from the root down, has addBlock make each block through the host's builder and setParam
 * apply its parameters, and collects the results by id in a BuiltModel. Order matters: a subsystem
 * comes before its contents, port numbers follow once its graph is filled, state owners are bound
 * after the blocks are made, and lines come last.
 */
#include "tests/langblocks/support/ModelDescription.hpp"

#include "langblocks/config/EventListenerBlock.hpp"
#include "langblocks/ctrlport/EnablePortBlockPrmDescs.hpp"
#include "langblocks/ctrlport/TriggerPortBlockPrmDescs.hpp"
#include "langblocks/dintg/DiscreteIntegratorBlockPrmDescs.hpp"
#include "langblocks/foreach/VNImplicitIteratorPrmDescList.hpp"
#include "langblocks/mdlref/ModelRefBlock.hpp"
#include "langblocks/mdlref/ModelRefBlockPrmAccessors.hpp"
#include "langblocks/mdlref/vnModelBlockPorts.hpp"
#include "langblocks/non_virtual_blks/AssertionBlk.hpp"
#include "langblocks/state_rw/StateAccessorBlkPrmDescs.hpp"
#include "langblocks/state_rw/StateAccessorBlock.hpp"
#include "langblocks/state_rw/VNStateOwnerNameStringPrmDesc.hpp"
#include "langblocks/subsys/NumberedPortBlock.hpp"
#include "langblocks/subsys/NumberedPortBlockPrmDescs.hpp"
#include "langblocks/subsys/PortNumberPrmDesc.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "langblocks/virtual_blks/FromBlk.hpp"
#include "langblocks/virtual_blks/GotoBlk.hpp"
#include "langblocks/virtual_blks/InlineVariantBlock.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/links/LinkInfo.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/dxruntime/foundation/IException.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "platform/testing/DiagramBuilder.hpp"
#include "platform/testing/StateOwnerTestBlock.hpp"
#include "tests/langblocks/support/FullCompile.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>

namespace lbtest {

namespace {

std::u16string u16(const std::string& s)
{
    return fl::i18n::to_ustring(s);
}

// A missing key gives the default, but text that is no number makes std::stoi throw. addBlock
// counts ports before it makes anything, so such a description fails there with no block made.
int intParam(const std::map<std::string, std::string>& params, const char* key, int otherwise)
{
    const auto it = params.find(key);
    return it == params.end() ? otherwise : std::stoi(it->second);
}

// The default branch stands for Action; addBlock calls this for the three control port kinds only.
int controlPortType(BlockKind kind)
{
    switch (kind) {
    case BlockKind::Enable:
        return CONTROLPORT_ENABLE;
    case BlockKind::Trigger:
        return CONTROLPORT_TRIGGER;
    default:
        return CONTROLPORT_ACTION;
    }
}

// Any text other than "global" and "scoped", the empty one included, means local.
TagVisibility visibilityOf(const std::string& text)
{
    return text == "global" ? TAG_VISIBILITY_GLOBAL : text == "scoped" ? TAG_VISIBILITY_SCOPED : TAG_VISIBILITY_LOCAL;
}

// The owner's full path as the accessor's parameter takes it (empty: no owner).
std::u16string ownerPath(const std::string& ownerId, const BuiltModel& built)
{
    // An id that was never built, such as a refused block or one removed from the description,
    // gives the same empty path as no id.
    const VNBlock* owner = ownerId.empty() ? nullptr : built.block(ownerId);
    return owner == nullptr ? std::u16string() : owner->getFullPath(false);
}

// Disposes of the diagnostic a setter hands back, null meaning there was none, so a setter call
// can be wrapped directly. A refusal reported this way is dropped here and does not stop the
// build.
void discard(vnsvDiagnosticImpl* diagnostic)
{
    if (diagnostic != nullptr) {
        vnsvDiscardDiagnostic(diagnostic);
    }
}

// One variant control per port of the variant side ("V == 1", ...).
void setControls(VNBlock& block, int n)
{
    dxArray_tag* controls = dxCreateCellMatrix(static_cast<std::size_t>(n), 1);
    for (int i = 0; i < n; ++i) {
        // The index counts from zero and the controls from one: n = 2 gives "V == 1" and "V == 2".
        const std::string text = "V == " + std::to_string(i + 1);
        dxSetCell(controls, static_cast<std::size_t>(i), dxCreateString(text.c_str()));
    }
    discard(InlineVariantBlock::setVariantControls(&block, controls, 0));
    dxDestroyArray(controls);
}

} // namespace

// Looks the name up by the enumerator's value, so the table must keep the order of BlockKind. A
// kind added to the enum needs its name at the same place here, or the later kinds print wrong
// names and the last reads past the end.
const char* kindName(BlockKind kind)
{
    static const char* const names[] = {"Subsystem", "Inport", "Outport", "Enable", "Trigger", "Action",
                                        "ForEach", "ForIterator", "WhileIterator", "Source", "Sink", "Gain",
                                        "Goto", "From", "TagVisibility", "VariantSource", "VariantSink",
                                        "ModelBlock", "StateOwner", "StateReader", "StateWriter", "Assertion",
                                        "Integrator", "EventListener", "UnitConfig", "IdealClock",
                                        "FcnCallLatch", "FcnCallSplit", "AsyncTaskSpec", "ParamReader",
                                        "ParamWriter", "EventDomainConfig", "Ground"};
    return names[static_cast<int>(kind)];
}

// build enters the owned graph of each block this accepts and dereferences it unchecked, so accept
// a further kind only if its blocks own a graph.
bool isSubsystemKind(BlockKind kind)
{
    return kind == BlockKind::Subsystem;
}

// Derives the input count from the description alone, before a block exists. An integrator with
// Reset=1 and ICPort=1 has 1 + 1 + 1 = 3 inputs; a variant source without an Inputs entry has 2.
int numInputs(BlockKind kind, const std::map<std::string, std::string>& params)
{
    switch (kind) {
    case BlockKind::Subsystem:
        return intParam(params, "Inputs", 0);
    case BlockKind::Integrator:
        return 1 + intParam(params, "Reset", 0) + intParam(params, "ICPort", 0);
    case BlockKind::Outport:
    case BlockKind::Sink:
    case BlockKind::Gain:
    case BlockKind::Goto:
    case BlockKind::StateWriter:
    case BlockKind::Assertion:
    case BlockKind::VariantSink:
    case BlockKind::FcnCallLatch:
    case BlockKind::FcnCallSplit:
    case BlockKind::AsyncTaskSpec:
    case BlockKind::ParamWriter:
        return 1;
    case BlockKind::VariantSource:
        return intParam(params, "Inputs", 2);
    case BlockKind::ModelBlock:
        return intParam(params, "Inputs", 1);
    default:
        return 0;
    }
}

// The output side of the same derivation. Inport, Source, Gain and From share the integrator's
// formula and come out at 1, as long as their descriptions carry no SatPort or StatePort entry; an
// integrator with both set to 1 has 3.
int numOutputs(BlockKind kind, const std::map<std::string, std::string>& params)
{
    switch (kind) {
    case BlockKind::Subsystem:
        return intParam(params, "Outputs", 0);
    case BlockKind::Inport:
    case BlockKind::Source:
    case BlockKind::Gain:
    case BlockKind::From:
    case BlockKind::Integrator:
        return 1 + intParam(params, "SatPort", 0) + intParam(params, "StatePort", 0);
    case BlockKind::StateReader:
    case BlockKind::VariantSource:
    case BlockKind::FcnCallLatch:
    case BlockKind::AsyncTaskSpec:
    case BlockKind::ParamReader:
    case BlockKind::Ground:
        return 1;
    case BlockKind::FcnCallSplit:
        return 2;
    case BlockKind::Enable:
        return intParam(params, "ShowOutputPort", 0);
    case BlockKind::VariantSink:
        return intParam(params, "Outputs", 2);
    case BlockKind::ModelBlock:
        return intParam(params, "Outputs", 1);
    default:
        return 0;
    }
}

// The default is used only when the key is missing; a key stored with empty text gives that empty
// text.
std::string BlockDesc::param(const std::string& key, const std::string& otherwise) const
{
    const auto it = params.find(key);
    return it == params.end() ? otherwise : it->second;
}

// ---- the description ---------------------------------------------------------------------------------

BlockDesc& ModelDescription::add(BlockDesc block)
{
    // Ids must be unique, because parents, line ends, state owners and the BuiltModel map all
    // refer to blocks by id alone.
    if (find(block.id) != nullptr) {
        throw std::invalid_argument("a block " + block.id + " is in the model already");
    }
    blocks.push_back(std::move(block));
    return blocks.back();
}

const BlockDesc* ModelDescription::find(const std::string& id) const
{
    const auto it = std::find_if(blocks.begin(), blocks.end(), [&](const BlockDesc& b) { return b.id == id; });
    return it == blocks.end() ? nullptr : &*it;
}

// Reuses the const search. Casting const away is sound here because this overload runs only on a
// model that is not const itself.
BlockDesc* ModelDescription::find(const std::string& id)
{
    return const_cast<BlockDesc*>(static_cast<const ModelDescription*>(this)->find(id));
}

// Direct children only, in list order; an empty parent gives the blocks of the root. The pointers
// refer into the block list, so use them before it changes.
std::vector<const BlockDesc*> ModelDescription::children(const std::string& parent) const
{
    std::vector<const BlockDesc*> out;
    for (const BlockDesc& b : blocks) {
        if (b.parent == parent) {
            out.push_back(&b);
        }
    }
    return out;
}

// Climbs the parent chain from id. A block counts as within itself, and an unknown id is within
// nothing. The parents must form no loop, or a search for an id that is not on the chain never
// ends.
bool ModelDescription::within(const std::string& id, const std::string& ancestor) const
{
    for (const BlockDesc* b = find(id); b != nullptr; b = b->parent.empty() ? nullptr : find(b->parent)) {
        if (b->id == ancestor) {
            return true;
        }
    }
    return false;
}

void ModelDescription::removeSubtree(const std::string& id)
{
    // The ids are collected first because within() needs the whole parent chain; erasing on the
    // way would cut off deeper blocks. With G in T and T in S, removing S collects all three, and
    // a line from A to S goes while A stays. An Owner parameter naming a removed block is left as
    // it is, and ownerPath then gives an empty path.
    std::vector<std::string> gone;
    for (const BlockDesc& b : blocks) {
        if (within(b.id, id)) {
            gone.push_back(b.id);
        }
    }
    const auto isGone = [&](const std::string& x) { return std::find(gone.begin(), gone.end(), x) != gone.end(); };
    std::erase_if(lines, [&](const LineDesc& l) { return isGone(l.src) || isGone(l.dst); });
    std::erase_if(blocks, [&](const BlockDesc& b) { return isGone(b.id); });
}

// Returns the first line that ends at this input port, or null when the port is free.
const LineDesc* ModelDescription::lineInto(const std::string& dst, int port) const
{
    const auto it =
        std::find_if(lines.begin(), lines.end(), [&](const LineDesc& l) { return l.dst == dst && l.dstPort == port; });
    return it == lines.end() ? nullptr : &*it;
}

// One output may feed several lines, so this only tells whether there is at least one.
bool ModelDescription::drives(const std::string& src, int port) const
{
    return std::any_of(lines.begin(), lines.end(),
                       [&](const LineDesc& l) { return l.src == src && l.srcPort == port; });
}

// Prints one row per block and then one per line, such as "  G1 Gain in S" and "  line A:0 ->
// G1:0". Blocks and lines keep their list order and parameters come sorted by key, so equal
// descriptions print equal text.
std::string ModelDescription::text() const
{
    std::string out;
    for (const BlockDesc& b : blocks) {
        out += "  " + b.id + " " + kindName(b.kind) + " in " + (b.parent.empty() ? "(root)" : b.parent);
        if (!b.name.empty()) {
            out += " named \"" + b.name + "\"";
        }
        for (const auto& [key, value] : b.params) {
            out += " " + key + "=" + value;
        }
        out += "\n";
    }
    for (const LineDesc& l : lines) {
        out += "  line " + l.src + ":" + std::to_string(l.srcPort) + " -> " + l.dst + ":" + std::to_string(l.dstPort) + "\n";
    }
    return out;
}

// Null for an id that was never built, including one that build refused.
VNBlock* BuiltModel::block(const std::string& id) const
{
    const auto it = blocks.find(id);
    return it == blocks.end() ? nullptr : it->second;
}

// ---- building ----------------------------------------------------------------------------------------

void setParam(VNBlock& block, BlockKind kind, const std::string& key, const std::string& value,
              const BuiltModel& built)
{
    if (key == "Name") {
        // A rename is no parameter: nothing to check.
        block.setGrName(u16(value));
        return;
    }
    // A key the kind has no branch for changes nothing, yet the check at the end still runs. Port
    // counts, Width and Virtual reach most kinds this way: addBlock has used them by then.
    switch (kind) {
    case BlockKind::Subsystem:
        if (key == "Atomic") {
            block.setGrPrmValue(SubsystemBlock::PRM_TREAT_AS_ATOMIC_UNIT, value == "1" ? "on" : "off");
        } else if (key == "Link") {
            // A library link to "lib/Sub", broken (disabled: it keeps the library block as its
            // ancestor) or restored.
            LinkInfo* info = getBlockLinkInfo(&block, true);
            // Any value other than "linked" and "broken" counts as restored and clears both flags
            // and all the texts. The reference block is set only while linked, the ancestor only
            // while broken.
            const bool linked = value == "linked";
            info->linked = linked;
            info->inactiveLink = value == "broken";
            info->linkData = {linked ? u"lib/Sub" : u"", u""};
            info->ancestorBlock = value == "broken" ? u"lib/Sub" : u"";
            block.setGrReferenceBlock(linked ? u"lib/Sub" : u"");
        }
        break;
    case BlockKind::Source:
    case BlockKind::Integrator:
        // The rate the engine's evaluation of the block's sample time gives.
        if (key == "Period") {
            block.setPreCompBlockRateSpec(std::stod(value), 0.0);
        } else if (key == "Reset") {
            // Sources share this case for Period only. The keys from here down use the
            // integrator's parameter indices, so they belong in Integrator descriptions alone.
            block.setGrEnumParamValue(DiscreteIntegratorBlockPrmDescs::EXTERNAL_RESET, std::stoi(value));
        } else if (key == "ICPort") {
            block.setGrEnumParamValue(DiscreteIntegratorBlockPrmDescs::INITIAL_CONDITION_SOURCE, std::stoi(value));
        } else if (key == "SatPort") {
            block.setGrBooleanParamValue(DiscreteIntegratorBlockPrmDescs::SHOW_SATURATION_PORT, value == "1");
        } else if (key == "StatePort") {
            block.setGrBooleanParamValue(DiscreteIntegratorBlockPrmDescs::SHOW_STATE_PORT, value == "1");
        }
        break;
    case BlockKind::Assertion:
        if (key == "Stop") {
            block.setGrBooleanParamValue(AssertionBlkPrmDescs::STOP_WHEN_ASSERTION_FAIL, value == "1");
        }
        break;
    case BlockKind::Inport:
    case BlockKind::Outport:
        if (key == "Port") {
            // As the dialog sets it: the number's text; the block's check renumbers.
            auto& port = static_cast<NumberedPortBlock&>(block);
            block.getBlockContext()->storeParamText(&block, port.getPrmDescs()->getPortPrmDesc(), u16(value));
        }
        break;
    case BlockKind::EventListener:
        if (key == "EventType") {
            // As the dialog sets it: the subsystem's execution mode follows.
            discard(EventListenerBlock::eventTypeSetter(&block, std::stoi(value), EventListenerBlock::PRM_EVENT_TYPE));
        }
        break;
    case BlockKind::Enable:
        if (key == "ShowOutputPort") {
            block.setGrPrmValue(EnablePortBlockPrmDescs::SHOW_OUTPUT_PORT, value == "1" ? "on" : "off");
        }
        break;
    case BlockKind::Trigger:
        if (key == "TriggerType") {
            block.setGrEnumParamValue(TriggerPortBlockPrmDescs::TRIGGER_TYPE, std::stoi(value));
        }
        break;
    case BlockKind::ForEach:
        if (key == "StateHandling") {
            block.setGrEnumParamValue(VNImplicitIteratorPrmDescList::STATE_HANDLING, std::stoi(value));
        }
        break;
    case BlockKind::Goto:
        if (key == "Tag") {
            block.setGrParamValue(GotoBlk::PRM_GOTO_TAG, value.c_str());
        } else if (key == "Visibility") {
            block.setGrEnumParamValue(GotoBlk::PRM_TAG_VISIBILITY, visibilityOf(value));
        }
        break;
    case BlockKind::From:
        if (key == "Tag") {
            block.setGrParamValue(FromBlk::PRM_GOTO_TAG, value.c_str());
        }
        break;
    case BlockKind::TagVisibility:
        if (key == "Tag") {
            block.setGrParamValue(0, value.c_str());
        }
        break;
    case BlockKind::VariantSource:
    case BlockKind::VariantSink:
        if (key == "Active") {
            // The cast relies on addBlock having made the block from a variant type code. The
            // index is stored as the compiled result, with no control expression evaluated here.
            static_cast<InlineVariantBlock&>(block).setCompiledActiveVariantIndex(std::stoi(value));
        } else if (key == "Inputs" || key == "Outputs") {
            // As many ports on the variant side as controls: the block's check makes them.
            setControls(block, std::stoi(value));
        }
        break;
    case BlockKind::ModelBlock:
        if (key == "ModelName") {
            discard(SetModelRefNameDialog(&block, u16(value)));
        }
        break;
    case BlockKind::StateReader:
    case BlockKind::StateWriter:
        if (key == "Owner") {
            auto& accessor = static_cast<StateAccessorBlock&>(block);
            discard(accessor.getPrmDescs()->getStateOwnerPrmDesc()->setUStringValue(
                &accessor, StateAccessorBlkPrmDescs::PRM_STATE_OWNER_BLOCK, ownerPath(value, built), false));
        }
        break;
    default:
        break;
    }
    // Every parameter change reaches the block's check, as the engine's setting does; a value the
    // check refuses stays set, and the next compile reports it.
    try {
        // Only the library's IException is swallowed. Anything else, such as a std::exception,
        // leaves setParam and ends the build or marks the block as refused.
        block.CheckPrmsAndCreateDlgPrmCache(vnEvalParamsSimulationMode{});
    } catch (const fl::except::IException&) {
    }
}

// One hook for the whole process, empty until a test assigns it. It outlives the test that set it,
// so that test has to clear it again, or later builds keep calling it.
PlantedAddFault& plantedAddFault()
{
    static PlantedAddFault fault;
    return fault;
}

// Makes one block in the given graph and enters it in built under its id. The counts are worked
// out first, then the block is made by kind, and its parameters follow. Exceptions pass to build,
// which decides whether they end the build.
VNBlock& addBlock(LangBlocksHost& host, const BlockDesc& desc, vnGraph& graph, BuiltModel& built)
{
    vntest::DiagramBuilder& b = host.builder();
    const std::u16string name = u16(desc.displayName());
    const int in = numInputs(desc.kind, desc.params);
    const int out = numOutputs(desc.kind, desc.params);
    VNBlock* made = nullptr;
    switch (desc.kind) {
    case BlockKind::Subsystem: {
        // The builder makes the port blocks along with the subsystem, from these counts.
        // Descriptions of Inport and Outport blocks therefore only look theirs up in the next
        // case.
        auto ss = b.subsystem(name, in, out, &graph, desc.param("Virtual") == "1");
        made = ss.block;
        break;
    }
    case BlockKind::Inport:
    case BlockKind::Outport:
        // Made with their subsystem: the one of that name.
        made = graph.findBlock(name);
        // The display name has to be that of a port block made with the subsystem. One with
        // Inputs=1 has a single Inport, so a second Inport description ends here.
        if (made == nullptr) {
            throw std::logic_error("no port block " + desc.id + " in its subsystem");
        }
        break;
    case BlockKind::Enable:
    case BlockKind::Trigger:
    case BlockKind::Action: {
        // Control ports are added through the builder's Subsystem handle, rebuilt here from the
        // graph and its owner because only the graph is passed in.
        vntest::DiagramBuilder::Subsystem ss{graph.GraphGetOwner(), &graph};
        made = &b.addControlPort(ss, controlPortType(desc.kind), 0);
        // addControlPort takes no name, so the description's name is set afterwards.
        made->setGrName(name);
        break;
    }
    case BlockKind::ForEach:
        made = &b.add(FOREACH_BLOCK, name, 0, 0, &graph);
        break;
    case BlockKind::ForIterator:
        made = &b.add(FORITERATOR_BLOCK, name, 0, 1, &graph);
        break;
    case BlockKind::WhileIterator:
        made = &b.add(WHILEITERATOR_BLOCK, name, 1, 1, &graph);
        break;
    case BlockKind::Source:
        made = &b.block(CONSTANT_BLOCK, name, 0, 1, &graph);
        break;
    case BlockKind::Sink:
        made = &b.block(TOWORKSPACE_BLOCK, name, 1, 0, &graph);
        break;
    case BlockKind::Gain:
        made = &b.block(DATATYPECONVERSION_BLOCK, name, 1, 1, &graph);
        break;
    case BlockKind::Goto:
        made = &b.add(GOTO_BLOCK, name, in, out, &graph);
        break;
    case BlockKind::From:
        made = &b.add(FROM_BLOCK, name, in, out, &graph);
        break;
    case BlockKind::TagVisibility:
        made = &b.add(GOTOTAGVISIBILITY_BLOCK, name, in, out, &graph);
        break;
    case BlockKind::VariantSource:
    case BlockKind::VariantSink: {
        made = &b.add(desc.kind == BlockKind::VariantSource ? VARIANTSOURCE_BLOCK : VARIANTSINK_BLOCK, name, in, out,
                      &graph);
        // Needed when the description has no Inputs or Outputs entry: the loop below passes on
        // listed parameters only, and the default two ports need their two controls as well.
        setControls(*made, desc.kind == BlockKind::VariantSource ? in : out);
        break;
    }
    case BlockKind::ModelBlock: {
        auto& model = static_cast<ModelRefBlock&>(b.add(MODELREFERENCE_BLOCK, name, in, out, &graph));
        // Its ports as the referenced model's interface gives them: the block's own.
        model.setVnModelBlockPorts(vnModelBlockPorts::createPortInformation(&model));
        made = &model;
        break;
    }
    case BlockKind::StateOwner:
        made = &b.adopt(std::make_unique<vntest::StateOwnerTestBlock>(), name, &graph);
        break;
    case BlockKind::StateReader:
        made = &b.add(STATEREADER_BLOCK, name, 0, 1, &graph);
        break;
    case BlockKind::StateWriter:
        made = &b.add(STATEWRITER_BLOCK, name, 1, 0, &graph);
        break;
    case BlockKind::Assertion:
        made = &b.add(ASSERTION_BLOCK, name, 1, 0, &graph);
        break;
    case BlockKind::Integrator:
        // Starts with one port on each side whatever in and out say; Reset, ICPort, SatPort and
        // StatePort reach the block through the parameter loop below.
        made = &b.add(DISCRETEINTEGRATOR_BLOCK, name, 1, 1, &graph);
        break;
    case BlockKind::EventListener:
    case BlockKind::UnitConfig:
    case BlockKind::IdealClock:
        // These kinds share one type code, so the name is the only thing passed here that can tell
        // them apart.
        made = &b.add(NAMED_BLOCK, name, 0, 0, &graph);
        break;
    case BlockKind::FcnCallLatch:
        made = &b.add(FCNCALLLATCH_BLOCK, name, in, out, &graph);
        break;
    case BlockKind::FcnCallSplit:
        made = &b.add(FCNCALLSPLIT_BLOCK, name, in, out, &graph);
        break;
    case BlockKind::AsyncTaskSpec:
        made = &b.add(ASYNCTASKSPEC_BLOCK, name, in, out, &graph);
        break;
    case BlockKind::ParamReader:
        made = &b.add(PARAMREADER_BLOCK, name, in, out, &graph);
        break;
    case BlockKind::ParamWriter:
        made = &b.add(PARAMWRITER_BLOCK, name, in, out, &graph);
        break;
    case BlockKind::EventDomainConfig:
        made = &b.add(EVENTDOMAINCONFIG_BLOCK, name, in, out, &graph);
        break;
    case BlockKind::Ground:
        made = &b.block(GROUND_BLOCK, name, 0, 1, &graph);
        break;
    }
    // setParam has no branch for Width, so it is applied here; without an entry the width is 1.
    if (desc.kind == BlockKind::Source) {
        // Its compiled width: the engine's evaluation of its value.
        b.setWidth(*made, false, 0, intParam(desc.params, "Width", 1));
    }
    // Entered before the parameters are set, so the entry is already there if one of them throws;
    // build erases it in that case.
    built.blocks[desc.id] = made;
    for (const auto& [key, value] : desc.params) {
        // Owners are bound once every block is there, port numbers once their subsystem is complete.
        if (key != "Owner" && key != "Port") {
            setParam(*made, desc.kind, key, value, built);
        }
    }
    // Runs last, when the block has its parameters. A throw from the hook looks to build like any
    // other failure to add the block.
    if (plantedAddFault()) {
        plantedAddFault()(desc, *made, host);
    }
    return *made;
}

// Without a refused list the first failure leaves as an exception. With one, each failed block is
// noted by id and the build goes on without it. Reasons are collected only alongside refused, one
// text per id in the same order.
BuiltModel build(const ModelDescription& model, LangBlocksHost& host, std::vector<std::string>* refused,
                 std::vector<std::string>* reasons)
{
    BuiltModel built;
    // A std::function, because the lambda calls itself for each nested subsystem.
    std::function<void(const std::string&, vnGraph&)> fill = [&](const std::string& parent, vnGraph& graph) {
        for (const BlockDesc* desc : model.children(parent)) {
            VNBlock* block = nullptr;
            if (refused == nullptr) {
                block = &addBlock(host, *desc, graph, built);
            } else {
                try {
                    block = &addBlock(host, *desc, graph, built);
                } catch (...) {
                    built.blocks.erase(desc->id);
                    refused->push_back(desc->id);
                    if (reasons != nullptr) {
                        reasons->push_back(currentExceptionText());
                    }
                    // Skips the descent too: the contents of a refused subsystem are never tried,
                    // so they are missing from built but not listed in refused.
                    continue;
                }
            }
            if (isSubsystemKind(desc->kind)) {
                fill(desc->id, *block->getOwnedGraph());
            }
        }
        // The port blocks were made numbered in list order; each number k in turn goes to the block
        // that has it, as renumbering through the parameter moves it there (the blocks between shift
        // by one), so that any order comes out.
        for (const BlockKind kind : {BlockKind::Inport, BlockKind::Outport}) {
            std::vector<const BlockDesc*> ports;
            for (const BlockDesc* desc : model.children(parent)) {
                if (desc->kind == kind) {
                    ports.push_back(desc);
                }
            }
            // Going upwards keeps finished numbers in place, since a move to k shifts only blocks
            // numbered k or higher. Take X, Y, Z made as 1, 2, 3 and wanted as 3, 1, 2: k = 1
            // moves Y to the front (Y, X, Z), k = 2 moves Z before X (Y, Z, X), and at k = 3 X
            // already has its number.
            for (std::size_t k = 1; k <= ports.size(); ++k) {
                for (const BlockDesc* desc : ports) {
                    auto* port = static_cast<NumberedPortBlock*>(built.block(desc->id));
                    // A port without an entry reads as 0, which no k equals, so it is never moved
                    // itself and only shifts with the others. The current number is read anew each
                    // time because earlier moves change it.
                    if (std::stoi(desc->param("Port", "0")) == static_cast<int>(k) && port->getPortNumber() != static_cast<int>(k)) {
                        setParam(*port, kind, "Port", std::to_string(k), built);
                    }
                }
            }
        }
    };
    fill("", host.builder().root());
    // A second pass over the whole model, because an accessor may come before its owner in the
    // list and the owner's full path exists only once the owner is built. Refused accessors are
    // passed over.
    for (const BlockDesc& desc : model.blocks) {
        const auto owner = desc.params.find("Owner");
        if (owner != desc.params.end() && built.block(desc.id) != nullptr) {
            setParam(*built.block(desc.id), desc.kind, "Owner", owner->second, built);
        }
    }
    // Connected last, when port blocks have their final numbers and the parameters that add ports
    // have been applied.
    for (const LineDesc& line : model.lines) {
        VNBlock* src = built.block(line.src);
        VNBlock* dst = built.block(line.dst);
        // Without a refused list both ends are dereferenced unchecked, so every line must name
        // blocks of the model. With one, a line that lost an end to a refusal is left out.
        if (refused == nullptr || (src != nullptr && dst != nullptr)) {
            host.builder().connect(*src, line.srcPort, *dst, line.dstPort);
        }
    }
    return built;
}

} // namespace lbtest
