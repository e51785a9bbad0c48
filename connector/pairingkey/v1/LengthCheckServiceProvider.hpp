#pragma once
// The container stage of the pairing-key JSON route: a paired client states the length of its
// pairing key in the property "pklen" (or "PKLEN") of the client-type message it sends in the
// container group "ClientType", and a request whose stated length differs from the configured key's
// fails with "Incorrect pairing key.". Requests without client-type information pass unchecked.
//
// Only the key's length is kept, following the option "connector.pairingKey.key". handle never
// blocks and never throws for what a client sent: it fails at once or returns the next stage's
// future.

#include "buildinfo/vn_export.hpp"
#include "connector/api/Future.hpp"
#include "connector/api/configuration/Configuration.hpp"
#include "connector/api/container/v1/ContainerRequest.hpp"
#include "connector/api/container/v1/ContainerResponse.hpp"
#include "connector/api/container/v1/ContainerServiceProvider.hpp"
#include "platform/connector/Address.hpp"
#include "platform/connector/Context.hpp"
#include "platform/connector/Message.hpp"
#include "platform/connector/reactive_streams/Canceller.hpp"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace connector::pairing_key::v1 {

class VN_EXPORT LengthCheckServiceProvider : public container::v1::ContainerServiceProvider {
public:
    // Follows the key through configuration; without a store the length stays 0.
    explicit LengthCheckServiceProvider(std::shared_ptr<configuration::Configuration> configuration);
    // A provider for a fixed key; no option is followed.
    explicit LengthCheckServiceProvider(const std::string& key);
    ~LengthCheckServiceProvider() override;

    Future<std::unique_ptr<Message>> handle(std::unique_ptr<container::v1::ContainerRequest>&& request,
                                            Address&& address, std::shared_ptr<Context>&& context) override;
    Future<std::unique_ptr<Message>> handle(std::unique_ptr<container::v1::ContainerResponse>&& response,
                                            Address&& address, std::shared_ptr<Context>&& context) override;

private:
    std::vector<std::shared_ptr<reactive_streams::Canceller>> cancellers;
    std::atomic<std::uint64_t> keyLength{0};
};

} // namespace connector::pairing_key::v1
