#include "connector/pairingkey/v1/LengthCheckServiceProvider.hpp"

#include "connector/api/configuration/OptionValue.hpp"
#include "connector/api/information/v1/ClientType.hpp"
#include "connector/pairingkey/OptionFollowing.hpp"
#include "connector/pairingkey/PairingKeyOptions.hpp"

#include <boost/variant/get.hpp>

#include <stdexcept>
#include <utility>

namespace connector::pairing_key::v1 {

namespace {

const std::string& clientTypeGroup()
{
    static const std::string name = "ClientType";
    return name;
}

const std::string& lowerLengthProperty()
{
    static const std::string name = "pklen";
    return name;
}

const std::string& upperLengthProperty()
{
    static const std::string name = "PKLEN";
    return name;
}

Future<std::unique_ptr<Message>> incorrectKey()
{
    return makeFailedFuture<std::unique_ptr<Message>>(std::runtime_error("Incorrect pairing key."));
}

// The stated length as std::stoul reads it (base 10, leading blanks and a sign accepted, trailing
// characters ignored); false for text that does not convert.
bool statedLength(const std::string& text, std::uint64_t& length)
{
    try {
        length = std::stoul(text, nullptr, 10);
        return true;
    } catch (const std::logic_error&) {
        return false;
    }
}

} // namespace

LengthCheckServiceProvider::LengthCheckServiceProvider(std::shared_ptr<configuration::Configuration> configuration)
{
    if (!configuration) {
        return;
    }
    cancellers.push_back(followOption(*configuration, std::string(keyOption), configuration::OptionValue(std::string()),
                                      [this](configuration::OptionValue&& value) {
                                          // Any other alternative is boost::bad_get: the length stays.
                                          keyLength.store(boost::get<std::string>(value).size());
                                      }));
}

LengthCheckServiceProvider::LengthCheckServiceProvider(const std::string& key) : keyLength(key.size()) {}

LengthCheckServiceProvider::~LengthCheckServiceProvider()
{
    for (auto& canceller : cancellers) {
        canceller->cancel();
    }
    cancellers.clear();
}

Future<std::unique_ptr<Message>> LengthCheckServiceProvider::handle(
    std::unique_ptr<container::v1::ContainerRequest>&& request, Address&& address, std::shared_ptr<Context>&& context)
{
    auto group = request->messages.find(clientTypeGroup());
    if (group == request->messages.end() || group->second.empty()) {
        return context->handle(std::move(request), std::move(address));
    }
    const std::uint64_t expected = keyLength.load();
    if (expected == 0) {
        return incorrectKey();
    }
    // The group is the client's to fill: anything but a client-type message there is refused.
    const auto* clientType = dynamic_cast<const information::v1::ClientType*>(group->second.front().get());
    if (clientType == nullptr) {
        return incorrectKey();
    }
    auto stated = clientType->properties.find(lowerLengthProperty());
    if (stated == clientType->properties.end()) {
        stated = clientType->properties.find(upperLengthProperty());
        if (stated == clientType->properties.end()) {
            return context->handle(std::move(request), std::move(address));
        }
    }
    std::uint64_t length = 0;
    if (!statedLength(stated->second, length)) {
        return incorrectKey();
    }
    if (length != expected) {
        return incorrectKey();
    }
    return context->handle(std::move(request), std::move(address));
}

Future<std::unique_ptr<Message>> LengthCheckServiceProvider::handle(
    std::unique_ptr<container::v1::ContainerResponse>&&, Address&&, std::shared_ptr<Context>&&)
{
    return makeFailedFuture<std::unique_ptr<Message>>(
        std::runtime_error("LengthCheckServiceProvider response handler not implemented."));
}

} // namespace connector::pairing_key::v1

