#pragma once
// The recording messages service ("MessagesContext"): every operation is logged in `rec` and
// answered by its script, or by false, zero, null or empty.
// Enter it as the block context's service: `b.blockContext().services["MessagesContext"] = &msgs;`.

#include "platform/blockdiagram/blockcore/MessagesContext.hpp"
#include "platform/testing/CallRecorder.hpp"

namespace vntest {

class RecordingMessagesContext : public MessagesContext {
public:
    CallRecorder rec;

    void setQueueInputDirectFeedThrough(VNBlock* queueBlock) override;
    void callObservingFunction(void* execHandle, const std::string& functionName, int taskId) override;
    XCGCG::CGIR_Block_IF* getCGIRBlock(const VNBlock* block) override;
    VNBlock* getMsgManagerBlock(const VNRootBD* diagram) override;
    CG::Var* getDWorkCGVar(const VNBlock* block, const VNBlock* ownerBlock, int dworkIndex) override;
    CG::Expr* getSensorValueExpr(CG::SimpleConstructionFacade* facade, CG::Var* var) override;
    int getNumMemPools(const VNRootBD* diagram) override;
    int getNumMsgQueues(const VNRootBD* diagram) override;
    int getNumInternalMsgQueues(const VNRootBD* diagram) override;
    double getMemPoolNumUnits(const VNRootBD* diagram, unsigned long pool) override;
    std::uint64_t getMemPoolDataSize(const VNRootBD* diagram, unsigned long pool) override;
    int getMemPoolDataType(const VNRootBD* diagram, unsigned long pool) override;
    int getMemPoolComplexWidth(const VNRootBD* diagram, unsigned long pool) override;
    bool getMemPoolNeedsDynamicAlloc(const VNRootBD* diagram, int pool) override;
    int getMemPoolDWorkId(const VNRootBD* diagram, int pool) override;
    void setMemPoolDWorks(const VNRootBD* diagram, const std::map<int, int>& dworks) override;
    std::vector<VNBlock*> getImplicitQueues(const VNRootBD* diagram) override;
    std::vector<VNBlock*> getLocalQueues(const VNRootBD* diagram) override;
    std::vector<VNBlock*> getMultirateQueues(const VNRootBD* diagram) override;
    // The queues list is handed to scripts by address (c.arg<std::vector<VNBlock*>*>(1)).
    void getWirelessQueues(const VNRootBD* diagram, std::vector<VNBlock*>& queues) override;
    bool sfcnUsesMessageBuffers(const VNBlock* sfcnBlock) override;
    bool canEliminateSensorBlock(const VNBlock* sensorBlock) override;
};

} // namespace vntest
