/*
 * Logs propagation hook calls and changes nothing by default, turning reference parameters into
 * pointers first.
 */
#include "platform/testing/RecordingPropCtx.hpp"

#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"

namespace vntest {

void RecordingPropCtx::reconsiderBlock(VNBlock* block, int mode, vn_propagation::PropMgr& run, bool& requeue) const
{
    // The address lets a script write the caller's own flag; it is valid during the call.
    bool* out = &requeue;
    vn_propagation::PropMgr* manager = &run;
    rec.call<void>("reconsiderBlock", none, block, mode, manager, out);
}

void RecordingPropCtx::beginRun(VNBlock* const* blocks, int count) const
{
    rec.call<void>("beginRun", none, blocks, count);
}

vnsvDiagnosticImpl* RecordingPropCtx::underSpecifiedDataTypesDiagnostic(VNBlock* const* blocks, int count,
                                                                        const VNRootBD& root) const
{
    // Scripts read the root as argument 2, a const VNRootBD pointer.
    const VNRootBD* diagram = &root;
    return rec.call<vnsvDiagnosticImpl*>("underSpecifiedDataTypesDiagnostic", nullptr, blocks, count, diagram);
}

} // namespace vntest
