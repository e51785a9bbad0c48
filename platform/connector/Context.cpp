#include "platform/connector/Context.hpp"

#include <stdexcept>

namespace connector {

Context::~Context() = default;

bool Context::hasAttribute(const std::string& name) const
{
    std::lock_guard<std::mutex> lock(mutex);
    return attributes.count(name) != 0;
}

void Context::setAttribute(const std::string& name, boost::any&& value, int mode)
{
    std::lock_guard<std::mutex> lock(mutex);
    attributes[name] = {std::move(value), mode};
}

boost::any Context::attribute(const std::string& name) const
{
    std::lock_guard<std::mutex> lock(mutex);
    auto found = attributes.find(name);
    return found == attributes.end() ? boost::any() : found->second.first;
}

std::optional<int> Context::attributeMode(const std::string& name) const
{
    std::lock_guard<std::mutex> lock(mutex);
    auto found = attributes.find(name);
    if (found == attributes.end()) {
        return std::nullopt;
    }
    return found->second.second;
}

Context::Answer Context::forward(std::unique_ptr<Message>&& request, Address&& address)
{
    std::unique_lock<std::mutex> lock(mutex);
    if (!scripted.empty()) {
        Answer answer = std::move(scripted.front());
        scripted.pop_front();
        forwarded.push_back({std::move(request), std::move(address)});
        return answer;
    }
    if (nextStage) {
        NextStage stage = nextStage;
        forwarded.push_back({nullptr, address});
        // The stage may forward again or wait on other stages: it runs without the lock.
        lock.unlock();
        return stage(std::move(request), std::move(address));
    }
    forwarded.push_back({std::move(request), std::move(address)});
    return makeFailedFuture<std::unique_ptr<Message>>(std::runtime_error("No next stage."));
}

void Context::answerWith(std::unique_ptr<Message> answer)
{
    auto ready = makeReadyFuture<std::unique_ptr<Message>>(std::move(answer));
    std::lock_guard<std::mutex> lock(mutex);
    scripted.push_back(std::move(ready));
}

void Context::failWith(std::exception_ptr error)
{
    auto failed = makeFailedFuture<std::unique_ptr<Message>>(std::move(error));
    std::lock_guard<std::mutex> lock(mutex);
    scripted.push_back(std::move(failed));
}

void Context::answerWithInvalidFuture()
{
    std::lock_guard<std::mutex> lock(mutex);
    scripted.emplace_back();
}

std::shared_ptr<Promise<std::unique_ptr<Message>>> Context::answerLater()
{
    auto promise = std::make_shared<Promise<std::unique_ptr<Message>>>();
    auto pending = promise->getFuture();
    std::lock_guard<std::mutex> lock(mutex);
    scripted.push_back(std::move(pending));
    return promise;
}

void Context::setNextStage(NextStage stage)
{
    std::lock_guard<std::mutex> lock(mutex);
    nextStage = std::move(stage);
}

std::size_t Context::forwardedCount() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return forwarded.size();
}

std::vector<Context::Forwarded> Context::takeForwarded()
{
    std::lock_guard<std::mutex> lock(mutex);
    return std::exchange(forwarded, {});
}

} // namespace connector
