/*
 * Answers an upgrade request with a web socket that echoes the client's frames, and any other
 * request with 501. One Echo object is both the subscriber to the client's frames and the
 * publisher of the outgoing ones. Demand travels from Link::request through more to the upstream
 * subscription, and frames come back through onNext. Either side may be connected first: early
 * demand and an early end are stored until the other side arrives. Calls to the other side are
 * made after the mutex is released, because they may call straight back into the echo.
 */
#include "platform/connector/bayeux/BayeuxStages.hpp"

#include "platform/connector/http/HttpResponseMakers.hpp"
#include "platform/connector/http/WebSocket.hpp"
#include "platform/connector/http/WebSocketFrame.hpp"
#include "platform/connector/reactive_streams/PublisherAPI.hpp"
#include "platform/connector/reactive_streams/SubscriberAPI.hpp"
#include "platform/connector/reactive_streams/Subscription.hpp"

#include <cstdint>
#include <exception>
#include <mutex>
#include <stdexcept>
#include <utility>

namespace connector::bayeux {

namespace {

using Frame = http::WebSocketFrame;

// Sends every frame of the client back. It asks the client's side for a frame only as the side
// towards the client asks for one: a client that does not read its echoes is not read from either.
class Echo final : public reactive_streams::SubscriberAPI<Frame>,
                   public reactive_streams::PublisherAPI<Frame>,
                   public std::enable_shared_from_this<Echo> {
public:
    void onSubscription(std::weak_ptr<reactive_streams::Subscription> subscription) override
    {
        std::uint64_t owed = 0;
        {
            std::lock_guard<std::mutex> lock(mutex);
            upstream = subscription;
            linked = true;
            // Takes over the demand gathered before this point and resets it, so it is asked for
            // once: earlier requests of 3 and 2 become a single request of 5.
            owed = std::exchange(pending, 0);
        }
        ask(subscription, owed);
    }

    void onNext(Frame&& frame) override
    {
        // A frame that finds no subscriber, either before subscribe or after a cancel or the end,
        // is discarded.
        if (auto target = downstream()) {
            target->onNext(std::move(frame));
        }
    }

    void onComplete() override { end(nullptr); }
    void onError(std::exception_ptr&& error) override
    {
        // finish reads an empty exception as normal completion, so an error that carries none is
        // given one here.
        end(error ? std::move(error) : std::make_exception_ptr(std::runtime_error("The web socket failed.")));
    }
    Future<bool> getFuture() override { return makeReadyFuture(true); }

    void subscribe(std::shared_ptr<reactive_streams::SubscriberAPI<Frame>> subscriber) override
    {
        if (!subscriber) {
            throw std::invalid_argument("Cannot subscribe an empty subscriber.");
        }
        bool over = false;
        std::exception_ptr failure;
        // Subscribers hold their subscription weakly: the echo keeps it.
        auto given = std::make_shared<Link>(weak_from_this());
        {
            std::lock_guard<std::mutex> lock(mutex);
            // The flag is not reset by a cancel or by the end, so a second subscriber is refused
            // even then.
            if (subscribed) {
                throw std::invalid_argument("Only one subscription allowed.");
            }
            subscribed = true;
            target = subscriber;
            link = given;
            // If the client's side has already ended, end found no target to tell, and its outcome
            // is delivered below, after onSubscription. If it ends later, end finds the target set
            // here, so the two do not both report it.
            over = ended;
            failure = endError;
        }
        subscriber->onSubscription(given);
        if (over) {
            finish(subscriber, failure);
        }
    }

private:
    class Link final : public reactive_streams::Subscription {
    public:
        explicit Link(std::weak_ptr<Echo> owner) : echo(std::move(owner)) {}
        void request(std::uint64_t count) override
        {
            if (auto owner = echo.lock()) {
                owner->more(count);
            }
        }
        void cancel() override
        {
            if (auto owner = echo.lock()) {
                owner->drop();
            }
        }

    private:
        // Weak because the echo owns its link: a shared pointer back would form a cycle that keeps
        // both alive. Once the echo is gone, request and cancel do nothing.
        std::weak_ptr<Echo> echo;
    };

    static void ask(const std::weak_ptr<reactive_streams::Subscription>& subscription, std::uint64_t count)
    {
        // Nothing was asked for before the link was made, so no request for zero frames is sent
        // upstream.
        if (count == 0) {
            return;
        }
        if (auto held = subscription.lock()) {
            held->request(count);
        }
    }

    static void finish(const std::shared_ptr<reactive_streams::SubscriberAPI<Frame>>& subscriber,
                       std::exception_ptr failure)
    {
        if (failure) {
            subscriber->onError(std::move(failure));
        } else {
            subscriber->onComplete();
        }
    }

    // Hands out a shared copy, so the subscriber outlives its onNext call even if a cancel
    // releases the target meanwhile.
    std::shared_ptr<reactive_streams::SubscriberAPI<Frame>> downstream()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return target;
    }

    void more(std::uint64_t count)
    {
        std::weak_ptr<reactive_streams::Subscription> reading;
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (!linked) {
                const auto unbounded = reactive_streams::Subscription::unbounded;
                // Adds without wrapping round: the room left is compared before the sum is formed.
                // With pending 2 below unbounded, a count of 5 gives unbounded; with pending 3, a
                // count of 2 gives 5.
                pending = count > unbounded - pending ? unbounded : pending + count;
                return;
            }
            reading = upstream;
        }
        ask(reading, count);
    }

    void drop()
    {
        // Declared outside the locked block so that, if this is the last reference, the subscriber
        // is destroyed after the mutex is released.
        std::shared_ptr<reactive_streams::SubscriberAPI<Frame>> released;
        std::weak_ptr<reactive_streams::Subscription> reading;
        {
            std::lock_guard<std::mutex> lock(mutex);
            released = std::move(target);
            reading = upstream;
        }
        if (auto held = reading.lock()) {
            held->cancel();
        }
    }

    // Only the first end counts. Moving the target out stops further frames and lets go of the
    // subscriber; with no subscriber yet, the stored outcome waits for subscribe.
    void end(std::exception_ptr failure)
    {
        std::shared_ptr<reactive_streams::SubscriberAPI<Frame>> subscriber;
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (ended) {
                return;
            }
            ended = true;
            endError = failure;
            subscriber = std::move(target);
        }
        if (subscriber) {
            finish(subscriber, std::move(failure));
        }
    }

    std::mutex mutex;
    std::weak_ptr<reactive_streams::Subscription> upstream;
    std::shared_ptr<reactive_streams::SubscriberAPI<Frame>> target;
    std::shared_ptr<reactive_streams::Subscription> link;
    // Asked for before the client's side was subscribed.
    std::uint64_t pending = 0;
    // Kept apart from upstream because a weak pointer looks equally empty before the subscription
    // arrives and after it has expired.
    bool linked = false;
    bool subscribed = false;
    bool ended = false;
    std::exception_ptr endError;
};

// Only the presence of the header counts; its value is not looked at.
bool isUpgrade(const http::HttpRequest& request)
{
    return request.getHeaders().count("upgrade") != 0;
}

} // namespace

Future<std::unique_ptr<Message>> BayeuxServiceProviderImpl::handle(std::unique_ptr<http::HttpRequest>&& request,
                                                                   Address&&, std::shared_ptr<Context>&&)
{
    // The request must not be empty, as it is dereferenced unchecked.
    if (!isUpgrade(*request)) {
        return http::makeReadyHttpResponse(501, "connector::bayeux::BayeuxServiceProviderImpl is not available in "
                                                "this connector.");
    }
    auto echo = std::make_shared<Echo>();
    // The same echo is passed for both sides of the socket, which joins the client's frames to its
    // own output.
    return makeReadyFuture<std::unique_ptr<Message>>(std::make_unique<http::WebSocket>(echo, echo));
}

} // namespace connector::bayeux
