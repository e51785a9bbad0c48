#pragma once
// The recording graphical engine context: getArrangeableHierarchy is logged in `rec` and answered
// by its script, or by the hierarchy read from the diagram (ArrangeableHierarchy::fromDiagram).

#include "platform/blockdiagram/diagramgraph/VNGrEngineContext.hpp"
#include "platform/testing/CallRecorder.hpp"

namespace vntest {

class RecordingGrEngineContext : public vngr::VNGrEngineContext {
public:
    CallRecorder rec;

    vntopo::ArrangeableHierarchy getArrangeableHierarchy(const VNRootBD* diagram) override;
};

} // namespace vntest
