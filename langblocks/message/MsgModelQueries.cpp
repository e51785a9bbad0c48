#include "langblocks/message/MsgModelQueries.hpp"

#include "langblocks/mdlref/ModelRefBlock.hpp"
#include "langblocks/message/QueueIntrf.hpp"
#include "langblocks/message/SFcnMessageAPI.hpp"
#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/VnSharedConstants.hpp"
#include "platform/blockdiagram/blockcore/BlockSamplingInfo.hpp"
#include "platform/blockdiagram/blockcore/MessagesContext.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/sampletime/SampleTime.hpp"
#include "platform/blockdiagram/typesystem/DataTypeTable.hpp"
#include "platform/blockdiagram/typesystem/TypeSystemFeatures.hpp"

#include <string>

namespace vnmsg {

namespace {

// The compiled message-mode code of a port that carries messages.
constexpr int kMessageSignal = 2;

[[noreturn]] void internalError(const std::string& what)
{
    vnsvThrowIExceptionFromDiagnostic(vnsvCreateDiagnosticFromMessageID(Vantric::General::InternalError(what)));
}

MessagesContext& messagesOf(const VNBlock* block)
{
    auto* messages = block == nullptr ? nullptr
                                      : dynamic_cast<MessagesContext*>(block->getContextService("MessagesContext"));
    if (messages == nullptr) {
        internalError("vnmsg model queries: the block has no messages service");
    }
    return *messages;
}

const VNRootBD* diagramOf(const VNBlock* block)
{
    const vnGraph* graph = block == nullptr ? nullptr : block->getGraph();
    return graph == nullptr ? nullptr : graph->getBlockDiagram();
}

bool isType(const VNBlock* block, InternalBlockTypeEnum type)
{
    return block != nullptr && block->getBlockType() == type;
}

bool sfcnUsesBuffers(MessagesContext& messages, const VNBlock* block)
{
    return isType(block, SFUNCTION_BLOCK) && messages.sfcnUsesMessageBuffers(block);
}

using Rate = vnexec::execspec::sampletime::SampleTime;

// The rate a block runs at, reduced to a sample time of its own.
const Rate* reducedRate(const VNBlock* block, BlockSamplingInfo::SampleTimeHandle& keep)
{
    keep = BlockSamplingInfo::getBlockRate(block, 0);
    const Rate* rate = keep.get();
    return rate == nullptr || rate->hasOwnSampleTime() ? rate : rate->getReferredSampleTime();
}

bool sameRate(const Rate* earlier, const Rate* later)
{
    if (earlier == later) {
        return true;
    }
    if (earlier == nullptr || later == nullptr) {
        return false;
    }
    if (earlier->hasOwnSampleTime() == later->hasOwnSampleTime() && later->compare(*earlier) == 0) {
        return true;
    }
    return earlier->getKey() == later->getKey();
}

} // namespace

bool IsSupportedMessagePayloadDataType(const VNTypeSys::DataTypeTable* table, int dataTypeId)
{
    bool supported = false;
    if (table != nullptr) {
        supported = table->checkForBuiltInDataType(dataTypeId) || table->isEnumType(dataTypeId);
        if (!supported && dataTypeId != -1) {
            supported = table->getDataTypeCategory(dataTypeId) == VNTypeSys::DT_CATEGORY_STRUCT;
        }
    }
    // Read on every call, so that the switch's use count follows the questions asked.
    const bool strings = VNFEAT_VNStringSupport->value() > 0;
    if (strings && !supported && dataTypeId != -1 && table != nullptr) {
        supported = table->getDataTypeCategory(dataTypeId) == VNTypeSys::DT_CATEGORY_STRING;
    }
    return supported;
}

bool IsUnusedMessageInputBuffer(const VNBlock* block, int port)
{
    if (block == nullptr || port < 0 || port >= block->getGrNumInputPorts()) {
        return false;
    }
    // A payload reader's input buffer may be unused whatever its port carries.
    static const vnsvString payloadReader(u"MessagePayloadReader");
    if (!(block->getBlockTypeName() == payloadReader) && block->getCompInputPortMessageMode(port) != kMessageSignal) {
        return false;
    }
    if (isType(block, SFUNCTION_BLOCK) && messagesOf(block).sfcnUsesMessageBuffers(block)) {
        return false;
    }
    if (const auto* queue = dynamic_cast<const ImplicitQueueIntrf*>(block)) {
        if (isType(queue->senderBlock, SFUNCTION_BLOCK) && sfcnUsesBuffers(messagesOf(block), queue->senderBlock)) {
            return false;
        }
    }
    return true;
}

bool IsUnusedMessageOutputBuffer(const VNBlock* block, int port)
{
    if (block == nullptr || port < 0 || port >= block->getGrNumOutputPorts() ||
        block->getCompOutputPortMessageMode(port) != kMessageSignal) {
        return false;
    }
    if (isType(block, SFUNCTION_BLOCK) && messagesOf(block).sfcnUsesMessageBuffers(block)) {
        return false;
    }
    if (isType(block, MODELREFERENCE_BLOCK)) {
        const auto* modelBlock = dynamic_cast<const ModelRefBlock*>(block);
        if (modelBlock == nullptr) {
            internalError("IsUnusedMessageOutputBuffer: a Model block that is no ModelRefBlock");
        }
        return modelBlock->compTgtIsUnusedMessageOutputBuffer(port);
    }
    if (const auto* queue = dynamic_cast<const ImplicitQueueIntrf*>(block)) {
        if (isType(queue->receiverBlock, SFUNCTION_BLOCK) &&
            sfcnUsesBuffers(messagesOf(block), queue->receiverBlock)) {
            return false;
        }
    }
    return true;
}

bool CheckSampleTimeEquality(const std::vector<const VNBlock*>& blocks)
{
    BlockSamplingInfo::SampleTimeHandle previousKeep;
    const Rate* previous = nullptr;
    bool havePrevious = false;
    for (const VNBlock* block : blocks) {
        if (block == nullptr || isType(block, GROUND_BLOCK)) {
            continue;
        }
        BlockSamplingInfo::SampleTimeHandle keep;
        const Rate* rate = reducedRate(block, keep);
        if (havePrevious && !sameRate(previous, rate)) {
            return false;
        }
        previous = rate;
        previousKeep = std::move(keep);
        havePrevious = true;
    }
    return true;
}

std::int32_t GetNumMemPoolsInModel(const VNBlock* block)
{
    return messagesOf(block).getNumMemPools(diagramOf(block));
}

std::int32_t GetNumMsgQueuesInModel(const VNBlock* block)
{
    return messagesOf(block).getNumMsgQueues(diagramOf(block));
}

std::int32_t GetNumInternalMsgQueuesInModel(const VNBlock* block)
{
    return messagesOf(block).getNumInternalMsgQueues(diagramOf(block));
}

double GetMemPoolNumUnitsInModel(const VNBlock* block, unsigned long pool)
{
    return messagesOf(block).getMemPoolNumUnits(diagramOf(block), pool);
}

std::uint64_t GetMemPoolDataSizeInModel(const VNBlock* block, unsigned long pool)
{
    return messagesOf(block).getMemPoolDataSize(diagramOf(block), pool);
}

std::int32_t GetMemPoolDataTypeInModel(const VNBlock* block, unsigned long pool)
{
    return messagesOf(block).getMemPoolDataType(diagramOf(block), pool);
}

std::int32_t GetMemPoolComplexWidthInModel(const VNBlock* block, unsigned long pool)
{
    return messagesOf(block).getMemPoolComplexWidth(diagramOf(block), pool);
}

bool PoolNeedsMalloc(const VNBlock* block, int pool)
{
    return messagesOf(block).getMemPoolNeedsDynamicAlloc(diagramOf(block), pool);
}

std::int32_t GetMemPoolDWorkId(const VNBlock* block, int pool)
{
    return messagesOf(block).getMemPoolDWorkId(diagramOf(block), pool);
}

void SetMemPoolDWorks(const VNBlock* block, std::map<int, int>& dworks)
{
    messagesOf(block).setMemPoolDWorks(diagramOf(block), dworks);
}

std::vector<VNBlock*> GetImplicitQueuesInModel(const VNBlock* block)
{
    return messagesOf(block).getImplicitQueues(diagramOf(block));
}

std::vector<VNBlock*> GetLocalQueuesInModel(const VNBlock* block)
{
    return messagesOf(block).getLocalQueues(diagramOf(block));
}

std::vector<VNBlock*> GetMultirateQueuesInModel(const VNBlock* block)
{
    return messagesOf(block).getMultirateQueues(diagramOf(block));
}

void GetWirelessQueuesInModel(const VNBlock* block, std::vector<VNBlock*>& queues)
{
    messagesOf(block).getWirelessQueues(diagramOf(block), queues);
}

int GetSimulationMode(const VNBlock* block)
{
    const VNRootBD* diagram = diagramOf(block);
    const VNCompBD* compiled = diagram == nullptr ? nullptr : diagram->getCompBD();
    const VNRootBD* root = compiled == nullptr ? nullptr : compiled->getRootBD();
    const VNCompBD* rootCompiled = root == nullptr ? nullptr : root->getCompBD();
    return rootCompiled == nullptr ? 0 : rootCompiled->getSimulationMode();
}

bool OKToEliminateSensorBlockInXCG(const VNBlock* block)
{
    return messagesOf(block).canEliminateSensorBlock(block);
}

QueueIntrfBase* GetQueueIntrf(VNBlock* block)
{
    if (block == nullptr) {
        return nullptr;
    }
    if (block->getBlockType() == MODELREFERENCE_BLOCK) {
        const auto* modelBlock = dynamic_cast<const ModelRefBlock*>(block);
        return modelBlock == nullptr ? nullptr : modelBlock->compTgtGetMessagesIntrf();
    }
    if (block->getBlockType() == SFUNCTION_BLOCK) {
        return SFcnGetLocalQueueMsgAPI(block);
    }
    return dynamic_cast<QueueIntrfBase*>(block);
}

} // namespace vnmsg
