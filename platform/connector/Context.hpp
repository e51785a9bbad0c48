#pragma once
// The delivery context of a message: attributes that the stages of an address chain share, and the
// forwarding operation that hands a request on. Which stage a forward reaches is the context's kind:
// a ChainContext walks the address chains of a connector, a ScriptedContext plays a next stage for
// tests.

#include "connector/api/Future.hpp"
#include "platform/connector/Address.hpp"
#include "platform/connector/Message.hpp"

#include <boost/any.hpp>
#include <boost/container/small_vector.hpp>

#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace connector {

class Context {
public:
    using Answer = Future<std::unique_ptr<Message>>;

    // The attributes shared by every context of one delivery.
    class Attributes {
    public:
        bool has(const std::string& name) const;
        void set(const std::string& name, boost::any&& value, int mode);
        // Stores the attribute unless one of that name is there; whether it did.
        bool add(const std::string& name, boost::any&& value, int mode);
        boost::any get(const std::string& name) const;
        std::optional<int> mode(const std::string& name) const;

    private:
        struct Entry {
            std::string name;
            boost::any value;
            int mode;
        };
        mutable std::mutex mutex;
        // A delivery carries a handful of attributes at most: looked through in place, the first few
        // cost no allocation beyond their values.
        boost::container::small_vector<Entry, 4> values;

        // Called with the mutex held.
        const Entry* find(const std::string& name) const;
        Entry* find(const std::string& name);
    };

    Context();
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;
    virtual ~Context();

    bool hasAttribute(const std::string& name) const;
    // Stores (or replaces) an attribute; the mode is kept with it.
    void setAttribute(const std::string& name, boost::any&& value, int mode);
    // Stores an attribute unless one of that name is there already (one look under the lock where
    // hasAttribute and setAttribute take two); true when it stored it.
    bool addAttribute(const std::string& name, boost::any&& value, int mode);
    // The stored value (empty when there is none) and its mode.
    boost::any attribute(const std::string& name) const;
    std::optional<int> attributeMode(const std::string& name) const;

    // Hands the request on along address and returns the answer of the stage it reaches.
    virtual Answer forward(std::unique_ptr<Message>&& request, Address&& address) = 0;

    // Passes a typed request on; its answer, or its failure, comes back unchanged. A stage that gives
    // no valid future is std::runtime_error "Future state isn't valid!".
    template <class T>
    Answer handle(std::unique_ptr<T>&& request, Address&& address)
    {
        Answer answer = forward(std::unique_ptr<Message>(std::move(request)), std::move(address));
        if (!answer.valid()) {
            throw std::runtime_error("Future state isn't valid!");
        }
        return answer.attachContinuation([](Answer&& resolved) { return resolved.get(); });
    }

protected:
    // A context that shares the attributes of others.
    explicit Context(std::shared_ptr<Attributes> shared);
    const std::shared_ptr<Attributes>& sharedAttributes() const noexcept { return attributes; }

private:
    std::shared_ptr<Attributes> attributes;
};

} // namespace connector
