#include "langblocks/message/MsgCGIntrf.hpp"

#include "langblocks/common/XCGUtil.hpp"
#include "platform/blockdiagram/blockcore/MessagesContext.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/codegen/cg/ClientAssertion.hpp"
#include "platform/codegen/cg/ConstructionFacade.hpp"

#include <initializer_list>
#include <vector>

namespace vnmsg {

namespace {

// The message run time's intrinsic in the code generator's function library.
constexpr int kMessageIntrinsic = 76;

enum class T { Int, Uint, VoidPtr, Void };

CG::Fcn* lookup(CG::CoreConstructionFacade* facade, int opCode, std::initializer_list<T> inputs, T output)
{
    if (facade == nullptr) {
        return nullptr;
    }
    auto type = [facade](T t) -> const CG::Type* {
        switch (t) {
        case T::Int:
            return facade->targetIntT();
        case T::Uint:
            return facade->targetUintT();
        case T::VoidPtr:
            return facade->pointerT(facade->voidT());
        case T::Void:
            break;
        }
        return facade->voidT();
    };
    std::vector<const CG::Type*> in;
    in.reserve(inputs.size());
    for (const T t : inputs) {
        in.push_back(type(t));
    }
    const CG::MathModes modes{facade->getOverflowMode(), facade->getRoundingMode(), false, false};
    return CG::LibraryFcn::lookup(facade, kMessageIntrinsic, in, type(output), modes,
                                  CG::AlgorithmFcnInfo{opCode, -1, -1});
}

constexpr const char* kSource = "message/VNMsgBlockCGAPI";

MessagesContext* messagesOf(const VNBlock* block)
{
    return block == nullptr ? nullptr : dynamic_cast<MessagesContext*>(block->getContextService("MessagesContext"));
}

} // namespace

CG::Fcn* MsgCGIntrf::createFIFOMsgQueue(CG::CoreConstructionFacade* f)
{
    return lookup(f, 4, {T::VoidPtr, T::Int, T::Int, T::Uint, T::Int, T::Int, T::Int}, T::Void);
}

CG::Fcn* MsgCGIntrf::createLIFOMsgQueue(CG::CoreConstructionFacade* f)
{
    return lookup(f, 5, {T::VoidPtr, T::Int, T::Int, T::Uint, T::Int, T::Int, T::Int}, T::Void);
}

CG::Fcn* MsgCGIntrf::createPriorityMsgQueue(CG::CoreConstructionFacade* f)
{
    return lookup(f, 6, {T::VoidPtr, T::Int, T::Int, T::Int, T::Uint, T::Int, T::Uint, T::Int, T::Int, T::Int},
                  T::Void);
}

CG::Fcn* MsgCGIntrf::createSRSWFIFOMsgQueue(CG::CoreConstructionFacade* f)
{
    return lookup(f, 7, {T::VoidPtr, T::Int, T::Int, T::Uint, T::VoidPtr, T::Int, T::Int, T::Int, T::Int}, T::Void);
}

CG::Fcn* MsgCGIntrf::createMessage(CG::CoreConstructionFacade* f)
{
    return lookup(f, 10, {T::VoidPtr, T::VoidPtr, T::Uint, T::Int}, T::VoidPtr);
}

CG::Fcn* MsgCGIntrf::sendMessage(CG::CoreConstructionFacade* f)
{
    return lookup(f, 11, {T::VoidPtr, T::VoidPtr, T::Int}, T::Uint);
}

CG::Fcn* MsgCGIntrf::popMessage(CG::CoreConstructionFacade* f)
{
    return lookup(f, 12, {T::VoidPtr, T::Int}, T::VoidPtr);
}

CG::Fcn* MsgCGIntrf::getMessageData(CG::CoreConstructionFacade* f)
{
    return lookup(f, 13, {T::VoidPtr}, T::VoidPtr);
}

CG::Fcn* MsgCGIntrf::getNumMessages(CG::CoreConstructionFacade* f)
{
    return lookup(f, 14, {T::VoidPtr, T::Int}, T::Int);
}

CG::Fcn* MsgCGIntrf::destroyMessage(CG::CoreConstructionFacade* f)
{
    return lookup(f, 15, {T::VoidPtr, T::VoidPtr}, T::Void);
}

CG::Var* MsgCGIntrf::getSharedQueueIdDworkArgVar(const VNBlock* block, const VNBlock* queueBlock, int dworkIndex)
{
    MessagesContext* messages = messagesOf(block);
    CG::Var* var = messages == nullptr ? nullptr : messages->getDWorkCGVar(block, queueBlock, dworkIndex);
    if (var == nullptr) {
        var = XCGUtil::GetBlockDWorkCGVar(queueBlock, dworkIndex);
    }
    if (var == nullptr) {
        client_assertion_failed("dstStateVar", kSource, __LINE__);
    }
    return var;
}

} // namespace vnmsg
