#include "platform/testing/RecordingGrEngineContext.hpp"

#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"

namespace vntest {

vntopo::ArrangeableHierarchy RecordingGrEngineContext::getArrangeableHierarchy(const VNRootBD* diagram)
{
    return rec.call<vntopo::ArrangeableHierarchy>(
        "getArrangeableHierarchy",
        [&] { return diagram == nullptr ? vntopo::ArrangeableHierarchy() : vntopo::ArrangeableHierarchy::fromDiagram(*diagram); },
        diagram);
}

} // namespace vntest
