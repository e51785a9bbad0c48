#include "platform/testing/RecordingDataTypeBlockContext.hpp"

#include "platform/blockdiagram/buses/VnSigHierInfoIter.hpp"

namespace vntest {

int RecordingDataTypeBlockContext::getNumExpandedBusSignals(const VnSigHierInfoIter* it) const
{
    return rec.call<int>("getNumExpandedBusSignals", [&] { return it == nullptr ? 0 : it->getNumLeafSignals(); }, it);
}

const VnSigHierInfo* RecordingDataTypeBlockContext::getExpandedBusInfo(const VnSigHierInfoIter* it) const
{
    return rec.call<const VnSigHierInfo*>(
        "getExpandedBusInfo", [&] { return it == nullptr ? nullptr : it->getNode(); }, it);
}

} // namespace vntest
