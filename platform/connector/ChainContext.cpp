/*
 * Moves a message along an address chain, one provider for each forward call. The context works
 * out the next part, looks up its provider in the connector and hands it the message with a new
 * context that records the position reached. Failures come back through the returned future.
 */
#include "platform/connector/ChainContext.hpp"

#include "platform/connector/Connector.hpp"
#include "platform/connector/ServiceProvider.hpp"
#include "platform/connector/common/Recycled.hpp"

#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

namespace connector {

std::shared_ptr<ChainContext> ChainContext::begin(std::weak_ptr<Connector> connector)
{
    // Not yet walking a chain, so position 0 does not count as a part already visited and the
    // first forward starts at part 0.
    return common::makeRecycled<ChainContext>(Key{}, std::move(connector), nullptr, Address(), 0, false);
}

ChainContext::ChainContext(Key, std::weak_ptr<Connector> owner, std::shared_ptr<Attributes> attributes, Address chain,
                           std::size_t position, bool walking)
    : Context(std::move(attributes)), connector(std::move(owner)), walked(std::move(chain)), at(position),
      onChain(walking)
{
}

Context::Answer ChainContext::forward(std::unique_ptr<Message>&& request, Address&& address)
{
    using Failed = std::unique_ptr<Message>;
    // The locked pointer keeps the connector alive until this call returns.
    std::shared_ptr<Connector> target = connector.lock();
    if (!target) {
        return makeFailedFuture<Failed>(std::runtime_error("The connector has stopped."));
    }
    // A stage at position 0 that forwards the same chain goes on to part 1; a different chain
    // starts at 0. Chains are compared by content, so an equal address built anew also continues.
    std::size_t next = (onChain && address == walked) ? at + 1 : 0;
    std::shared_ptr<ServiceProvider> provider;
    for (; next < address.size(); ++next) {
        const std::string& part = address[next];
        // "?log" is looked up as "log" and skipped when nothing is registered there.
        const bool optional = !part.empty() && part.front() == '?';
        provider = target->serviceProvider(optional ? part.substr(1) : part);
        if (provider) {
            break;
        }
        if (!optional) {
            return makeFailedFuture<Failed>(std::runtime_error("No service provider at " + part + "."));
        }
    }
    // Reached when the chain is used up, or when only optional parts without providers were left.
    if (!provider) {
        const std::string last = address.empty() ? std::string("the empty chain") : address[address.size() - 1];
        return makeFailedFuture<Failed>(std::runtime_error("No stage after " + last + "."));
    }
    // Takes the position of the part found, which may lie beyond skipped ones, and copies the
    // address before it is moved below.
    std::shared_ptr<Context> context =
        common::makeRecycled<ChainContext>(Key{}, connector, sharedAttributes(), address, next, true);
    try {
        return provider->handleMessage(std::move(request), std::move(address), std::move(context));
    } catch (...) {
        // A provider that throws directly is reported like one that answers with a failed future.
        return makeFailedFuture<Failed>(std::current_exception());
    }
}

} // namespace connector
