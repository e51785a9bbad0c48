#pragma once
// The legacy form of a port interface edit, used while the data-model switch is off: the graph's own
// ordered port list of the kind (position i holds the block of port number i, or is a hole) is
// rewritten in place; no interface metamodel is involved. Serves the kinds 1, 2, 5 and 6; the
// composite kinds have no legacy form.
//
// Every edit keeps each occupied position i holding a block whose port number is i (isSorted).
// Instantiated for LegacyPortTraits of kinds 1, 2, 5 and 6 in LegacyPortInterfaceModifierImpl.cpp.

#include "buildinfo/vn_export.hpp"
#include "langblocks/interface/PortInterfaceModifierImplBase.hpp"
#include "langblocks/interface/PortInterfaceVantricHelper.hpp"
#include "platform/blockdiagram/VnSharedConstants.hpp"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class VNBlock;
class vnGraph;

namespace vn::interfaceModel {

template <BlockInterfaceElementType Kind>
struct LegacyPortTraits;

namespace detail {
template <BlockInterfaceElementType Kind>
struct LegacyPortTraitsOf {
    static constexpr BlockInterfaceElementType kKind = Kind;
    static constexpr std::uint8_t mElementType = static_cast<std::uint8_t>(Kind);
};
} // namespace detail

template <>
struct VN_EXPORT LegacyPortTraits<INTERFACE_ELEMENT_INPORT> : detail::LegacyPortTraitsOf<INTERFACE_ELEMENT_INPORT> {
    static const std::u16string BlockTypeStr; // "InportBlock"
};
template <>
struct VN_EXPORT LegacyPortTraits<INTERFACE_ELEMENT_OUTPORT> : detail::LegacyPortTraitsOf<INTERFACE_ELEMENT_OUTPORT> {
    static const std::u16string BlockTypeStr; // "OutportBlock"
};
template <>
struct VN_EXPORT LegacyPortTraits<INTERFACE_ELEMENT_ARG_IN> : detail::LegacyPortTraitsOf<INTERFACE_ELEMENT_ARG_IN> {
    static const std::u16string BlockTypeStr; // "ArgInBlock"
};
template <>
struct VN_EXPORT LegacyPortTraits<INTERFACE_ELEMENT_ARG_OUT> : detail::LegacyPortTraitsOf<INTERFACE_ELEMENT_ARG_OUT> {
    static const std::u16string BlockTypeStr; // "ArgOutBlock"
};

// The list operations of a kind (numbers are 1-based port numbers and list positions), besides the
// block-diagram operations of the helper base. Holds no data.
template <class Traits>
class VN_EXPORT LegacyPortInterfaceGPMHelper : public PortInterfaceVantricHelperBase<PortTraits<Traits::kKind>> {
public:
    using PortList = std::vector<VNBlock*>;
    using PortIter = PortList::iterator;

    LegacyPortInterfaceGPMHelper() {}

    PortList& getPorts(vnGraph* graph) const;
    // Positions, holes included.
    int getCurrentPortCnt(vnGraph* graph) const;
    // The positions first..last; last -1 means to the end of the list.
    std::pair<PortIter, PortIter> getPortItersForRange(PortList& ports, int first, int last) const;
    // The first hole's number; 0 without holes.
    int firstUnusedPortNumber(vnGraph* graph) const;
    // Erases position n.
    void removeUnusedPort(vnGraph* graph, int n) const;
    // The largest occupied number other than n; 0 when there is none.
    int largestUsedPortNumberIgnoring(vnGraph* graph, int n) const;
    // Cuts the holes at the end of the list.
    void removeUnusedPorts(vnGraph* graph) const;
    // Gives the occupied positions first..last (to the end for -1) the numbers start, start + 1 ...
    // (holes use up a number too): directly, or through the system-architecture bridge, which then
    // applies them (the list itself is not touched).
    void renumberSiblingPorts(vnGraph* graph, int first, int last, int start, bool throughBridge) const;
    // Inserts a hole at position n.
    void insertUnusedPortAt(vnGraph* graph, int n) const;
    // Appends holes until the list has n positions.
    void insertUnusedPortsUpTo(vnGraph* graph, int n) const;
    // Moves the block of position from to position to and gives it that number.
    void renumberSinglePort(vnGraph* graph, int from, int to) const;
    void updateBlocksAssociatedWithPort(VNBlock* block) const;
    bool isSorted(vnGraph* graph) const;
    bool isScratch(const vnGraph* graph) const;
    // Inserts the block at the position of its current port number (holes are added before it when
    // the list is shorter).
    void legacyInsertBlock(vnGraph* graph, VNBlock* block) const;
    // Erases the position of the block's current port number.
    void legacyRemoveBlock(vnGraph* graph, VNBlock* block) const;
    void printPorts(vnGraph*) const {}
};

template <class Traits>
class VN_EXPORT LegacyPortInterfaceModifierImpl final : public PortInterfaceModifierImplBase {
public:
    // A new instance for the graph; the caller owns it.
    static PortInterfaceModifierImplBase* create(vnGraph* graph);

    explicit LegacyPortInterfaceModifierImpl(vnGraph* graph) : mGraph(graph) {}
    ~LegacyPortInterfaceModifierImpl() override;

    void addPart(VNBlock* block, bool flag) override;
    void addPart(VNBlock*, const std::u16string&, const std::u16string&) override {}
    void addPart(const SavedInterfaceData&) override {}
    RemoveResult removePart(VNBlock* block, bool flag) override;
    void renumberPort(int from, int to, bool flag) override;
    // A loaded block moves from the number it was filed under to the one its file gives: onto a free
    // number alone (its old place stays free), onto another block's number as renumberPort moves
    // it, the blocks in between shifting by one. No number is ever held twice.
    void renumberPortDuringLoad(int from, int to) override;
    void renamePort(int, const std::u16string&) override {}
    void changeElementTo(VNBlock*, const std::u16string&) override {}
    // Kind 1 only: the new block takes the old block's place and name; other kinds: nothing.
    void transferMastershipTo(VNBlock* oldBlock, VNBlock* newBlock) override;
    void insertRawSynthesizedBlockAt(VNBlock*, int) override {}
    void removeRawSynthesizedBlock(VNBlock*) override {}
    void setPortBlockOrder(int, const std::vector<std::u16string>&) override {}

private:
    vnGraph* mGraph;
    LegacyPortInterfaceGPMHelper<Traits> mHelper;
};

extern template class LegacyPortInterfaceGPMHelper<LegacyPortTraits<INTERFACE_ELEMENT_INPORT>>;
extern template class LegacyPortInterfaceGPMHelper<LegacyPortTraits<INTERFACE_ELEMENT_OUTPORT>>;
extern template class LegacyPortInterfaceGPMHelper<LegacyPortTraits<INTERFACE_ELEMENT_ARG_IN>>;
extern template class LegacyPortInterfaceGPMHelper<LegacyPortTraits<INTERFACE_ELEMENT_ARG_OUT>>;
extern template class LegacyPortInterfaceModifierImpl<LegacyPortTraits<INTERFACE_ELEMENT_INPORT>>;
extern template class LegacyPortInterfaceModifierImpl<LegacyPortTraits<INTERFACE_ELEMENT_OUTPORT>>;
extern template class LegacyPortInterfaceModifierImpl<LegacyPortTraits<INTERFACE_ELEMENT_ARG_IN>>;
extern template class LegacyPortInterfaceModifierImpl<LegacyPortTraits<INTERFACE_ELEMENT_ARG_OUT>>;

} // namespace vn::interfaceModel
