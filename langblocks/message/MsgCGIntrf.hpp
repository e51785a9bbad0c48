#pragma once
// What message-block code constructors need of the message run time in generated code: the library
// functions of the message run time (intrinsic 76 of the code generator's function library, one
// operation code each; null when the library has none), a memcpy call, the message manager and the
// queue ids as seen from a block's code, and the code that lets the observers of a send port see a
// message (copy the payload into each active observer's output, then run its system).
//
// Internal checks that fail ("dWorkV != 0", "dstStateVar") are reported through the code
// generator's assertion reporting; the operation then answers null and emits nothing.

#include "buildinfo/vn_export.hpp"
#include "platform/codegen/cg/XCGValue.hpp"

#include <boost/shared_ptr.hpp>

#include <vector>

class VNBlock;
namespace CG {
class Cfg;
class CoreConstructionFacade;
class Expr;
class Fcn;
class Region;
class Var;
} // namespace CG
namespace XCGCG {
class CGIR_Block_IF;
}

namespace vnmsg {

class SensorIntrf;

// The data of the block that owns the simulation's message manager: the indices of its work
// vectors, the manager's first.
class VN_EXPORT MsgManagerBlockData {
public:
    virtual ~MsgManagerBlockData();
    std::vector<int> dworkIndices;
};

class VN_EXPORT MsgCGIntrf {
public:
    // How the variable handed to runSensor holds the payload.
    enum SensorValueType {
        // The messages service makes the payload expression of the variable.
        SENSOR_VALUE_FROM_CONTEXT = 0,
        // The variable is the payload.
        SENSOR_VALUE_IS_PAYLOAD = 1,
    };

    // Called by the queue code constructors.
    static CG::Fcn* createFIFOMsgQueue(CG::CoreConstructionFacade* facade);
    static CG::Fcn* createLIFOMsgQueue(CG::CoreConstructionFacade* facade);
    static CG::Fcn* createPriorityMsgQueue(CG::CoreConstructionFacade* facade);
    static CG::Fcn* createSRSWFIFOMsgQueue(CG::CoreConstructionFacade* facade);
    // (manager, payload address, payload size, queue id) -> message
    static CG::Fcn* createMessage(CG::CoreConstructionFacade* facade);
    // (manager, message, queue id) -> status
    static CG::Fcn* sendMessage(CG::CoreConstructionFacade* facade);
    // (manager, queue id) -> message
    static CG::Fcn* popMessage(CG::CoreConstructionFacade* facade);
    // (message) -> payload address
    static CG::Fcn* getMessageData(CG::CoreConstructionFacade* facade);
    static CG::Fcn* getNumMessages(CG::CoreConstructionFacade* facade);
    // (manager, message)
    static CG::Fcn* destroyMessage(CG::CoreConstructionFacade* facade);

    // memcpy(destination, source, size), "memcpy" declared through the block's interface.
    static CG::Expr* memcpyExpr(CG::CoreConstructionFacade* facade, CG::Expr* source, CG::Expr* destination,
                                CG::Expr* size, XCGCG::CGIR_Block_IF* block);
    // The variable of the message manager as seen from the block's code: the work vector of the
    // diagram's manager block named first in that block's data.
    static CG::Var* getMsgManagerVar(const VNBlock* block);
    // The message manager as a void* expression: the manager variable, or, in a diagram without a
    // manager block, the call of "ssGetMsgMemMgr" on the S-function's run-time record. Null after
    // a failed internal check.
    static CG::Expr* getMsgManagerExpr(CG::CoreConstructionFacade* facade, const VNBlock* block);

    // The variable that holds the id of the queue block's queue (its work vector `dworkIndex`) as
    // seen from the block's code: the messages service's, else the one recorded for the queue
    // block's work vector. None is a broken invariant: reported ("dstStateVar"), null answered.
    static CG::Var* getSharedQueueIdDworkArgVar(const VNBlock* block, const VNBlock* queueBlock, int dworkIndex);

    // The region that copies the payload to every active observer of the sensor and runs it, in
    // observer order; null when no observer is active. A value type other than the two known ones
    // gives no payload: nothing is copied and null is answered.
    static CG::Region* runSensor(CG::CoreConstructionFacade* facade, boost::shared_ptr<SensorIntrf> sensor,
                                 CG::Var* var, SensorValueType valueType);
    // The same with the payload of a message value (getMessageData of the message).
    static CG::Region* runSensor(CG::CoreConstructionFacade* facade, boost::shared_ptr<SensorIntrf> sensor,
                                 XCG::Value message);
};

// Diverts what a block's code-construction interface emits into a new function "code_diverter"
// (flag 0x10, classic, chained) of the block's scope, for as long as the object lives.
class VN_EXPORT ClassicCodeDiverter {
public:
    explicit ClassicCodeDiverter(XCGCG::CGIR_Block_IF* block);
    ~ClassicCodeDiverter();
    ClassicCodeDiverter(const ClassicCodeDiverter&) = delete;
    ClassicCodeDiverter& operator=(const ClassicCodeDiverter&) = delete;

    CG::Fcn* getFcn() const noexcept { return mFcn; }

private:
    XCGCG::CGIR_Block_IF* mBlock;
    CG::Cfg* mSavedTarget;
    CG::Fcn* mFcn;
};

} // namespace vnmsg
