/*
 * Plays the messages service for tests by sending each operation through one recorder under its
 * own name. The defaults are fixed values and no method keeps state of its own, so answers are
 * independent of each other and of earlier calls. A test that needs a consistent picture, such as
 * a queue count that matches the queue lists, has to script each operation involved.
 */
#include "platform/testing/RecordingMessagesContext.hpp"

namespace vntest {

void RecordingMessagesContext::setQueueInputDirectFeedThrough(VNBlock* queueBlock)
{
    rec.call<void>("setQueueInputDirectFeedThrough", none, queueBlock);
}

void RecordingMessagesContext::callObservingFunction(void* execHandle, const std::string& functionName, int taskId)
{
    rec.call<void>("callObservingFunction", none, execHandle, functionName, taskId);
}

XCGCG::CGIR_Block_IF* RecordingMessagesContext::getCGIRBlock(const VNBlock* block)
{
    // The return type is spelled out because a bare nullptr does not tell which pointer type the
    // answer has.
    return rec.call<XCGCG::CGIR_Block_IF*>("getCGIRBlock", nullptr, block);
}

VNBlock* RecordingMessagesContext::getMsgManagerBlock(const VNRootBD* diagram)
{
    return rec.call<VNBlock*>("getMsgManagerBlock", nullptr, diagram);
}

CG::Var* RecordingMessagesContext::getDWorkCGVar(const VNBlock* block, const VNBlock* ownerBlock, int dworkIndex)
{
    return rec.call<CG::Var*>("getDWorkCGVar", nullptr, block, ownerBlock, dworkIndex);
}

CG::Expr* RecordingMessagesContext::getSensorValueExpr(CG::SimpleConstructionFacade* facade, CG::Var* var)
{
    return rec.call<CG::Expr*>("getSensorValueExpr", nullptr, facade, var);
}

int RecordingMessagesContext::getNumMemPools(const VNRootBD* diagram)
{
    // Zero pools means that a caller looping up to this count does not reach the per-pool queries
    // below unless the count is scripted.
    return rec.call<int>("getNumMemPools", 0, diagram);
}

int RecordingMessagesContext::getNumMsgQueues(const VNRootBD* diagram)
{
    return rec.call<int>("getNumMsgQueues", 0, diagram);
}

int RecordingMessagesContext::getNumInternalMsgQueues(const VNRootBD* diagram)
{
    return rec.call<int>("getNumInternalMsgQueues", 0, diagram);
}

double RecordingMessagesContext::getMemPoolNumUnits(const VNRootBD* diagram, unsigned long pool)
{
    return rec.call<double>("getMemPoolNumUnits", 0.0, diagram, pool);
}

std::uint64_t RecordingMessagesContext::getMemPoolDataSize(const VNRootBD* diagram, unsigned long pool)
{
    return rec.call<std::uint64_t>("getMemPoolDataSize", 0, diagram, pool);
}

int RecordingMessagesContext::getMemPoolDataType(const VNRootBD* diagram, unsigned long pool)
{
    return rec.call<int>("getMemPoolDataType", 0, diagram, pool);
}

int RecordingMessagesContext::getMemPoolComplexWidth(const VNRootBD* diagram, unsigned long pool)
{
    return rec.call<int>("getMemPoolComplexWidth", 0, diagram, pool);
}

bool RecordingMessagesContext::getMemPoolNeedsDynamicAlloc(const VNRootBD* diagram, int pool)
{
    // The pool index is an int here and in getMemPoolDWorkId, but an unsigned long in the size,
    // type and width queries above. Keep this in mind when a script reads argument 1 by type.
    return rec.call<bool>("getMemPoolNeedsDynamicAlloc", false, diagram, pool);
}

int RecordingMessagesContext::getMemPoolDWorkId(const VNRootBD* diagram, int pool)
{
    return rec.call<int>("getMemPoolDWorkId", 0, diagram, pool);
}

void RecordingMessagesContext::setMemPoolDWorks(const VNRootBD* diagram, const std::map<int, int>& dworks)
{
    // Setting the map does not feed getMemPoolDWorkId, which still answers 0 unless scripted.
    rec.call<void>("setMemPoolDWorks", none, diagram, dworks);
}

std::vector<VNBlock*> RecordingMessagesContext::getImplicitQueues(const VNRootBD* diagram)
{
    return rec.call<std::vector<VNBlock*>>("getImplicitQueues", std::vector<VNBlock*>{}, diagram);
}

std::vector<VNBlock*> RecordingMessagesContext::getLocalQueues(const VNRootBD* diagram)
{
    return rec.call<std::vector<VNBlock*>>("getLocalQueues", std::vector<VNBlock*>{}, diagram);
}

std::vector<VNBlock*> RecordingMessagesContext::getMultirateQueues(const VNRootBD* diagram)
{
    return rec.call<std::vector<VNBlock*>>("getMultirateQueues", std::vector<VNBlock*>{}, diagram);
}

void RecordingMessagesContext::getWirelessQueues(const VNRootBD* diagram, std::vector<VNBlock*>& queues)
{
    // Unscripted, the list keeps whatever the caller had in it; it is not cleared. The logged
    // address is good only while the caller's vector lives, so do not follow it from the log
    // later.
    rec.call<void>("getWirelessQueues", none, diagram, &queues);
}

bool RecordingMessagesContext::sfcnUsesMessageBuffers(const VNBlock* sfcnBlock)
{
    return rec.call<bool>("sfcnUsesMessageBuffers", false, sfcnBlock);
}

bool RecordingMessagesContext::canEliminateSensorBlock(const VNBlock* sensorBlock)
{
    return rec.call<bool>("canEliminateSensorBlock", false, sensorBlock);
}

} // namespace vntest
