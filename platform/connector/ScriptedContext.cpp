/*
 * Plays the next stage from a queue of prepared answers. The scripting methods append futures and
 * forward takes one from the front per request; only when the queue is empty does it turn to the
 * installed function, and without one it returns a failed future. One mutex guards the queue, the
 * function and the records.
 */
#include "platform/connector/ScriptedContext.hpp"

#include <stdexcept>
#include <utility>

namespace connector {

ScriptedContext::~ScriptedContext() = default;

Context::Answer ScriptedContext::forward(std::unique_ptr<Message>&& request, Address&& address)
{
    std::unique_lock<std::mutex> lock(mutex);
    if (!scripted.empty()) {
        Answer answer = std::move(scripted.front());
        scripted.pop_front();
        forwarded.push_back({std::move(request), std::move(address)});
        return answer;
    }
    if (nextStage) {
        // The copy lets setNextStage replace the function while this call still runs it.
        NextStage stage = nextStage;
        // The stage still needs both arguments, so the record gets a copy of the address and, as
        // the request cannot be copied, an empty request.
        forwarded.push_back({nullptr, address});
        // The stage may forward again or wait on other stages: it runs without the lock.
        lock.unlock();
        return stage(std::move(request), std::move(address));
    }
    forwarded.push_back({std::move(request), std::move(address)});
    return makeFailedFuture<std::unique_ptr<Message>>(std::runtime_error("No next stage."));
}

void ScriptedContext::answerWith(std::unique_ptr<Message> answer)
{
    auto ready = makeReadyFuture<std::unique_ptr<Message>>(std::move(answer));
    std::lock_guard<std::mutex> lock(mutex);
    scripted.push_back(std::move(ready));
}

void ScriptedContext::failWith(std::exception_ptr error)
{
    auto failed = makeFailedFuture<std::unique_ptr<Message>>(std::move(error));
    std::lock_guard<std::mutex> lock(mutex);
    scripted.push_back(std::move(failed));
}

void ScriptedContext::answerWithInvalidFuture()
{
    std::lock_guard<std::mutex> lock(mutex);
    // A default-constructed future is the invalid one; Context::handle throws when it meets it.
    scripted.emplace_back();
}

// The queue keeps only the future, so the returned pointer is the promise's sole owner.
std::shared_ptr<Promise<std::unique_ptr<Message>>> ScriptedContext::answerLater()
{
    auto promise = std::make_shared<Promise<std::unique_ptr<Message>>>();
    auto pending = promise->getFuture();
    std::lock_guard<std::mutex> lock(mutex);
    scripted.push_back(std::move(pending));
    return promise;
}

void ScriptedContext::setNextStage(NextStage stage)
{
    std::lock_guard<std::mutex> lock(mutex);
    nextStage = std::move(stage);
}

std::size_t ScriptedContext::forwardedCount() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return forwarded.size();
}

std::vector<ScriptedContext::Forwarded> ScriptedContext::takeForwarded()
{
    std::lock_guard<std::mutex> lock(mutex);
    // Leaves an empty list behind, so forwardedCount starts again from zero.
    return std::exchange(forwarded, {});
}

} // namespace connector
