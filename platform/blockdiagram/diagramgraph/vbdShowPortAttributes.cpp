#include "platform/blockdiagram/diagramgraph/vbdShowPortAttributes.hpp"

#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"

void vbd_ShowPortDataTypesForUserOnError(VNRootBD* diagram, bool show)
{
    if (diagram != nullptr) {
        diagram->recordPortAttributeDisplay(VNRootBD::PORT_DISPLAY_DATA_TYPES, show);
    }
}

void vbd_ShowPortUnitsForUserOnError(VNRootBD* diagram, bool show)
{
    if (diagram != nullptr) {
        diagram->recordPortAttributeDisplay(VNRootBD::PORT_DISPLAY_UNITS, show);
    }
}
