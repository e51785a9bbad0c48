/*
 * Delivers the payloads leaving a send port to the blocks that observe it. The first runSensor
 * call goes through startSensor, which turns the observers active at that moment into pairs of
 * execution block and prepared call. Later runs walk that list without consulting the observer set
 * again, so observers added afterwards are not served. For each pair the payload is copied into
 * output 0 before the observing function runs, so the function finds the new message in its
 * signal.
 */
#include "langblocks/message/SensorIntrf.hpp"

#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/blockcore/MessagesContext.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/blockcore/VNExecBlock.hpp"
#include "platform/blockdiagram/checksums/vnChecksumInfoRec.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"

#include <cstring>

namespace vnmsg {

namespace {

[[noreturn]] void fail(const char* what)
{
    vnsvThrowIExceptionFromDiagnostic(vnsvCreateDiagnosticFromMessageID(Vantric::General::InternalError(what)));
}

const VNBlock* blockOf(const ObserverIntrf* observer)
{
    // Cross-casts from the observer interface; an observer that is not a VNBlock gives null and
    // therefore counts as inactive.
    return dynamic_cast<const VNBlock*>(observer);
}

} // namespace

VNFcnObserverExec::VNFcnObserverExec(void* handle, std::string name, MessagesContext* context)
    : execHandle(handle), functionName(std::move(name)), messages(context)
{
}

VNFcnObserverExec::~VNFcnObserverExec() = default;

void VNFcnObserverExec::execute(int taskId)
{
    messages->callObservingFunction(execHandle, functionName, taskId);
}

SensorIntrf::~SensorIntrf() = default;

bool SensorIntrf::isActiveObserver(const ObserverIntrf* observer)
{
    const VNBlock* block = observer == nullptr ? nullptr : blockOf(observer);
    return block != nullptr && observer->contextBlock != nullptr && observer->contextBlock->getCompSortedOrderIndex() >= 0 &&
           block->getCompSortedOrderIndex() >= 0;
}

void SensorIntrf::startSensor()
{
    if (started) {
        return;
    }
    // Stays set even when no observer is active, so later messages return at once through the
    // empty list.
    started = true;
    try {
        for (ObserverIntrf* observer : observers) {
            if (!isActiveObserver(observer)) {
                continue;
            }
            const VNBlock* block = blockOf(observer);
            VNExecBlock* exec = block->getSimBlockForBlock();
            if (exec == nullptr || exec->getOutputSignal(0) == nullptr || block->getGrNumOutputPorts() < 1) {
                fail("SensorIntrf::startSensor: an active observer has no execution block with an output");
            }
            auto* messages = dynamic_cast<MessagesContext*>(observer->contextBlock->getContextService("MessagesContext"));
            if (messages == nullptr) {
                fail("SensorIntrf::startSensor: the observer's context block has no messages service");
            }
            execs.emplace_back(exec, std::make_unique<VNFcnObserverExec>(exec->getRunTimeHandle(), observer->functionName,
                                                                           messages));
        }
    } catch (...) {
        // Half a preparation would leave observers silently unserved: the next run tries again.
        execs.clear();
        started = false;
        throw;
    }
}

void SensorIntrf::runSensor(const void* payload)
{
    startSensor();
    if (execs.empty()) {
        return;
    }
    const int taskId = ownerBlock == nullptr ? 0 : ownerBlock->getCompTidForSingleRuntimeRateBlock();
    for (const auto& [exec, call] : execs) {
        const vnSimPortSignal& out = *exec->getOutputSignal(0);
        const VNCompPortRecord& port = exec->getOwningBlock()->getCompOutputPortRecord(0);
        long count = 0;
        if (port.dimensionsMode == 1) {
            // The current size: one value per compiled dimension (none: a single element).
            const int numDims = port.dims.getNumDims();
            count = 1;
            // Current sizes of 2 and 3 give 6 elements. A current size of 0 gives 0: the copy
            // below is skipped, yet the observing function still runs.
            for (int i = 0; i < numDims && out.currentDims != nullptr && i < out.numCurrentDims; ++i) {
                count *= out.currentDims[i];
            }
        } else {
            count = port.getCompositeWidth();
        }
        if (count > 0 && payload != nullptr && out.address != nullptr) {
            // The payload carries no length, so the caller has to supply at least this many bytes:
            // 6 elements of size 8 read 48.
            std::memcpy(out.address, payload, static_cast<std::size_t>(count) * out.elementSize);
        }
        call->execute(taskId);
    }
}

void SensorIntrf::addToStructuralChecksum(const VNBlock* block, vnChecksumInfoRec* rec) const
{
    for (const ObserverIntrf* observer : observers) {
        if (observer != nullptr) {
            observer->addToStructuralChecksum(block, rec);
        }
    }
}

} // namespace vnmsg
