#include "langblocks/message/SendIntrf.hpp"

namespace vnmsg {

SendIntrf::~SendIntrf() = default;

void SendIntrf::initialize(unsigned long n)
{
    gateways.clear();
    sensors.clear();
    gateways.resize(n);
    sensors.resize(n);
}

SFcnSendIntrf::~SFcnSendIntrf() = default;

} // namespace vnmsg
