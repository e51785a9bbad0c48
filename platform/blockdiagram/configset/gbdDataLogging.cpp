#include "platform/blockdiagram/configset/gbdDataLogging.hpp"

#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramSimParams.hpp"

bool gbd_SignalLogging(const VNRootBD* diagram)
{
    return vnBlockDiagramSimParams::valueOr<bool>(diagram, "SignalLogging", false);
}

int gbd_SignalLoggingSaveFormat(const VNRootBD* diagram)
{
    return vnBlockDiagramSimParams::valueOr<int>(diagram, "SignalLoggingSaveFormat", 0);
}

bool gbd_SignalLoggingLegacyTimeseriesFormat(const VNRootBD* diagram)
{
    return gbd_SignalLoggingSaveFormat(diagram) == GBD_SAVE_FORMAT_LEGACY_TIMESERIES;
}

bool gbd_SignalLoggingDatasetFormat(const VNRootBD* diagram)
{
    return gbd_SignalLoggingSaveFormat(diagram) == GBD_SAVE_FORMAT_DATASET;
}

bool gbd_SaveState_fromConfigSet(const VNRootBD* diagram, int)
{
    return vnBlockDiagramSimParams::valueOr<bool>(diagram, "SaveState", false);
}

bool gbd_SaveFinalState(const VNRootBD* diagram, int)
{
    return vnBlockDiagramSimParams::valueOr<bool>(diagram, "SaveFinalState", false);
}

int gbd_SaveFormat(const VNRootBD* diagram, int)
{
    return vnBlockDiagramSimParams::valueOr<int>(diagram, "SaveFormat", 0);
}
