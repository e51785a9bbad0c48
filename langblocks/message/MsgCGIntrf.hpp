#pragma once
// What message-block code constructors need of the message run time in generated code: the library
// functions of the message run time (intrinsic 76 of the code generator's function library, one
// operation code each). Each lookup answers the library function, or null when the library has none.
// The first input of every function is the message manager.

#include "buildinfo/vn_export.hpp"

class VNBlock;
namespace CG {
class CoreConstructionFacade;
class Fcn;
class Var;
} // namespace CG

namespace vnmsg {

class VN_EXPORT MsgCGIntrf {
public:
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

    // The variable that holds the id of the queue block's queue (its work vector `dworkIndex`) as
    // seen from the block's code: the messages service's, else the one recorded for the queue
    // block's work vector. None is a broken invariant: reported ("dstStateVar"), null answered.
    static CG::Var* getSharedQueueIdDworkArgVar(const VNBlock* block, const VNBlock* queueBlock, int dworkIndex);
};

} // namespace vnmsg
