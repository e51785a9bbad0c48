#include "langblocks/interface/LegacyPortInterfaceModifierImpl.hpp"

#include "langblocks/subsys/NumberedPortBlock.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/archcore/Factory.hpp"
#include "platform/blockdiagram/archcore/PortInterfaceModifierBridge.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"

#include <algorithm>
#include <memory>

namespace vn::interfaceModel {

const std::u16string LegacyPortTraits<INTERFACE_ELEMENT_INPORT>::BlockTypeStr = u"InportBlock";
const std::u16string LegacyPortTraits<INTERFACE_ELEMENT_OUTPORT>::BlockTypeStr = u"OutportBlock";
const std::u16string LegacyPortTraits<INTERFACE_ELEMENT_ARG_IN>::BlockTypeStr = u"ArgInBlock";
const std::u16string LegacyPortTraits<INTERFACE_ELEMENT_ARG_OUT>::BlockTypeStr = u"ArgOutBlock";

namespace {

NumberedPortBlock* numbered(VNBlock* block)
{
    return dynamic_cast<NumberedPortBlock*>(block);
}

int numberOf(VNBlock* block)
{
    const NumberedPortBlock* port = numbered(block);
    return port == nullptr ? 0 : port->getPortNumber();
}

void setNumber(VNBlock* block, int number)
{
    if (NumberedPortBlock* port = numbered(block)) {
        port->setPortNumber(number);
    }
}

[[noreturn]] void refuseInternal(const std::string& what)
{
    vnsvThrowIExceptionFromDiagnostic(vnsvCreateDiagnostic(Vantric::General::InternalError(what), ""));
}

std::size_t slot(int number)
{
    return static_cast<std::size_t>(number - 1);
}

// The graph files a numbered port block in its list at the block's number when it takes the block
// in, before the add runs: that filing is undone, so that the add sees the list as it was (a block
// the filing appended goes with the holes appended before it).
void undoGraphFiling(std::vector<VNBlock*>& ports, VNBlock* block)
{
    const auto it = std::find(ports.begin(), ports.end(), block);
    if (it == ports.end()) {
        return;
    }
    *it = nullptr;
    if (it + 1 == ports.end()) {
        while (!ports.empty() && ports.back() == nullptr) {
            ports.pop_back();
        }
    }
}

} // namespace

// ---- list helper ------------------------------------------------------------------------------------

template <class Traits>
typename LegacyPortInterfaceGPMHelper<Traits>::PortList& LegacyPortInterfaceGPMHelper<Traits>::getPorts(
    vnGraph* graph) const
{
    GraphPortMap& map = graph->getPortMap();
    if constexpr (Traits::kKind == INTERFACE_ELEMENT_INPORT) {
        return map.inportList();
    } else if constexpr (Traits::kKind == INTERFACE_ELEMENT_OUTPORT) {
        return map.outportList();
    } else if constexpr (Traits::kKind == INTERFACE_ELEMENT_ARG_IN) {
        return map.argInList();
    } else {
        return map.argOutList();
    }
}

template <class Traits>
int LegacyPortInterfaceGPMHelper<Traits>::getCurrentPortCnt(vnGraph* graph) const
{
    return static_cast<int>(getPorts(graph).size());
}

template <class Traits>
std::pair<typename LegacyPortInterfaceGPMHelper<Traits>::PortIter, typename LegacyPortInterfaceGPMHelper<Traits>::PortIter>
LegacyPortInterfaceGPMHelper<Traits>::getPortItersForRange(PortList& ports, int first, int last) const
{
    const int size = static_cast<int>(ports.size());
    const int begin = std::clamp(first - 1, 0, size);
    const int end = last == -1 ? size : std::clamp(last, begin, size);
    return {ports.begin() + begin, ports.begin() + end};
}

template <class Traits>
int LegacyPortInterfaceGPMHelper<Traits>::firstUnusedPortNumber(vnGraph* graph) const
{
    const PortList& ports = getPorts(graph);
    const auto it = std::find(ports.begin(), ports.end(), nullptr);
    return it == ports.end() ? 0 : static_cast<int>(it - ports.begin()) + 1;
}

template <class Traits>
void LegacyPortInterfaceGPMHelper<Traits>::removeUnusedPort(vnGraph* graph, int n) const
{
    PortList& ports = getPorts(graph);
    if (n >= 1 && slot(n) < ports.size()) {
        ports.erase(ports.begin() + static_cast<std::ptrdiff_t>(slot(n)));
    }
}

template <class Traits>
int LegacyPortInterfaceGPMHelper<Traits>::largestUsedPortNumberIgnoring(vnGraph* graph, int n) const
{
    const PortList& ports = getPorts(graph);
    for (int i = static_cast<int>(ports.size()); i >= 1; --i) {
        if (i != n && ports[slot(i)] != nullptr) {
            return i;
        }
    }
    return 0;
}

template <class Traits>
void LegacyPortInterfaceGPMHelper<Traits>::removeUnusedPorts(vnGraph* graph) const
{
    PortList& ports = getPorts(graph);
    while (!ports.empty() && ports.back() == nullptr) {
        ports.pop_back();
    }
}

template <class Traits>
void LegacyPortInterfaceGPMHelper<Traits>::renumberSiblingPorts(vnGraph* graph, int first, int last, int start,
                                                               bool throughBridge) const
{
    PortList& ports = getPorts(graph);
    if (!throughBridge) {
        const auto [begin, end] = getPortItersForRange(ports, first, last);
        int number = start + static_cast<int>(begin - ports.begin()) - (first - 1);
        for (auto it = begin; it != end; ++it, ++number) {
            if (*it != nullptr) {
                setNumber(*it, number); // refreshes the block's parameter caches too
            }
        }
        return;
    }
    const std::shared_ptr<void> made = sysarch::Factory::createObject(
        sysarch::PortInterfaceModifierBridge::CLASS_NAME, sysarch::PortInterfaceModifierBridge::COMPONENT_NAME, nullptr);
    if (made == nullptr) {
        // The component that applies these numbers is not there: nothing can move consistently.
        refuseInternal("LegacyPortInterfaceGPMHelper::renumberSiblingPorts: no " +
                       std::string(sysarch::PortInterfaceModifierBridge::CLASS_NAME));
    }
    const auto bridge = std::static_pointer_cast<sysarch::PortInterfaceModifierBridge>(made);
    for (int s = first; s <= last; ++s) {
        if (s >= 1 && slot(s) < ports.size() && ports[slot(s)] != nullptr) {
            bridge->renumberPortBlock(ports[slot(s)], graph, start + (s - first));
        }
    }
}

template <class Traits>
void LegacyPortInterfaceGPMHelper<Traits>::insertUnusedPortAt(vnGraph* graph, int n) const
{
    PortList& ports = getPorts(graph);
    const std::size_t at = std::min(slot(std::max(n, 1)), ports.size());
    ports.insert(ports.begin() + static_cast<std::ptrdiff_t>(at), nullptr);
}

template <class Traits>
void LegacyPortInterfaceGPMHelper<Traits>::insertUnusedPortsUpTo(vnGraph* graph, int n) const
{
    PortList& ports = getPorts(graph);
    if (n > 0 && ports.size() < static_cast<std::size_t>(n)) {
        ports.resize(static_cast<std::size_t>(n), nullptr);
    }
}

template <class Traits>
void LegacyPortInterfaceGPMHelper<Traits>::renumberSinglePort(vnGraph* graph, int from, int to) const
{
    PortList& ports = getPorts(graph);
    if (from < 1 || slot(from) >= ports.size()) {
        return;
    }
    VNBlock* block = ports[slot(from)];
    ports.erase(ports.begin() + static_cast<std::ptrdiff_t>(slot(from)));
    if (block == nullptr) {
        return;
    }
    setNumber(block, to); // refreshes the block's parameter caches too
    legacyInsertBlock(graph, block);
    this->updateBlockInBlockList(graph, block);
}

template <class Traits>
void LegacyPortInterfaceGPMHelper<Traits>::updateBlocksAssociatedWithPort(VNBlock* block) const
{
    if (NumberedPortBlock* port = numbered(block)) {
        port->updateParamCaches();
    }
}

template <class Traits>
bool LegacyPortInterfaceGPMHelper<Traits>::isSorted(vnGraph* graph) const
{
    const PortList& ports = getPorts(graph);
    for (std::size_t i = 0; i < ports.size(); ++i) {
        if (ports[i] != nullptr && numberOf(ports[i]) != static_cast<int>(i) + 1) {
            return false;
        }
    }
    return true;
}

template <class Traits>
bool LegacyPortInterfaceGPMHelper<Traits>::isScratch(const vnGraph* graph) const
{
    return graph != nullptr && graph->GraphGetType() == -1;
}

template <class Traits>
void LegacyPortInterfaceGPMHelper<Traits>::legacyInsertBlock(vnGraph* graph, VNBlock* block) const
{
    const int number = numberOf(block);
    if (number < 1) {
        return;
    }
    PortList& ports = getPorts(graph);
    insertUnusedPortsUpTo(graph, number - 1);
    ports.insert(ports.begin() + static_cast<std::ptrdiff_t>(slot(number)), block);
}

template <class Traits>
void LegacyPortInterfaceGPMHelper<Traits>::legacyRemoveBlock(vnGraph* graph, VNBlock* block) const
{
    PortList& ports = getPorts(graph);
    const int number = numberOf(block);
    if (number >= 1 && slot(number) < ports.size() && ports[slot(number)] == block) {
        ports.erase(ports.begin() + static_cast<std::ptrdiff_t>(slot(number)));
        return;
    }
    // A block filed away from its number (a list that was not sorted) still leaves it.
    if (const auto it = std::find(ports.begin(), ports.end(), block); it != ports.end()) {
        ports.erase(it);
    }
}

// ---- modifier --------------------------------------------------------------------------------------

template <class Traits>
PortInterfaceModifierImplBase* LegacyPortInterfaceModifierImpl<Traits>::create(vnGraph* graph)
{
    return new LegacyPortInterfaceModifierImpl<Traits>(graph);
}

template <class Traits>
LegacyPortInterfaceModifierImpl<Traits>::~LegacyPortInterfaceModifierImpl() = default;

template <class Traits>
void LegacyPortInterfaceModifierImpl<Traits>::addPart(VNBlock* block, bool flag)
{
    NumberedPortBlock* port = numbered(block);
    if (port == nullptr) {
        return;
    }
    if (mHelper.isShadow(block)) {
        port->handleShadow_AddBlock(mGraph);
        return;
    }
    if (mHelper.isScratch(mGraph)) {
        return;
    }
    undoGraphFiling(mHelper.getPorts(mGraph), block);
    const int count = mHelper.getCurrentPortCnt(mGraph);
    const int requested = port->getPortNumber();
    int p = mHelper.firstUnusedPortNumber(mGraph);
    if (p >= 1) {
        mHelper.removeUnusedPort(mGraph, p);
    } else {
        p = count + 1;
    }
    port->setPortNumber(p);
    mHelper.legacyInsertBlock(mGraph, block);
    if (requested > count) {
        const int target = flag ? count + 1 : requested;
        if (p != target) {
            mHelper.insertUnusedPortsUpTo(mGraph, target - 1);
            mHelper.legacyRemoveBlock(mGraph, block);
            mHelper.insertUnusedPortAt(mGraph, p);
            port->setPortNumber(target);
            mHelper.legacyInsertBlock(mGraph, block);
        }
    }
    // setPortNumber has refreshed the block's parameter caches.
    mHelper.updateParentSubsystemAfterAddPort(mGraph, block);
}

template <class Traits>
PortInterfaceModifierImplBase::RemoveResult LegacyPortInterfaceModifierImpl<Traits>::removePart(VNBlock* block,
                                                                                               bool flag)
{
    if (mHelper.isShadow(block) || mHelper.isScratch(mGraph)) {
        return {-1, 0};
    }
    const int count = mHelper.getCurrentPortCnt(mGraph);
    const int n = numberOf(block);
    const typename LegacyPortInterfaceGPMHelper<Traits>::PortList& ports = mHelper.getPorts(mGraph);
    if (n < 1 || n > count || ports[slot(n)] != block) {
        return {-1, 0}; // not a port of this list
    }
    if (flag) {
        const int largest = mHelper.largestUsedPortNumberIgnoring(mGraph, n);
        mHelper.renumberSiblingPorts(mGraph, n + 1, count, n, true);
        return largest < n ? RemoveResult{largest, n - largest} : RemoveResult{n - 1, 1};
    }
    mHelper.legacyRemoveBlock(mGraph, block);
    mHelper.renumberSiblingPorts(mGraph, n, -1, n, false);
    mHelper.removeUnusedPorts(mGraph);
    const int newCount = mHelper.getCurrentPortCnt(mGraph);
    const int removed = count - newCount;
    return removed > 1 ? RemoveResult{newCount, removed} : RemoveResult{n - 1, removed};
}

template <class Traits>
void LegacyPortInterfaceModifierImpl<Traits>::renumberPort(int from, int to, bool flag)
{
    const int oldCount = mHelper.getCurrentPortCnt(mGraph);
    if (from == to) {
        return;
    }
    // A port the list does not hold, or a number below 1, is refused before anything moves.
    if (from < 1 || from > oldCount || mHelper.getPorts(mGraph)[slot(from)] == nullptr || to < 1) {
        refuseInternal("LegacyPortInterfaceModifierImpl::renumberPort: no port " + std::to_string(from) +
                       " to give number " + std::to_string(to));
    }
    mHelper.insertUnusedPortsUpTo(mGraph, to);
    if (to < from) {
        mHelper.renumberSiblingPorts(mGraph, to, from - 1, to + 1, false);
    } else {
        mHelper.renumberSiblingPorts(mGraph, from + 1, to, from, false);
    }
    mHelper.renumberSinglePort(mGraph, from, to);
    mHelper.removeUnusedPorts(mGraph);
    mHelper.renumberPortInParentSubsystem(mGraph, from, to, oldCount, mHelper.getCurrentPortCnt(mGraph), flag);
}

template <class Traits>
void LegacyPortInterfaceModifierImpl<Traits>::renumberPortDuringLoad(int from, int to)
{
    if (from == to) {
        return;
    }
    const int count = mHelper.getCurrentPortCnt(mGraph);
    if (from < 1 || from > count || mHelper.getPorts(mGraph)[slot(from)] == nullptr || to < 1) {
        refuseInternal("LegacyPortInterfaceModifierImpl::renumberPortDuringLoad: no port " + std::to_string(from) +
                       " to give number " + std::to_string(to));
    }
    typename LegacyPortInterfaceGPMHelper<Traits>::PortList& ports = mHelper.getPorts(mGraph);
    VNBlock* block = ports[slot(from)];
    if (to <= count && ports[slot(to)] != nullptr) {
        // The number is another block's: moving only this one would give two blocks one number and
        // part the list from the numbers. The blocks in between move one place, as an edit's
        // renumbering moves them.
        if (to < from) {
            mHelper.renumberSiblingPorts(mGraph, to, from - 1, to + 1, false);
        } else {
            mHelper.renumberSiblingPorts(mGraph, from + 1, to, from, false);
        }
        ports.erase(ports.begin() + static_cast<std::ptrdiff_t>(slot(from)));
        setNumber(block, to); // refreshes the block's parameter caches too
        mHelper.legacyInsertBlock(mGraph, block);
    } else {
        // A free number: only this block moves, into the hole there or after the end; the place it
        // leaves stays free for the block loaded with that number.
        mHelper.insertUnusedPortsUpTo(mGraph, to);
        ports[slot(from)] = nullptr;
        ports[slot(to)] = block;
        setNumber(block, to); // refreshes the block's parameter caches too
    }
    mHelper.updateBlockInBlockList(mGraph, block);
    mHelper.updateParentSubsystemAfterAddPort(mGraph, block);
}

template <class Traits>
void LegacyPortInterfaceModifierImpl<Traits>::transferMastershipTo(VNBlock* oldBlock, VNBlock* newBlock)
{
    if constexpr (Traits::kKind == INTERFACE_ELEMENT_INPORT) {
        if (oldBlock == nullptr || newBlock == nullptr) {
            return;
        }
        const std::u16string name = oldBlock->getName();
        mHelper.legacyRemoveBlock(mGraph, oldBlock);
        mHelper.legacyInsertBlock(mGraph, newBlock);
        newBlock->setGrName(name);
    }
}

template class LegacyPortInterfaceGPMHelper<LegacyPortTraits<INTERFACE_ELEMENT_INPORT>>;
template class LegacyPortInterfaceGPMHelper<LegacyPortTraits<INTERFACE_ELEMENT_OUTPORT>>;
template class LegacyPortInterfaceGPMHelper<LegacyPortTraits<INTERFACE_ELEMENT_ARG_IN>>;
template class LegacyPortInterfaceGPMHelper<LegacyPortTraits<INTERFACE_ELEMENT_ARG_OUT>>;
template class LegacyPortInterfaceModifierImpl<LegacyPortTraits<INTERFACE_ELEMENT_INPORT>>;
template class LegacyPortInterfaceModifierImpl<LegacyPortTraits<INTERFACE_ELEMENT_OUTPORT>>;
template class LegacyPortInterfaceModifierImpl<LegacyPortTraits<INTERFACE_ELEMENT_ARG_IN>>;
template class LegacyPortInterfaceModifierImpl<LegacyPortTraits<INTERFACE_ELEMENT_ARG_OUT>>;

} // namespace vn::interfaceModel

VN_FILE_STATICS();
