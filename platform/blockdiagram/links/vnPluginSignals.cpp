/*
 * Appends runs to a log that has no lock, so its users must stay on one thread. recordedSignalRuns
 * hands out the live log, not a copy: a later run can invalidate iterators into it.
 */
#include "platform/blockdiagram/links/vnPluginSignals.hpp"

#include "platform/blockdiagram/blockcore/VNBlock.hpp"

namespace vnplugin {

namespace {

std::vector<SignalRun>& runs()
{
    static std::vector<SignalRun> log;
    return log;
}

} // namespace

void RunUpdateDiagramBadgesNotifySignals(int event, double blockHandle)
{
    runs().push_back(SignalRun{event, {blockHandle}});
}

// --- block replacement
void RunUpdateReplacedBlockSignals(int event, VNBlock* oldBlock, VNBlock* newBlock)
{
    if (oldBlock == nullptr || newBlock == nullptr) {
        return;
    }
    // Handles are stored as numbers, so the entry outlives both blocks.
    runs().push_back(SignalRun{event, {oldBlock->getHandle(), newBlock->getHandle()}});
}

const std::vector<SignalRun>& recordedSignalRuns() noexcept
{
    return runs();
}

void clearRecordedSignalRuns() noexcept
{
    runs().clear();
}

} // namespace vnplugin
