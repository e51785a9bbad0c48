// A subsystem's ports during compilation: every attribute the engine sets on a port, and every list
// the propagation run hands a port, continues at the port block inside (Inport, control-port or
// Outport block), so that the two sides of the boundary agree. The connection walks follow a signal
// across the boundary for highlighting.

#include "langblocks/subsys/SubsystemBlock.hpp"

#include "langblocks/common/VNLangBlocksUtil.hpp"
#include "langblocks/ctrlport/ControlPortBlock.hpp"
#include "langblocks/ctrlport/ControlPortMgr.hpp"
#include "langblocks/interface/InterfaceModelUtils.hpp"
#include "langblocks/subsys/InportBlock.hpp"
#include "langblocks/subsys/NumberedPortBlock.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/DataType.hpp"
#include "messages/Vantric/SymbolicDims.hpp"
#include "messages/Vantric/blocks.hpp"
#include "platform/blockdiagram/archcore/ArchFeatures.hpp"
#include "platform/blockdiagram/blockcore/SubsystemContext.hpp"
#include "platform/blockdiagram/blockcore/VNCompBlockPlatformInfo.hpp"
#include "platform/blockdiagram/blockcore/VNRootBlockPlatformInfo.hpp"
#include "platform/blockdiagram/blockcore/VnBlockContext.hpp"
#include "platform/blockdiagram/buses/VNbus_tag.hpp"
#include "platform/blockdiagram/compileengine/VneCompilerData.hpp"
#include "platform/blockdiagram/diagramgraph/VNConnectionInfoToken.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/VnBusReaderHighlightIntf.hpp"
#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/diagramgraph/vnPort.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/topology/VNTopo.hpp"
#include "platform/dxruntime/baseutil/utSet.hpp"
#include "platform/dxruntime/i18n/MessageCatalog.hpp"
#include "platform/modeling/interfacemodel/PortDefinition.hpp"
#include "propagation/vnTypeInfo.hpp"

#include <algorithm>
#include <unordered_set>
#include <utility>
#include <vector>

namespace {

using TypesProp = vn_propagation::PropMgr::TypesProp;

// The diagram's walk-stop mark: atomic subsystems end a connection walk.
constexpr std::uint32_t BD_STATUS_WALK_STOP = 0x1000;
// The reason of the block that a synthesized bus creator of a composite output port stands for.
constexpr int SYNTH_REASON_COMPOSITE_PORT = 40;

// ---- port blocks ---------------------------------------------------------------------------------

VNBlock* inputPortBlock(const SubsystemBlock& subsystem, int port)
{
    // Without a contained graph there is no port block to find. The callers take null to mean that
    // nothing continues inside.
    const vnGraph* graph = subsystem.get_subsystem_graph();
    if (graph == nullptr) {
        return nullptr;
    }
    // Data inports come first in the port numbering. With two inports, ports 0 and 1 are answered
    // from the port map, while port 2 falls through to the control-port lookup below.
    if (port < graph->getPortMap().nInports()) {
        return graph->getPortMap().inport(port);
    }
    const vnPort* p = subsystem.getGrInputPort(port);
    if (p == nullptr) {
        return nullptr;
    }
    const ControlPortMgr::RegistryEntry& entry = ControlPortMgr::lookupPortSignalType(p->getKind());
    // The range test has to come before the cast: an index past CONTROLPORT_RESET is no
    // control-port type that the subsystem could be asked for.
    if (entry.fIndex > static_cast<unsigned>(CONTROLPORT_RESET)) {
        return nullptr;
    }
    return subsystem.getCtrlPortBlkGivenCtrlPortType(static_cast<ControlPortType>(entry.fIndex));
}

VNBlock* outputPortBlock(const SubsystemBlock& subsystem, int port)
{
    const vnGraph* graph = subsystem.get_subsystem_graph();
    // The port index goes to the port map as given, so a caller must pass a real output port. Null
    // here means that the subsystem has no graph.
    return graph == nullptr ? nullptr : graph->getPortMap().outport(port);
}

bool isDataInputPort(const SubsystemBlock& subsystem, int port)
{
    // Data inputs occupy the indices below this count. The symbolic-dims and unit setters send
    // every other input to the control-port block's own hook instead of to an output port.
    return port < subsystem.getGrNumDataInputPorts();
}

bool isVirtualBlock(const VNBlock* block)
{
    // Accepts null, so the result of a port block lookup can be passed in directly.
    return block != nullptr && block->testBlockFlag(VNBlock::BLK_FLAG_VIRTUAL);
}

// The boundary-facing ports of a port block, when it has them.
bool hasOutput0(const VNBlock* block)
{
    // The sides swap at the boundary: what enters the subsystem's input leaves the port block
    // inside at its output 0. Testing for that port first keeps the setters from writing to a port
    // that does not exist.
    return block != nullptr && block->getGrNumOutputPorts() > 0;
}

bool hasInput0(const VNBlock* block)
{
    // The mirror case: what an Outport block takes in at its input 0 is what the subsystem puts
    // out.
    return block != nullptr && block->getGrNumInputPorts() > 0;
}

// ---- mixed values at the boundary ------------------------------------------------------------------

std::u16string portText(bool output)
{
    const fl::i18n::KrLocale& locale = fl::i18n::KrLocale::global();
    // The symbolic-dims message is shared by both directions, so the side of the port is passed to
    // it as translated text.
    return output ? fl::i18n::MessageCatalog::get_message(Vantric::SymbolicDims::OutputPortStrUC(), locale)
                  : fl::i18n::MessageCatalog::get_message(Vantric::SymbolicDims::InputPortStrUC(), locale);
}

// The first Outport among the blocks the Inport feeds, or null.
const VNBlock* firstOutportFedBy(const VNBlock* inport)
{
    // The first match in the iterator's order wins; further Outports are not looked at, because
    // the message has room for one path.
    for (VneActDstsConstIterator it(vneGetBoundedDsts(inport, 0)); it; ++it) {
        if (it->getBlock() != nullptr && it->getBlock()->getBlockType() == OUTPORT_BLOCK) {
            return it->getBlock();
        }
    }
    return nullptr;
}

// Does not return, which is why the switch cases in raiseMixed need no break after a call to it.
[[noreturn]] void raiseFor(VNBlock* subsystem, const resource_core::BaseMsgID& message)
{
    VNBlock* const blocks[] = {subsystem};
    vnsvThrowIExceptionFromDiagnostic(VnGrClasses::GetVNContext().createDiagnosticForBlocks(blocks, 1, message, 0));
}

// Throws the diagnostic of a mixed value that the port cannot take (the unit modes that give 0
// instead never get here).
[[noreturn]] void raiseMixed(VNBlock* subsystem, int port, const VNBlock* portBlock, TypesProp::vnPropSignal mode,
                             bool output)
{
    // Two port numbers are in use. This one is looked up through the synthesized-block information
    // and can differ from the index, while the plain one is the zero-based index plus one, so
    // index 2 gives 3. The model reference messages use the plain number.
    const int number = VNRootBlockPlatformInfo::getGrTrueOrigPortNumFromSynthBlockInfo(subsystem, port);
    const int plain = port + 1;
    const std::u16string path = subsystem->getFullPath(false);
    if (output) {
        switch (mode) {
        case TypesProp::DATA_TYPE:
            raiseFor(subsystem, Vantric::DataType::OutputPortCannotAcceptMixedDataType(number, path));
        case TypesProp::SYMBOLIC_DIMS:
            raiseFor(subsystem, Vantric::SymbolicDims::PortCannotAcceptMixedSymbolicDims(portText(true), number, path));
        // Signals other than data type and symbolic dims share the general mixed-signal message,
        // here and in the input branches below.
        default:
            raiseFor(subsystem, Vantric::DataType::OutputPortCannotAcceptMixedSignal(number, path));
        }
    }
    // Messages that name the Inport need its path, so they apply just to a port whose block is an
    // Inport. Control ports, and ports without a block, go on to the shorter messages at the end.
    if (portBlock != nullptr && portBlock->getBlockType() == INPORT_BLOCK) {
        const bool modelRef = VnGrClasses::GetVNContext().isModelRefInport(portBlock);
        const std::u16string inportPath = portBlock->getFullPath(false);
        switch (mode) {
        case TypesProp::DATA_TYPE:
            if (modelRef) {
                raiseFor(subsystem,
                         Vantric::DataType::MdlRefInputPortCannotAcceptMixedDataTypeWithHint(plain, path, plain));
            }
            // An Inport that feeds an Outport gets a message naming both blocks. When no such
            // Outport is found, the message names the subsystem port and the Inport instead.
            if (const VNBlock* outport = firstOutportFedBy(portBlock)) {
                raiseFor(subsystem, Vantric::DataType::InputPortCannotAcceptMixedDataTypeWithHint(
                                        inportPath, outport->getFullPath(false)));
            }
            raiseFor(subsystem,
                     Vantric::DataType::InputPortCannotAcceptMixedDataTypeWithHint_Feedback(number, path, inportPath));
        case TypesProp::SYMBOLIC_DIMS:
            if (modelRef) {
                raiseFor(subsystem,
                         Vantric::SymbolicDims::MdlRefInputPortCannotAcceptMixedSymbolicDims(plain, path, plain));
            }
            raiseFor(subsystem,
                     Vantric::SymbolicDims::PortCannotAcceptMixedSymbolicDims(portText(false), number, path));
        default:
            if (modelRef) {
                raiseFor(subsystem,
                         Vantric::DataType::MdlRefInputPortCannotAcceptMixedSignalWithHint(plain, path, inportPath));
            }
            raiseFor(subsystem, Vantric::DataType::InputPortCannotAcceptMixedSignalWithHint(number, path, inportPath));
        }
    }
    // Reached when no Inport stands behind the port, so there is no inner path to offer as a hint.
    switch (mode) {
    case TypesProp::DATA_TYPE:
        raiseFor(subsystem, Vantric::DataType::InputPortCannotAcceptMixedDataType(number, path));
    case TypesProp::SYMBOLIC_DIMS:
        raiseFor(subsystem, Vantric::SymbolicDims::PortCannotAcceptMixedSymbolicDims(portText(false), number, path));
    default:
        raiseFor(subsystem, Vantric::DataType::InputPortCannotAcceptMixedSignal(number, path));
    }
}

// The subsystem's side of a list handed to one of its ports, then the port block's.
void passList(const SubsystemBlock& self, VNBlock* subsystem, int port, vnTypeInfo* list, TypesProp::vnPropSignal mode,
              vn_propagation::PropMgr::BlocksQ* queue, vn_propagation::PropMgr& run, bool output)
{
    // The run passes the block explicitly. If it is a subsystem, its own graph supplies the port
    // blocks; otherwise the object the method was called on does.
    const auto* owner = dynamic_cast<const SubsystemBlock*>(subsystem);
    const SubsystemBlock& s = owner != nullptr ? *owner : self;
    const int rate = vnTypeInfo::GetRate(list);
    // Two values are special below: -2 stands for a mixed list, and -1 for a list that has no
    // value yet.
    int value = vnTypeInfo::GetValue(list, run);

    VNBlock* portBlock = output ? outputPortBlock(s, port) : inputPortBlock(s, port);
    bool mixedAllowed = false;
    if (output) {
        // An Outport takes a mixed value unless the context calls it strict. With no Outport block
        // at all, mixed is refused.
        mixedAllowed = portBlock != nullptr && !VnGrClasses::GetVNContext().isStrictOutport(portBlock);
    } else {
        // On the input side just a virtual Inport lets a mixed value through; control ports and
        // nonvirtual Inports refuse it. The virtual test also rejects null, so it must stand
        // before the block type is read.
        mixedAllowed = isVirtualBlock(portBlock) && portBlock->getBlockType() == INPORT_BLOCK;
    }

    bool store = true;
    if (value == -2 && !mixedAllowed) {
        // A mixed unit is replaced by 0 instead of raising an error, for any output port and for
        // inputs whose port block is an Inport. A control port still raises the error for units.
        const bool unitGivesZero =
            mode == TypesProp::UNIT &&
            (output || (portBlock != nullptr && portBlock->getBlockType() == INPORT_BLOCK));
        if (!unitGivesZero) {
            raiseMixed(subsystem, port, portBlock, mode, output);
        }
        value = 0;
    } else if (value == -2) {
        // The port may stay mixed, so no single value is stored on the subsystem. The list itself
        // is still merged into the port block's list further down.
        store = false;
    }

    if (store) {
        bool doStore = false;
        // The two kinds of port settle at different moments. Take value 3 on a list whose rate is
        // not RATE_KNOWN: a port that allows mixed stores nothing yet, while a port that refuses
        // mixed first has the list's unknown ports set to 3 and then stores 3 itself.
        if (mixedAllowed) {
            doStore = rate == vnTypeInfo::RATE_KNOWN;
        } else if (value != -1) {
            if (rate != vnTypeInfo::RATE_KNOWN) {
                TypesProp::SetUnknownPortTypeValues(subsystem, list, value, run);
            }
            doStore = true;
        }
        if (doStore) {
            if (output) {
                TypesProp::SetCompOutputPortTypeValue(subsystem, port, value, queue, run, false);
                // Symbolic dims need this extra step, and it has to follow the store because it
                // works from the port's type value. The input branch does the same.
                if (mode == TypesProp::SYMBOLIC_DIMS) {
                    TypesProp::UpdateOutputPortTypeInfoUsingPortTypeValue(subsystem, port, run);
                }
            } else {
                TypesProp::SetCompInputPortTypeValue(subsystem, port, value, queue, run, false);
                if (mode == TypesProp::SYMBOLIC_DIMS) {
                    TypesProp::UpdateInputPortTypeInfoUsingPortTypeValue(subsystem, port, run);
                }
            }
        }
    }

    // Inward. A block outside the run has no list of its own to merge into: nothing goes there.
    if (output) {
        // This part runs whether or not a value was stored above, so the inside learns of the list
        // even while its value is unknown or mixed.
        if (!hasInput0(portBlock)) {
            return;
        }
        vnTypeInfo* inner = portBlock->getCompInputPortTypeInfo(0);
        if (inner == nullptr) {
            return;
        }
        // The merge comes before the enqueue, so that the Outport is put on the queue with the
        // merged list.
        vnTypeInfo::Update(list, inner, run, nullptr);
        TypesProp::SetCompInputPortTypeInfoAndEnqueBlock(portBlock, 0, inner, queue);
    } else {
        // Trigger ports are left out by type, whatever outputs they have. Another control-port
        // block with exactly one output is treated like an Inport, and one with no output ends the
        // path here.
        if (portBlock == nullptr || portBlock->getBlockType() == TRIGGERPORT_BLOCK ||
            portBlock->getGrNumOutputPorts() != 1) {
            return;
        }
        vnTypeInfo* inner = portBlock->getCompOutputPortTypeInfo(0);
        if (inner == nullptr) {
            return;
        }
        vnTypeInfo::Update(list, inner, run, nullptr);
        TypesProp::SetCompOutputPortTypeInfoAndEnqueBlock(portBlock, 0, inner, queue);
    }
}

// ---- walks -----------------------------------------------------------------------------------------

void throwIfAny(vnsvDiagnosticImpl* diagnostic)
{
    // The platform calls used here report failure by returning a diagnostic; null means success.
    // This turns a failure into an exception, so callers need no checks of their own.
    if (diagnostic != nullptr) {
        vnsvThrowIExceptionFromDiagnostic(diagnostic);
    }
}

// Fills the token with the blocks, port 0 each.
void answer(VNConnectionInfoToken* token, const std::vector<VNBlock*>& blocks)
{
    // The count is set before the entries are filled. An empty vector gives a count of 0, which is
    // how the walks report that there is nothing to follow.
    throwIfAny(token->SetNumberOfBlocks(static_cast<int>(blocks.size())));
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        token->SetBlockAndPort(static_cast<int>(i), blocks[i], 0);
    }
}

bool walkStops(const SubsystemBlock& subsystem)
{
    const VNRootBD* diagram = VNRootBlockPlatformInfo::getGrBlockDiagram(&subsystem);
    // Both conditions are needed: the diagram must carry the stop mark and the subsystem must be
    // atomic. A subsystem without a diagram does not stop the walk.
    return diagram != nullptr && (diagram->getStatusWord() & BD_STATUS_WALK_STOP) != 0 &&
           subsystem.determineIsAtomicUnit();
}

bool isCompositePortBlock(const VNBlock* block)
{
    // The cast gives null for a null block as well as for a block that is no numbered port block,
    // so both answer false.
    const auto* port = dynamic_cast<const NumberedPortBlock*>(block);
    return port != nullptr && port->getIsComposite();
}

// The creator of the bus element a member of a composite outport outputs while a highlight is traced
// (a member that is no numbered port block answers itself).
std::pair<VNBlock*, int> syntBusCreatorDuringHighlight(VNBlock* member)
{
    auto* port = dynamic_cast<NumberedPortBlock*>(member);
    return port == nullptr ? std::pair<VNBlock*, int>{member, 0}
                           : vn::interfaceModel::utils::getSyntBusCreatorFromGrCompositeOutportDuringHighlight(port);
}

bool highlightActive(const SubsystemBlock& subsystem)
{
    VnBlockContext* context = subsystem.getBlockContext();
    return context != nullptr && context->isHighlightActive(&subsystem);
}

// The graph's port blocks of the composite port that the block's modelled port block belongs to,
// in the port's order, without the synthesized ones.
std::vector<VNBlock*> membersOf(const VNBlock* block)
{
    // The way from block to members has several links: numbered port block, modelled block, port
    // definition. If one of them does not exist the result is empty, and the walks then have no
    // member to report.
    std::vector<VNBlock*> members;
    const auto* port = dynamic_cast<const NumberedPortBlock*>(block);
    if (port == nullptr) {
        return members;
    }
    const vn::mdfcore::interfaceModel::PortBlock modeled = port->getModeledBlock();
    if (!modeled.isValid()) {
        return members;
    }
    const vn::mdfcore::interfaceModel::PortDefinition definition = modeled->getPort();
    if (!definition.isValid()) {
        return members;
    }
    for (const vn::mdfcore::interfaceModel::PortBlock& element : definition->getPortBlocks()) {
        VNBlock* member = element.isValid() ? element->getVNBlock() : nullptr;
        // Several elements can lead to the same block, so a repeated one is dropped. The linear
        // search keeps the port's order, which a set would lose.
        if (member != nullptr && !member->testBlockFlag(VNBlock::BLK_FLAG_SYNTHESIZED) &&
            std::find(members.begin(), members.end(), member) == members.end()) {
            members.push_back(member);
        }
    }
    return members;
}

bool isMember(const std::vector<VNBlock*>& members, const VNBlock* block)
{
    return std::find(members.begin(), members.end(), block) != members.end();
}

// Whether a node below the list's nodes (or one of them) has the source.
bool treeHasSource(const std::vector<VNbus_tag>& nodes, const VNBlock* block, int port)
{
    // Searches depth first below the given nodes. The parent of the list is not tested, so callers
    // compare that node themselves before or alongside this call.
    for (const VNbus_tag& child : nodes) {
        // A source is the pair of block and port: two outputs of one block are different sources.
        if (child.block == block && child.port == port) {
            return true;
        }
        if (treeHasSource(child.children, block, port)) {
            return true;
        }
    }
    return false;
}

// A tree the block context loaded, released when the walk is done with it.
class LoadedTree {
public:
    LoadedTree(VnBlockContext& context, const VNBlock* block, int port) : mContext(context)
    {
        // Even without a diagnostic the tree may stay null, so users of get() test it before
        // reading.
        throwIfAny(mContext.loadBusAtPort(block, port, &mTree));
    }
    ~LoadedTree()
    {
        // The tree goes back to the context that loaded it, which must therefore outlive this
        // object.
        if (mTree != nullptr) {
            mContext.freeBus(mTree);
        }
    }
    // A copy would hold the same tree and free it a second time.
    LoadedTree(const LoadedTree&) = delete;
    LoadedTree& operator=(const LoadedTree&) = delete;
    const VNbus_tag* get() const noexcept { return mTree; }

private:
    VnBlockContext& mContext;
    // Starts as null so that the destructor has nothing to free when the load sets no tree.
    VNbus_tag* mTree = nullptr;
};

// The real source of a (block, port) pair a highlight reached: for a block that stands in for the
// synthesized bus creator of a composite output port, the block that feeds the subsystem port the
// element comes in through.
VNBlock* resolveSource(VNBlock* block, int port, bool highlight)
{
    if (block == nullptr) {
        return nullptr;
    }
    if (!highlight) {
        return block;
    }
    // The substitution applies just when the original block is a synthesized bus creator made for
    // a composite port. In all other cases the block is its own source and is returned unchanged.
    const VNBlock* original = VNRootBlockPlatformInfo::getGrTrueOrigBlockFromSynthBlockInfo(block);
    if (original == nullptr || original->getBlockType() != BUSCREATOR_SYNTH_BLOCK ||
        !original->testBlockFlag(VNBlock::BLK_FLAG_SYNTHESIZED) ||
        VNLangBlocksUtil::getGrSyntBlockReason(original) != SYNTH_REASON_COMPOSITE_PORT) {
        return block;
    }
    // Upstream through first input ports to the Inport the element enters by; a loop of lines
    // without one ends the search.
    const vnPort* in = block->getGrInputPort(port);
    // Remembers the blocks already passed. A second arrival at the same block means the lines form
    // a loop, and the search gives up with null instead of running forever.
    std::unordered_set<const VNBlock*> seen;
    int number = -1;
    while (in != nullptr) {
        // The search follows the first connected source; an input with no source ends it with
        // null.
        const std::vector<vnPort*> sources = vntopo::VNTopo::getConnectivity(in);
        VNBlock* upstream = sources.empty() ? nullptr : sources.front()->getOwner();
        if (upstream == nullptr || !seen.insert(upstream).second) {
            return nullptr;
        }
        if (upstream->getBlockType() == INPORT_BLOCK) {
            const auto* inport = dynamic_cast<const NumberedPortBlock*>(upstream);
            // A failed cast leaves -1, which the check after the loop rejects together with any
            // other number below 1.
            number = inport == nullptr ? -1 : inport->getPortNumber();
            break;
        }
        in = upstream->getGrInputPort(0);
    }
    if (number < 1) {
        return nullptr;
    }
    const VneCompilerData* data = VNCompBlockPlatformInfo::getCompCompilerData(original);
    // Port numbers count from 1 and sources from 0, so Inport number 3 reads source 2.
    return data == nullptr ? nullptr : data->getSrc(number - 1).block;
}

} // namespace

// ---- compiled-attribute setters -------------------------------------------------------------------

void SubsystemBlock::setCompInputPortDataTypeFcn(int port, int dataType)
{
    // Input data type, dims, hierarchy info and bus type are handed to the subsystem context,
    // which receives this block as an argument. Without a context the call does nothing.
    if (mSubsystemContext != nullptr) {
        mSubsystemContext->setCompInputPortDataType(this, port, dataType);
    }
}

void SubsystemBlock::setCompOutputPortDataTypeFcn(int port, int dataType)
{
    // An action signal may leave a virtual subsystem but not a nonvirtual one. The check stands
    // first so that a refused type is not stored on either side.
    if (dataType == VN_DTYPE_ACTION && !testBlockFlag(BLK_FLAG_VIRTUAL)) {
        ThrowException(CreateDiagnostic(Vantric::blocks::InvInterSysActionConnection2(getFullPath(false)), ""));
    }
    setCompOutputPortDataType(port, dataType);
    VNBlock* outport = outputPortBlock(*this, port);
    if (hasInput0(outport)) {
        outport->setCompInputPortDataType(0, dataType);
    }
}

void SubsystemBlock::setDefaultCompiledPortDataTypeFcn()
{
    for (int i = 0; i < getGrNumInputPorts(); ++i) {
        // Data inputs behind a virtual Inport keep their unset type. Control ports and inputs
        // behind a nonvirtual Inport get the default 0, provided that they still hold -1.
        if (isDataInputPort(*this, i) && isVirtualBlock(inputPortBlock(*this, i))) {
            continue;
        }
        if (getCompInputPortDataType(i) == -1) {
            setCompInputPortDataTypeFcn(i, 0);
        }
    }
}

void SubsystemBlock::setCompInputPortSymbolicDimsFcn(int port, int id)
{
    // The id is passed inward here and the subsystem's own port is not written, unlike in the unit
    // setter below.
    VNBlock* portBlock = inputPortBlock(*this, port);
    if (isDataInputPort(*this, port)) {
        if (hasOutput0(portBlock)) {
            portBlock->setCompOutputPortSymbolicDims(0, id);
        }
    } else if (auto* control = dynamic_cast<ControlPortBlock*>(portBlock)) {
        control->postSubsysSetCompInputPortSymbolicDimsFcn(id);
    }
}

void SubsystemBlock::setCompOutputPortSymbolicDimsFcn(int port, int id)
{
    VNBlock* outport = outputPortBlock(*this, port);
    if (hasInput0(outport)) {
        outport->setCompInputPortSymbolicDims(0, id);
    }
}

void SubsystemBlock::setCompInputPortUnitFcn(int port, int unit)
{
    VNBlock* portBlock = inputPortBlock(*this, port);
    if (isDataInputPort(*this, port)) {
        if (hasOutput0(portBlock)) {
            portBlock->setCompOutputPortUnit(0, unit);
        }
    } else if (auto* control = dynamic_cast<ControlPortBlock*>(portBlock)) {
        // The unit hook also receives the subsystem, which the symbolic-dims hook does not.
        control->postSubsysSetCompInputPortUnitFcn(this, unit);
    }
    setCompInputPortUnit(port, unit);
}

void SubsystemBlock::setCompOutputPortUnitFcn(int port, int unit)
{
    setCompOutputPortUnit(port, unit);
    VNBlock* outport = outputPortBlock(*this, port);
    if (hasInput0(outport)) {
        outport->setCompInputPortUnit(0, unit);
    }
}

void SubsystemBlock::setDefaultCompiledPortUnitFcn()
{
    for (int i = 0; i < getGrNumInputPorts(); ++i) {
        // Same selection as for the default data type: inputs behind a virtual Inport stay unset.
        if (isDataInputPort(*this, i) && isVirtualBlock(inputPortBlock(*this, i))) {
            continue;
        }
        if (getCompInputPortUnit(i) == -1) {
            // Calling the full setter rather than the plain one makes the default reach the port
            // block inside as well.
            setCompInputPortUnitFcn(i, 0);
        }
    }
}

void SubsystemBlock::setCompInputPortComplexSignalFcn(int port, int complexity)
{
    setCompInputPortComplexSignal(port, complexity);
    VNBlock* portBlock = inputPortBlock(*this, port);
    // Complexity makes no difference between data and control inputs: any port block that has an
    // output receives it there.
    if (hasOutput0(portBlock)) {
        portBlock->setCompOutputPortComplexSignal(0, complexity);
    }
}

void SubsystemBlock::setCompOutputPortComplexSignalFcn(int port, int complexity)
{
    setCompOutputPortComplexSignal(port, complexity);
    VNBlock* outport = outputPortBlock(*this, port);
    if (hasInput0(outport)) {
        outport->setCompInputPortComplexSignal(0, complexity);
    }
}

void SubsystemBlock::setCompInputPortDimsFcn(int port, const VnDims& dims)
{
    if (mSubsystemContext != nullptr) {
        mSubsystemContext->setCompInputPortDims(this, port, dims);
    }
}

void SubsystemBlock::setCompOutputPortDimsFcn(int port, const VnDims& dims)
{
    // The qualified name calls the base class version directly, without virtual dispatch. The
    // subsystem's own dims are stored first, then the Outport's input gets the same.
    VNCompBlock::setCompOutputPortDims(port, dims);
    VNBlock* outport = outputPortBlock(*this, port);
    if (hasInput0(outport)) {
        outport->setCompInputPortDims(0, dims);
    }
}

void SubsystemBlock::setInputPortSigHierInfoFcn(int port, const VnSigHierInfo* info)
{
    if (mSubsystemContext != nullptr) {
        mSubsystemContext->setInputPortSigHierInfo(this, port, info);
    }
}

void SubsystemBlock::setInputPortBusTypeFcn(int port, BusType_T busType)
{
    if (mSubsystemContext != nullptr) {
        mSubsystemContext->setInputPortBusType(this, port, busType);
    }
}

void SubsystemBlock::initBlockBusTypeFcn(BusTypeRelationDataBase* database)
{
    // Block-wide rather than per port, but it follows the same rule: no context, no action.
    if (mSubsystemContext != nullptr) {
        mSubsystemContext->initBlockBusType(this, database);
    }
}

// ---- lists of the propagation run -----------------------------------------------------------------

void SubsystemBlock::SetCompInputPortTypePropInfo(VNBlock* block, int port, vnTypeInfo* list,
                                                  vn_propagation::PropMgr::TypesProp::vnPropSignal mode,
                                                  vn_propagation::PropMgr::BlocksQ* queue, vn_propagation::PropMgr& run)
{
    // The last argument chooses the side of the boundary: false for inputs, true for outputs.
    passList(*this, block, port, list, mode, queue, run, false);
}

void SubsystemBlock::SetCompOutputPortTypePropInfo(VNBlock* block, int port, vnTypeInfo* list,
                                                   vn_propagation::PropMgr::TypesProp::vnPropSignal mode,
                                                   vn_propagation::PropMgr::BlocksQ* queue,
                                                   vn_propagation::PropMgr& run)
{
    passList(*this, block, port, list, mode, queue, run, true);
}

// ---- connection walks -----------------------------------------------------------------------------

void SubsystemBlock::walkThroughToOutputFcn(int port, VNConnectionInfoToken* token, bool) const
{
    const vnGraph* graph = get_subsystem_graph();
    // Indices from nInports upward are control ports, which have no Inport to continue at, so they
    // answer empty just like a stopped walk.
    if (walkStops(*this) || graph == nullptr || port >= graph->getPortMap().nInports()) {
        answer(token, {});
        return;
    }
    VNBlock* inport = graph->getPortMap().inport(port);
    const bool featureOn = vn::sysarch::compositePortsFeatIsOn();
    const bool composite = featureOn && isCompositePortBlock(inport);
    // Two separate questions: whether the Inport block itself is composite, and whether the graph
    // counts the port as composite. The second matters just while a highlight is active. With the
    // feature off both are false and the plain path is taken.
    const bool compositePort = featureOn && vn::interfaceModel::utils::isCompositeInport(graph, port);
    const bool highlight = highlightActive(*this);
    if (!composite) {
        if (inport != nullptr && !(compositePort && highlight)) {
            std::vector<VNBlock*> blocks{inport};
            // Blocks that shadow this Inport are further places where the same signal appears, so
            // they are reported after it.
            const utSet* shadows = GetShadowedInports(inport);
            for (void* e = utGetNextSetElement(shadows, nullptr); e != nullptr; e = utGetNextSetElement(shadows, e)) {
                blocks.push_back(static_cast<VNBlock*>(e));
            }
            answer(token, blocks);
            return;
        }
        // After the branch above, a non-null Inport gets here just for a composite port under
        // highlighting, so this exit serves the case where the Inport is null.
        if (!(compositePort && highlight) || inport == nullptr) {
            answer(token, {});
            return;
        }
    }

    VnBlockContext* blockContext = getBlockContext();
    if (blockContext == nullptr) {
        answer(token, {});
        return;
    }
    const std::vector<VNBlock*> members = membersOf(inport);
    // Blocks that do not implement the highlight interface are passed over silently.
    auto setMark = [](VNBlock* block, bool on) {
        if (const auto* reader = dynamic_cast<const VnInportBlockHighlight*>(block)) {
            reader->setBusTokenMark(on);
        }
    };
    // With no bus element selected the whole port is followed: all members are reported, and marks
    // from an earlier walk are cleared.
    if (!token->HasBusSelection()) {
        for (VNBlock* member : members) {
            setMark(member, false);
        }
        answer(token, members);
        return;
    }

    const VNBlock* selection = token->GetBusSelectionBlock();
    const int element = token->GetBusSelectionElementIndex();
    VnBlockContext& context = *blockContext;
    // The bus is loaded at the subsystem's outer port, so members are matched by element name
    // against what arrives from outside.
    const LoadedTree tree(context, this, port);
    std::vector<std::pair<VNBlock*, bool>> entries;
    for (VNBlock* member : members) {
        setMark(member, false);
        const auto* numbered = dynamic_cast<const NumberedPortBlock*>(member);
        const std::u16string name = numbered == nullptr ? std::u16string() : numbered->getElement();
        if (name.empty()) {
            // A member without an element name is kept without a lookup, and unmarked.
            entries.emplace_back(member, false);
            continue;
        }
        const VNbus_tag* node = tree.get() == nullptr ? nullptr : context.findBusElement(tree.get(), name);
        if (node == nullptr) {
            continue;
        }
        // The flag records whether the member's element is exactly the selected source. For a
        // selection of block B, port 2, a member whose node is (B, 2) is marked. A member that has
        // (B, 2) somewhere below its node is reported unmarked, and any other is dropped.
        if (node->block == selection && node->port == element) {
            entries.emplace_back(member, true);
        } else if (treeHasSource(node->children, selection, element)) {
            entries.emplace_back(member, false);
        }
    }
    throwIfAny(token->SetNumberOfBlocks(static_cast<int>(entries.size())));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        token->SetBlockAndPort(static_cast<int>(i), entries[i].first, 0);
        // Marks are set again just for reported members. All others were cleared in the loop
        // above, so no old mark survives.
        setMark(entries[i].first, entries[i].second);
    }
}

void SubsystemBlock::walkThroughToInputFcn(int port, VNConnectionInfoToken* token, bool) const
{
    const vnGraph* graph = get_subsystem_graph();
    VNBlock* outport = graph == nullptr ? nullptr : graph->getPortMap().outport(port);
    if (walkStops(*this) || outport == nullptr) {
        answer(token, {});
        return;
    }
    const bool featureOn = vn::sysarch::compositePortsFeatIsOn();
    const bool composite = featureOn && isCompositePortBlock(outport);
    const bool compositePort = featureOn && vn::interfaceModel::utils::isCompositeOutport(graph, port);
    const bool highlight = highlightActive(*this);
    // A plain port, or a composite one that is neither highlighted nor backed by a composite
    // Outport block, continues at its single Outport.
    if (!composite && !(compositePort && highlight)) {
        answer(token, {outport});
        return;
    }

    if (getBlockContext() == nullptr) {
        answer(token, {});
        return;
    }
    const std::vector<VNBlock*> members = membersOf(outport);
    VnBlockContext& context = *getBlockContext();
    if (!token->HasBusSelection()) {
        std::vector<VNBlock*> kept;
        for (VNBlock* member : members) {
            const auto [creator, creatorPort] =
                syntBusCreatorDuringHighlight(member);
            // Without a selection all members qualify, except those whose creator connection the
            // context filters out.
            if (!context.isConnectionFiltered(creator, creatorPort)) {
                kept.push_back(member);
            }
        }
        answer(token, kept);
        return;
    }

    VNBlock* selection = token->GetBusSelectionBlock();
    const int element = token->GetBusSelectionElementIndex();
    const auto* reader = dynamic_cast<const VnBusReaderHighlightIntf*>(selection);
    // The element can be traced back just through a selection block that reads buses; any other
    // block, or null, ends the walk empty.
    if (reader == nullptr) {
        answer(token, {});
        return;
    }
    VNBlock* sourceBlock = nullptr;
    int sourcePort = 0;
    // The source block starts as null, so a lookup that finds nothing leads to an empty answer
    // through resolveSource.
    reader->findSrcBusCreatorBlkAndPort(element, &sourceBlock, &sourcePort, true);
    const VNBlock* source = resolveSource(sourceBlock, sourcePort, highlight);
    if (source == nullptr) {
        answer(token, {});
        return;
    }

    // Two cases follow. If the source is itself a member, the selected element's subtree is
    // searched for every member it contains. Otherwise each member's own bus is searched for the
    // source.
    if (isMember(members, source)) {
        std::vector<VNBlock*> found;
        VNbus_tag* bus = reader->loadVNbusAtInput();
        const std::u16string name = reader->getSelectionAtPort(element);
        const VNbus_tag* node = bus == nullptr ? nullptr : context.findBusElement(bus, name);
        // Uses an explicit stack in place of recursion. The child pushed last is visited first, so
        // with children A, B and C the search starts at C, and the answer follows this order
        // rather than the port's.
        std::vector<const VNbus_tag*> stack;
        if (node != nullptr) {
            stack.push_back(node);
        }
        while (!stack.empty()) {
            const VNbus_tag* visited = stack.back();
            stack.pop_back();
            VNBlock* resolved = resolveSource(visited->block, visited->port, highlight);
            // Membership is tested on the resolved block, but the filter on the raw pair stored in
            // the tree. The last test keeps a member that feeds several elements from being
            // reported twice.
            if (resolved != nullptr && isMember(members, resolved) &&
                !context.isConnectionFiltered(visited->block, visited->port) &&
                std::find(found.begin(), found.end(), resolved) == found.end()) {
                found.push_back(resolved);
            }
            for (const VNbus_tag& child : visited->children) {
                stack.push_back(&child);
            }
        }
        // The stack and the node point into this bus, so it can be released just after the search
        // ends. The found list holds blocks, not nodes, and stays usable.
        reader->freeVNbusAtInput(bus);
        answer(token, found);
        // The selection is dropped in this branch; the other exits leave it on the token.
        token->ResetBusSelection();
        return;
    }

    std::vector<VNBlock*> kept;
    for (VNBlock* member : members) {
        const auto [creator, creatorPort] =
            syntBusCreatorDuringHighlight(member);
        // The tree lives for one pass of the loop, so each member's bus is released before the
        // next is loaded.
        const LoadedTree tree(context, creator, creatorPort);
        const VNbus_tag* root = tree.get();
        // The comparison uses the source as the reader reported it, not the resolved block,
        // because the trees are searched here without resolving their nodes. The root is tested
        // separately, since treeHasSource starts with its children.
        if (root != nullptr && ((root->block == sourceBlock && root->port == sourcePort) ||
                                treeHasSource(root->children, sourceBlock, sourcePort))) {
            kept.push_back(member);
        }
    }
    answer(token, kept);
}

VN_FILE_STATICS();
