#pragma once
// The engine's binding of message ports to the queue blocks between them, as the test host plays it
// on every compile once the lines are known: each message output port of a sender gets a new send
// gateway naming the queue block its line reaches (none: no queue), each message input port of a
// receiver whose line comes from a queue block gets that port's receive gateway bound to it, and
// each queue names the sender and the receiver it sits between. A gateway and its queue stay bound
// until either goes, so a deleted queue block leaves no gateway naming it.
//
// Senders are the blocks with a send interface (an S-Function block's in its record), receivers
// those with a receive interface, queues those with the queue interface. Queue configuration,
// sensors and queue ids stay with the test.

#include "langblocks/message/Gateways.hpp"
#include "langblocks/message/QueueIntrf.hpp"
#include "langblocks/message/ReceiveIntrf.hpp"
#include "langblocks/message/SFcnMessageAPI.hpp"
#include "langblocks/message/SendIntrf.hpp"
#include "platform/blockdiagram/VnSharedConstants.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/compileengine/VneCompilerData.hpp"
#include "platform/blockdiagram/compileengine/VneCompilerDataMem.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/testing/DiagramBuilder.hpp"

#include <memory>

namespace lbtest {

namespace detail {

inline vnmsg::SendIntrf* sendIntrfOf(VNBlock* block)
{
    return block->getBlockType() == SFUNCTION_BLOCK ? SFcnGetSendMsgAPI(block) : dynamic_cast<vnmsg::SendIntrf*>(block);
}

inline vnmsg::ReceiveIntrf* receiveIntrfOf(VNBlock* block)
{
    return block->getBlockType() == SFUNCTION_BLOCK ? SFcnGetRxMsgAPI(block) : dynamic_cast<vnmsg::ReceiveIntrf*>(block);
}

} // namespace detail

inline void bindMessageGateways(vntest::DiagramBuilder& builder)
{
    VNCompBD* compiled = builder.diagram().getCompBD();
    if (compiled == nullptr) {
        return;
    }
    for (VNBlock* block : compiled->getCompilerDataMem().blocks()) {
        const VneCompilerData* data = block->getCompilerData();
        if (data == nullptr) {
            continue;
        }
        if (vnmsg::SendIntrf* sender = detail::sendIntrfOf(block)) {
            const auto ports = static_cast<unsigned long>(block->getGrNumOutputPorts());
            if (sender->gateways.size() != ports) {
                sender->initialize(ports);
            }
            for (unsigned long o = 0; o < ports; ++o) {
                auto gateway = std::make_unique<vnmsg::SendGateway>();
                gateway->senderBlock = block;
                gateway->portIndex = o;
                for (const VneBlockPort& dst : data->getDsts(static_cast<int>(o))) {
                    if (auto* queue = dynamic_cast<vnmsg::ImplicitQueueIntrf*>(dst.block)) {
                        gateway->queueBlock = dst.block;
                        queue->bindSendGateway(gateway.get());
                        queue->senderBlock = block;
                        break;
                    }
                }
                sender->bindOutputPortGateway(o, std::move(gateway));
            }
        }
        if (vnmsg::ReceiveIntrf* receiver = detail::receiveIntrfOf(block)) {
            for (int i = 0; i < block->getGrNumInputPorts(); ++i) {
                VNBlock* source = data->getSrc(i).block;
                auto* queue = dynamic_cast<vnmsg::ImplicitQueueIntrf*>(source);
                if (queue == nullptr) {
                    // The port's line no longer comes from a queue: its gateway names none.
                    if (const auto kept = receiver->gateways.find(static_cast<unsigned long>(i));
                        kept != receiver->gateways.end() && kept->second != nullptr) {
                        kept->second->queueBlock = nullptr;
                    }
                    continue;
                }
                vnmsg::ReceiveGateway* gateway = receiver->createReceiveGateway(static_cast<unsigned long>(i));
                gateway->queueBlock = source;
                gateway->receiverBlock = block;
                gateway->portIndex = static_cast<unsigned long>(i);
                queue->bindRxGateway(gateway);
                queue->receiverBlock = block;
            }
        }
    }
}

} // namespace lbtest
