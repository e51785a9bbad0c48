#pragma once
// The observers of one send port (SensorIntrf) and the prepared call of one observer
// (VNFcnObserverExec). During simulation the sensor hands every message that leaves the port to
// its active observers: the payload is copied into the observer's output signal and its observing
// function is run through the messages service.

#include "buildinfo/vn_export.hpp"
#include "langblocks/message/ObserverIntrf.hpp"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class MessagesContext;
class VNBlock;
class VNExecBlock;
struct vnChecksumInfoRec;

namespace vnmsg {

class VN_EXPORT VNFcnObserverExec {
public:
    VNFcnObserverExec(void* execHandle, std::string functionName, MessagesContext* messages);
    VNFcnObserverExec(const VNFcnObserverExec&) = delete;
    VNFcnObserverExec& operator=(const VNFcnObserverExec&) = delete;
    virtual ~VNFcnObserverExec();
    // Has the messages service run the observing function in the task.
    virtual void execute(int taskId);

    void* execHandle = nullptr;
    std::string functionName;
    MessagesContext* messages = nullptr;
};

class VN_EXPORT SensorIntrf {
public:
    explicit SensorIntrf(VNBlock* owner = nullptr) : ownerBlock(owner) {}
    SensorIntrf(const SensorIntrf&) = delete;
    SensorIntrf& operator=(const SensorIntrf&) = delete;
    virtual ~SensorIntrf();
    // Copies the payload to every active observer's output and runs its observing function, in
    // observer order; the first call prepares the observers (startSensor).
    virtual void runSensor(const void* payload);

    // Prepares one call per observer that is active now; runs once per sensor. An active observer
    // whose block has no execution block with an output, or whose context block has no messages
    // service, throws the internal-error diagnostic and leaves the sensor unprepared.
    void startSensor();
    // Adds the observing-function names of the observers whose context block is not disabled.
    void addToStructuralChecksum(const VNBlock* block, vnChecksumInfoRec* rec) const;

    // Whether the observer and its context block are both in the sorted execution order.
    static bool isActiveObserver(const ObserverIntrf* observer);

    ObserverSet observers;
    VNBlock* ownerBlock = nullptr;
    bool started = false;
    std::vector<std::pair<VNExecBlock*, std::unique_ptr<VNFcnObserverExec>>> execs;
};

} // namespace vnmsg
