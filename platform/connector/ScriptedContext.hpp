#pragma once
// A context whose next stage is scripted (tests): answers queued one per forwarded request and taken
// in order (a ready answer, a failure, an invalid future, or a pending answer resolved later), or a
// function installed as the next stage. Every forwarded request is recorded with its address.

#include "connector/api/Future.hpp"
#include "connector/api/Promise.hpp"
#include "platform/connector/Address.hpp"
#include "platform/connector/Context.hpp"
#include "platform/connector/Message.hpp"

#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace connector {

class ScriptedContext : public Context {
public:
    using NextStage = std::function<Answer(std::unique_ptr<Message>&&, Address&&)>;

    // What reached the next stage. The request is kept unless a next-stage function took it.
    struct Forwarded {
        std::unique_ptr<Message> request;
        Address address;
    };

    ScriptedContext() = default;
    ~ScriptedContext() override;

    // The next queued answer, else the next-stage function's, else a failed future "No next stage.".
    Answer forward(std::unique_ptr<Message>&& request, Address&& address) override;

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
    std::deque<Answer> scripted;
    NextStage nextStage;
    std::vector<Forwarded> forwarded;
};

} // namespace connector
