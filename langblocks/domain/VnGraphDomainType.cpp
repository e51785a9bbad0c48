/*
 * Supplies the default editor behaviour of a graph's domain type: hooks that need a block reach it
 * through requireOwner, while the others answer false or 0. The owner block is looked up once, at
 * construction, and nothing in this class looks it up again. SSGraphOpen and
 * getSubsystemDomainType go the other way, from a subsystem block down to its content graph, and
 * accept a missing block without throwing.
 */
#include "langblocks/domain/VnGraphDomainType.hpp"

#include "langblocks/subsys/SubsystemBlock.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/blockcore/VnBlockContext.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/diagramgraph/vnOpenRecords.hpp"
#include "platform/blockdiagram/graphics/BlockDrawing.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"

#include <string>

namespace {

// The opened kind the editor reads as "the block showed its content graph".
constexpr int kOpenedContentGraph = 5;

// A null graph, or one whose type is 0, yields no owner and GraphGetOwner is not asked.
// Construction still succeeds then; the hooks that go through requireOwner are what throw.
VNBlock* ownerOf(const vnGraph* graph)
{
    return graph != nullptr && graph->GraphGetType() != 0 ? graph->GraphGetOwner() : nullptr;
}

// The forwarding hooks need the owner block; a domain type bound to no owner is a caller's fault,
// reported instead of followed through a null block.
VNBlock* requireOwner(VNBlock* owner, const char* hook)
{
    if (owner == nullptr) {
        vnsvThrowIExceptionFromDiagnostic(vnsvCreateDiagnosticFromMessageID(Vantric::General::InternalError(
            std::string("VnGraphDomainType::") + hook + ": the domain type has no owner block")));
    }
    return owner;
}

} // namespace

VnGraphDomainType::VnGraphDomainType(vnGraph* graph) : mGraph(graph), mOwnerBlock(ownerOf(graph)) {}

// Delegating derives the owner from the new graph, so the result is not tied to the owner of the
// domain type it was made from.
VnGraphDomainType::VnGraphDomainType(const VnGraphDomainType&, vnGraph* graph) : VnGraphDomainType(graph) {}

VnGraphDomainType::~VnGraphDomainType() = default;

int VnGraphDomainType::SSHandleToCursorShape(int handle) const
{
    return requireOwner(mOwnerBlock, "SSHandleToCursorShape")->HandleToCursorShape(handle);
}

bool VnGraphDomainType::SSHandleHandleClick(vnGraph*, const krpoint&, VnEvent*)
{
    return false;
}

void VnGraphDomainType::SSDrawHandles() const
{
    requireOwner(mOwnerBlock, "SSDrawHandles")->DrawHandles();
}

bool VnGraphDomainType::SSIsPointOnBlock(const krpoint& point) const
{
    return requireOwner(mOwnerBlock, "SSIsPointOnBlock")->IsPointOnBlock(point);
}

void VnGraphDomainType::SSPositionPorts()
{
    VnBlockContext* context = requireOwner(mOwnerBlock, "SSPositionPorts")->getBlockContext();
    // An owner without an engine context skips the repositioning but is still invalidated below.
    if (context != nullptr) {
        if (vnsvDiagnosticImpl* failed = context->repositionBlockPorts(mOwnerBlock)) {
            vnsvThrowIExceptionFromDiagnostic(failed, nullptr);
        }
    }
    blk_Invalidate(mOwnerBlock);
}

int VnGraphDomainType::SSInvalidate() const
{
    VnBlockContext* context = requireOwner(mOwnerBlock, "SSInvalidate")->getBlockContext();
    return context == nullptr ? 0 : context->invalidateBlock(mOwnerBlock);
}

int VnGraphDomainType::unnamed07() const
{
    return 0;
}

int VnGraphDomainType::unnamed08() const
{
    return 0;
}

int VnGraphDomainType::unnamed13() const
{
    return 0;
}

int VnGraphDomainType::unnamed14() const
{
    return 0;
}

int VnGraphDomainType::unnamed15() const
{
    return 0;
}

int VnGraphDomainType::SSGraphOpen(BlockOpenRec_tag* record)
{
    // The cast gives null for a missing owner as well as for one that is no subsystem. The open is
    // then still called, with a null graph, and its answer is returned.
    const auto* subsystem = dynamic_cast<const SubsystemBlock*>(mOwnerBlock);
    vnGraph* content = subsystem == nullptr ? nullptr : subsystem->get_subsystem_graph();
    const int result = vnGraph::open(content, record == nullptr ? nullptr : &record->graphOpen, 0);
    // Both fields are written even when there is no content graph, so kind 5 alone does not prove
    // that openedGraph is set.
    if (record != nullptr) {
        record->openedKind = kOpenedContentGraph;
        record->openedGraph = content;
    }
    return result;
}

VnGraphDomainType* VnGraphDomainType::getSubsystemDomainType(const SubsystemBlock* subsystem)
{
    const vnGraph* content = subsystem == nullptr ? nullptr : subsystem->get_subsystem_graph();
    return content == nullptr ? nullptr : content->getGraphDomainType();
}

VN_FILE_STATICS();
