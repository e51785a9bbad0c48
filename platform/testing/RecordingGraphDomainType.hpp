#pragma once
// The recording domain-type object of a graph: every operation is logged in `rec` and answered by
// its script, or by 0, false, nothing or null (locateSegmentSnapPoint leaves the snap point as it is).
//
// Adding an operation: declare it in vnGraphDomainType, then add its one-line override here,
// `return rec.call<R>("name", default, args...);`.

#include "platform/blockdiagram/diagramgraph/vnGraphDomainType.hpp"
#include "platform/testing/CallRecorder.hpp"

namespace vntest {

class RecordingGraphDomainType : public vnGraphDomainType {
public:
    CallRecorder rec;

    int handleToCursorShape(const VNBlock* block, int handle) override;
    void drawHandles(const VNBlock* block) override;
    bool isPointOnBlock(const VNBlock* block, const krpoint& point) override;
    bool locateSegmentSnapPoint(const VNBlock* block, const krpoint& point, const DomainPortType& type,
                                vnSnapPoint& snap) override;
    vnPort* createPortAtPoint(VNBlock* block, const krpoint& point, const DomainPortType& type) override;
};

} // namespace vntest
