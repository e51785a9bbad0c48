/*
 * Fills the per-port gateway and sensor tables and answers for them whether a port is being
 * observed and what its observers add to the checksum.
 */
#include "langblocks/message/SendIntrf.hpp"

#include "langblocks/message/SensorIntrf.hpp"

#include <algorithm>

namespace vnmsg {

SendIntrf::~SendIntrf() = default;

void SendIntrf::initialize(unsigned long n)
{
    // Clearing first matters, because resize alone would keep the entries already stored below n.
    gateways.clear();
    sensors.clear();
    gateways.resize(n);
    sensors.resize(n);
}

bool SendIntrf::inlineSensorOutputs(unsigned long i) const
{
    const SensorIntrf* sensor = sensors[i].get();
    return sensor != nullptr && std::any_of(sensor->observers.begin(), sensor->observers.end(),
                                            [](const ObserverIntrf* o) { return SensorIntrf::isActiveObserver(o); });
}

void SendIntrf::addToStructuralChecksum(const VNBlock* block, vnChecksumInfoRec* rec) const
{
    for (const auto& sensor : sensors) {
        if (sensor) {
            sensor->addToStructuralChecksum(block, rec);
        }
    }
}

SFcnSendIntrf::~SFcnSendIntrf() = default;

} // namespace vnmsg
