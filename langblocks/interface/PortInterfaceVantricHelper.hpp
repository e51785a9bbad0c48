#pragma once
// The block-diagram side of a port interface edit: the port blocks' cached parameters and their
// place in the graph's block list, the parent subsystem block's ports and redraw, the state-chart
// notice of changed port numbers, the composite-port dialogs, the binding of blocks to their
// modeled port blocks and the carrying of a composite port's new name to the levels around it.
// Both helpers are stateless; the modifiers call them at fixed points of each edit.
//
// Instantiated for PortTraits of kinds 1 to 6 in PortInterfaceVantricHelper.cpp.

#include "buildinfo/vn_export.hpp"
#include "langblocks/interface/PortTraits.hpp"

#include <boost/uuid/uuid.hpp>

#include <string>
#include <vector>

class VNBlock;
class vnGraph;
namespace mdf::core {
class ElementImpl;
}

namespace vn::interfaceModel {

// The side of the subsystem block whose ports stand for a kind's ports.
struct SubsystemInput {};
struct SubsystemOutput {};
struct NotSubsystemPort {}; // function arguments have no subsystem ports

template <class Traits>
using SubsystemPortSide = std::conditional_t<
    Traits::mElementType == INTERFACE_ELEMENT_INPORT || Traits::mElementType == INTERFACE_ELEMENT_COMPOSITE_INPORT,
    SubsystemInput,
    std::conditional_t<Traits::mElementType == INTERFACE_ELEMENT_OUTPORT ||
                           Traits::mElementType == INTERFACE_ELEMENT_COMPOSITE_OUTPORT,
                       SubsystemOutput, NotSubsystemPort>>;

namespace dispatch {
// Moves the subsystem block's port of the side from the 1-based position from to to.
template <class Side>
void moveSubsystemPortFromTo(VNBlock* subsystem, int from, int to);
// Removes count ports of the side from the 0-based position start on.
template <class Side>
void removeSubsystemPorts(VNBlock* subsystem, int start, int count);
} // namespace dispatch

template <class Traits>
class VN_EXPORT PortInterfaceVantricHelperBase {
public:
    PortInterfaceVantricHelperBase() {}

    // The block is a shadow Inport block.
    bool isShadow(const VNBlock* block) const;
    // The graph's block diagram is being loaded (false without one).
    bool isBdBeingLoaded(const vnGraph* graph) const;
    void moveSubsystemPortFromTo(VNBlock* subsystem, int from, int to) const;
    void removeSubsystemPorts(VNBlock* subsystem, int start, int count) const;
    // After a port moved from number from to to and the kind's count went from oldCount to
    // newCount: the parent subsystem's port moves (ports beyond the new count go), the engine's
    // follow-up runs, the subsystem is redrawn and a state chart around it hears of it; then the
    // graph's graphical interface is brought up to date unless the diagram loads.
    void renumberPortInParentSubsystem(vnGraph* graph, int from, int to, int oldCount, int newCount,
                                       bool clearLastCommand) const;
    // After a numbered port block joined: the parent subsystem shows as many ports as the graph has.
    void updateParentSubsystemAfterAddPort(vnGraph* graph, VNBlock* block) const;
    // A numbered port block files itself anew in its graph; other blocks: nothing.
    void updateBlockInBlockList(vnGraph* graph, VNBlock* block) const;
    void redrawParentSubsystem(vnGraph* graph) const;
};

template <class Traits>
class VN_EXPORT PortInterfaceVantricHelper : public PortInterfaceVantricHelperBase<Traits> {
public:
    using PortBlock = mdfcore::interfaceModel::PortBlock;
    using PortDefinition = mdfcore::interfaceModel::PortDefinition;

    PortInterfaceVantricHelper() {}

    // The block's modeled port block (numbered or subsystem-reference block; empty otherwise).
    PortBlock getModeledBlock(const VNBlock* block) const;
    void setModeledBlock(VNBlock* block, const PortBlock& portBlock) const;
    // Destroys the block's modeled port block when it is present; the block stays.
    void destroyPortBlock(VNBlock* block) const;
    // The graph has no root graph (a copy buffer).
    bool isInScratch(const vnGraph* graph) const;
    // Every numbered port block of the port, in index order, refreshes its cached number, name and
    // element.
    void updateBlocksAssociatedWithPort(const PortDefinition& port) const;
    // Every block of the port, in index order, files itself anew in the port's graph.
    void updateBlocksOfPortInBlockList(const PortDefinition& port) const;
    // After a renumbering or a removal shifted the ports (their numbers current, given as the
    // store's elements, PortDefinition impls, in number order): each one's numbered port blocks
    // refresh their caches and a composite port's dialog follows, as updateBlocksAssociatedWithPort
    // and updateDialogOfPortIfComposite would, port by port; then moved, when given, does the same
    // and files its blocks anew; then every shifted port's blocks file themselves anew in the graph
    // (the graph files port blocks in the places of their numbers, so only once every number is
    // current). No handle is made per port or block: the walk only reads the model.
    void updateShiftedPorts(const vnGraph* graph, const std::vector<mdf::core::ElementImpl*>& shifted,
                            const PortDefinition& moved) const;
    // The dialog of the composite port with the identifier (composite ports on, not loading).
    void updateDialogOfPort(const vnGraph* graph, const boost::uuids::uuid& port) const;
    void updateDialogOfPortIfComposite(const vnGraph* graph, const PortDefinition& port) const;
    // Whether a numbered port block's kind, composite mark and number agree with this kind and its
    // port; true for other blocks.
    bool isBlockConsistent(const VNBlock* block) const;
    bool doesSupportElementwiseAccess(const VNBlock* block) const;
    // Composite kinds: the new name reaches the levels around the graph (a diagnostic is thrown);
    // the other kinds: nothing.
    void propagatePortNameChange(vnGraph* graph, const std::u16string& oldName, const std::u16string& newName) const;
};

extern template class PortInterfaceVantricHelperBase<PortTraits<INTERFACE_ELEMENT_INPORT>>;
extern template class PortInterfaceVantricHelperBase<PortTraits<INTERFACE_ELEMENT_OUTPORT>>;
extern template class PortInterfaceVantricHelperBase<PortTraits<INTERFACE_ELEMENT_COMPOSITE_INPORT>>;
extern template class PortInterfaceVantricHelperBase<PortTraits<INTERFACE_ELEMENT_COMPOSITE_OUTPORT>>;
extern template class PortInterfaceVantricHelperBase<PortTraits<INTERFACE_ELEMENT_ARG_IN>>;
extern template class PortInterfaceVantricHelperBase<PortTraits<INTERFACE_ELEMENT_ARG_OUT>>;
extern template class PortInterfaceVantricHelper<PortTraits<INTERFACE_ELEMENT_INPORT>>;
extern template class PortInterfaceVantricHelper<PortTraits<INTERFACE_ELEMENT_OUTPORT>>;
extern template class PortInterfaceVantricHelper<PortTraits<INTERFACE_ELEMENT_COMPOSITE_INPORT>>;
extern template class PortInterfaceVantricHelper<PortTraits<INTERFACE_ELEMENT_COMPOSITE_OUTPORT>>;
extern template class PortInterfaceVantricHelper<PortTraits<INTERFACE_ELEMENT_ARG_IN>>;
extern template class PortInterfaceVantricHelper<PortTraits<INTERFACE_ELEMENT_ARG_OUT>>;

} // namespace vn::interfaceModel
