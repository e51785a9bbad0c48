#pragma once
// What a message block's code constructor emits message code through: create, send, pop, destroy
// and data access of messages, the send and receive queues of its ports, and the code that lets
// the observers of a send port see a message. It works on the block being built in the S-function
// code-construction interface (the handle given); every operation that emits code appends it to
// the block's code as one region.
//
// A handle that yields no block, or a failing call of that interface, throws the interface's last
// error. The internal checks ("queueBlock != nullptr", "queueIntrf", "queue != 0",
// "receiver != nullptr", "qBase", "sender != nullptr", "msg != nullptr") are reported through the
// code generator's assertion reporting; the operation then returns without emitting (null when it
// answers a variable).

#include "buildinfo/vn_export.hpp"
#include "platform/codegen/cg/XCGValue.hpp"

#include <string>

class VNBlock;
struct SFun_Block_Impl;
namespace CG {
class Expr;
class Region;
class SimpleConstructionFacade;
class Type;
class Var;
} // namespace CG
namespace XCGCG {
class CGIR_Block_IF;
}

namespace vnmsg {

class SendGateway;

class VN_EXPORT CGMessagesBlock {
public:
    explicit CGMessagesBlock(SFun_Block_Impl* handle) noexcept : mHandle(handle) {}

    // The variable of the id of the queue output `port` sends to: a local "queue" assigned the
    // external queue's id for a model-reference simulation target, else the bound queue block's id
    // variable; null when the port's gateway has neither.
    CG::Var* getSendQueue(int port);
    CG::Var* getConnectedReceiverQueue(const SendGateway* gateway);
    bool isExternalQueueForMdlRefSimTgt(const SendGateway* gateway);
    CG::Expr* getExternalQueueForMdlRefSimTarget(const SendGateway* gateway);
    CG::Var* getReceiveQueue(int port);
    // sizeof(type) * (width, doubled when complex) of output `port`'s data.
    CG::Expr* getDataSizeForOutputPort(int port);
    const CG::Type* getCGType(int port);

    // Emits the observer code of output `port` (nothing for -1 or without an active observer).
    void cgNotifyMessageObservers(int port, CG::Var* msg);
    void cgMemcpy(CG::Var* destination, CG::Var* source, CG::Expr* size);
    CG::Var* getOutput(int i);
    CG::Var* getInput(int i);
    CG::Var* getDWork(int i);
    void cgSetErrorStatus(const std::string& text);
    XCG::Value value(CG::Var* var);
    XCG::Value value(CG::Expr* e);

    // With a queue: a local "msg" assigned the new message. Without one: the observer code of the
    // port (the payload is the message), and null.
    CG::Var* cgCreateMessage(CG::Var* payload, CG::Expr* size, CG::Var* queue, int port);
    // The observer code of the port, then the send (or, without a queue, the message's destruction).
    void cgSendMessage(CG::Var* msg, CG::Var* queue, int port);
    void cgSendMessageToLocalQueue(CG::Var* msg, CG::Var* queue);
    void cgDestroyMessage(CG::Var* msg);
    // The popped message into msg (a new local "msg" when null).
    CG::Var* cgPopMessage(CG::Var* queue, CG::Var* msg);
    // A local "msgData" pointing to the message's payload as the type.
    CG::Var* cgGetMessageData(CG::Var* msg, const CG::Type* type);

private:
    VNBlock& block();
    CG::SimpleConstructionFacade& facade();
    XCGCG::CGIR_Block_IF& blockIf();
    void append(const CG::Region* region);

    SFun_Block_Impl* mHandle;
};

} // namespace vnmsg
