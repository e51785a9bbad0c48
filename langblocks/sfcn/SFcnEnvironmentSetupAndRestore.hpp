#pragma once
// The execution environment of S-function code, set up for one call and restored after it: the
// current graph with the S-function block as its current block, the S-function's language
// workspace, and the crash listener that explains a segmentation violation inside the S-function.
// Guards nest strictly; they must not interleave.

#include "buildinfo/vn_export.hpp"
#include "platform/dxruntime/foundation/SegvCleanup.hpp"
#include "platform/dxruntime/interp/NatxWorkspace.hpp"

class vnGraph;
struct vnSFcnInfo;

class VN_EXPORT SFcnEnvironmentSetupAndRestore {
public:
    explicit SFcnEnvironmentSetupAndRestore(vnSFcnInfo* info);
    ~SFcnEnvironmentSetupAndRestore();
    SFcnEnvironmentSetupAndRestore(const SFcnEnvironmentSetupAndRestore&) = delete;
    SFcnEnvironmentSetupAndRestore& operator=(const SFcnEnvironmentSetupAndRestore&) = delete;

    // Puts back the listener, the current graph, the graph's current block and the workspace.
    void restore();
    bool isRestored() const noexcept { return mRestored; }

private:
    vnGraph* mPreviousGraph = nullptr;
    vnGraph* mBlockGraph = nullptr;
    double mPreviousCurrentBlockHandle = 0.0;
    mnExceptionListener mPreviousListener = nullptr;
    NatxWorkspaceRestorerPtr mWorkspaceRestorer;
    bool mRestored = false;
};

// The listener installed while S-function code runs: prints what the crash of the current block's
// S-function most likely means.
VN_EXPORT void SFcnExceptionListener();
