#pragma once
// The engine's propagation hook: the object the engine installs for every propagation run
// (vn_propagation::setPropCtx) and owns. The run asks it three things: whether a block of type 12
// wants another visit when the queue runs empty, that a run begins, and the diagnostic for data types
// that stayed under-specified.
//
// The mode is the run's attribute (0 unit, 1 data type, 2 complexity, 3 symbolic dimensions).

#include "buildinfo/vn_export.hpp"

class VNBlock;
class VNRootBD;
class vnsvDiagnosticImpl;

namespace vn_propagation {

class PropMgr;

class VN_EXPORT PropCtx {
public:
    virtual ~PropCtx();

    // Asked for a block of type 12 when the run's queue is empty; setting requeue makes the run queue
    // the block again.
    virtual void reconsiderBlock(VNBlock* block, int mode, PropMgr& run, bool& requeue) const = 0;
    // Told once at the start of every run, with the run's blocks.
    virtual void beginRun(VNBlock* const* blocks, int count) const = 0;
    // The diagnostic for the blocks whose data types the run could not determine, or null.
    virtual vnsvDiagnosticImpl* underSpecifiedDataTypesDiagnostic(VNBlock* const* blocks, int count,
                                                                  const VNRootBD& root) const = 0;
};

} // namespace vn_propagation
