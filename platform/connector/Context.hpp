#pragma once
// The delivery context of a message: attributes that the stages of an address chain share, and the
// forwarding operation that hands a request to the next stage of the chain.
//
// What the next stage does is scripted: a test (or the framework's own chain) queues answers, one per
// forwarded request and taken in order (a ready answer, a failure, an invalid future, or a pending
// answer that it resolves later), or installs a function as the next stage. Every forwarded request is
// recorded with its address.

#include "connector/api/Future.hpp"
#include "connector/api/Promise.hpp"
#include "platform/connector/Address.hpp"
#include "platform/connector/Message.hpp"

#include <boost/any.hpp>

#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace connector {

class Context {
public:
    using Answer = Future<std::unique_ptr<Message>>;
    using NextStage = std::function<Answer(std::unique_ptr<Message>&&, Address&&)>;

    // What reached the next stage. The request is kept unless a next-stage function took it.
    struct Forwarded {
        std::unique_ptr<Message> request;
        Address address;
    };

    Context() = default;
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;
    virtual ~Context();

    bool hasAttribute(const std::string& name) const;
    // Stores (or replaces) an attribute; the mode is kept with it.
    void setAttribute(const std::string& name, boost::any&& value, int mode);
    // The stored value (empty when there is none) and its mode.
    boost::any attribute(const std::string& name) const;
    std::optional<int> attributeMode(const std::string& name) const;

    // Hands the request and its address to the next stage and returns its answer: the next queued
    // answer, else the next-stage function's, else a failed future "No next stage.".
    virtual Answer forward(std::unique_ptr<Message>&& request, Address&& address);

    // Passes a typed request on to the next stage; its answer, or its failure, comes back unchanged.
    // A next stage that gives no valid future is std::runtime_error "Future state isn't valid!".
    template <class T>
    Answer handle(std::unique_ptr<T>&& request, Address&& address)
    {
        Answer answer = forward(std::unique_ptr<Message>(std::move(request)), std::move(address));
        if (!answer.valid()) {
            throw std::runtime_error("Future state isn't valid!");
        }
        return answer.attachContinuation([](Answer&& resolved) { return resolved.get(); });
    }

    // Scripting the next stage.
    void answerWith(std::unique_ptr<Message> answer);
    void failWith(std::exception_ptr error);
    void answerWithInvalidFuture();
    // The answer stays pending until the returned promise is resolved (or dropped).
    std::shared_ptr<Promise<std::unique_ptr<Message>>> answerLater();
    void setNextStage(NextStage stage);

    std::size_t forwardedCount() const;
    // Takes the records of the requests forwarded so far, in order.
    std::vector<Forwarded> takeForwarded();

private:
    mutable std::mutex mutex;
    std::map<std::string, std::pair<boost::any, int>> attributes;
    std::deque<Answer> scripted;
    NextStage nextStage;
    std::vector<Forwarded> forwarded;
};

} // namespace connector
