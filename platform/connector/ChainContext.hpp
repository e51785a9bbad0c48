#pragma once
// The context of a message that travels an address chain of a connector. Each stage gets a context
// that knows the chain and the stage's position in it: forwarding the address the stage got hands
// the message to the provider of the next part; forwarding any other address starts that chain at
// its first part. Every context of one delivery shares the attributes.
//
// A part that begins with "?" is optional: when no provider is registered for it (without the "?")
// the message goes on to the part after it. A required part without a provider, or a chain that has
// no part left, fails the answer with std::runtime_error naming it.

#include "buildinfo/vn_export.hpp"
#include "platform/connector/Address.hpp"
#include "platform/connector/Context.hpp"
#include "platform/connector/Message.hpp"

#include <cstddef>
#include <memory>

namespace connector {

class Connector;

class VN_EXPORT ChainContext final : public Context {
public:
    // A context before the first part of any chain, for a message the connector sends.
    static std::shared_ptr<ChainContext> begin(std::weak_ptr<Connector> connector);

    Answer forward(std::unique_ptr<Message>&& request, Address&& address) override;

    // The chain this context's stage was reached through, and the stage's position in it.
    const Address& chain() const noexcept { return walked; }
    std::size_t position() const noexcept { return at; }

private:
    // Contexts are made by begin and forward only; the key lets allocate_shared build them in one
    // block with their control block, a recycled one (every stage of every request gets one).
    struct Key {
        explicit Key() = default;
    };

public:
    ChainContext(Key, std::weak_ptr<Connector> connector, std::shared_ptr<Attributes> attributes, Address chain,
                 std::size_t position, bool onChain);

private:
    std::weak_ptr<Connector> connector;
    Address walked;
    std::size_t at = 0;
    bool onChain = false;
};

} // namespace connector
