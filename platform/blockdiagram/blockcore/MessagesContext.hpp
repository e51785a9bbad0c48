#pragma once
// The messages service of a block's engine context ("MessagesContext"): the message bookkeeping of a
// compiled diagram (memory pools, queues by kind, the owner of the simulation's message manager).
// Each operation is named after the role the message interfaces give it; the engine answers.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/blockcore/VnContextService.hpp"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class VNBlock;
class VNRootBD;
namespace CG {
class Expr;
class SimpleConstructionFacade;
class Var;
} // namespace CG
namespace XCGCG {
class CGIR_Block_IF;
}

class VN_EXPORT MessagesContext : public VnContextService {
public:
    // --- simulation
    // Sets the direct feedthrough of the queue block's input port.
    virtual void setQueueInputDirectFeedThrough(VNBlock* queueBlock) = 0;
    // Runs an observing function: the run-time handle of the observer's execution block, the
    // function's name and the task it runs in.
    virtual void callObservingFunction(void* execHandle, const std::string& functionName, int taskId) = 0;

    // --- code generation
    // The block's code-construction interface.
    virtual XCGCG::CGIR_Block_IF* getCGIRBlock(const VNBlock* block) = 0;
    // The block that owns the simulation's message manager, or null.
    virtual VNBlock* getMsgManagerBlock(const VNRootBD* diagram) = 0;
    // The variable of the owner block's work vector as seen from the block's code, or null.
    virtual CG::Var* getDWorkCGVar(const VNBlock* block, const VNBlock* ownerBlock, int dworkIndex) = 0;
    // The payload expression of a sensor value held in the variable.
    virtual CG::Expr* getSensorValueExpr(CG::SimpleConstructionFacade* facade, CG::Var* var) = 0;

    // --- model-wide queries, per diagram
    virtual int getNumMemPools(const VNRootBD* diagram) = 0;
    virtual int getNumMsgQueues(const VNRootBD* diagram) = 0;
    virtual int getNumInternalMsgQueues(const VNRootBD* diagram) = 0;
    // One memory pool by index.
    virtual double getMemPoolNumUnits(const VNRootBD* diagram, unsigned long pool) = 0;
    virtual std::uint64_t getMemPoolDataSize(const VNRootBD* diagram, unsigned long pool) = 0;
    virtual int getMemPoolDataType(const VNRootBD* diagram, unsigned long pool) = 0;
    virtual int getMemPoolComplexWidth(const VNRootBD* diagram, unsigned long pool) = 0;
    virtual bool getMemPoolNeedsDynamicAlloc(const VNRootBD* diagram, int pool) = 0;
    virtual int getMemPoolDWorkId(const VNRootBD* diagram, int pool) = 0;
    // Sets the pools' work vectors from the map.
    virtual void setMemPoolDWorks(const VNRootBD* diagram, const std::map<int, int>& dworks) = 0;
    // The queue blocks by kind.
    virtual std::vector<VNBlock*> getImplicitQueues(const VNRootBD* diagram) = 0;
    virtual std::vector<VNBlock*> getLocalQueues(const VNRootBD* diagram) = 0;
    virtual std::vector<VNBlock*> getMultirateQueues(const VNRootBD* diagram) = 0;
    virtual void getWirelessQueues(const VNRootBD* diagram, std::vector<VNBlock*>& queues) = 0;
    // Whether the S-Function block uses its message buffers.
    virtual bool sfcnUsesMessageBuffers(const VNBlock* sfcnBlock) = 0;
    // Whether the sensor block may be left out of generated code.
    virtual bool canEliminateSensorBlock(const VNBlock* sensorBlock) = 0;
};
