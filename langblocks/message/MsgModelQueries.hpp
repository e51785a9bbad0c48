#pragma once
// Questions about the messages of a whole model: pools and queues (answered by the messages service
// of the block's diagram), whether a block's message buffers are used at all, which data types may
// be a message payload, and whether a set of blocks runs at one rate.

#include "buildinfo/vn_export.hpp"

#include <cstdint>
#include <map>
#include <vector>

class VNBlock;
namespace VNTypeSys {
class DataTypeTable;
}

namespace vnmsg {

class QueueIntrfBase;

// Built-in and enumerated types, structures (through aliases) and, with string support on, strings.
// The id -1 is never looked up in the table.
VN_EXPORT bool IsSupportedMessagePayloadDataType(const VNTypeSys::DataTypeTable* table, int dataTypeId);
// Out-of-range ports give false.
VN_EXPORT bool IsUnusedMessageInputBuffer(const VNBlock* block, int port);
VN_EXPORT bool IsUnusedMessageOutputBuffer(const VNBlock* block, int port);
// Ground blocks are ignored; true when the others' rates agree pairwise in list order.
VN_EXPORT bool CheckSampleTimeEquality(const std::vector<const VNBlock*>& blocks);

// Forwarded to the messages service with the block's diagram.
VN_EXPORT std::int32_t GetNumMemPoolsInModel(const VNBlock* block);
VN_EXPORT std::int32_t GetNumMsgQueuesInModel(const VNBlock* block);
VN_EXPORT std::int32_t GetNumInternalMsgQueuesInModel(const VNBlock* block);
VN_EXPORT double GetMemPoolNumUnitsInModel(const VNBlock* block, unsigned long pool);
VN_EXPORT std::uint64_t GetMemPoolDataSizeInModel(const VNBlock* block, unsigned long pool);
VN_EXPORT std::int32_t GetMemPoolDataTypeInModel(const VNBlock* block, unsigned long pool);
VN_EXPORT std::int32_t GetMemPoolComplexWidthInModel(const VNBlock* block, unsigned long pool);
VN_EXPORT bool PoolNeedsMalloc(const VNBlock* block, int pool);
VN_EXPORT std::int32_t GetMemPoolDWorkId(const VNBlock* block, int pool);
VN_EXPORT void SetMemPoolDWorks(const VNBlock* block, std::map<int, int>& dworks);
VN_EXPORT std::vector<VNBlock*> GetImplicitQueuesInModel(const VNBlock* block);
VN_EXPORT std::vector<VNBlock*> GetLocalQueuesInModel(const VNBlock* block);
VN_EXPORT std::vector<VNBlock*> GetMultirateQueuesInModel(const VNBlock* block);
VN_EXPORT void GetWirelessQueuesInModel(const VNBlock* block, std::vector<VNBlock*>& queues);
// The simulation mode of the compiled diagram's root diagram (0 before compilation).
VN_EXPORT int GetSimulationMode(const VNBlock* block);
VN_EXPORT bool OKToEliminateSensorBlockInXCG(const VNBlock* block);

// A Model block's referenced-model interface, an S-function's local queues, or the block itself as
// a queue; null for any other block.
VN_EXPORT QueueIntrfBase* GetQueueIntrf(VNBlock* block);

} // namespace vnmsg
