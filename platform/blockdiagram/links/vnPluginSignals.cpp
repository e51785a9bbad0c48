#include "platform/blockdiagram/links/vnPluginSignals.hpp"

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

const std::vector<SignalRun>& recordedSignalRuns() noexcept
{
    return runs();
}

void clearRecordedSignalRuns() noexcept
{
    runs().clear();
}

} // namespace vnplugin
