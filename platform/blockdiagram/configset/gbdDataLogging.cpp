#include "platform/blockdiagram/configset/gbdDataLogging.hpp"

#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramSimParams.hpp"

namespace {

template <class T>
T simParamOr(const VNRootBD* diagram, const char* name, T fallback)
{
    if (diagram == nullptr) {
        return fallback;
    }
    const T* value = boost::any_cast<T>(&vnBlockDiagramSimParams::of(*diagram).get(name));
    return value == nullptr ? fallback : *value;
}

} // namespace

bool gbd_SignalLogging(const VNRootBD* diagram)
{
    return simParamOr<bool>(diagram, "SignalLogging", false);
}

int gbd_SignalLoggingSaveFormat(const VNRootBD* diagram)
{
    return simParamOr<int>(diagram, "SignalLoggingSaveFormat", 0);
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
    return simParamOr<bool>(diagram, "SaveState", false);
}

bool gbd_SaveFinalState(const VNRootBD* diagram, int)
{
    return simParamOr<bool>(diagram, "SaveFinalState", false);
}

int gbd_SaveFormat(const VNRootBD* diagram, int)
{
    return simParamOr<int>(diagram, "SaveFormat", 0);
}
