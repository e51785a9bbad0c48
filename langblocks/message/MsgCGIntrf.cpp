#include "langblocks/message/MsgCGIntrf.hpp"

#include "langblocks/common/XCGUtil.hpp"
#include "langblocks/message/MsgCGDetail.hpp"
#include "langblocks/message/ObserverIntrf.hpp"
#include "langblocks/message/SensorIntrf.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/blockcore/MessagesContext.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/codegen/cg/ClientAssertion.hpp"
#include "platform/codegen/cg/ConstructionFacade.hpp"
#include "platform/codegen/xcgcg/CGIR_Block_IF.hpp"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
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

using cgdetail::kCGAPISource;
using cgdetail::messagesOf;

[[noreturn]] void internalError(const std::string& what)
{
    vnsvThrowIExceptionFromDiagnostic(vnsvCreateDiagnosticFromMessageID(Vantric::General::InternalError(what)));
}

const CG::Type* voidPtrT(CG::CoreConstructionFacade& f)
{
    return f.pointerT(f.voidT());
}

// The compiled system an observer's context block stands for: a subsystem's compiled record (null
// for any other block).
const bdCompInfo* compiledSystemOf(const VNBlock* contextBlock)
{
    const auto* subsystem = dynamic_cast<const SubsystemBlock*>(contextBlock);
    return subsystem == nullptr ? nullptr : subsystem->GetSubsystemCompInfo();
}

using SourceOf = std::function<CG::Expr*(MessagesContext& messages)>;

CG::Region* runSensorWith(CG::CoreConstructionFacade* facade, const boost::shared_ptr<SensorIntrf>& sensor,
                          const SourceOf& sourceOf)
{
    if (facade == nullptr || !sensor) {
        return nullptr;
    }
    CG::Region* result = nullptr;
    for (ObserverIntrf* observer : sensor->observers) {
        if (!SensorIntrf::isActiveObserver(observer)) {
            continue;
        }
        auto* observerBlock = dynamic_cast<VNBlock*>(observer);
        MessagesContext* messages = messagesOf(observer->contextBlock);
        if (messages == nullptr) {
            internalError("MsgCGIntrf::runSensor: the observer's context block has no messages service");
        }
        XCGCG::CGIR_Block_IF* observerIf = messages->getCGIRBlock(observerBlock);
        XCGCG::CGIR_Block_IF* ownerIf = messages->getCGIRBlock(sensor->ownerBlock);
        if (observerIf == nullptr || ownerIf == nullptr) {
            internalError("MsgCGIntrf::runSensor: an observer or the sensor's owner has no code-construction "
                          "interface");
        }
        CG::Expr* source = sourceOf(*messages);
        if (source == nullptr) {
            continue;
        }
        CG::Expr* destination = facade->varE(observerIf->getOutputVar(0));
        CG::Expr* size = cgdetail::portDataSize(*facade, *observerBlock, 0);
        if (result == nullptr) {
            result = facade->makeRegion();
        }
        result->appendBasicBlock(MsgCGIntrf::memcpyExpr(facade, source, destination, size, ownerIf));
        CG::Fcn* diverted = nullptr;
        {
            ClassicCodeDiverter diverter(ownerIf);
            ownerIf->emitSystemExecution(compiledSystemOf(observer->contextBlock), 7);
            diverted = diverter.getFcn();
        }
        result->appendCall(diverted);
    }
    return result;
}

} // namespace

namespace cgdetail {

MessagesContext* messagesOf(const VNBlock* block)
{
    return block == nullptr ? nullptr : dynamic_cast<MessagesContext*>(block->getContextService("MessagesContext"));
}

MessagesContext& requireMessages(const VNBlock* block, const char* who)
{
    MessagesContext* messages = messagesOf(block);
    if (messages == nullptr) {
        internalError(std::string(who) + ": the block has no messages service");
    }
    return *messages;
}

const VNRootBD* diagramOf(const VNBlock* block)
{
    const vnGraph* graph = block == nullptr ? nullptr : block->getGraph();
    return graph == nullptr ? nullptr : graph->getBlockDiagram();
}

CG::Expr* simStructExpr(XCGCG::CGIR_Block_IF& block)
{
    CG::CoreConstructionFacade* f = block.getFacade();
    if (f == nullptr) {
        internalError("message code: the block's code-construction interface has no construction facade");
    }
    CG::Fcn* ctx = block.getHbxLibFcn("VNLibVantricFunctionCtx", 2, voidPtrT(*f));
    return f->callE(ctx, {block.namedConstantExpr("tSimStruct"), block.namedConstantExpr("")});
}

CG::Expr* portDataSize(CG::CoreConstructionFacade& f, const VNBlock& block, int port)
{
    const std::uint64_t width = static_cast<std::uint64_t>(std::max(block.getCompOutputPortWidth(port), 0));
    const std::uint64_t factor = block.getCompOutputPortComplexSignal(port) == 1 ? 2 * width : width;
    return f.mulE(f.sizeofE(f.dataTypeT(block.getCompOutputPortDataType(port))), f.uintConstE(factor));
}

} // namespace cgdetail

MsgManagerBlockData::~MsgManagerBlockData() = default;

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

CG::Expr* MsgCGIntrf::memcpyExpr(CG::CoreConstructionFacade* facade, CG::Expr* source, CG::Expr* destination,
                                 CG::Expr* size, XCGCG::CGIR_Block_IF* block)
{
    if (facade == nullptr || block == nullptr) {
        internalError("MsgCGIntrf::memcpyExpr: no construction facade or no code-construction interface");
    }
    CG::Fcn* memcpyFcn = block->declareExternalFcn("memcpy", 3, facade->voidT());
    CG::EffectTools::lowerClassicFcnLevel(memcpyFcn, 1);
    return facade->createIntrinsicCallExprFromFcn(memcpyFcn, {voidPtrT(*facade), voidPtrT(*facade), facade->targetUintT()},
                                                  facade->voidT(), {destination, source, size});
}

CG::Var* MsgCGIntrf::getMsgManagerVar(const VNBlock* block)
{
    MessagesContext& messages = cgdetail::requireMessages(block, "MsgCGIntrf::getMsgManagerVar");
    const VNBlock* manager = messages.getMsgManagerBlock(cgdetail::diagramOf(block));
    CG::Var* var = nullptr;
    // The manager's work vector is the first its data names; a manager block without that data, or
    // with an empty list, has none to name (reported below, never read past the list).
    const auto* data = dynamic_cast<const MsgManagerBlockData*>(manager);
    if (manager != nullptr && data != nullptr && !data->dworkIndices.empty()) {
        const int index = data->dworkIndices.front();
        var = messages.getDWorkCGVar(block, manager, index);
        if (var == nullptr) {
            var = XCGUtil::GetBlockDWorkCGVar(manager, index);
        }
    }
    if (var == nullptr) {
        client_assertion_failed("dWorkV != 0", kCGAPISource, __LINE__);
    }
    return var;
}

CG::Expr* MsgCGIntrf::getMsgManagerExpr(CG::CoreConstructionFacade* facade, const VNBlock* block)
{
    if (facade == nullptr) {
        internalError("MsgCGIntrf::getMsgManagerExpr: no construction facade");
    }
    MessagesContext& messages = cgdetail::requireMessages(block, "MsgCGIntrf::getMsgManagerExpr");
    if (messages.getMsgManagerBlock(cgdetail::diagramOf(block)) != nullptr) {
        return facade->varE(getMsgManagerVar(block));
    }
    XCGCG::CGIR_Block_IF* blockIf = messages.getCGIRBlock(block);
    if (blockIf == nullptr) {
        internalError("MsgCGIntrf::getMsgManagerExpr: the block has no code-construction interface");
    }
    CG::Fcn* getMgr = blockIf->declareExternalFcn("ssGetMsgMemMgr", 1, voidPtrT(*facade));
    CG::EffectTools::lowerClassicFcnLevel(getMgr, 1);
    return facade->castE(facade->callE(getMgr, {cgdetail::simStructExpr(*blockIf)}), voidPtrT(*facade));
}

CG::Region* MsgCGIntrf::runSensor(CG::CoreConstructionFacade* facade, boost::shared_ptr<SensorIntrf> sensor,
                                  CG::Var* var, SensorValueType valueType)
{
    if (valueType != SENSOR_VALUE_FROM_CONTEXT && valueType != SENSOR_VALUE_IS_PAYLOAD) {
        return nullptr;
    }
    return runSensorWith(facade, sensor, [facade, var, valueType](MessagesContext& messages) -> CG::Expr* {
        if (valueType == SENSOR_VALUE_FROM_CONTEXT) {
            return messages.getSensorValueExpr(dynamic_cast<CG::SimpleConstructionFacade*>(facade), var);
        }
        return facade->varE(var);
    });
}

CG::Region* MsgCGIntrf::runSensor(CG::CoreConstructionFacade* facade, boost::shared_ptr<SensorIntrf> sensor,
                                  XCG::Value message)
{
    return runSensorWith(facade, sensor, [facade, message](MessagesContext&) -> CG::Expr* {
        CG::Fcn* data = getMessageData(facade);
        if (data == nullptr) {
            internalError("MsgCGIntrf::runSensor: the function library has no getMessageData");
        }
        return facade->callE(data, {message.expr()});
    });
}

CG::Var* MsgCGIntrf::getSharedQueueIdDworkArgVar(const VNBlock* block, const VNBlock* queueBlock, int dworkIndex)
{
    MessagesContext* messages = messagesOf(block);
    CG::Var* var = messages == nullptr ? nullptr : messages->getDWorkCGVar(block, queueBlock, dworkIndex);
    if (var == nullptr) {
        var = XCGUtil::GetBlockDWorkCGVar(queueBlock, dworkIndex);
    }
    if (var == nullptr) {
        client_assertion_failed("dstStateVar", kCGAPISource, __LINE__);
    }
    return var;
}

ClassicCodeDiverter::ClassicCodeDiverter(XCGCG::CGIR_Block_IF* block) : mBlock(block), mSavedTarget(nullptr), mFcn(nullptr)
{
    if (mBlock == nullptr) {
        internalError("ClassicCodeDiverter: no code-construction interface");
    }
    CG::FcnBuilder builder(mBlock->getScope(), "code_diverter");
    mFcn = builder.getFcn();
    mFcn->addFlags(0x10);
    CG::Cfg& cfg = mFcn->getCfg();
    cfg.markClassic();
    cfg.markChained(true);
    mSavedTarget = mBlock->getConstructionTarget();
    mBlock->setConstructionTarget(&cfg);
    cfg.beginConstruction();
}

ClassicCodeDiverter::~ClassicCodeDiverter()
{
    mBlock->setConstructionTarget(mSavedTarget);
    mFcn->getCfg().endConstruction();
}

} // namespace vnmsg
