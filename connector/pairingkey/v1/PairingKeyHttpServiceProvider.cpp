#include "connector/pairingkey/v1/PairingKeyHttpServiceProvider.hpp"

#include "connector/pairingkey/OptionFollowing.hpp"
#include "connector/pairingkey/PairingKeyCodec.hpp"
#include "connector/pairingkey/PairingKeyFailure.hpp"
#include "connector/pairingkey/PairingKeyLoggers.hpp"
#include "connector/pairingkey/PairingKeyOptions.hpp"
#include "connector/pairingkey/reactive_streams/OneShotPublisher.hpp"
#include "connector/pairingkey/reactive_streams/ReducingSubscriber.hpp"
#include "connector/api/configuration/OptionValue.hpp"
#include "platform/connector/common/DataBuffer.hpp"
#include "platform/connector/common/Recycled.hpp"
#include "platform/connector/http/HttpLayer.hpp"
#include "platform/connector/http/HttpResponse.hpp"
#include "platform/connector/http/HttpResponseMakers.hpp"

#include <boost/any.hpp>
#include <boost/variant/get.hpp>

#include <limits>
#include <stdexcept>
#include <typeinfo>
#include <utility>

namespace connector::pairing_key::v1 {

namespace {

using common::DataBuffer;
using configuration::OptionValue;

const std::string tooLargeText = "Request body too large.";
// Marks the request as a paired client's, unless an earlier stage has said what client it is.
const std::string clientTypeAttribute = "clientType";
// What a client is told of a failure that is not the stage's own: the detail stays in the log.
const std::string genericFailureText = "Error.";

class BodyTooLarge : public std::length_error {
public:
    BodyTooLarge() : std::length_error(tooLargeText) {}
};

// The failures of unscrambling a client's body (and the size limit), whose fixed texts carry nothing
// but the reason, go back to the client as they are. Told by their type: a later stage may throw
// any text, also one of these.
bool ownFailure(const std::exception& failure)
{
    return dynamic_cast<const PairingKeyFailure*>(&failure) != nullptr ||
           dynamic_cast<const BodyTooLarge*>(&failure) != nullptr;
}

// Methods as the HTTP layer hands them: a POST comes as "post"; a client's "post" or "PoSt" is
// another method, which the layer hands in upper case.
bool servesMethod(const std::string& method)
{
    return method == "post";
}

// A browser names the page a request comes from; a page of any other origin than the host's own
// (another port of this machine is another origin) must not make paired requests with the cookie
// or the key its script may hold. A request without Origin comes from no browser and is judged as
// any other.
bool fromOwnOrigin(const http::HttpRequest& request, const Context& context)
{
    const auto origin = request.getHeaders().find("origin");
    if (origin == request.getHeaders().end()) {
        return true;
    }
    const boost::any port = context.attribute(http::portAttribute);
    const auto* number = boost::any_cast<std::uint16_t>(&port);
    if (number == nullptr) {
        return false;
    }
    const std::string suffix = ":" + std::to_string(*number);
    return origin->second == "http://127.0.0.1" + suffix || origin->second == "http://localhost" + suffix;
}

const std::string foreignOriginText = "Cross-origin request refused.";

Future<std::unique_ptr<Message>> methodNotAllowed()
{
    auto answer = http::makeHttpResponse(405, "");
    answer->getHeaders().emplace("allow", "POST");
    return makeReadyFuture<std::unique_ptr<Message>>(std::move(answer));
}

DataBuffer append(DataBuffer&& chunk, DataBuffer&& accumulated)
{
    accumulated.append(std::move(chunk));
    return std::move(accumulated);
}

// Collects a body whole. With a limit, a body that grows past it is refused: the reducer stops the
// stream and the collected part is never used. The reducer is not called once the value is ready
// (the subscriber is done by then), so it may refer to this frame.
DataBuffer collect(const http::HttpRequest::BodyPublisher& body, std::size_t limit)
{
    if (limit == std::numeric_limits<std::size_t>::max()) {
        return reactive_streams::reducePublisher(body, append, DataBuffer()).get();
    }
    bool exceeded = false;
    auto bounded = [limit, tooLarge = &exceeded](DataBuffer&& chunk, DataBuffer&& accumulated) {
        if (chunk.size() > limit - accumulated.size()) {
            *tooLarge = true;
            throw BodyTooLarge();
        }
        return append(std::move(chunk), std::move(accumulated));
    };
    DataBuffer collected = reactive_streams::reducePublisher(body, bounded, DataBuffer()).get();
    if (exceeded) {
        throw BodyTooLarge();
    }
    return collected;
}

// A limit from the option: an unsigned, or a positive integer; anything else is not taken.
bool takeLimit(const OptionValue& value, std::size_t& limit)
{
    if (const auto* count = boost::get<unsigned int>(&value)) {
        if (*count > 0) {
            limit = *count;
            return true;
        }
    } else if (const auto* number = boost::get<int>(&value)) {
        if (*number > 0) {
            limit = static_cast<std::size_t>(*number);
            return true;
        }
    }
    return false;
}

} // namespace

PairingKeyHttpServiceProvider::PairingKeyHttpServiceProvider(std::shared_ptr<configuration::Configuration> configuration)
    : maxBodySize(defaultMaxBodySize)
{
    if (!configuration) {
        return;
    }
    try {
        followOptions(*configuration);
    } catch (...) {
        // The members the callbacks use go before the cancellers: stop the callbacks first.
        cancelAll();
        throw;
    }
}

void PairingKeyHttpServiceProvider::followOptions(configuration::Configuration& configuration)
{
    cancellers.push_back(followOption(configuration, std::string(keyOption), OptionValue(key),
                                      [this](OptionValue&& value) {
                                          // Any other alternative is boost::bad_get: the key stays.
                                          std::string text = boost::get<std::string>(value);
                                          std::lock_guard<std::mutex> lock(keyMutex);
                                          key = std::move(text);
                                          keyGeneration.fetch_add(1, std::memory_order_release);
                                      }));
    cancellers.push_back(followOption(configuration, std::string(maxBodySizeOption),
                                      OptionValue(static_cast<unsigned int>(defaultMaxBodySize)),
                                      [this](OptionValue&& value) {
                                          std::size_t limit = 0;
                                          if (takeLimit(value, limit)) {
                                              maxBodySize.store(limit);
                                          }
                                      }));
}

PairingKeyHttpServiceProvider::PairingKeyHttpServiceProvider(const std::string& fixedKey)
    : key(fixedKey), maxBodySize(defaultMaxBodySize)
{
}

PairingKeyHttpServiceProvider::~PairingKeyHttpServiceProvider()
{
    cancelAll();
}

// Once a canceller has returned, its callback is not running and never runs again.
void PairingKeyHttpServiceProvider::cancelAll()
{
    for (auto& canceller : cancellers) {
        canceller->cancel();
    }
    cancellers.clear();
}

PairingKeyHttpServiceProvider::KeyReading PairingKeyHttpServiceProvider::readKey() const
{
    std::lock_guard<std::mutex> lock(keyMutex);
    return {key, keyGeneration.load(std::memory_order_relaxed)};
}

// A change that has returned before this use has raised the count by then, so the key is read again;
// one still under way may or may not count, as it might have taken the lock after this use.
const std::string& PairingKeyHttpServiceProvider::currentKey(KeyReading& reading) const
{
    if (keyGeneration.load(std::memory_order_acquire) != reading.generation) {
        reading = readKey();
    }
    return reading.key;
}

Future<std::unique_ptr<Message>> PairingKeyHttpServiceProvider::handle(std::unique_ptr<http::HttpRequest>&& request,
                                                                       Address&& address,
                                                                       std::shared_ptr<Context>&& context)
{
    try {
        if (!fromOwnOrigin(*request, *context)) {
            serviceLogger.write(fl::log::audit_failure, "Pairing key request rejected: " + foreignOriginText);
            return http::makeReadyJsonHttpResponse(403, foreignOriginText);
        }
        KeyReading keyReading = readKey();
        if (keyReading.key.empty()) {
            return http::makeReadyHttpResponse(503, "");
        }
        // The stages after this one decode whatever body they are handed, whatever the method: a
        // request that this stage would pass on without unscrambling (a "get", body and all) would
        // reach them without the key. The route serves container posts only, so anything else is
        // refused here, before its body is read, alike for every method and every other spelling.
        if (!servesMethod(request->getMethod())) {
            return methodNotAllowed();
        }
        context->addAttribute(clientTypeAttribute, boost::any(std::string("mobile")), 2);

        DataBuffer body = collect(request->getBodyPublisher(), maxBodySize.load());
        // The decoder reads the text and leaves it as it was: kept until the answer comes back, its
        // storage takes the answer's text.
        DataBuffer decoded = decodeContent(currentKey(keyReading), std::move(body));
        request->setBodyPublisher(
            common::makeRecycled<reactive_streams::OneShotPublisher<DataBuffer>>(std::move(decoded)));

        // Forwarded as Context::handle forwards, without its pass-through continuation: the answer is
        // waited for here at once, so the continuation would only cost a state and a function object.
        Context::Answer next = context->forward(std::unique_ptr<Message>(std::move(request)), std::move(address));
        if (!next.valid()) {
            throw std::runtime_error("Future state isn't valid!");
        }
        std::unique_ptr<Message> answer = next.get();
        if (auto* response = dynamic_cast<http::HttpResponse*>(answer.get())) {
            if (response->getStatusCode() != 200) {
                return http::makeReadyJsonHttpResponse(403, genericFailureText);
            }
            if (response->getBodyPublisher()) {
                DataBuffer content = collect(response->getBodyPublisher(), std::numeric_limits<std::size_t>::max());
                DataBuffer encoded = encodeContent(currentKey(keyReading), std::move(content), std::move(body));
                response->setBodyPublisher(
                    common::makeRecycled<reactive_streams::OneShotPublisher<DataBuffer>>(std::move(encoded)));
            }
        }
        return makeReadyFuture(std::move(answer));
    } catch (const std::exception& failure) {
        if (ownFailure(failure)) {
            const std::string text = failure.what();
            serviceLogger.write(fl::log::audit_failure, "Pairing key request rejected: " + text);
            return http::makeReadyJsonHttpResponse(403, text);
        }
        // Other texts may quote what a later stage saw of the decoded body: they stay here, and only
        // the kind of failure is logged.
        serviceLogger.write(fl::log::audit_failure,
                            std::string("Pairing key request failed: ") + typeid(failure).name());
        return http::makeReadyJsonHttpResponse(403, genericFailureText);
    }
}

} // namespace connector::pairing_key::v1
