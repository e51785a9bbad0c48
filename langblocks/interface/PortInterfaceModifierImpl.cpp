/*
 * Carries out the adding, removing, moving, renaming and re-ordering of a graph's ports in its
 * interface component, then passes the result on to the blocks, the parent subsystem and the
 * port's dialog. An edit is written as a body handed to guarded, which takes a PortEditScope and a
 * SavedPortLists before running it and uses both to undo it when it throws. Inside a body, the
 * port or port block is looked up and bad input refused before the model changes; the
 * block-diagram helper is told afterwards. Port block indexes count from 1, and a shift by one
 * closes or opens a place among the siblings.
 */
#include "langblocks/interface/PortInterfaceModifierImpl.hpp"

#include "langblocks/interface/BEPTree.hpp"
#include "langblocks/interface/ElementScratchList.hpp"
#include "langblocks/interface/InterfaceModelUtils.hpp"
#include "langblocks/interface/NumberedPortCast.hpp"
#include "langblocks/interface/PortBlockEntries.hpp"
#include "langblocks/interface/PortEditScope.hpp"
#include "langblocks/subsys/NumberedPortBlock.hpp"
#include "langblocks/subsys/SavedInterfaceData.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/BusElPorts.hpp"
#include "messages/Vantric/General.hpp"
#include "messages/Vantric/blocks.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/dxruntime/foundation/IException.hpp"
#include "platform/modeling/mdf/Model.hpp"
#include "platform/modeling/mdf/Transaction.hpp"

#include <boost/uuid/nil_generator.hpp>

#include <array>
#include <cstddef>
#include <deque>
#include <map>
#include <string>
#include <vector>

namespace vn::interfaceModel {

using mdfcore::interfaceModel::PortBlock;
using mdfcore::interfaceModel::PortDefinition;
using mdfcore::interfaceModel::PrimitiveInportDefinition;

namespace {

// The graph's four port lists as an edit finds them, for its roll-back: refiling the blocks one by
// one by number cannot place the several blocks of one port, so the lists are put back whole. Copies
// go into storage kept per thread and per nesting depth (edits nest), so a steady edit allocates
// nothing for them.
class SavedPortLists {
public:
    // The depth found on entry becomes this object's slot in the pool, so an edit running inside
    // another one saves to the next slot and leaves the outer copy alone. With a null graph
    // nothing is saved, but the depth is still counted, because the destructor lowers it in either
    // case.
    explicit SavedPortLists(vnGraph* graph) : mGraph(graph), mDepth(depth())
    {
        if (mGraph != nullptr) {
            if (pool().size() <= mDepth) {
                pool().resize(mDepth + 1);
            }
            Lists& saved = pool()[mDepth];
            GraphPortMap& map = mGraph->getPortMap();
            saved[0].assign(map.inportList().begin(), map.inportList().end());
            saved[1].assign(map.outportList().begin(), map.outportList().end());
            saved[2].assign(map.argInList().begin(), map.argInList().end());
            saved[3].assign(map.argOutList().begin(), map.argOutList().end());
        }
        // Raised last: if a copy above throws, the constructor fails, the destructor does not run,
        // and the depth must still have its old value.
        ++depth();
    }
    ~SavedPortLists() { --depth(); }
    SavedPortLists(const SavedPortLists&) = delete;
    SavedPortLists& operator=(const SavedPortLists&) = delete;

    // Swapping needs no allocation, so this can run while an exception is being handled. The slot
    // is left holding the failed edit's lists, so a second call would bring those back; the next
    // edit at this depth overwrites them.
    void restore() noexcept
    {
        if (mGraph == nullptr) {
            return;
        }
        Lists& saved = pool()[mDepth];
        GraphPortMap& map = mGraph->getPortMap();
        map.inportList().swap(saved[0]);
        map.outportList().swap(saved[1]);
        map.argInList().swap(saved[2]);
        map.argOutList().swap(saved[3]);
    }

private:
    using Lists = std::array<std::vector<VNBlock*>, 4>;
    // One entry per nesting depth, each holding the lists in the order inports, outports, argument
    // inputs, argument outputs; the constructor and restore must use the same order. A nested edit
    // may resize the outer vector and move its entries, so users index it anew and keep no
    // reference across edits.
    static std::vector<Lists>& pool() noexcept
    {
        thread_local std::vector<Lists> lists;
        return lists;
    }
    static std::size_t& depth() noexcept
    {
        thread_local std::size_t d = 0;
        return d;
    }
    vnGraph* mGraph;
    std::size_t mDepth;
};

NumberedPortBlock* numberedPortBlock(VNBlock* block)
{
    return numberedPortBlockOf(block);
}

// The element's prefix up to and including its last separator; none without one.
std::u16string parentPathOf(const std::u16string& element)
{
    const std::size_t dot = element.rfind(*utils::getSepChar());
    return dot == std::u16string::npos ? std::u16string() : element.substr(0, dot + 1);
}

// x equals e or lies below it.
bool isAtOrBelow(const std::u16string& x, const std::u16string& e)
{
    const std::u16string prefix = e + utils::getSepStr();
    const std::u16string text = x + utils::getSepStr();
    return text.compare(0, prefix.size(), prefix) == 0;
}

// The place taken by a block that goes in front of all blocks of the node. The first block in the
// node's list is taken as the one with the lowest index; a node without blocks gives 1.
template <class Tree>
int firstSubIndex(const Tree& node)
{
    const auto& blocks = node.getBlocks();
    return blocks && !blocks->empty() ? blocks->front()->getPortSubIndex() : 1;
}

// The place directly behind the node's blocks, taking the last in the list as the highest: with
// blocks at 2 and 3 the result is 4. A node without blocks gives 1.
template <class Tree>
int lastSubIndexPlusOne(const Tree& node)
{
    const auto& blocks = node.getBlocks();
    return blocks && !blocks->empty() ? blocks->back()->getPortSubIndex() + 1 : 1;
}

} // namespace

template <class Traits>
PortInterfaceModifierImplBase* PortInterfaceModifierImpl<Traits>::create(vnGraph* graph)
{
    return new PortInterfaceModifierImpl<Traits>(graph);
}

// A null graph yields an empty component and is refused in the same way as a graph that has none.
// The check stands before the transaction is opened, and as a throwing constructor runs no
// destructor, a refused instance commits nothing.
template <class Traits>
PortInterfaceModifierImpl<Traits>::PortInterfaceModifierImpl(vnGraph* graph)
    : mComponent(graph == nullptr ? mdfcore::interfaceModel::Component() : graph->getComponent()), mGraph(graph)
{
    if (!mComponent.isValid()) {
        refuse("PortInterfaceModifierImpl: the graph has no interface component");
    }
    mComponent->getModel()->beginTransaction(mTransaction, false);
}

template <class Traits>
PortInterfaceModifierImpl<Traits>::~PortInterfaceModifierImpl()
{
    try {
        if (mTransaction) {
            mTransaction->commit(std::nullopt);
        }
    } catch (...) {
        // A failed commit leaves the transaction closed as it stands; nothing may escape here.
    }
    // The transaction is released before the component, since it was opened on that component's
    // model.
    mTransaction.reset();
    mComponent.reset();
}

// Throws an internal-error diagnostic as an exception and does not return. Callers depend on that:
// they use the port or block they have just checked without a further branch.
template <class Traits>
void PortInterfaceModifierImpl<Traits>::refuse(const char* what) const
{
    vnsvThrowIExceptionFromDiagnostic(vnsvCreateDiagnostic(Vantric::General::InternalError(what), ""));
}

// Takes the body of an edit, runs it and passes its result through, which is how removePart
// returns its pair. The private addPart core and the Impl members have no guard of their own and
// rely on the one their caller holds.
template <class Traits>
template <class Op>
decltype(auto) PortInterfaceModifierImpl<Traits>::guarded(Op&& op)
{
    // A failing edit is undone whole (model, bindings, caches, block list) unless it had reached
    // the parent subsystem; the transaction then commits only what succeeded.
    PortEditScope scope(mComponent->getModel().get(), mTransaction ? &*mTransaction : nullptr);
    SavedPortLists lists(mTransaction ? mGraph : nullptr);
    try {
        return op();
    } catch (...) {
        // The lists go back after the scope's roll-back, so whatever that does to the graph's
        // filing is replaced by the saved state. When the scope is kept, the edit stands, and the
        // lists must stay as they are to match it.
        scope.rollBack();
        if (!scope.isKept()) {
            lists.restore();
        }
        throw;
    }
}

// Relies on the entries being ordered by index, so that the last key is the highest. The 0 for an
// invalid or empty port makes the callers' tests "last > i" and "last >= index" fail, as indexes
// start at 1, and so no shift is attempted.
template <class Traits>
int PortInterfaceModifierImpl<Traits>::lastIndexOf(const PortDefinition& port)
{
    if (!port.isValid()) {
        return 0;
    }
    const auto& blocks = portBlockEntries(*port.get());
    return blocks.empty() ? 0 : static_cast<int>(std::prev(blocks.end())->first);
}

// ---- adding -----------------------------------------------------------------------------------------

template <class Traits>
int PortInterfaceModifierImpl<Traits>::getPortNumberForAdd(const std::u16string& name) const
{
    if (const Element port = mDataModelHelper.findPortWithName(mComponent, name); port.isValid()) {
        return port->getIndex();
    }
    // A value below 1 is taken to mean that the numbering has no gap. With ports 1, 2 and 4 a new
    // name gets 3; with 1, 2 and 3 it gets 4. A known name returns the existing number, which lets
    // another block join that port.
    if (const int gap = mDataModelHelper.firstUnusedPortNumber(mComponent); gap >= 1) {
        return gap;
    }
    return mDataModelHelper.getNumPorts(mComponent) + 1;
}

template <class Traits>
std::u16string PortInterfaceModifierImpl<Traits>::getElementForAdd(const VNBlock* block) const
{
    return numberedPortBlock(const_cast<VNBlock*>(block)) != nullptr ? std::u16string() : std::u16string(u"a");
}

template <class Traits>
int PortInterfaceModifierImpl<Traits>::getPortBlockIndexForAdd(int number, const std::u16string& element) const
{
    if constexpr (kComposite) {
        return getPortBlockIndexForAddImpl(number, element);
    } else {
        static_cast<void>(number);
        static_cast<void>(element);
        return 1;
    }
}

// Decides first whether the block gets a port block at all. A shadow is left to the block's own
// handling, and in a scratch graph only the parent subsystem is told. Otherwise name, element,
// number and index are worked out one after the other, since the index depends on the number and
// the number on the name.
template <class Traits>
void PortInterfaceModifierImpl<Traits>::addPart(VNBlock* block, bool)
{
    guarded([&] {
        if (mVantricHelper.isShadow(block)) {
            if (NumberedPortBlock* shadow = numberedPortBlock(block)) {
                shadow->handleShadow_AddBlock(mGraph);
            }
            return;
        }
        if (mVantricHelper.isInScratch(mGraph)) {
            mVantricHelper.updateParentSubsystemAfterAddPort(mGraph, block);
            return;
        }
        // Done before the name, number and index are computed, because those read the component
        // and the graph that this call may change.
        mVantricHelper.destroyPortBlock(block);
        std::u16string name;
        if constexpr (kComposite) {
            name = getPortNameForAdd(block);
        } else {
            name = block->getName();
        }
        const std::u16string element = getElementForAdd(block);
        const int number = getPortNumberForAdd(name);
        const int index = getPortBlockIndexForAdd(number, element);
        addPart(block, name, element, number, index);
    });
}

// Here the caller chooses the name and element, and only number and index are derived. The shadow
// and scratch cases of the other overload are not looked at.
template <class Traits>
void PortInterfaceModifierImpl<Traits>::addPart(VNBlock* block, const std::u16string& name,
                                                const std::u16string& element)
{
    guarded([&] {
        mVantricHelper.destroyPortBlock(block);
        const int number = getPortNumberForAdd(name);
        const int index = getPortBlockIndexForAdd(number, element);
        addPart(block, name, element, number, index);
    });
}

// Number and index are taken from the saved data as they stand, not computed, so the block returns
// to its recorded place; port blocks now at or behind that index move up in the core when no
// diagram is loading.
template <class Traits>
void PortInterfaceModifierImpl<Traits>::addPart(const SavedInterfaceData& data)
{
    guarded([&] {
        addPart(data.getBlock(), data.getPortName(), data.getElement(), data.getPortNumber(), data.getPortBlockIndex());
    });
}

// Expects number and index to be settled by the caller. The port block is created and given its
// attributes first, then room is made for it, and only then is it filed in the component under its
// number and name.
template <class Traits>
void PortInterfaceModifierImpl<Traits>::addPart(VNBlock* block, const std::u16string& name,
                                                const std::u16string& element, int number, int index)
{
    if (block == nullptr) {
        refuse("PortInterfaceModifierImpl::addPart: no block");
    }
    const PortBlock made = PortBlock::create(mComponent->getModel(), boost::uuids::nil_uuid());
    mDataModelHelper.setPortBlockAttrs(made, Definition(), block, element, index);
    const Element port = mDataModelHelper.findPortWithIndex(mComponent, number);
    const bool loading = mVantricHelper.isBdBeingLoaded(mGraph);
    // Opens the place at index. With blocks 1, 2 and 3 and index 2, blocks 2 and 3 become 3 and 4
    // and the new one takes 2; an index of 4 needs no shift. During a load the siblings keep their
    // numbers and the given index is used unchanged.
    if (!loading && port.isValid()) {
        if (const int last = lastIndexOf(port); last >= index) {
            mDataModelHelper.renumberSiblingPortBlocks(Definition::cast(port), index, last, +1);
        }
    }
    const PortDefinition filed = mComponent->addInterfacePort(Traits::mElementType, made, number, name);
    if (NumberedPortBlock* numbered = numberedPortBlock(block)) {
        numbered->updateParamCaches();
    }
    if (loading) {
        mVantricHelper.updateBlockInBlockList(mGraph, block);
    }
    mVantricHelper.updateParentSubsystemAfterAddPort(mGraph, block);
    if constexpr (kComposite) {
        if (filed.isValid()) {
            mVantricHelper.updateDialogOfPort(mGraph, filed->getUuid());
        }
    }
}

// ---- removing ---------------------------------------------------------------------------------------

template <class Traits>
PortInterfaceModifierImplBase::RemoveResult PortInterfaceModifierImpl<Traits>::removePart(VNBlock* block, bool flag)
{
    return guarded([&]() -> RemoveResult {
        const int before = mDataModelHelper.getNumPorts(mComponent);
        if (mVantricHelper.isShadow(block) || mVantricHelper.isInScratch(mGraph)) {
            return {-1, 0};
        }
        const PortBlock modeled = mVantricHelper.getModeledBlock(block);
        if (!modeled.isValid()) {
            return {-1, 0};
        }
        const PortDefinition port = modeled->getPort();
        if (!port.isValid()) {
            return {-1, 0};
        }
        // Number, index, last index and identifier are read while the binding exists; the
        // dissociate calls below can take the port block and the port out of the component.
        const int n = port->getIndex();
        const int i = modeled->getIndex();
        const int last = lastIndexOf(port);
        const boost::uuids::uuid identifier = port->getUuid();
        mDataModelHelper.dissociate(modeled, flag);
        // Closes the place left free: removing block 2 of 3 turns index 3 into 2. Removing the
        // last block needs no shift.
        if (last > i) {
            mDataModelHelper.renumberSiblingPortBlocks(Definition::cast(port), i + 1, last, -1);
        }
        // A port lives only as long as it has a port block, so taking the last one away removes
        // the port too.
        if (portBlockEntries(*port.get()).empty()) {
            mDataModelHelper.dissociate(port, flag);
        }
        const bool stays = port.isValid() && port->getOwningComponent().isValid();
        if (!stays) {
            const int count = mDataModelHelper.getNumPorts(mComponent);
            // With n = 2 and a count of 5 here, ports 3 to 5 become 2 to 4. The range read next
            // therefore starts at n, where the first shifted port now stands.
            if (count > n) {
                mDataModelHelper.renumberSiblingPorts(mComponent, n + 1, count, -1);
                const auto range = mDataModelHelper.getPortRange(mComponent, n, mDataModelHelper.getNumPorts(mComponent));
                // Caches first, then filed anew in the places of their new numbers (see renumberPort).
                ElementScratchList moved;
                for (auto it = range.first; it != range.second; ++it) {
                    moved.get().push_back(it.raw()->second);
                }
                mVantricHelper.updateShiftedPorts(mGraph, moved.get(), PortDefinition());
            }
        }
        if constexpr (kComposite) {
            mVantricHelper.updateDialogOfPort(mGraph, identifier);
        }
        const int after = mDataModelHelper.getNumPorts(mComponent);
        const int removed = before - after;
        // If the count falls from 5 to 2, the result is {2, 3}: the new count and the fall.
        // Otherwise the first value is the place before the removed one, so port 3 with a fall of
        // 1 gives {2, 1}, and with no fall, because the port has other blocks, {2, 0}.
        if (removed > 1) {
            return {after, removed};
        }
        return {n - 1, removed};
    });
}

// ---- renumbering and renaming -----------------------------------------------------------------------

template <class Traits>
void PortInterfaceModifierImpl<Traits>::renumberPort(int from, int to, bool flag)
{
    guarded([&] {
        const int before = mDataModelHelper.getNumPorts(mComponent);
        if (from == to) {
            return;
        }
        // A port that is not there, or a place outside the numbering, would leave a hole or a clash in
        // it: refused before anything moves.
        if (!Definition::cast(mDataModelHelper.findPortWithIndex(mComponent, from)).isValid()) {
            refuse("PortInterfaceModifierImpl::renumberPort: no port of this kind has the number to move");
        }
        if (to < 1 || to > before) {
            vnsvThrowIExceptionFromDiagnostic(vnsvCreateDiagnostic(
                Vantric::blocks::InvPortNumber(mGraph == nullptr ? std::u16string() : mGraph->getFullPath(false), before),
                ""));
        }
        // The ports between the two places move one step towards the number being vacated. From 5
        // to 2: first 2, last 4, shift +1, so 2 to 4 become 3 to 5. From 2 to 5: first 3, last 5,
        // shift -1, so 3 to 5 become 2 to 4.
        const int first = to < from ? to : from + 1;
        const int last = to < from ? from - 1 : to;
        const int shift = to < from ? +1 : -1;
        // The moved port must leave the container first, which frees its number for the
        // neighbours; the shift then frees the target number, and only after that can the port be
        // put in there.
        const Definition moved = mDataModelHelper.removePortFromContainer(mComponent, from);
        mDataModelHelper.renumberSiblingPorts(mComponent, first, last, shift);
        mDataModelHelper.renumberAndInsertPort(mComponent, moved, to);
        const auto range = mDataModelHelper.getPortRange(mComponent, first + shift, last + shift);
        // The graph files port blocks in the places of their numbers, so the shifted ones file
        // themselves anew too, once every number is current (the moved one among them).
        ElementScratchList shifted;
        for (auto it = range.first; it != range.second; ++it) {
            shifted.get().push_back(it.raw()->second);
        }
        mVantricHelper.updateShiftedPorts(mGraph, shifted.get(), moved);
        if constexpr (kComposite) {
            mVantricHelper.updateDialogOfPort(mGraph, moved->getUuid());
        }
        // Comes last because an edit that has reached the parent subsystem is no longer rolled
        // back.
        mVantricHelper.renumberPortInParentSubsystem(mGraph, from, to, before, mDataModelHelper.getNumPorts(mComponent),
                                                     flag);
    });
}

// Deliberately empty in this form: the call leaves the numbering as it is for all six kinds.
template <class Traits>
void PortInterfaceModifierImpl<Traits>::renumberPortDuringLoad(int, int)
{
}

template <class Traits>
void PortInterfaceModifierImpl<Traits>::renamePort(int number, const std::u16string& newName)
{
    guarded([&] {
        const Definition port = Definition::cast(mDataModelHelper.findPortWithIndex(mComponent, number));
        if (!port.isValid()) {
            refuse("PortInterfaceModifierImpl::renamePort: no port of this kind has the number");
        }
        if (port->getName() == newName) {
            return;
        }
        // A copy is needed, as setName replaces the port's name while the propagation and the
        // catch below still want the former one.
        const std::u16string old = port->getName();
        port->setName(newName);
        try {
            mVantricHelper.propagatePortNameChange(mGraph, old, newName);
        } catch (const fl::except::IException&) {
            // The old name is put back here as well as by the roll-back in guarded, because the
            // latter does not apply once the parent subsystem has been reached. Other exception
            // types go straight to guarded.
            port->setName(old);
            throw;
        }
        mVantricHelper.updateBlocksAssociatedWithPort(port);
        if constexpr (kComposite) {
            mVantricHelper.updateDialogOfPort(mGraph, port->getUuid());
        }
        mVantricHelper.redrawParentSubsystem(mGraph);
    });
}

// Hands an inport over from one block to another; for the other five kinds it does nothing. The
// old block's name is read before its port block is dissociated, and the new block receives it
// only once it is bound to the port, with an empty element at index 1.
template <class Traits>
void PortInterfaceModifierImpl<Traits>::transferMastershipTo(VNBlock* oldBlock, VNBlock* newBlock)
{
    guarded([&] {
        if constexpr (Traits::mElementType == INTERFACE_ELEMENT_INPORT) {
            const PortBlock modeled = mVantricHelper.getModeledBlock(oldBlock);
            const PrimitiveInportDefinition port =
                modeled.isValid() ? PrimitiveInportDefinition::cast(modeled->getPort()) : PrimitiveInportDefinition();
            if (!port.isValid() || newBlock == nullptr) {
                refuse("PortInterfaceModifierImpl::transferMastershipTo: the old block stands for no inport");
            }
            const std::u16string name = oldBlock->getName();
            mDataModelHelper.dissociate(modeled, true);
            mDataModelHelper.createPortBlock(port, newBlock, std::u16string(), 1);
            newBlock->setGrName(name);
        } else {
            static_cast<void>(oldBlock);
            static_cast<void>(newBlock);
        }
    });
}

// ---- composite kinds ----------------------------------------------------------------------------------

template <class Traits>
std::u16string PortInterfaceModifierImpl<Traits>::getPortNameForAdd(const VNBlock* block) const
{
    std::u16string base = Traits::mDefPortName;
    if (numberedPortBlock(const_cast<VNBlock*>(block)) == nullptr) {
        base = block != nullptr && block->getBlockType() == INPORTSUBREF_BLOCK ? u"In" : u"Out";
    }
    return utils::makeCompositePortNameUnique(base, mGraph, block);
}

template <class Traits>
int PortInterfaceModifierImpl<Traits>::getPortBlockIndexForAddImpl(int number, const std::u16string& element) const
{
    if (!mDataModelHelper.findPortWithIndex(mComponent, number).isValid()) {
        return 1;
    }
    // The tree of the port's elements decides the place, and the caller then shifts the blocks
    // from there on. An element that already has blocks is joined behind them: blocks at 2 and 3
    // give 4. One that only has blocks further down goes in front of the first of these. An
    // unknown element goes behind the last leaf under the second node findNode returns: a leaf
    // ending at 5 gives 6.
    const BEPTree tree(mGraph, static_cast<BlockInterfaceElementType>(Traits::mElementType), number, nullptr);
    if (tree.getChildren().empty() && !tree.getBlocks()) {
        return 1;
    }
    const auto [found, deepest] = tree.findNode(element);
    if (found) {
        if (found->getBlocks()) {
            return lastSubIndexPlusOne(*found);
        }
        return firstSubIndex(found->findNode(BEPTree::FindType::FirstNodeWithBlocks));
    }
    return lastSubIndexPlusOne(deepest.findNode(BEPTree::FindType::LastLeaf));
}

template <class Traits>
void PortInterfaceModifierImpl<Traits>::changeElementTo(VNBlock* block, const std::u16string& element)
{
    guarded([&] {
        if constexpr (kComposite) {
            changeElementToImpl(block, element);
        } else {
            static_cast<void>(block);
            static_cast<void>(element);
        }
    });
}

template <class Traits>
void PortInterfaceModifierImpl<Traits>::changeElementToImpl(VNBlock* block, const std::u16string& element)
{
    const PortBlock modeled = mVantricHelper.getModeledBlock(block);
    const Definition port = modeled.isValid() ? Definition::cast(modeled->getPort()) : Definition();
    if (!port.isValid()) {
        refuse("PortInterfaceModifierImpl::changeElementTo: the block stands for no port of this kind");
    }
    const std::u16string old = modeled->getElement();
    if (old == element) {
        return;
    }
    const int n = port->getIndex();
    const int i = modeled->getIndex();
    // The block's own binding is taken off first, so that the comparison with the other elements
    // and the index search below do not meet it. The port itself is not dissociated even if this
    // was its only block, as a new port block follows.
    mDataModelHelper.dissociate(modeled, true);

    const std::u16string oldParent = parentPathOf(old);
    const std::u16string newParent = parentPathOf(element);
    // The index can stay if the block merely changes its name among siblings. With "." as
    // separator, "a.b" to "a.c" qualifies, both having the parent "a.". "a" and the empty element
    // share an empty parent as well, but do not count as siblings, hence the extra test.
    bool keeps = oldParent == newParent;
    if (keeps && oldParent.empty()) {
        keeps = !old.empty() && !element.empty();
    }
    if (keeps) {
        // Another block at or below the old or the new element ties the place to that block's
        // position, so the index has to be found anew.
        for (const PortBlock& other : port->getPortBlocks()) {
            if (isAtOrBelow(other->getElement(), element) || isAtOrBelow(other->getElement(), old)) {
                keeps = false;
                break;
            }
        }
    }
    int index = i;
    // Closes the old place, then opens the new one. With i = 2 and blocks 1, 3 and 4 left, 3 and 4
    // become 2 and 3; if the tree then yields 3, block 3 becomes 4 and the changed block takes 3.
    // The index must be asked for between the two shifts, since it refers to the closed numbering.
    if (!keeps) {
        if (const int last = lastIndexOf(port); last > i) {
            mDataModelHelper.renumberSiblingPortBlocks(port, i + 1, last, -1);
        }
        index = getPortBlockIndexForAddImpl(n, element);
        if (const int last = lastIndexOf(port); last >= index) {
            mDataModelHelper.renumberSiblingPortBlocks(port, index, last, +1);
        }
    }
    mDataModelHelper.createPortBlock(port, block, element, index);
    if (NumberedPortBlock* numbered = numberedPortBlock(block)) {
        numbered->updateParamCaches();
    }
    mVantricHelper.updateBlockInBlockList(mGraph, block);
    mVantricHelper.updateDialogOfPort(mGraph, port->getUuid());
}

template <class Traits>
void PortInterfaceModifierImpl<Traits>::insertRawSynthesizedBlockAt(VNBlock* block, int number)
{
    guarded([&] {
        if constexpr (kComposite) {
            insertRawSynthesizedBlockAtImpl(block, number);
        } else {
            static_cast<void>(block);
            static_cast<void>(number);
        }
    });
}

// Appends the block behind the port's existing ones with an empty element: after blocks 1 to 3 it
// gets 4, and on a port without blocks 1. Nothing has to shift, and neither the block list nor the
// dialog is updated here.
template <class Traits>
void PortInterfaceModifierImpl<Traits>::insertRawSynthesizedBlockAtImpl(VNBlock* block, int number)
{
    const Definition port = Definition::cast(mDataModelHelper.findPortWithIndex(mComponent, number));
    if (!port.isValid()) {
        refuse("PortInterfaceModifierImpl::insertRawSynthesizedBlockAt: no composite port of this kind has the number");
    }
    mDataModelHelper.createPortBlock(port, block, std::u16string(), lastIndexOf(port) + 1);
    if (NumberedPortBlock* numbered = numberedPortBlock(block)) {
        numbered->updateParamCaches();
    }
}

template <class Traits>
void PortInterfaceModifierImpl<Traits>::removeRawSynthesizedBlock(VNBlock* block)
{
    guarded([&] {
        if constexpr (kComposite) {
            mVantricHelper.destroyPortBlock(block);
        } else {
            static_cast<void>(block);
        }
    });
}

// Works for composite outports only and does nothing for the other kinds. Port blocks are not
// renumbered in place: they are all dissociated and made again in the order of the list, so the
// list is checked in full before the first one is touched.
template <class Traits>
void PortInterfaceModifierImpl<Traits>::setPortBlockOrder(int number, const std::vector<std::u16string>& elements)
{
    guarded([&] {
        if constexpr (Traits::mElementType == INTERFACE_ELEMENT_COMPOSITE_OUTPORT) {
            const Definition port = Definition::cast(mDataModelHelper.findPortWithIndex(mComponent, number));
            if (!port.isValid()) {
                vnsvThrowIExceptionFromDiagnostic(vnsvCreateDiagnosticFromMessageID(Vantric::BusElPorts::InvalidPort()));
            }
            // The list must name every block's element as often as the port's blocks select it: a list
            // that only has the right length would leave blocks unbound.
            std::map<std::u16string, std::deque<VNBlock*>> queues;
            const mdfcore::interfaceModel::PortBlockMap blocks = port->getPortBlocks();
            for (const PortBlock& modeled : blocks) {
                queues[modeled->getElement()].push_back(modeled->getVNBlock());
            }
            std::map<std::u16string, std::size_t> wanted;
            for (const std::u16string& element : elements) {
                ++wanted[element];
            }
            // Compares total, number of distinct elements and the count of each. For blocks with
            // "a", "b", "a", the list "a", "a", "b" passes, while "a", "b", "b" has the right
            // length but is refused, as it names "a" once.
            bool matches = blocks.count() == elements.size() && wanted.size() == queues.size();
            for (const auto& [element, count] : wanted) {
                const auto queue = queues.find(element);
                matches = matches && queue != queues.end() && queue->second.size() == count;
            }
            if (!matches) {
                vnsvThrowIExceptionFromDiagnostic(vnsvCreateDiagnosticFromMessageID(Vantric::BusElPorts::InvalidInput()));
            }
            // The loop walks a vector of its own, so taking port blocks off the port cannot
            // disturb the iteration.
            const std::vector<PortBlock> all(blocks.begin(), blocks.end());
            for (const PortBlock& modeled : all) {
                mDataModelHelper.dissociate(modeled, true);
            }
            // Blocks with the same element keep their order, as each queue is emptied from the
            // front. If blocks 1, 2 and 3 select "a", "b" and "a", the list "a", "a", "b" puts
            // them in the order 1, 3, 2. The check above ensures that no queue runs empty.
            int position = 1;
            for (const std::u16string& element : elements) {
                std::deque<VNBlock*>& queue = queues[element];
                VNBlock* block = queue.front();
                queue.pop_front();
                mDataModelHelper.createPortBlock(port, block, element, position++);
                mVantricHelper.updateBlockInBlockList(mGraph, block);
            }
            mVantricHelper.updateDialogOfPort(mGraph, port->getUuid());
        } else {
            static_cast<void>(number);
            static_cast<void>(elements);
        }
    });
}

// The members are defined in this file and the header declares these instantiations extern, so
// other files link against the ones made here. A further kind would need a line in both places.
template class PortInterfaceModifierImpl<PortTraits<INTERFACE_ELEMENT_INPORT>>;
template class PortInterfaceModifierImpl<PortTraits<INTERFACE_ELEMENT_OUTPORT>>;
template class PortInterfaceModifierImpl<PortTraits<INTERFACE_ELEMENT_COMPOSITE_INPORT>>;
template class PortInterfaceModifierImpl<PortTraits<INTERFACE_ELEMENT_COMPOSITE_OUTPORT>>;
template class PortInterfaceModifierImpl<PortTraits<INTERFACE_ELEMENT_ARG_IN>>;
template class PortInterfaceModifierImpl<PortTraits<INTERFACE_ELEMENT_ARG_OUT>>;

} // namespace vn::interfaceModel

VN_FILE_STATICS();
