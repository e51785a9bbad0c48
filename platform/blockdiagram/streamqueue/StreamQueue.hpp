#pragma once
// The simulation-data repository's streaming library: C functions through which a block streams one
// signal per queue (type, block path, dimensions), attaches metadata to it and ends the stream.
//
// The stand-in keeps everything in one in-memory repository of the process (`sgv::Repository`),
// which tests read: the enumeration types, and per queue its settings, metadata, written samples,
// the bound test result and the value read from it when the stream ended. Calls on a null queue do
// nothing.

#include "buildinfo/vn_export.hpp"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

// The block a queue streams for: its path elements from the top model (element i is
// elements[i], with sub-path subPaths[i]), the sub-path inside the last one, the element count, the
// repository's flag, the block's name and a 64-bit identifier.
struct VN_EXPORT sgvBlockPathRecord {
    const char16_t* const* elements = nullptr;
    const char16_t* subPath = nullptr;
    const char16_t* const* subPaths = nullptr;
    int numElements = 0;
    int flag = 0;
    const char16_t* blockName = nullptr;
    std::uint64_t id = 0;
};

// Signal dimensions of a queue.
struct VN_EXPORT sgvDimsRecord {
    int numDims = 0;
    const int* dims = nullptr;
};

struct sgvQueue;

extern "C" {
// Registers an integer enumeration type (members in order); answers its type id.
VN_EXPORT int sgvAsyncRepoCreateEnumDataType(const char* typeName, const char* className, int numMembers,
                                             const int* values, const char* const* names);
// A new queue of the type for the block; the integers and the options are the repository's (kept).
VN_EXPORT sgvQueue* sgvAsyncRepoCreateAsyncioQueue(int typeId, const sgvBlockPathRecord* path, int a, int b, int c,
                                                   const sgvDimsRecord* dims, int d, int e, const void* options);
VN_EXPORT void sgvAsyncRepoSetSignalDomainType(sgvQueue* queue, const char* domainType);
VN_EXPORT void sgvAsyncRepoAddIntMetaData(sgvQueue* queue, const char* key, std::int64_t value);
VN_EXPORT void sgvSetQueueIsForVerifySignalStreaming(sgvQueue* queue, int on);
VN_EXPORT void sgvDisableDataThinning(sgvQueue* queue);
// Binds the queue to a test result the repository may read while the queue lives.
VN_EXPORT void sgvBindQueueWithTestResult(sgvQueue* queue, const std::int32_t* result);
// Writes one 32-bit sample at the time.
VN_EXPORT void sgvWriteSignal(sgvQueue* queue, const void* value, double time);
// Ends the stream: the bound result is read one last time and unbound; the handle becomes null.
VN_EXPORT void sgvTerminateStreaming(sgvQueue** queue);
}

namespace sgv {

struct VN_EXPORT EnumType {
    int id = 0;
    std::string name;
    std::string className;
    std::vector<int> values;
    std::vector<std::string> names;
};

struct VN_EXPORT Sample {
    std::int32_t value = 0;
    double time = 0.0;
};

// What the repository holds of one queue.
struct VN_EXPORT QueueRecord {
    int typeId = 0;
    std::vector<std::u16string> pathElements;
    std::u16string subPath;
    std::vector<std::u16string> elementSubPaths;
    int pathFlag = 0;
    std::u16string blockName;
    std::uint64_t blockId = 0;
    std::vector<int> dims;
    std::vector<int> creationArgs; // a, b, c, d, e as given
    bool hasOptions = false;
    std::string domainType;
    // Metadata in the order added (a key added again keeps both entries).
    std::vector<std::pair<std::string, std::int64_t>> intMetaData;
    bool verifySignalStreaming = false;
    bool dataThinningDisabled = false;
    const std::int32_t* boundResult = nullptr;
    std::vector<Sample> samples;
    bool terminated = false;
    bool hasFinalResult = false;
    std::int32_t finalResult = 0; // the bound result as read when the stream ended

    // The last value added under the key (false when none).
    bool metaData(const std::string& key, std::int64_t* value) const;
};

class VN_EXPORT Repository {
public:
    static Repository& instance();

    const std::vector<EnumType>& enumTypes() const noexcept { return mEnumTypes; }
    // Queues in creation order.
    std::size_t numQueues() const noexcept { return mQueues.size(); }
    QueueRecord& queue(std::size_t i) { return *mQueues.at(i); }
    // The record behind a handle (null for a handle the repository did not make).
    QueueRecord* recordOf(const sgvQueue* queue) const noexcept;
    // Forgets every type and queue (a test starts from an empty repository). Handles made before
    // become unknown.
    void clear();

    // For the C functions.
    int addEnumType(EnumType type);
    sgvQueue* addQueue(std::unique_ptr<QueueRecord> record);

private:
    std::vector<EnumType> mEnumTypes;
    std::vector<std::unique_ptr<QueueRecord>> mQueues;
};

} // namespace sgv
