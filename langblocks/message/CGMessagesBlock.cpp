/*
 * Builds, while code is being generated, the code that makes a block's messages travel: a queue
 * variable is obtained for a port, a message is created from a payload and sent, or popped, read
 * and destroyed. The operations share no state but the handle; block, facade and block interface
 * are fetched from it again when needed. The emitting operations collect their statements in a
 * region and append it, so the order in which a caller invokes them is the order of the generated
 * statements. Broken expectations about the block are reported and give up the operation, while
 * missing library functions or interfaces throw.
 */
#include "langblocks/message/CGMessagesBlock.hpp"

#include "langblocks/message/Gateways.hpp"
#include "langblocks/message/MsgCGDetail.hpp"
#include "langblocks/message/MsgCGIntrf.hpp"
#include "langblocks/message/QueueIntrf.hpp"
#include "langblocks/message/ReceiveIntrf.hpp"
#include "langblocks/message/SendIntrf.hpp"
#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/blockcore/MessagesContext.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/blockcore/XCGLastError.hpp"
#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/codegen/cg/ClientAssertion.hpp"
#include "platform/codegen/cg/ConstructionFacade.hpp"
#include "platform/codegen/cg/SFunBlockLayer.hpp"
#include "platform/codegen/xcgcg/CGIR_Block_IF.hpp"

#include <algorithm>
#include <cstdint>

namespace vnmsg {

namespace {

using cgdetail::kCGBlockSource;

// Being marked as not returning, it lets need and blockIf use their pointer straight after the
// null test.
[[noreturn]] void internalError(const std::string& what)
{
    vnsvThrowIExceptionFromDiagnostic(vnsvCreateDiagnosticFromMessageID(Vantric::General::InternalError(what)));
}

// Reports a broken invariant of compilation; answers whether it holds.
bool check(bool holds, const char* text, int line)
{
    // The line is the caller's own __LINE__, so the report points at the failed check and not at
    // this helper. Reporting is not relied on to stop the operation, which is why callers test the
    // result and leave by themselves.
    if (!holds) {
        client_assertion_failed(text, kCGBlockSource, line);
    }
    return holds;
}

// A library function of the message run time, which the code generator's library must have.
CG::Fcn* need(CG::Fcn* fcn, const char* name)
{
    // Throws instead of reporting through check, because without the function there is no call to
    // emit and no meaningful null to hand back.
    if (fcn == nullptr) {
        internalError(std::string("CGMessagesBlock: the function library has no ") + name);
    }
    return fcn;
}

// The type of the generated "msg" variables. The payload type is left out of it and comes in only
// through the cast in cgGetMessageData.
const CG::Type* voidPtrT(CG::SimpleConstructionFacade& f)
{
    return f.pointerT(f.voidT());
}

} // namespace

// Looks the block up from the handle on each call and keeps no pointer. A null block must end in a
// throw here, since the reference returned is used by the callers without a test.
VNBlock& CGMessagesBlock::block()
{
    VNBlock* b = SFun_Block_getVnBlock(mHandle);
    if (b == nullptr) {
        XCG::raiseLastError();
    }
    return *b;
}

CG::SimpleConstructionFacade& CGMessagesBlock::facade()
{
    // The block first: a handle that yields none stops the operation with that error.
    (void)block();
    CG::SimpleConstructionFacade* f = SFun_Block_cgirFacade(mHandle);
    if (f == nullptr) {
        XCG::raiseLastError();
    }
    return *f;
}

XCGCG::CGIR_Block_IF& CGMessagesBlock::blockIf()
{
    VNBlock& b = block();
    // The interface is reached through the block's messages context, not through the handle, so a
    // missing one is raised as an internal error and not as the handle interface's last error.
    XCGCG::CGIR_Block_IF* i = cgdetail::requireMessages(&b, "CGMessagesBlock").getCGIRBlock(&b);
    if (i == nullptr) {
        internalError("CGMessagesBlock: the block has no code-construction interface");
    }
    return *i;
}

void CGMessagesBlock::append(const CG::Region* region)
{
    // A result of 0 means that the region was not taken; going on would leave a gap in the
    // generated code, so the error is raised at once.
    if (SFun_Block_cgirAppendRegion(mHandle, region) == 0) {
        XCG::raiseLastError();
    }
}

// Tries the external queue first, then the bound queue block. Null is an ordinary answer for an
// unconnected port, and cgCreateMessage and cgSendMessage accept it as "no queue".
CG::Var* CGMessagesBlock::getSendQueue(int port)
{
    auto* sender = dynamic_cast<SendIntrf*>(&block());
    if (!check(sender != nullptr, "sender != nullptr", __LINE__)) {
        return nullptr;
    }
    // A port without a gateway has no queue to name (and is never read past the list).
    if (port < 0 || static_cast<std::size_t>(port) >= sender->gateways.size()) {
        return nullptr;
    }
    const SendGateway* gateway = sender->getSendGateway(static_cast<unsigned long>(port));
    if (gateway == nullptr) {
        return nullptr;
    }
    // Both conditions are needed: an index other than -1 alone, in a build for any other target,
    // falls through to the queue block below.
    if (gateway->externalQueueIndex != -1 && VnGrClasses::GetVNContext().isBuiltForMdlRefSimTarget(&block())) {
        CG::SimpleConstructionFacade& f = facade();
        CG::Expr* external = getExternalQueueForMdlRefSimTarget(gateway);
        CG::Var* queue = f.localVar("queue", f.targetIntT());
        CG::Region* region = f.makeRegion();
        region->appendAssign(queue, external);
        // Appended before the variable is handed out, so the assignment precedes whatever code the
        // caller emits with it.
        append(region);
        return queue;
    }
    // Asked before getConnectedReceiverQueue, which treats a missing queue block as a broken
    // invariant; a port that simply has no queue must leave here without a report.
    if (gateway->getSendQueueId() == -1) {
        return nullptr;
    }
    return getConnectedReceiverQueue(gateway);
}

CG::Var* CGMessagesBlock::getConnectedReceiverQueue(const SendGateway* gateway)
{
    VNBlock* queueBlock = gateway == nullptr ? nullptr : gateway->queueBlock;
    if (!check(queueBlock != nullptr, "queueBlock != nullptr", __LINE__)) {
        return nullptr;
    }
    const auto* queueIntrf = dynamic_cast<const QueueIntrfBase*>(queueBlock);
    if (!check(queueIntrf != nullptr, "queueIntrf", __LINE__)) {
        return nullptr;
    }
    // The id lives in a DWork of the queue block, not of the block being built, so the variable is
    // asked for with both blocks and the index of that DWork.
    CG::Var* queue = MsgCGIntrf::getSharedQueueIdDworkArgVar(&block(), queueBlock, queueIntrf->getQueueIdDWorkIndex());
    // The result is not tested because there is nothing left to skip: a null variable is reported
    // and then returned as null.
    check(queue != nullptr, "queue != 0", __LINE__);
    return queue;
}

bool CGMessagesBlock::isExternalQueueForMdlRefSimTgt(const SendGateway* gateway)
{
    if (gateway == nullptr || gateway->externalQueueIndex == -1) {
        return false;
    }
    return VnGrClasses::GetVNContext().isBuiltForMdlRefSimTarget(&block());
}

// Yields only the call expression and appends nothing; getSendQueue assigns it to a local. It
// tests neither the target nor the index, so a caller must first establish both, as
// isExternalQueueForMdlRefSimTgt does.
CG::Expr* CGMessagesBlock::getExternalQueueForMdlRefSimTarget(const SendGateway* gateway)
{
    if (gateway == nullptr) {
        internalError("CGMessagesBlock::getExternalQueueForMdlRefSimTarget: no gateway");
    }
    CG::SimpleConstructionFacade& f = facade();
    XCGCG::CGIR_Block_IF& i = blockIf();
    CG::Fcn* external = i.declareExternalFcn("ssGetExternalQueueForOutput", 2, f.voidT());
    CG::EffectTools::lowerClassicFcnLevel(external, 1);
    return f.callE(external, {cgdetail::simStructExpr(i), f.intConstE(gateway->externalQueueIndex)});
}

CG::Var* CGMessagesBlock::getReceiveQueue(int port)
{
    auto* receiver = dynamic_cast<ReceiveIntrf*>(&block());
    if (!check(receiver != nullptr, "receiver != nullptr", __LINE__)) {
        return nullptr;
    }
    // A negative port, a missing gateway, an unbound queue and a block of the wrong kind all end
    // as a null qBase, since a dynamic_cast of null gives null. The single check below therefore
    // covers them all, and unlike on the send side an unconnected port is reported.
    const ReceiveGateway* gateway = port < 0 ? nullptr : receiver->getReceiveGateway(static_cast<unsigned long>(port));
    VNBlock* queueBlock = gateway == nullptr ? nullptr : gateway->queueBlock;
    const auto* qBase = dynamic_cast<const QueueIntrfBase*>(queueBlock);
    if (!check(qBase != nullptr, "qBase", __LINE__)) {
        return nullptr;
    }
    CG::Var* queue = MsgCGIntrf::getSharedQueueIdDworkArgVar(&block(), queueBlock, qBase->getQueueIdDWorkIndex());
    check(queue != nullptr, "queue != 0", __LINE__);
    return queue;
}

// The size is an expression in bytes for the generated code. For a complex output of width 3 and
// an 8-byte element type it amounts to 8 * (3 * 2) = 48.
CG::Expr* CGMessagesBlock::getDataSizeForOutputPort(int port)
{
    const VNBlock& b = block();
    return cgdetail::portDataSize(facade(), b, port);
}

// Only the compiled data type id goes into the result; width and complexity are accounted for in
// getDataSizeForOutputPort.
const CG::Type* CGMessagesBlock::getCGType(int port)
{
    const int dataType = block().getCompOutputPortDataType(port);
    return facade().dataTypeT(dataType);
}

void CGMessagesBlock::cgNotifyMessageObservers(int port, CG::Var* msg)
{
    // Left before the sender cast, so that a block without a send interface can send to a local
    // queue without setting off the check.
    if (port == -1) {
        return;
    }
    auto* sender = dynamic_cast<SendIntrf*>(&block());
    if (!check(sender != nullptr, "sender != nullptr", __LINE__)) {
        return;
    }
    if (port < 0 || static_cast<std::size_t>(port) >= sender->sensors.size() ||
        !sender->inlineSensorOutputs(static_cast<unsigned long>(port))) {
        return;
    }
    CG::SimpleConstructionFacade& f = facade();
    // runSensor may answer null when there is nothing to emit, and then no region is appended.
    if (CG::Region* region =
            MsgCGIntrf::runSensor(&f, sender->getSensor(static_cast<unsigned long>(port)), value(f.derefE(msg)))) {
        append(region);
    }
}

// The source is passed dereferenced and the destination as the plain variable. The size counts
// bytes, as getDataSizeForOutputPort gives it, not elements.
void CGMessagesBlock::cgMemcpy(CG::Var* destination, CG::Var* source, CG::Expr* size)
{
    CG::SimpleConstructionFacade& f = facade();
    CG::Region* region = f.makeRegion();
    region->appendBasicBlock(MsgCGIntrf::memcpyExpr(&f, f.derefE(source), f.varE(destination), size, &blockIf()));
    append(region);
}

CG::Var* CGMessagesBlock::getOutput(int i)
{
    return blockIf().getOutputVar(i);
}

CG::Var* CGMessagesBlock::getInput(int i)
{
    return blockIf().getInputVar(i);
}

CG::Var* CGMessagesBlock::getDWork(int i)
{
    return blockIf().getDWorkCGVar(i);
}

// The text is fixed when the code is built, as a string constant in the generated call; no error
// is raised during code generation itself.
void CGMessagesBlock::cgSetErrorStatus(const std::string& text)
{
    CG::SimpleConstructionFacade& f = facade();
    CG::Fcn* setStatus = blockIf().getHbxLibFcn("LibSetRTModelErrorStatus", 1, f.voidT());
    CG::Region* region = f.makeRegion();
    region->appendBasicBlock(f.callE(setStatus, {f.stringConstE(text)}));
    append(region);
}

XCG::Value CGMessagesBlock::value(CG::Var* var)
{
    return XCG::Value(facade().varE(var));
}

XCG::Value CGMessagesBlock::value(CG::Expr* e)
{
    return XCG::Value(e);
}

// The null result without a queue must not be passed on to cgSendMessage, whose check would report
// it. The observers have already been served from the payload by then.
CG::Var* CGMessagesBlock::cgCreateMessage(CG::Var* payload, CG::Expr* size, CG::Var* queue, int port)
{
    CG::SimpleConstructionFacade& f = facade();
    if (queue == nullptr) {
        auto* sender = dynamic_cast<SendIntrf*>(&block());
        // Here a block that is no sender, or a port outside the sensor list, is no error: it just
        // has no observers to run. The flag on runSensor tells it that it gets the payload itself
        // and not a message.
        if (sender != nullptr && port >= 0 && static_cast<std::size_t>(port) < sender->sensors.size() &&
            sender->inlineSensorOutputs(static_cast<unsigned long>(port))) {
            if (CG::Region* region = MsgCGIntrf::runSensor(&f, sender->getSensor(static_cast<unsigned long>(port)),
                                                           payload, MsgCGIntrf::SENSOR_VALUE_IS_PAYLOAD)) {
                append(region);
            }
        }
        return nullptr;
    }
    CG::Expr* manager = MsgCGIntrf::getMsgManagerExpr(&f, &block());
    // Without a message manager no call can be formed, so nothing is emitted and the caller gets
    // null, just as it does without a queue.
    if (manager == nullptr) {
        return nullptr;
    }
    CG::Fcn* create = need(MsgCGIntrf::createMessage(&f), "createMessage");
    CG::Var* msg = f.localVar("msg", voidPtrT(f));
    CG::Region* region = f.makeRegion();
    region->appendAssign(msg, f.callE(create, {manager, f.varE(payload), size, f.derefE(queue)}));
    append(region);
    return msg;
}

void CGMessagesBlock::cgSendMessage(CG::Var* msg, CG::Var* queue, int port)
{
    if (!check(msg != nullptr, "msg != nullptr", __LINE__)) {
        return;
    }
    // The observers come first because their code reads the message through msg, which the code
    // emitted below gives away to the queue or destroys.
    cgNotifyMessageObservers(port, msg);
    if (queue == nullptr) {
        // With no queue to take the message over, it has to be destroyed here, or the generated
        // code would leave it allocated.
        cgDestroyMessage(msg);
        return;
    }
    CG::SimpleConstructionFacade& f = facade();
    CG::Expr* manager = MsgCGIntrf::getMsgManagerExpr(&f, &block());
    if (manager == nullptr) {
        return;
    }
    CG::Fcn* send = need(MsgCGIntrf::sendMessage(&f), "sendMessage");
    CG::Region* region = f.makeRegion();
    region->appendBasicBlock(f.callE(send, {manager, f.derefE(msg), f.derefE(queue)}));
    append(region);
}

void CGMessagesBlock::cgSendMessageToLocalQueue(CG::Var* msg, CG::Var* queue)
{
    // Port -1 makes cgNotifyMessageObservers return at once, so observers see nothing of a message
    // sent this way.
    cgSendMessage(msg, queue, -1);
}

void CGMessagesBlock::cgDestroyMessage(CG::Var* msg)
{
    if (!check(msg != nullptr, "msg != nullptr", __LINE__)) {
        return;
    }
    CG::SimpleConstructionFacade& f = facade();
    CG::Expr* manager = MsgCGIntrf::getMsgManagerExpr(&f, &block());
    if (manager == nullptr) {
        return;
    }
    CG::Fcn* destroy = need(MsgCGIntrf::destroyMessage(&f), "destroyMessage");
    CG::Region* region = f.makeRegion();
    region->appendBasicBlock(f.callE(destroy, {manager, f.derefE(msg)}));
    append(region);
}

// Passing an existing msg reuses that variable, so its former value is overwritten by the pop.
// Without a message manager nothing is emitted and msg comes back as it was, which may be null.
CG::Var* CGMessagesBlock::cgPopMessage(CG::Var* queue, CG::Var* msg)
{
    CG::SimpleConstructionFacade& f = facade();
    CG::Expr* manager = MsgCGIntrf::getMsgManagerExpr(&f, &block());
    if (manager == nullptr) {
        return msg;
    }
    CG::Fcn* pop = need(MsgCGIntrf::popMessage(&f), "popMessage");
    if (msg == nullptr) {
        msg = f.localVar("msg", voidPtrT(f));
    }
    CG::Region* region = f.makeRegion();
    region->appendAssign(msg, f.callE(pop, {manager, f.derefE(queue)}));
    append(region);
    return msg;
}

// The type is that of the payload, not a pointer to it; the pointer type is formed here. The
// result points into the message and is no copy, so the generated code must finish with it before
// the message is destroyed.
CG::Var* CGMessagesBlock::cgGetMessageData(CG::Var* msg, const CG::Type* type)
{
    CG::SimpleConstructionFacade& f = facade();
    CG::Fcn* data = need(MsgCGIntrf::getMessageData(&f), "getMessageData");
    const CG::Type* pointer = f.pointerT(type);
    CG::Var* msgData = f.localVar("msgData", pointer);
    CG::Region* region = f.makeRegion();
    region->appendAssign(msgData, f.castE(f.callE(data, {f.derefE(msg)}), pointer));
    append(region);
    return msgData;
}

} // namespace vnmsg
