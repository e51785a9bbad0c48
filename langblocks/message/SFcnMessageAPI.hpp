#pragma once
// The S-function message API: the four message objects an S-function block keeps in its record
// (send interface, receive interface, message executor, local-queue interface), made on demand and
// never replaced, and the simulation state of its local queues.

#include "buildinfo/vn_export.hpp"

class VNBlock;
struct SFcnRec;
struct dxArray_tag;

namespace vnmsg {
class LocalQueueIntrf;
class MsgExec;
class SFcnReceiveIntrf;
class SFcnSendIntrf;
} // namespace vnmsg

VN_EXPORT bool SFcnHasMessageSendPorts(const VNBlock* block);
VN_EXPORT bool SFcnHasMessageReceivePorts(const VNBlock* block);
VN_EXPORT bool SFcnHasMessageLocalQueues(const VNBlock* block);

VN_EXPORT vnmsg::SFcnSendIntrf* SFcnGetSendMsgAPI(SFcnRec* rec);
VN_EXPORT vnmsg::SFcnSendIntrf* SFcnGetSendMsgAPI(VNBlock* block);
VN_EXPORT vnmsg::SFcnReceiveIntrf* SFcnGetRxMsgAPI(SFcnRec* rec);
VN_EXPORT vnmsg::SFcnReceiveIntrf* SFcnGetRxMsgAPI(VNBlock* block);
VN_EXPORT vnmsg::MsgExec* SFcnGetMsgExecAPI(SFcnRec* rec);
VN_EXPORT vnmsg::MsgExec* SFcnGetMsgExecAPI(const VNBlock* block);
VN_EXPORT vnmsg::LocalQueueIntrf* SFcnGetLocalQueueMsgAPI(SFcnRec* rec);
VN_EXPORT vnmsg::LocalQueueIntrf* SFcnGetLocalQueueMsgAPI(VNBlock* block);

VN_EXPORT void SFcnCreateSendMessageAPIs(SFcnRec* rec);
VN_EXPORT void SFcnCreateReceiveMessageAPIs(SFcnRec* rec);
VN_EXPORT void SFcnCreateLocalQueueMessageAPIs(SFcnRec* rec);
// Empties the slots: send, receive, executor, local queues.
VN_EXPORT void SFcnDestroyMessageAPIs(SFcnRec* rec);

VN_EXPORT void SFcnSetDesMsgFlag(const VNBlock* block);
// Restore and read the simulation state of the S-function's local queues; nothing (null) without an
// executor, with the des flag set, or without local queues.
VN_EXPORT void SFcnSetMsgSimState(const VNBlock* block, const dxArray_tag* state);
VN_EXPORT dxArray_tag* SFcnGetMsgSimState(const VNBlock* block);
