/*
 * Answers questions about graphs from their control-port slots, their blocks and their names,
 * without keeping anything between calls. The execution queries read the slots through
 * registeredSlot, apart from the iterator slot, which they read directly. The path lookups start
 * at a diagram's root graph and go down one level per name through descendInto. The naming
 * functions build on graphHasName, which GraphNameContext offers to the library that generates
 * candidate names.
 */
#include "langblocks/subsys/GraphUtilities.hpp"

#include "langblocks/ctrlport/ControlPortMgr.hpp"
#include "langblocks/ctrlport/TriggerPortBlock.hpp"
#include "langblocks/foreach/VNImplicitIteratorUtil.hpp"
#include "langblocks/interface/InterfaceModelUtils.hpp"
#include "langblocks/virtual_blks/ReferenceBlock.hpp"
#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/archcore/ArchFeatures.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/compileengine/bdCompInfo.hpp"
#include "platform/blockdiagram/diagramgraph/SubsystemGraph.hpp"
#include "platform/blockdiagram/diagramgraph/VNBlockPath.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramSet.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraphNames.hpp"
#include "platform/blockdiagram/diagramgraph/vnPort.hpp"
#include "platform/blockdiagram/diagramgraph/vngg.hpp"
#include "platform/blockdiagram/modelservices/vnsvString.hpp"
#include "platform/dxruntime/gfxu/UniqueName.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"

namespace {

// The graph's control-port block of a kind, or null when the kind is not registered.
VNBlock* registeredSlot(const vnGraph* graph, int kind)
{
    return graph != nullptr && ControlPortMgr::isRegistered(kind) ? graph->getControlPortBlock(kind) : nullptr;
}

// The subsystem graph a block leads into: a Reference block is resolved first; null for a block that
// is not a subsystem.
vnGraph* descendInto(VNBlock*& block)
{
    // The type is tested only after this step, so that a reference that has become a subsystem
    // counts as one.
    if (block->getBlockType() == REFERENCE_BLOCK) {
        ReferenceBlock::UpdateReference(block, false, true);
    }
    if (block == nullptr || block->getBlockType() != SUBSYSTEM_BLOCK) {
        return nullptr;
    }
    return get_subsystem_graph_graphical_time(block);
}

VNBlock* graphicalBlockNamed(const vnGraph* graph, const std::u16string& name)
{
    // Converted once, before the loop, since the name stays the same for each block compared.
    const vnsvString wanted(name);
    for (VNBlock* b : vngg::getGraphicalBlockIterator(graph, 1)) {
        if (vnsvString(b->getName()) == wanted) {
            return b;
        }
    }
    return nullptr;
}

// Lets the name generator ask graphHasName about each candidate. It holds plain pointers and is
// meant to live only as long as one GetUniqueName call.
class GraphNameContext final : public GFXU::NameContext {
public:
    GraphNameContext(vnGraph* graph, VNBlock* block) : mGraph(graph), mBlock(block) {}
    bool isNameTaken(const std::u16string& candidate) const override { return graphHasName(mGraph, candidate, mBlock); }

private:
    vnGraph* mGraph;
    VNBlock* mBlock;
};

} // namespace

bool IsCondExecSystem(const vnGraph* graph)
{
    if (registeredSlot(graph, CONTROLPORT_TRIGGER) != nullptr) {
        return true;
    }
    const VNBlock* enable = registeredSlot(graph, CONTROLPORT_ENABLE);
    // An enable port in a hardware environment does not settle the answer as false: the action and
    // iterator slots are still looked at.
    if (enable != nullptr && !enable->getIsInHardwareEnvironment()) {
        return true;
    }
    if (registeredSlot(graph, CONTROLPORT_ACTION) != nullptr) {
        return true;
    }
    const VNBlock* iterator = graph == nullptr ? nullptr : graph->getControlPortBlock(GRAPH_SLOT_ITERATOR);
    if (iterator != nullptr) {
        return VNImplicitIteratorUtil::IsImplicitIterator(iterator) ? VNImplicitIteratorUtil::NeedActiveSignal(iterator)
                                                                    : true;
    }
    return false;
}

int GetCondExecSystemType(const vnGraph* graph)
{
    const VNBlock* enable = registeredSlot(graph, CONTROLPORT_ENABLE);
    const VNBlock* trigger = registeredSlot(graph, CONTROLPORT_TRIGGER);
    // The enable port is judged before the trigger port. In a hardware environment it gives the
    // triggered kind even when the graph has no trigger port at all.
    if (enable != nullptr) {
        if (enable->getIsInHardwareEnvironment()) {
            return SUBSYSTEM_TRIGGERED;
        }
        return trigger != nullptr ? SUBSYSTEM_ENABLED_TRIGGERED : SUBSYSTEM_ENABLED;
    }
    if (trigger != nullptr) {
        return GetBlockTriggerType(trigger) == TRIGGER_FUNCTION_CALL ? SUBSYSTEM_FUNCTION_CALL : SUBSYSTEM_TRIGGERED;
    }
    if (registeredSlot(graph, CONTROLPORT_ACTION) != nullptr) {
        return SUBSYSTEM_ACTION;
    }
    if (graph != nullptr && graph->getControlPortBlock(GRAPH_SLOT_ITERATOR) != nullptr) {
        return SUBSYSTEM_ITERATOR;
    }
    // A graph without any of these ports, and a null graph, end here too. The result therefore
    // does not tell whether the graph is conditionally executed; ask IsCondExecSystem first, as
    // GetRootSystemType does.
    return SUBSYSTEM_ENABLED;
}

int GetRootSystemType(const VNRootBD* diagram)
{
    const vnGraph* root = diagram == nullptr ? nullptr : diagram->getRootGraph();
    return IsCondExecSystem(root) ? GetCondExecSystemType(root) : SUBSYSTEM_ROOT;
}

bool DoCondSubsysSupportDiffStateSemantics(const vnGraph* graph)
{
    // Unlike in IsCondExecSystem, an enable port counts here whatever its environment, and a reset
    // port is enough by itself.
    return registeredSlot(graph, CONTROLPORT_ENABLE) != nullptr ||
           registeredSlot(graph, CONTROLPORT_TRIGGER) != nullptr || registeredSlot(graph, CONTROLPORT_RESET) != nullptr;
}

InputPortCounts vnGetInputPortCountsUsingGraph(const vnGraph* graph)
{
    InputPortCounts counts;
    if (graph == nullptr) {
        return counts;
    }
    counts.numInports = graph->getPortMap().nInports();
    // The order must match the registry's fIndex values: 0 writes hasEnable, 1 hasTrigger, 2
    // hasAction and 3 hasReset. The test in the loop keeps later kinds from indexing past the
    // array; a kind the registry lacks keeps its initial value.
    int* flags[] = {&counts.hasEnable, &counts.hasTrigger, &counts.hasAction, &counts.hasReset};
    for (const ControlPortMgr::RegistryEntry* entry : ControlPortMgr::Registry) {
        if (entry->fIndex <= CONTROLPORT_RESET) {
            *flags[entry->fIndex] = graph->getControlPortBlock(static_cast<int>(entry->fIndex)) != nullptr ? 1 : 0;
        }
    }
    return counts;
}

vnGraph* path_to_graph(const VNBlockPath& path)
{
    const VNRootBD* diagram = vnBlockDiagramSet::nameToBlockDiagram(path);
    if (diagram == nullptr) {
        return nullptr;
    }
    vnGraph* graph = diagram->getRootGraph();
    // For a path with the names A and B, A is looked up in the root graph and entered, then B is
    // looked up in A's graph and entered, and B's graph is the result. The last name is entered
    // too, unlike in vnFindBlockInBlockDiagram.
    for (const std::u16string& name : path.getBlockNames()) {
        VNBlock* block = graphicalBlockNamed(graph, name);
        if (block == nullptr) {
            return nullptr;
        }
        graph = descendInto(block);
        if (graph == nullptr) {
            return nullptr;
        }
    }
    return graph;
}

vnGraph* full_path_name_to_graph(const vnsvString& fullPathName)
{
    return path_to_graph(VNBlockPath(fullPathName.ustring()));
}

vnGraph* full_path_name_to_graph(const char* fullPathName)
{
    return fullPathName == nullptr ? nullptr : path_to_graph(VNBlockPath(fl::i18n::to_ustring(fullPathName)));
}

VNBlock* vnFindBlockInBlockDiagram(const VNBlockPath& path, const VNRootBD* diagram)
{
    if (diagram == nullptr) {
        if (!path.hasModelName()) {
            return nullptr;
        }
        diagram = vnBlockDiagramSet::nameToBlockDiagram(path);
        if (diagram == nullptr) {
            return nullptr;
        }
    } else if (!path.isSameBlockDiagram(diagram)) {
        return nullptr;
    }
    const auto& names = path.getBlockNames();
    if (names.empty()) {
        return nullptr;
    }
    VNBlock* block = name2blockFcn(diagram->getRootGraph(), names.front());
    // Each round enters the block found before and looks up the next name there. With the names A
    // and B, A comes from the root graph, the single round enters A and finds B, and B is returned
    // without being entered or resolved.
    for (std::size_t i = 1; block != nullptr && i < names.size(); ++i) {
        const vnGraph* graph = descendInto(block);
        block = graph == nullptr ? nullptr : name2blockFcn(graph, names[i]);
    }
    return block;
}

VNBlock* vnFindBlockInBlockDiagram(const char16_t* fullPathName, const VNRootBD* diagram)
{
    return fullPathName == nullptr ? nullptr : vnFindBlockInBlockDiagram(VNBlockPath(fullPathName), diagram);
}

bool graphHasName(vnGraph* graph, const std::u16string& name, VNBlock* block)
{
    const VNBlock* found = name_to_block_ignore_white_space(graph, name);
    // Finding the given block itself is no clash, so a block can keep its name. With a null block,
    // any match counts as taken.
    if (found != nullptr && found != block) {
        return true;
    }
    if (vn::sysarch::compositePortsFeatIsOn()) {
        // No block is exempt here: a composite port with the name makes it taken even for the
        // block that bears it now.
        return vn::interfaceModel::utils::hasCompositePortWithName(graph, name, false);
    }
    return false;
}

vnsvString GetUniqueName(const vnsvString& name, vnGraph* graph)
{
    return GetUniqueName(name, graph, nullptr);
}

vnsvString GetUniqueName(const vnsvString& name, vnGraph* graph, VNBlock* block)
{
    // The context lives on the stack, which is enough because the generator is done with it when
    // the call returns.
    const GraphNameContext context(graph, block);
    return vnsvString(GFXU::GetUniqueName(name.ustring(), context));
}

vnsvDiagnosticImpl* MakeBlockNameUnique(VNBlock* block, vnGraph* graph)
{
    if (block == nullptr) {
        return nullptr;
    }
    const vnsvString current(block->getName());
    // The block is passed along so that its own present name does not count as taken. Otherwise a
    // block already in the graph would be renamed each time.
    const vnsvString unique = GetUniqueName(current, graph, block);
    if (unique == current) {
        return nullptr;
    }
    return VnGrClasses::GetVNContext().renameBlock(block, unique.ustring());
}

VNBlock* GetBlockCompParentSS(const VNBlock* block)
{
    const bdCompInfo* system = block == nullptr ? nullptr : block->getCompOwnerSystem();
    return system == nullptr ? nullptr : system->getBlock();
}

void vnuIdxSetPortIndexType(const VNBlock* block, int port, PortType kind, vnIdxPortType type)
{
    if (block == nullptr) {
        return;
    }
    const bool input = kind == PORT_TYPE_INPUT;
    const int count = input ? block->getGrNumInputPorts() : block->getGrNumOutputPorts();
    // With fewer than two ports the given number is ignored: port 3 on a block with one input sets
    // input 0. With two or more it is used as given, so the caller must keep it in range.
    const int index = count < 2 ? 0 : port;
    vnPort* p = input ? block->getGrInputPort(index) : block->getGrOutputPort(index);
    if (p != nullptr) {
        // The mask drops higher bits, so a value of 5 is stored as 1.
        p->setIndexType(static_cast<int>(type) & 0x3);
    }
}

VN_FILE_STATICS();
