#pragma once
// The receive side of a block's message ports: one gateway per input port, the per-port flags that
// say whether the receiver might ask for the number of waiting messages, and the queue settings an
// S-function declares for its receive ports.

#include "buildinfo/vn_export.hpp"
#include "langblocks/message/Gateways.hpp"
#include "langblocks/message/QueueIntrf.hpp"

#include <memory>
#include <unordered_map>
#include <vector>

class VNBlock;

namespace vnmsg {

class VN_EXPORT ReceiveIntrf {
public:
    ReceiveIntrf();
    virtual ~ReceiveIntrf();

    virtual void configureQueue(unsigned long port, ImplicitQueueIntrf* queue) const = 0;
    // Hands the compiled attributes of the queue block's input port 0 to the queue.
    virtual void PreConfigQueueForDoPostPropagationTasks(VNBlock* queueBlock);
    virtual double getReceiveQueueLength(unsigned long port) const = 0;
    virtual QueueTypeEnum getReceiveQueueType(unsigned long port) const = 0;

    // The port's gateway, made on first use; it takes the port's recorded flag.
    ReceiveGateway* createReceiveGateway(unsigned long port);
    ReceiveGateway* getReceiveGateway(unsigned long port) const;
    int getReceiveStgId(unsigned long port) const;
    // The first flag recorded for a port stays.
    void setMightQueryNumMsg(unsigned long port, bool flag);

    std::unordered_map<std::uint64_t, std::unique_ptr<ReceiveGateway>> gateways;
    std::unordered_map<std::uint64_t, bool> mightQueryNumMsg;
};

class VN_EXPORT SFcnReceiveIntrf : public ReceiveIntrf {
public:
    ~SFcnReceiveIntrf() override;

    void setQueueSize(unsigned long port, double length);
    void setQueueType(unsigned long port, QueueTypeEnum type);
    void setQueuePriorityOrder(unsigned long port, QueuePriorityOrderEnum order);
    void setDropDiagnostic(unsigned long port, DropDiagnosticEnum value);
    // A port no setter reached answers the defaults: length 0, type 0, order 0.
    double getReceiveQueueLength(unsigned long port) const override;
    QueueTypeEnum getReceiveQueueType(unsigned long port) const override;
    QueuePriorityOrderEnum getReceivePriorityOrder(unsigned long port) const;
    void configureQueue(unsigned long port, ImplicitQueueIntrf* queue) const override;

    std::vector<double> queueLength;
    std::vector<QueueTypeEnum> queueType{QueueTypeEnum(0)};
    std::vector<QueuePriorityOrderEnum> priorityOrder;
    std::vector<DropDiagnosticEnum> dropDiagnostic;

private:
    void growTo(unsigned long port, std::size_t currentSize);
};

} // namespace vnmsg
