/*
 * Spreads a block's control ports along one edge, and maps a graphical port to the block and port
 * that stand for it in the compiled diagram. For placement, the registered kinds are matched to
 * input ports, the orientation and flip flag choose the edge and angle, and the snapped positions
 * are written through the block context. The owner lookup is independent of this and changes
 * nothing but the caller's output pointer.
 */
#include "langblocks/portutil/PositionControlPorts.hpp"

#include "langblocks/ctrlport/ControlPortMgr.hpp"
#include "langblocks/interface/InterfaceModelUtils.hpp"
#include "langblocks/subsys/InportBlock.hpp"
#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/blockcore/VnBlockContext.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnPort.hpp"
#include "platform/blockdiagram/graphics/GridSnapping.hpp"

#include <cstdint>
#include <vector>

namespace {

// The flip bit of the block's graphical flags.
constexpr std::uint32_t GR_FLAG_FLIPPED = 0x4;
// The offset of a control port from the block's edge.
constexpr int EDGE_OFFSET = 5;

// Scans from the last port down so that the highest index wins, skipping null ports; the
// single-port case gives the same result without the loop. With no input ports the answer is null.
vnPort* findPortOfKind(const VNBlock& block, int code)
{
    const int n = block.getGrNumInputPorts();
    if (n == 1) {
        vnPort* port = block.getGrInputPort(0);
        return port != nullptr && port->getKind() == code ? port : nullptr;
    }
    for (int i = n - 1; i >= 0; --i) {
        if (vnPort* port = block.getGrInputPort(i); port != nullptr && port->getKind() == code) {
            return port;
        }
    }
    return nullptr;
}

// Needs n of at least 1, since the general case divides by it; the caller leaves earlier when it
// has found no port. From 100 to 140, one port lands at 120, two at 110 and 130, and three at 106,
// 119 and 132, all before grid snapping. With reverse, the first port gets the highest position.
std::vector<int> positionsAlong(int lo, int hi, int n, bool reverse)
{
    std::vector<int> positions;
    const int d = hi - lo;
    if (n == 1) {
        positions.push_back((hi + lo) / 2);
    } else if (n == 2) {
        const int q = d / 4;
        positions = reverse ? std::vector<int>{hi - q, lo + q} : std::vector<int>{lo + q, hi - q};
    } else {
        // The step is a whole number but the half step is not: a span of 40 for three ports gives
        // a step of 13 and a start 6.5 in. Each position is truncated on its own, so x keeps its
        // fraction from port to port.
        const int step = d / n;
        double x = reverse ? hi - step / 2.0 : lo + step / 2.0;
        for (int i = 0; i < n; ++i) {
            positions.push_back(static_cast<int>(x));
            x += reverse ? -step : step;
        }
    }
    for (int& p : positions) {
        p = vnu::snapToNearestGridPoint(p);
    }
    return positions;
}

} // namespace

void PositionControlPorts(VNBlock* block)
{
    if (block == nullptr) {
        return;
    }
    std::vector<vnPort*> ports;
    // Registry order becomes the order of the ports along the edge. A kind that the block lacks
    // leaves no gap, because only the ports found are counted when the edge is divided.
    for (const ControlPortMgr::RegistryEntry* entry : ControlPortMgr::Registry) {
        if (vnPort* port = findPortOfKind(*block, static_cast<int>(entry->fPortSignalType))) {
            ports.push_back(port);
        }
    }
    if (ports.empty()) {
        return;
    }
    const krrect& b = block->getGrLocation();
    const int orientation = block->getGrOrientation();
    const bool flipped = (block->getGrFlagWord() & GR_FLAG_FLIPPED) != 0;
    const bool vertical = orientation == 1 || orientation == 3;
    const bool reverse = orientation == 1;
    int edge = 0;
    double angle = 0.0;
    if (!vertical) {
        edge = flipped ? b.bottom + EDGE_OFFSET : b.top - EDGE_OFFSET;
        angle = flipped ? 90.0 : 270.0;
    } else {
        edge = flipped ? b.right + EDGE_OFFSET : b.left - EDGE_OFFSET;
        angle = flipped ? 180.0 : 0.0;
    }
    const std::vector<int> positions = vertical ? positionsAlong(b.top, b.bottom, static_cast<int>(ports.size()), reverse)
                                                : positionsAlong(b.left, b.right, static_cast<int>(ports.size()), reverse);
    VnBlockContext* context = block->getBlockContext();
    if (context == nullptr) {
        return;
    }
    for (std::size_t i = 0; i < ports.size(); ++i) {
        const auto along = static_cast<std::int16_t>(positions[i]);
        const auto across = static_cast<std::int16_t>(edge);
        context->setPortRotationAngle(ports[i], angle);
        // The point takes its vertical coordinate first: the position along the edge for a
        // vertical block, the edge itself for a horizontal one.
        context->setPortLocation(ports[i], vertical ? krpoint{along, across} : krpoint{across, along});
    }
}

VNBlock* GetCompiledBlockOwnerForPort(vnPort* port, vnPort** portOut)
{
    // Set before any check, so every path that returns without finding another port leaves the
    // caller with the original one.
    if (portOut != nullptr) {
        *portOut = port;
    }
    if (port == nullptr || port->getKind() == 3) {
        return nullptr;
    }
    VNBlock* owner = port->getOwner();
    if (owner == nullptr || owner->getObjectType() != VN_OBJECT_BLOCK) {
        return nullptr;
    }
    if (owner->getBlockType() == INPORTSHADOW_BLOCK) {
        // A shadow without a master is answered as its own owner, with the port unchanged.
        if (VNBlock* master = GetMasterInport(owner)) {
            if (portOut != nullptr) {
                *portOut = master->getGrOutputPort(0);
            }
            return master;
        }
        return owner;
    }
    if (!vn::interfaceModel::utils::isCompositePortBlock(owner)) {
        return owner;
    }
    VnBlockContext* context = owner->getBlockContext();
    const VNRootBD* diagram = context != nullptr ? context->getBlockDiagram(owner) : nullptr;
    const VNRootBD::CompositeCompiledPortMap* map = diagram != nullptr ? diagram->getCompositeCompiledPortMap() : nullptr;
    // Without a map this iterator is only a placeholder; the test below checks the map first and
    // so never compares it.
    const auto found = map != nullptr ? map->find(port) : VNRootBD::CompositeCompiledPortMap::const_iterator();
    if (map == nullptr || found == map->end()) {
        return owner;
    }
    // The context cannot be null here, since the map was reached through it. The compiled block
    // can be, and then both the result and the port handed back are null.
    VNBlock* compiled = context->getCompiledBlock(found->second.owner);
    if (portOut != nullptr) {
        *portOut = compiled == nullptr ? nullptr
                   : found->second.kind == 1 ? compiled->getGrInputPort(found->second.index)
                                             : compiled->getGrOutputPort(found->second.index);
    }
    return compiled;
}

VN_FILE_STATICS();
