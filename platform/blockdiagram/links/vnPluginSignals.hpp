#pragma once
// The editor plug-ins' notification signals that library-link updates run: each announces an event
// number with the handles of the objects concerned to the plug-ins listening for it.
//
// This stand-in records each run, in order, in one process-wide log (the engine runs them on its
// own thread).

#include "buildinfo/vn_export.hpp"

#include <vector>

class VNBlock;

namespace vnplugin {

// A run of a signal: its event number and the handles it announced.
struct VN_EXPORT SignalRun {
    int event = 0;
    std::vector<double> handles;
};

// The diagram badges of the block (by handle) may have changed (event 52).
VN_EXPORT void RunUpdateDiagramBadgesNotifySignals(int event, double blockHandle);

// --- block replacement
// The old block was replaced by the new one (event 55); announced with the handles the two blocks
// have at the call, old first. A null block announces nothing.
VN_EXPORT void RunUpdateReplacedBlockSignals(int event, VNBlock* oldBlock, VNBlock* newBlock);

// ---- the recording -----------------------------------------------------------------------------
VN_EXPORT const std::vector<SignalRun>& recordedSignalRuns() noexcept;
VN_EXPORT void clearRecordedSignalRuns() noexcept;

} // namespace vnplugin
