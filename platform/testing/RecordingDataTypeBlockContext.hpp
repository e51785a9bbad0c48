#pragma once
// The recording data-type service ("DataTypeBlockContext"): every operation is logged in `rec` and
// answered by its script, or by the default noted here.
//   getNumExpandedBusSignals  the leaf signals below the position (0 without one)
//   getExpandedBusInfo        the position's node
// Enter it as the block context's service: `b.blockContext().services["DataTypeBlockContext"] = &dt;`.

#include "platform/blockdiagram/blockcore/DataTypeBlockContext.hpp"
#include "platform/testing/CallRecorder.hpp"

namespace vntest {

class RecordingDataTypeBlockContext : public DataTypeBlockContext {
public:
    mutable CallRecorder rec;

    int getNumExpandedBusSignals(const VnSigHierInfoIter* it) const override;
    const VnSigHierInfo* getExpandedBusInfo(const VnSigHierInfoIter* it) const override;
};

} // namespace vntest
