// The master and shadow links of Inports: linking a shadow, the promotion of a shadow when its
// master goes, turning a master into a shadow, loading.

#include "langblocks/interface/PortInterfaceModifier.hpp"
#include "langblocks/subsys/InportBlock.hpp"
#include "langblocks/subsys/SavedInterfaceData.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/General.hpp"
#include "messages/Vantric/blocks.hpp"
#include "platform/blockdiagram/archcore/ArchFeatures.hpp"
#include "platform/blockdiagram/blockcore/DialogInfoUtilities.hpp"
#include "platform/blockdiagram/blockcore/VnBlockContext.hpp"
#include "platform/blockdiagram/diagramgraph/VNGlue.hpp"
#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramLoadSave.hpp"
#include "platform/blockdiagram/blockcore/vnBlockRegistry.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/diagramgraph/vnPort.hpp"
#include "platform/blockdiagram/diagramgraph/vnSegment.hpp"
#include "platform/blockdiagram/links/LinkInfo.hpp"
#include "platform/blockdiagram/links/VNMaskInterface.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/dxruntime/baseutil/utSet.hpp"
#include "platform/dxruntime/foundation/IException.hpp"

#include <memory>
#include <vector>

namespace {

// The engine's graphical flag that keeps an Inport's shadows from being promoted when it is deleted.
constexpr std::uint32_t GR_FLAG_NO_SHADOW_PROMOTION = 0x10;
// A graph type as GraphGetType answers it. On such a graph a shadow that finds no master is
// tolerated, and deleting a block leaves its shadow links alone.
constexpr int SCRATCH_GRAPH = -1;
// Only for this graph type is the incoming line looked up through the input ports of the graph's
// owner block.
constexpr int SUBSYSTEM_GRAPH = 1;

// Null for a null block as well as for a block of another class, so callers test once. The const
// is cast away: the answer can be changed even when the caller held a const block.
InportBlock* asInport(const VNBlock* block)
{
    return dynamic_cast<InportBlock*>(const_cast<VNBlock*>(block));
}

// The block's context is asked first and the block's own graph is the fallback. The answer can
// still be null, so callers check it; the block itself must not be null.
vnGraph* graphOf(const VNBlock* block)
{
    VnBlockContext* context = block->getBlockContext();
    vnGraph* graph = context != nullptr ? context->getGraph(block) : nullptr;
    return graph != nullptr ? graph : block->getGraph();
}

// Only makes the diagnostic. Whether it is thrown, discarded or handed on is the caller's
// decision.
vnsvDiagnosticImpl* missingMaster(const VNBlock* shadow)
{
    return shadow->CreateDiagnostic(Vantric::blocks::InportMissingMasterInport(shadow->getFullPath(false)), "");
}

// Answers a copy of the set's contents, in the set's order. Callers take shadows out of the set
// while they loop, which would disturb a walk over the set itself.
std::vector<InportBlock*> shadowsOf(const InportBlock& master)
{
    std::vector<InportBlock*> shadows;
    const utSet* set = master.getShadowInports();
    // Null asks for the first element, and each later step continues from the element before it,
    // so the set must not change during this walk.
    for (void* e = utGetNextSetElement(set, nullptr); e != nullptr; e = utGetNextSetElement(set, e)) {
        shadows.push_back(static_cast<InportBlock*>(e));
    }
    return shadows;
}

// The line into the owning subsystem's input port with the number (from 1), or null.
vnSegment* segmentIntoOwnerPort(const vnGraph* graph, int portNumber)
{
    // Port numbers count from 1 and the owner's ports from 0: number 3 is looked up as input port
    // 2.
    VNBlock* owner = graph == nullptr ? nullptr : graph->GraphGetOwner();
    vnPort* port = owner == nullptr ? nullptr : owner->getGrInputPort(portNumber - 1);
    vnGraph* outer = owner == nullptr ? nullptr : owner->getGraph();
    if (port == nullptr || outer == nullptr) {
        return nullptr;
    }
    // The line that feeds a subsystem lies in the graph around the owner, not in the graph inside
    // it, so the outer graph's segments are searched.
    for (const auto& segment : outer->getSegments()) {
        if (segment->getDestPort() == port) {
            return segment.get();
        }
    }
    return nullptr;
}

// Moves the destination end of the line to the owner's input port with the number. Without a line,
// an owner or such a port the line stays as it is and nothing is reported.
void attachSegmentToOwnerPort(vnSegment* segment, const vnGraph* graph, int portNumber)
{
    VNBlock* owner = graph == nullptr ? nullptr : graph->GraphGetOwner();
    if (segment == nullptr || owner == nullptr) {
        return;
    }
    if (vnPort* port = owner->getGrInputPort(portNumber - 1)) {
        SegmentSetDestPort(segment, port, false);
    }
}

// Every shadow of `from` becomes a shadow of `to`; the first diagnostic is answered.
vnsvDiagnosticImpl* moveShadows(const std::vector<InportBlock*>& shadows, InportBlock* to)
{
    // The callers have already taken these shadows out of the old master's set. A failure ends the
    // loop at once: earlier shadows are then linked to the new master and later ones are
    // untouched.
    for (InportBlock* shadow : shadows) {
        // An empty handle cuts the shadow off from the interface record it had, so that record no
        // longer stands for it under the new master.
        if (vn::sysarch::dataModelFeatIsOn() && shadow->hasValidModeledBlock()) {
            shadow->setModeledBlock(vn::mdfcore::interfaceModel::PortBlock());
        }
        // Set before the call below, because AddShadowedInport searches the graph by port number
        // when a shadow has no master, and could link it to a different Inport.
        shadow->setMasterInport(to);
        if (vnsvDiagnosticImpl* diagnostic = AddShadowedInport(shadow)) {
            return diagnostic;
        }
    }
    return nullptr;
}

// A failed mask copy is thrown from the receiving block. A source without a mask or without link
// information leaves the receiver's own in place.
void copyMaskAndLink(VNBlock* to, VNBlock* from)
{
    if (from->getGrMask() != nullptr) {
        if (vnsvDiagnosticImpl* diagnostic = VnGrClasses::GetVNContext().copyBlockMask(to, from)) {
            to->ThrowException(diagnostic);
        }
    }
    if (from->getGrLinkInfo() != nullptr) {
        CloneInportLinkInfo(to, from);
    }
}

} // namespace

// ---- linking ------------------------------------------------------------------------------------------

vnsvDiagnosticImpl* AddShadowedInport(VNBlock* shadowBlock)
{
    InportBlock* shadow = asInport(shadowBlock);
    // A block that is not an Inport has nothing to link and counts as success, since null means no
    // diagnostic.
    if (shadow == nullptr) {
        return nullptr;
    }
    InportBlock* master = shadow->getMasterInport();
    // A shadow without a master takes the first non-composite Inport of its graph with the same
    // port number. With Inports 1 and 2 and a composite Inport 2, a shadow numbered 2 gets the
    // non-composite Inport 2. The shadow's port number must therefore be set before this call.
    if (master == nullptr) {
        const vnGraph* graph = graphOf(shadow);
        for (VNBlock* candidate : graph == nullptr ? std::vector<VNBlock*>() : graph->getBlocks()) {
            auto* inport = asInport(candidate);
            if (inport != nullptr && inport->getBlockType() == INPORT_BLOCK &&
                inport->getPortNumber() == shadow->getPortNumber() && !inport->getIsComposite()) {
                master = inport;
                break;
            }
        }
        if (master == nullptr) {
            return missingMaster(shadow);
        }
        shadow->setMasterInport(master);
    }
    if (!master->ensureShadowSet()) {
        return vnsvCreateOutOfMemoryDiagnostic();
    }
    // A shadow already in the set is left alone, so calling this twice is harmless and the signal
    // label and name are copied only when the link is new.
    if (utIsElementInSet(master->getShadowInports(), shadow)) {
        return nullptr;
    }
    VnGrClasses::VNContext& engine = VnGrClasses::GetVNContext();
    // The shadow carries the same signal as its master, so its output port takes over the master's
    // label and name.
    vnPort* from = master->getGrOutputPort(0);
    vnPort* to = shadow->getGrOutputPort(0);
    engine.setPortSignalLabel(to, engine.getPortSignalLabel(from));
    engine.setPortSignalName(to, engine.getPortSignalName(from));
    if (!utAddElementToSet(master->getShadowSet(), shadow)) {
        return vnsvCreateOutOfMemoryDiagnostic();
    }
    return nullptr;
}

// Undoes both directions of the link. The master has to be reached through the shadow's pointer,
// so the shadow leaves the set before the pointer is cleared. An unlinked shadow is left as it is,
// and the answer is always 0.
int RemoveShadowedInport(VNBlock* shadowBlock, vnGraph*)
{
    InportBlock* shadow = asInport(shadowBlock);
    if (shadow != nullptr && shadow->getMasterInport() != nullptr) {
        shadow->getMasterInport()->removeShadowInport(shadow);
        shadow->setMasterInport(nullptr);
    }
    return 0;
}

// Only a shadow has a master here: an ordinary Inport answers null, not itself, and so does a
// shadow that is not linked yet.
VNBlock* GetMasterInport(const VNBlock* block)
{
    const InportBlock* inport = asInport(block);
    return inport == nullptr || inport->getBlockType() != INPORTSHADOW_BLOCK ? nullptr : inport->getMasterInport();
}

// The first non-composite block with the number decides. An Inport answers itself and a shadow
// answers its master, which is null while that shadow is unlinked.
VNBlock* GetMasterInportGivenPortNum(int portNumber, vnGraph* graph)
{
    if (graph == nullptr) {
        return nullptr;
    }
    for (VNBlock* block : graph->getBlocks()) {
        InportBlock* inport = asInport(block);
        if (inport == nullptr || inport->getIsComposite() || inport->getPortNumber() != portNumber) {
            continue;
        }
        if (inport->getBlockType() == INPORT_BLOCK) {
            return inport;
        }
        if (inport->getBlockType() == INPORTSHADOW_BLOCK) {
            return inport->getMasterInport();
        }
    }
    return nullptr;
}

// The destination gets a LinkInfo object of its own and the source keeps its own. When the source
// has none, the destination's is not cleared.
void CloneInportLinkInfo(VNBlock* destination, VNBlock* source)
{
    if (destination == nullptr || source == nullptr || source->getGrLinkInfo() == nullptr) {
        return;
    }
    destination->setGrLinkInfo(std::make_unique<LinkInfo>(*source->getGrLinkInfo()));
}

// Values are copied by position, with the count taken from the source's dialog, so both blocks
// must list their parameters in the same order. A null block makes this a no-op, and the answer is
// always 0.
int CloneInportBlockParameters(VNBlock* destination, VNBlock* source)
{
    if (destination == nullptr || source == nullptr) {
        return 0;
    }
    using BlockUtilities::DialogInfoUtilities;
    const int n = DialogInfoUtilities::gdi_num_dialog_params(source->getDialogInfo());
    for (int i = 0; i < n; ++i) {
        destination->setGrParamValue(i, source->getGrParamUValue(i, false));
    }
    return 0;
}

// Changes the caller's pointer as well as answering. A block that is not a shadow comes back
// unchanged, and for a linked shadow both pointer and answer become the master. For an unlinked
// shadow the answer is null while the pointer still names the shadow, so the two must not be mixed
// up.
VNBlock* UpdateInportShadowBlockToInportBlock(VNBlock*& block)
{
    if (block == nullptr || block->getBlockType() != INPORTSHADOW_BLOCK) {
        return block;
    }
    VNBlock* master = GetMasterInport(block);
    if (master != nullptr) {
        block = master;
    }
    return master;
}

// The same contract for const blocks, including the null answer that leaves the pointer on an
// unlinked shadow.
const VNBlock* UpdateInportShadowBlockToInportBlock(const VNBlock*& block)
{
    if (block == nullptr || block->getBlockType() != INPORTSHADOW_BLOCK) {
        return block;
    }
    const VNBlock* master = GetMasterInport(block);
    if (master != nullptr) {
        block = master;
    }
    return master;
}

// ---- the numbered-port hooks ------------------------------------------------------------------------

void InportBlock::handleShadow_AddBlock(vnGraph* graph)
{
    if (getBlockType() != INPORTSHADOW_BLOCK) {
        return;
    }
    // While a diagram loads, the master may not be in the graph yet, so no link is tried here;
    // vnModelConstructorDoFinishBlock makes it. The global flag lets other code switch the linking
    // off in the same way.
    const VNRootBD* diagram = graph == nullptr ? nullptr : graph->getBlockDiagram();
    const vnBlockDiagramLoadSave* loadSave = diagram == nullptr ? nullptr : vnBlockDiagramLoadSave::get(diagram);
    if ((loadSave != nullptr && loadSave->isLoading()) || VNGlue::gDontManageShadowInportsOnAddToGraph) {
        return;
    }
    vnsvDiagnosticImpl* diagnostic = AddShadowedInport(this);
    if (diagnostic == nullptr) {
        return;
    }
    // On a scratch graph a missing master is acceptable. The diagnostic still has to be disposed
    // of, since it is not passed on to anyone.
    if (graph != nullptr && graph->GraphGetType() == SCRATCH_GRAPH) {
        DiscardDiagnostic(diagnostic);
        return;
    }
    ThrowException(diagnostic);
}

void InportBlock::vnModelConstructorDoFinishBlock()
{
    vnGraph* graph = graphOf(this);
    // With the data model on, the port number comes from the saved interface data; otherwise it is
    // parsed from the dialog text further down.
    if (vn::sysarch::dataModelFeatIsOn()) {
        SavedInterfaceData data(this);
        if (getBlockType() == INPORTSHADOW_BLOCK) {
            // The number comes first, because AddShadowedInport finds the master by it.
            setPortNumber(data.getPortNumber());
            if (vnsvDiagnosticImpl* diagnostic = AddShadowedInport(data.getBlock())) {
                ThrowException(diagnostic);
            }
            return;
        }
        // An Inport proper is entered into the graph's interface, while a shadow only ever gets a
        // link to its master.
        vn::interfaceModel::PortInterfaceModifier::addPart(graph, data);
        return;
    }
    int parsed = 0;
    if (vnsvDiagnosticImpl* diagnostic = validate_and_evaluate_portnum(this, getDlgPortNumber(), parsed)) {
        ThrowException(diagnostic);
    }
    // A shadow just takes the parsed number and links. An Inport goes through the renumbering of
    // the interface, from its present number to the parsed one.
    if (getBlockType() == INPORTSHADOW_BLOCK) {
        setPortNumber(parsed);
        if (vnsvDiagnosticImpl* diagnostic = AddShadowedInport(this)) {
            ThrowException(diagnostic);
        }
        return;
    }
    vn::interfaceModel::PortInterfaceModifier::renumberPortDuringLoad(graph, getBlockInterfaceElementType(),
                                                                       getPortNumber(), parsed);
}

vnSegment* InportBlock::findParentSegment(vnGraph* graph)
{
    // A shadow has no line of its own from outside, and only a subsystem graph has an owner port
    // to look at.
    if (getBlockType() != INPORT_BLOCK || graph == nullptr || graph->GraphGetType() != SUBSYSTEM_GRAPH) {
        return nullptr;
    }
    return segmentIntoOwnerPort(graph, getPortNumber());
}

// Decides what becomes of the links when a block is deleted: a shadow just unlinks, a master
// without shadows needs nothing, and a master with shadows either releases them or hands its place
// to one of them.
void InportBlock::handleShadow_DeleteBlock(vnGraph* graph, vnSegment* segment)
{
    if (graph == nullptr || graph->GraphGetType() == SCRATCH_GRAPH) {
        return;
    }
    if (getBlockType() == INPORTSHADOW_BLOCK) {
        RemoveShadowedInport(this, graph);
        return;
    }
    // This test also guards promoteShadowOnDelete, which takes the last shadow without asking
    // whether there is one.
    if (utGetSetSize(mShadows) == 0) {
        return;
    }
    if ((getGrFlagWord() & GR_FLAG_NO_SHADOW_PROMOTION) != 0) {
        // No promotion: the shadows must not keep pointing at a master that is going away.
        for (InportBlock* shadow : shadowsOf(*this)) {
            shadow->setMasterInport(nullptr);
        }
        destroyShadowSet();
        return;
    }
    promoteShadowOnDelete(graph, segment);
}

void InportBlock::promoteShadowOnDelete(vnGraph* graph, vnSegment* segment)
{
    // The last shadow in the set's order takes this block's place.
    std::vector<InportBlock*> shadows = shadowsOf(*this);
    // With shadows A, B and C in set order, C is promoted, and A and B become shadows of C.
    InportBlock* promoted = shadows.back();
    shadows.pop_back();
    // The promoted block must be out of the set and without a master before it takes the Inport's
    // type, or it would count as a shadow of the block it replaces.
    removeShadowInport(promoted);
    promoted->setMasterInport(nullptr);
    promoted->setTypeRecord(getTypeRecord());
    copyMaskAndLink(promoted, this);
    VnGrClasses::GetVNContext().updateBlock(promoted, 0);
    // Both blocks leave the graph before the promoted one is added again, so that it is entered
    // under its new type and the deleted Inport is no longer there.
    graph->removeBlock_internal(this);
    graph->removeBlock_internal(promoted);
    try {
        graph->addBlock(promoted, 0);
    } catch (const fl::except::IException& e) {
        promoted->ThrowException(vnsvCreateDiagnosticFromIException(e, true));
    }
    // The add may have given the promoted block another number. If it came in as 4 and this block
    // had 2, port 4 is renumbered to 2.
    vn::interfaceModel::PortInterfaceModifier::renumberPort(graph, promoted->getBlockInterfaceElementType(),
                                                            promoted->getPortNumber(), getPortNumber(), true);
    // The name is taken over only now, when this block is out of the graph and no longer uses it
    // there.
    promoted->setGrName(getName());
    for (InportBlock* shadow : shadows) {
        if (vn::sysarch::dataModelFeatIsOn() && shadow->hasValidModeledBlock()) {
            shadow->setModeledBlock(vn::mdfcore::interfaceModel::PortBlock());
        }
        // Each remaining shadow leaves the old set and gets its new master before linking, so
        // AddShadowedInport does not search by number.
        removeShadowInport(shadow);
        shadow->setMasterInport(promoted);
        if (vnsvDiagnosticImpl* diagnostic = AddShadowedInport(shadow)) {
            shadow->ThrowException(diagnostic);
        }
    }
    destroyShadowSet();
    // In a subsystem graph the line is looked up afresh under this block's number; the segment
    // passed in serves only the other graph types.
    vnSegment* line = graph->GraphGetType() == SUBSYSTEM_GRAPH ? segmentIntoOwnerPort(graph, getPortNumber()) : segment;
    if (line != nullptr) {
        attachSegmentToOwnerPort(line, graph, promoted->getPortNumber());
    }
}

// ---- promotion and demotion asked for from outside ----------------------------------------------------

vnsvDiagnosticImpl* RevertShadowToMasterInport(VNBlock* shadowBlock, VNBlock* masterBlock, vnSegment* segment)
{
    InportBlock* shadow = asInport(shadowBlock);
    InportBlock* master = asInport(masterBlock);
    if (shadow == nullptr || master == nullptr) {
        return vnsvCreateDiagnostic(Vantric::General::InternalError("RevertShadowToMasterInport"), "");
    }
    // Taking the shadow out of its old master's set first also keeps it out of the list collected
    // below, so it is never made a shadow of itself.
    if (InportBlock* old = shadow->getMasterInport()) {
        old->removeShadowInport(shadow);
        shadow->setMasterInport(nullptr);
    }
    shadow->setTypeRecord(master->getTypeRecord());
    if (vnsvDiagnosticImpl* diagnostic = VnGrClasses::GetVNContext().renameBlock(shadow, master->getName())) {
        return diagnostic;
    }
    copyMaskAndLink(shadow, master);
    vnGraph* graph = graphOf(shadow);
    if (graph != nullptr) {
        // Removing and adding again enters the block into the graph under its new type.
        graph->removeBlock_internal(shadow);
        try {
            graph->addBlock(shadow, 0);
        } catch (const fl::except::IException& e) {
            return vnsvCreateDiagnosticFromIException(e, true);
        }
    }
    // The master's other shadows are all taken out of its set before moveShadows links them to the
    // promoted block.
    std::vector<InportBlock*> shadows = shadowsOf(*master);
    for (InportBlock* other : shadows) {
        master->removeShadowInport(other);
    }
    if (vnsvDiagnosticImpl* diagnostic = moveShadows(shadows, shadow)) {
        return diagnostic;
    }
    master->destroyShadowSet();
    if (segment != nullptr) {
        attachSegmentToOwnerPort(segment, graph, shadow->getPortNumber());
    }
    return nullptr;
}

// Turns an Inport into a shadow of another one and passes its own shadows on to that one. A null
// name keeps the present name.
vnsvDiagnosticImpl* RevertMasterToShadowedInport(VNBlock* blockIn, const char16_t* name, VNBlock* newMasterIn)
{
    // Everything that can fail before the block has left its graph is checked first: the new
    // master, the shadow type record and the new master's shadow set.
    InportBlock* block = asInport(blockIn);
    InportBlock* newMaster = asInport(newMasterIn);
    // The new master must be a different block and a real Inport: a shadow of a shadow is refused.
    if (block == nullptr || newMaster == nullptr || newMaster == block ||
        newMaster->getBlockType() != INPORT_BLOCK) {
        return vnsvCreateDiagnostic(Vantric::General::InternalError("RevertMasterToShadowedInport"), "");
    }
    const VNBlock* shadowDefault = vnBlockRegistry::getDefaultBlock(INPORTSHADOW_BLOCK);
    const VNBlockTypeRecord* shadowType = shadowDefault != nullptr ? shadowDefault->getTypeRecord()
                                                                   : VNBlockTypeRecord::get(INPORTSHADOW_BLOCK);
    if (!newMaster->ensureShadowSet()) {
        return vnsvCreateOutOfMemoryDiagnostic();
    }
    vnGraph* graph = graphOf(block);
    if (graph == nullptr) {
        return vnsvCreateDiagnostic(Vantric::General::InternalError("RevertMasterToShadowedInport"), "");
    }
    // Taken before anything changes, because restore works from these copies.
    const std::vector<InportBlock*> shadows = shadowsOf(*block);
    const VNBlockTypeRecord* oldType = block->getTypeRecord();
    const std::u16string oldName = block->getName();

    // A later failure puts the block back as it was, with its shadows.
    auto restore = [&](vnsvDiagnosticImpl* diagnostic) {
        // Type, name and master go back first, so that the add below enters an ordinary Inport.
        // The add is skipped when the block is still in the graph.
        block->setTypeRecord(oldType);
        block->setGrName(oldName);
        block->setMasterInport(nullptr);
        if (!graph->containsBlock(block)) {
            try {
                graph->addBlock(block, 0);
            } catch (const fl::except::IException&) {
                // The block stays out; the first diagnostic is the one reported.
            }
        }
        for (InportBlock* shadow : shadows) {
            // A shadow may already hang on the new master when the failure comes, so it leaves
            // that set first. It then goes straight into the block's set, without
            // AddShadowedInport, whose own diagnostic would compete with the one being reported.
            if (InportBlock* current = shadow->getMasterInport(); current != nullptr && current != block) {
                current->removeShadowInport(shadow);
            }
            shadow->setMasterInport(block);
            if (block->ensureShadowSet()) {
                utAddElementToSet(block->getShadowSet(), shadow);
            }
        }
        return diagnostic;
    };

    try {
        graph->removeBlock(block);
    } catch (const fl::except::IException& e) {
        // No type, name or shadow link has been changed at this point, so restore is not needed.
        return vnsvCreateDiagnosticFromIException(e, true);
    }
    for (InportBlock* shadow : shadows) {
        block->removeShadowInport(shadow);
    }
    if (vnsvDiagnosticImpl* diagnostic = moveShadows(shadows, newMaster)) {
        return restore(diagnostic);
    }
    block->setTypeRecord(shadowType);
    if (vnsvDiagnosticImpl* diagnostic =
            VnGrClasses::GetVNContext().renameBlock(block, name == nullptr ? oldName : std::u16string(name))) {
        return restore(diagnostic);
    }
    block->setGrMask(nullptr);
    block->setGrLinkInfo(nullptr);
    block->destroyShadowSet();
    if (vn::sysarch::dataModelFeatIsOn() && block->hasValidModeledBlock()) {
        block->setModeledBlock(vn::mdfcore::interfaceModel::PortBlock());
    }
    // Set before the add, so that linking uses this master and does not search for one by port
    // number.
    block->setMasterInport(newMaster);
    try {
        graph->addBlock(block, 0);
    } catch (const fl::except::IException& e) {
        return restore(vnsvCreateDiagnosticFromIException(e, true));
    }
    return nullptr;
}

VN_FILE_STATICS();
