/*
 * Records streamed signals in one process-wide repository instead of sending them anywhere. A
 * queue is created, configured, written to and terminated through the C functions, which find its
 * record by handle and do nothing when the handle is null or unknown. Terminating keeps the
 * record, so its samples and final result stay readable until the repository is cleared.
 */
#include "platform/blockdiagram/streamqueue/StreamQueue.hpp"

#include <cstring>

// A queue handle is the address of its record.
struct sgvQueue {};

namespace sgv {

bool QueueRecord::metaData(const std::string& key, std::int64_t* value) const
{
    // Searches from the back so that the latest entry wins: after adding 1 and then 2 under one
    // key, the answer is 2. When the key is missing, *value is left untouched.
    for (auto it = intMetaData.rbegin(); it != intMetaData.rend(); ++it) {
        if (it->first == key) {
            *value = it->second;
            return true;
        }
    }
    return false;
}

Repository& Repository::instance()
{
    static Repository repository;
    return repository;
}

QueueRecord* Repository::recordOf(const sgvQueue* queue) const noexcept
{
    // Newest first: a run writes to the queues it made last.
    for (auto it = mQueues.rbegin(); it != mQueues.rend(); ++it) {
        // Compares addresses without dereferencing the handle, so a handle from before a clear can
        // be looked up.
        if (reinterpret_cast<const sgvQueue*>(it->get()) == queue) {
            return it->get();
        }
    }
    return nullptr;
}

void Repository::clear()
{
    mEnumTypes.clear();
    mQueues.clear();
}

int Repository::addEnumType(EnumType type)
{
    // Ids start at 1 and follow the order of registration; after clear() they start at 1 again.
    type.id = static_cast<int>(mEnumTypes.size()) + 1;
    mEnumTypes.push_back(std::move(type));
    return mEnumTypes.back().id;
}

sgvQueue* Repository::addQueue(std::unique_ptr<QueueRecord> record)
{
    // The vector holds pointers, so a record keeps its address when the vector grows. Handles rely
    // on this, being that address.
    mQueues.push_back(std::move(record));
    return reinterpret_cast<sgvQueue*>(mQueues.back().get());
}

} // namespace sgv

namespace {

// A handle the repository no longer knows (it was cleared) is ignored like a null one.
sgv::QueueRecord* recordOf(sgvQueue* queue)
{
    return queue == nullptr ? nullptr : sgv::Repository::instance().recordOf(queue);
}

std::u16string text(const char16_t* s)
{
    return s == nullptr ? std::u16string() : std::u16string(s);
}

} // namespace

extern "C" {

int sgvAsyncRepoCreateEnumDataType(const char* typeName, const char* className, int numMembers, const int* values,
                                   const char* const* names)
{
    sgv::EnumType type;
    type.name = typeName == nullptr ? "" : typeName;
    type.className = className == nullptr ? "" : className;
    for (int i = 0; i < numMembers; ++i) {
        // Values and names are filled in for each member even when an array is null, so both lists
        // stay numMembers long and share an index.
        type.values.push_back(values == nullptr ? 0 : values[i]);
        type.names.emplace_back(names == nullptr || names[i] == nullptr ? "" : names[i]);
    }
    return sgv::Repository::instance().addEnumType(std::move(type));
}

sgvQueue* sgvAsyncRepoCreateAsyncioQueue(int typeId, const sgvBlockPathRecord* path, int a, int b, int c,
                                         const sgvDimsRecord* dims, int d, int e, const void* options)
{
    auto record = std::make_unique<sgv::QueueRecord>();
    // The type id is stored without checking that such a type is registered.
    record->typeId = typeId;
    if (path != nullptr) {
        for (int i = 0; i < path->numElements; ++i) {
            // Each pass adds to both lists, with empty text for what is missing, so that element i
            // and its sub-path stay paired.
            record->pathElements.push_back(text(path->elements == nullptr ? nullptr : path->elements[i]));
            record->elementSubPaths.push_back(text(path->subPaths == nullptr ? nullptr : path->subPaths[i]));
        }
        record->subPath = text(path->subPath);
        record->pathFlag = path->flag;
        record->blockName = text(path->blockName);
        record->blockId = path->id;
    }
    if (dims != nullptr) {
        for (int i = 0; i < dims->numDims; ++i) {
            record->dims.push_back(dims->dims == nullptr ? 0 : dims->dims[i]);
        }
    }
    record->creationArgs = {a, b, c, d, e};
    // Keeps whether options were given, not the pointer.
    record->hasOptions = options != nullptr;
    // Room for a run's verdicts, so that streaming does not allocate at every step.
    record->samples.reserve(4096);
    return sgv::Repository::instance().addQueue(std::move(record));
}

void sgvAsyncRepoSetSignalDomainType(sgvQueue* queue, const char* domainType)
{
    if (sgv::QueueRecord* r = recordOf(queue)) {
        r->domainType = domainType == nullptr ? "" : domainType;
    }
}

void sgvAsyncRepoAddIntMetaData(sgvQueue* queue, const char* key, std::int64_t value)
{
    if (sgv::QueueRecord* r = recordOf(queue)) {
        r->intMetaData.emplace_back(key == nullptr ? "" : key, value);
    }
}

void sgvSetQueueIsForVerifySignalStreaming(sgvQueue* queue, int on)
{
    if (sgv::QueueRecord* r = recordOf(queue)) {
        r->verifySignalStreaming = on != 0;
    }
}

void sgvDisableDataThinning(sgvQueue* queue)
{
    if (sgv::QueueRecord* r = recordOf(queue)) {
        r->dataThinningDisabled = true;
    }
}

void sgvBindQueueWithTestResult(sgvQueue* queue, const std::int32_t* result)
{
    if (sgv::QueueRecord* r = recordOf(queue)) {
        // Stores the pointer, not the value: the result must stay alive until the stream ends, and
        // what it holds at that moment becomes the final result.
        r->boundResult = result;
    }
}

void sgvWriteSignal(sgvQueue* queue, const void* value, double time)
{
    sgv::QueueRecord* r = recordOf(queue);
    if (r == nullptr || value == nullptr || r->terminated) {
        return;
    }
    std::int32_t v = 0;
    // Copies four bytes whatever the signal's type, so value must point to at least that many;
    // memcpy needs no alignment.
    std::memcpy(&v, value, sizeof v);
    r->samples.push_back(sgv::Sample{v, time});
}

void sgvTerminateStreaming(sgvQueue** queue)
{
    if (queue == nullptr) {
        return;
    }
    if (sgv::QueueRecord* r = recordOf(*queue)) {
        // The result is read before it is unbound. Without a bound result, hasFinalResult is left
        // as it was, which tells a missing result from a result of 0.
        if (r->boundResult != nullptr) {
            r->finalResult = *r->boundResult;
            r->hasFinalResult = true;
        }
        r->boundResult = nullptr;
        r->terminated = true;
    }
    *queue = nullptr;
}

} // extern "C"
