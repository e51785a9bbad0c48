#pragma once
// Table-driven dispatch checks for the provider interfaces of the message APIs.
//
// Recorder<P, Rs...> is a provider of type P that implements one handle per request type of Rs (given
// in P's slot order) by recording which handle ran, with which request and address. The checks then
// send each request through the provider's generic entry and expect it to reach its own handle, and
// expect a message of another family to be refused with the wrong-type text and left with the sender.
//
// The slot of each handle in P's virtual table is checked too: implementations outside the connector
// are compiled against that order. The Itanium C++ ABI, which g++ follows, stores a pointer to a
// virtual member function as one plus the byte offset of its slot.

#include "connector/api/Future.hpp"
#include "connector/api/ServiceMessage.hpp"
#include "platform/connector/Address.hpp"
#include "platform/connector/Context.hpp"
#include "platform/connector/ScriptedContext.hpp"
#include "platform/connector/Message.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

namespace connapi_testing {

using Answer = connector::Future<std::unique_ptr<connector::Message>>;

// Before the handles: the complete and deleting destructors, the two lifecycle hooks, handleMessage.
constexpr std::size_t handleMessageSlot = 4;
constexpr std::size_t firstHandleSlot = 5;

struct Delivery {
    std::size_t handle;
    const connector::Message* request;
    connector::Address address;
};

template <class P>
class RecordingBase : public P {
public:
    using ProviderInterface = P;

    std::vector<Delivery> deliveries;
    // The requests that the handles took over.
    std::vector<std::unique_ptr<connector::Message>> taken;

protected:
    template <class R>
    Answer record(std::size_t handle, std::unique_ptr<R>&& request, connector::Address&& address)
    {
        deliveries.push_back({handle, request.get(), address});
        taken.push_back(std::move(request));
        return connector::makeReadyFuture<std::unique_ptr<connector::Message>>(nullptr);
    }
};

template <class Base, std::size_t I, class... Rs>
class HandleChain : public Base {
};

template <class Base, std::size_t I, class R, class... Rs>
class HandleChain<Base, I, R, Rs...> : public HandleChain<Base, I + 1, Rs...> {
public:
    using HandleChain<Base, I + 1, Rs...>::handle;

    Answer handle(std::unique_ptr<R>&& request, connector::Address&& address,
                  std::shared_ptr<connector::Context>&&) override
    {
        return this->record(I, std::move(request), std::move(address));
    }
};

template <class P, class... Rs>
using Recorder = HandleChain<RecordingBase<P>, 0, Rs...>;

template <class P, class... Rs>
std::shared_ptr<Recorder<P, Rs...>> runningRecorder()
{
    auto provider = std::make_shared<Recorder<P, Rs...>>();
    provider->setRunning(true);
    return provider;
}

template <class Member>
std::size_t virtualSlot(Member member)
{
    std::uintptr_t word = 0;
    static_assert(sizeof(Member) >= sizeof(word));
    std::memcpy(&word, &member, sizeof(word));
    EXPECT_EQ(word % 2, 1U) << "not a virtual member function";
    return (word - 1) / sizeof(void*);
}

template <class P, class R>
std::size_t handleSlot()
{
    Answer (P::*member)(std::unique_ptr<R>&&, connector::Address&&, std::shared_ptr<connector::Context> &&) =
        &P::handle;
    return virtualSlot(member);
}

// Sends each request through P's generic entry, in the order given (P's slot order), and expects it to
// reach its own handle, unchanged, with the address it was sent to.
template <class P, class... Rs>
void expectEachRequestReachesItsSlot(std::unique_ptr<Rs>... requests)
{
    EXPECT_EQ(virtualSlot(&P::handleMessage), handleMessageSlot);
    auto provider = runningRecorder<P, Rs...>();
    std::size_t index = 0;
    auto check = [&](auto&& request, std::size_t slot, const char* name) {
        SCOPED_TRACE(name);
        EXPECT_EQ(slot, firstHandleSlot + index);
        const connector::Message* sent = request.get();
        auto answer = provider->handleMessage(std::move(request), connector::Address("connector/v1/test", "?next"),
                                              std::make_shared<connector::ScriptedContext>());
        EXPECT_EQ(request, nullptr);
        ASSERT_EQ(provider->deliveries.size(), index + 1);
        EXPECT_EQ(provider->deliveries.back().handle, index);
        EXPECT_EQ(provider->deliveries.back().request, sent);
        EXPECT_EQ(provider->deliveries.back().address, connector::Address("connector/v1/test", "?next"));
        EXPECT_EQ(answer.get(), nullptr);
        ++index;
    };
    (check(requests, handleSlot<P, Rs>(), typeid(Rs).name()), ...);
}

template <class P>
std::string wrongTypeText(const connector::Message& message)
{
    return std::string("Incorrect message type. Expected: ") + typeid(connector::ServiceMessage<P>).name() +
           " but found " + typeid(message).name();
}

// Hands a message of another family to the running provider and expects the wrong-type failure, the
// message still with the sender, and no handle run.
template <class Recording>
void expectRefused(const std::shared_ptr<Recording>& provider, std::unique_ptr<connector::Message>&& foreign)
{
    using P = typename Recording::ProviderInterface;
    ASSERT_NE(foreign, nullptr);
    const connector::Message* held = foreign.get();
    const std::size_t before = provider->deliveries.size();
    auto answer = provider->handleMessage(std::move(foreign), connector::Address(), nullptr);
    try {
        answer.get();
        ADD_FAILURE() << "the foreign message was accepted";
    } catch (const std::invalid_argument& e) {
        EXPECT_EQ(std::string(e.what()), wrongTypeText<P>(*held));
    }
    EXPECT_EQ(foreign.get(), held);
    EXPECT_EQ(provider->deliveries.size(), before);
}

} // namespace connapi_testing
