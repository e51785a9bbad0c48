#pragma once
// The send side of a block's message ports: one gateway and one sensor per output port.

#include "buildinfo/vn_export.hpp"
#include "langblocks/message/Gateways.hpp"

#include <boost/shared_ptr.hpp>

#include <memory>
#include <vector>

class VNBlock;
struct vnChecksumInfoRec;

namespace vnmsg {

class SensorIntrf;

class VN_EXPORT SendIntrf {
public:
    virtual ~SendIntrf();

    // Discards every gateway and sensor; then n empty ports.
    void initialize(unsigned long n);
    boost::shared_ptr<SensorIntrf> getSensor(unsigned long i) const { return sensors[i]; }
    void setSensor(unsigned long i, boost::shared_ptr<SensorIntrf> sensor) { sensors[i] = std::move(sensor); }
    // Takes the gateway over; the one bound before is destroyed.
    void bindOutputPortGateway(unsigned long i, std::unique_ptr<SendGateway> gateway) { gateways[i] = std::move(gateway); }
    SendGateway* getSendGateway(unsigned long i) const { return gateways[i].get(); }
    // Whether port i has a sensor with an active observer (its outputs are then kept for them).
    bool inlineSensorOutputs(unsigned long i) const;
    // Adds the observing functions of every port's observers, port by port.
    void addToStructuralChecksum(const VNBlock* block, vnChecksumInfoRec* rec) const;

    std::vector<std::unique_ptr<SendGateway>> gateways;
    std::vector<boost::shared_ptr<SensorIntrf>> sensors;
};

class VN_EXPORT SFcnSendIntrf : public SendIntrf {
public:
    ~SFcnSendIntrf() override;
};

} // namespace vnmsg
