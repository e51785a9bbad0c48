/*
 * Keeps one gateway per receive port and passes queue settings on to the queue blocks. Compiled
 * size, type, dimensions and complexity come from the queue block's own input, while length, type,
 * order and drop diagnostic come from per-port lists filled by the setters. Gateways must be
 * created before they are looked up, because the lookup throws for an unknown port, whereas the
 * lists answer zero defaults for one.
 */
#include "langblocks/message/ReceiveIntrf.hpp"

#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/blockcore/vnSimBlock_tag.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/typesystem/VnDims.hpp"

#include <type_traits>

namespace vnmsg {

ReceiveIntrf::ReceiveIntrf()
{
    gateways.max_load_factor(1.0F);
    mightQueryNumMsg.max_load_factor(1.0F);
}

ReceiveIntrf::~ReceiveIntrf() = default;

ReceiveGateway* ReceiveIntrf::createReceiveGateway(unsigned long port)
{
    // Indexing adds an empty slot for a new port. The map owns the gateway through a unique_ptr,
    // so the returned pointer stays valid when the map rehashes.
    auto& slot = gateways[port];
    if (slot == nullptr) {
        slot = std::make_unique<ReceiveGateway>();
    }
    // Applied on each call, so a flag recorded after the gateway was made reaches it when this
    // method is next called for the port.
    if (auto flag = mightQueryNumMsg.find(port); flag != mightQueryNumMsg.end()) {
        slot->mightQueryNumMsg = flag->second;
    }
    return slot.get();
}

ReceiveGateway* ReceiveIntrf::getReceiveGateway(unsigned long port) const
{
    auto it = gateways.find(port);
    if (it == gateways.end()) {
        vnsvThrowIExceptionFromDiagnostic(vnsvCreateDiagnosticFromMessageID(Vantric::General::InternalError(
            "getReceiveGateway: receive port " + std::to_string(port) + " has no gateway")));
    }
    return it->second.get();
}

int ReceiveIntrf::getReceiveStgId(unsigned long port) const
{
    return getReceiveGateway(port)->getReceiveStgId();
}

void ReceiveIntrf::setMightQueryNumMsg(unsigned long port, bool flag)
{
    // emplace leaves an existing entry alone: after true, a later false for the same port is
    // ignored. A gateway that already exists is not updated here.
    mightQueryNumMsg.emplace(port, flag);
}

void ReceiveIntrf::PreConfigQueueForDoPostPropagationTasks(VNBlock* queueBlock)
{
    // A null block also gives a null cast result and takes the error path.
    auto* queue = dynamic_cast<ImplicitQueueIntrf*>(queueBlock);
    if (queue == nullptr) {
        vnsvThrowIExceptionFromDiagnostic(vnsvCreateDiagnosticFromMessageID(Vantric::General::InternalError(
            "PreConfigQueueForDoPostPropagationTasks: the block is not a queue")));
    }
    const VnDims& dims = queueBlock->getCompInputPortDims(0);
    // The element size of the input's compiled data type (what the block's input element size query
    // answers).
    const auto elementSize = static_cast<int>(vnuDataTypeElementSize(queueBlock->getCompInputPortDataType(0)));
    // The size is in bytes: a width of 3 with 8-byte elements gives 24.
    queue->setDataSize(dims.getCompositeWidth() * elementSize);
    queue->setDataType(queueBlock->getCompInputPortDataType(0));
    queue->setDims(&dims);
    queue->setComplexity(queueBlock->getCompInputPortComplexSignal(0));
}

SFcnReceiveIntrf::~SFcnReceiveIntrf() = default;

// Lengthens all four lists together, keeping existing entries and filling new ones with zero.
// Setting port 2 on fresh lists makes each of them three long. The size passed in is that of the
// list about to be written, because queueType starts with one entry while the others start empty.
void SFcnReceiveIntrf::growTo(unsigned long port, std::size_t currentSize)
{
    if (port < currentSize) {
        return;
    }
    const std::size_t n = static_cast<std::size_t>(port) + 1;
    queueLength.resize(n, 0.0);
    queueType.resize(n, QueueTypeEnum(0));
    priorityOrder.resize(n, QueuePriorityOrderEnum(0));
    dropDiagnostic.resize(n, DropDiagnosticEnum(0));
}

void SFcnReceiveIntrf::setQueueSize(unsigned long port, double length)
{
    growTo(port, queueLength.size());
    queueLength[port] = length;
}

void SFcnReceiveIntrf::setQueueType(unsigned long port, QueueTypeEnum type)
{
    growTo(port, queueType.size());
    queueType[port] = type;
}

void SFcnReceiveIntrf::setQueuePriorityOrder(unsigned long port, QueuePriorityOrderEnum order)
{
    growTo(port, priorityOrder.size());
    priorityOrder[port] = order;
}

void SFcnReceiveIntrf::setDropDiagnostic(unsigned long port, DropDiagnosticEnum value)
{
    growTo(port, dropDiagnostic.size());
    dropDiagnostic[port] = value;
}

double SFcnReceiveIntrf::getReceiveQueueLength(unsigned long port) const
{
    return port < queueLength.size() ? queueLength[port] : 0.0;
}

QueueTypeEnum SFcnReceiveIntrf::getReceiveQueueType(unsigned long port) const
{
    return port < queueType.size() ? queueType[port] : QueueTypeEnum(0);
}

QueuePriorityOrderEnum SFcnReceiveIntrf::getReceivePriorityOrder(unsigned long port) const
{
    return port < priorityOrder.size() ? priorityOrder[port] : QueuePriorityOrderEnum(0);
}

void SFcnReceiveIntrf::configureQueue(unsigned long port, ImplicitQueueIntrf* queue) const
{
    // The lists can differ in length: setting only the type of port 0 leaves the other three
    // empty. Each one is therefore checked by itself, with zero as the fallback.
    auto entry = [port](const auto& list) { return port < list.size() ? list[port] : std::remove_cvref_t<decltype(list[0])>(0); };
    queue->setQueueType(entry(queueType));
    queue->setPriorityOrder(entry(priorityOrder));
    queue->setQueueLength(entry(queueLength));
    queue->setDropDiagnostic(entry(dropDiagnostic));
    // The same text is used for every port; no setter changes it.
    queue->setOverwriteOption("Oldest message");
}

} // namespace vnmsg
