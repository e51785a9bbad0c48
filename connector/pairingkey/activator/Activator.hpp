#pragma once
// The activator of the pairing-key bundle: while the bundle runs it offers the four pairing-key
// services as dynamic services. The HTTP, length-check and web-socket providers are registered in
// the framework while a Connector and a Configuration store are, and with that Connector (at
// "connector/v1/pairingKey", ".../lengthCheck", ".../bayeux") while a consumer holds them; the
// route provider is registered while an HttpRouter is, and adds the two pairing-key routes while a
// consumer holds it.
//
// The routes' chains are the connector's own for these routes: they begin with the local-host
// filter and the nonce check, so a paired client reaches the pairing-key stages only from this
// machine and with a nonce, whoever built the stages. Without those two stages the routes serve
// nobody.

#include "buildinfo/vn_export.hpp"
#include "connector/pairingkey/activator/us_common/Watcher.hpp"
#include "platform/connector/Address.hpp"
#include "platform/microservices/BundleActivator.hpp"
#include "platform/microservices/BundleContext.hpp"

#include <list>
#include <memory>

namespace connector::pairing_key {

class VN_EXPORT Activator : public us::BundleActivator {
public:
    Activator();
    ~Activator() override;

    void Start(us::BundleContext* context) override;
    void Stop(us::BundleContext* context) override;

    // The chains of "/messageservice/json/pairingkey" and "/messageservice/async/pairingkey".
    static Address jsonChain();
    static Address asyncChain();

    // How many watchers the bundle holds (four while started).
    std::size_t watcherCount() const noexcept { return watchers.size(); }

private:
    void dropWatchers() noexcept;

    std::list<std::shared_ptr<us_common::Watcher>> watchers;
};

} // namespace connector::pairing_key
