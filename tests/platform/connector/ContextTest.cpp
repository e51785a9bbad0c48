#include "platform/connector/Context.hpp"
#include "platform/connector/ScriptedContext.hpp"

#include <gtest/gtest.h>

#include <boost/any.hpp>

#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using connector::Address;
using connector::Context;
using connector::Message;

class Note : public Message {
public:
    explicit Note(std::string text) : text(std::move(text)) {}
    std::string text;
};

std::string textOf(const std::unique_ptr<Message>& message)
{
    auto* note = dynamic_cast<Note*>(message.get());
    return note == nullptr ? "<none>" : note->text;
}

template <class F>
std::string runtimeErrorText(F&& f)
{
    try {
        f();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "";
}

TEST(Context, KeepsAttributesWithTheirMode)
{
    connector::ScriptedContext context;
    EXPECT_FALSE(context.hasAttribute("clientType"));
    EXPECT_TRUE(context.attribute("clientType").empty());
    EXPECT_FALSE(context.attributeMode("clientType").has_value());

    context.setAttribute("clientType", boost::any(std::string("mobile")), 2);
    EXPECT_TRUE(context.hasAttribute("clientType"));
    EXPECT_EQ(boost::any_cast<std::string>(context.attribute("clientType")), "mobile");
    EXPECT_EQ(context.attributeMode("clientType"), 2);

    context.setAttribute("clientType", boost::any(7), 1);
    EXPECT_EQ(boost::any_cast<int>(context.attribute("clientType")), 7);
    EXPECT_EQ(context.attributeMode("clientType"), 1);
}

// Adding stores only what is not there yet, value and mode alike.
TEST(Context, AddsAnAttributeOnlyWhereNoneOfItsNameIs)
{
    connector::ScriptedContext context;
    context.setAttribute("peer", boost::any(std::string("127.0.0.1")), 2);
    EXPECT_TRUE(context.addAttribute("clientType", boost::any(std::string("mobile")), 2));
    EXPECT_FALSE(context.addAttribute("clientType", boost::any(std::string("desktop")), 1));
    EXPECT_FALSE(context.addAttribute("peer", boost::any(7), 1));
    EXPECT_EQ(boost::any_cast<std::string>(context.attribute("clientType")), "mobile");
    EXPECT_EQ(context.attributeMode("clientType"), 2);
    EXPECT_EQ(boost::any_cast<std::string>(context.attribute("peer")), "127.0.0.1");
    EXPECT_EQ(context.attributeMode("peer"), 2);
}

// More attributes than a delivery usually carries: each keeps its own value and mode, also names
// that begin alike, and replacing one leaves the others as they were.
TEST(Context, KeepsManyAttributesApart)
{
    connector::ScriptedContext context;
    const std::vector<std::string> names = {"a", "ab", "abc", "b", "clientType", "clientTypes", "z"};
    for (std::size_t i = 0; i < names.size(); ++i) {
        context.setAttribute(names[i], boost::any(static_cast<int>(10 * i)), static_cast<int>(i));
    }
    context.setAttribute("abc", boost::any(std::string("replaced")), 9);
    context.setAttribute("z", boost::any(std::string("last")), 8);

    EXPECT_EQ(boost::any_cast<int>(context.attribute("a")), 0);
    EXPECT_EQ(context.attributeMode("a"), 0);
    EXPECT_EQ(boost::any_cast<int>(context.attribute("ab")), 10);
    EXPECT_EQ(context.attributeMode("ab"), 1);
    EXPECT_EQ(boost::any_cast<std::string>(context.attribute("abc")), "replaced");
    EXPECT_EQ(context.attributeMode("abc"), 9);
    EXPECT_EQ(boost::any_cast<int>(context.attribute("b")), 30);
    EXPECT_EQ(context.attributeMode("b"), 3);
    EXPECT_EQ(boost::any_cast<int>(context.attribute("clientType")), 40);
    EXPECT_EQ(boost::any_cast<int>(context.attribute("clientTypes")), 50);
    EXPECT_EQ(context.attributeMode("clientTypes"), 5);
    EXPECT_EQ(boost::any_cast<std::string>(context.attribute("z")), "last");
    EXPECT_EQ(context.attributeMode("z"), 8);
    for (const std::string absent : {"", "A", "client", "zz"}) {
        EXPECT_FALSE(context.hasAttribute(absent)) << absent;
        EXPECT_TRUE(context.attribute(absent).empty()) << absent;
        EXPECT_FALSE(context.attributeMode(absent).has_value()) << absent;
    }
}

TEST(Context, ForwardsToScriptedAnswersInOrderAndRecordsEachRequest)
{
    connector::ScriptedContext context;
    context.answerWith(std::make_unique<Note>("answer"));
    context.failWith(std::make_exception_ptr(std::runtime_error("next stage failed")));
    context.answerWithInvalidFuture();
    auto later = context.answerLater();

    auto first = context.forward(std::make_unique<Note>("r1"), Address("connector/v1/a"));
    auto second = context.forward(std::make_unique<Note>("r2"), Address("connector/v1/b"));
    auto third = context.forward(std::make_unique<Note>("r3"), Address());
    auto fourth = context.forward(std::make_unique<Note>("r4"), Address("connector/v1/d", "connector/v1/e"));
    auto unscripted = context.forward(std::make_unique<Note>("r5"), Address());

    EXPECT_EQ(textOf(first.get()), "answer");
    EXPECT_EQ(runtimeErrorText([&] { second.get(); }), "next stage failed");
    EXPECT_FALSE(third.valid());
    EXPECT_EQ(runtimeErrorText([&] { unscripted.get(); }), "No next stage.");

    std::thread resolver([&] { later->setValue(std::make_unique<Note>("late")); });
    EXPECT_EQ(textOf(fourth.get()), "late");
    resolver.join();

    ASSERT_EQ(context.forwardedCount(), 5u);
    auto records = context.takeForwarded();
    ASSERT_EQ(records.size(), 5u);
    EXPECT_EQ(textOf(records[0].request), "r1");
    EXPECT_EQ(records[0].address, Address("connector/v1/a"));
    EXPECT_EQ(textOf(records[3].request), "r4");
    EXPECT_EQ(records[3].address, Address("connector/v1/d", "connector/v1/e"));
    EXPECT_EQ(context.forwardedCount(), 0u);
}

TEST(Context, DroppedPendingAnswerFailsLikeABrokenPromise)
{
    connector::ScriptedContext context;
    auto later = context.answerLater();
    auto answer = context.forward(std::make_unique<Note>("r"), Address());
    later.reset();
    EXPECT_EQ(runtimeErrorText([&] { answer.get(); }), "Promise destroyed before it provided a value.");
}

TEST(Context, NextStageFunctionTakesTheRequestWhenNothingIsQueued)
{
    connector::ScriptedContext context;
    context.setNextStage([](std::unique_ptr<Message>&& request, Address&& address) {
        return connector::makeReadyFuture<std::unique_ptr<Message>>(
            std::make_unique<Note>(textOf(request) + "@" + address[0]));
    });
    context.answerWith(std::make_unique<Note>("queued"));

    EXPECT_EQ(textOf(context.forward(std::make_unique<Note>("a"), Address("x")).get()), "queued");
    EXPECT_EQ(textOf(context.forward(std::make_unique<Note>("b"), Address("y")).get()), "b@y");

    auto records = context.takeForwarded();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(textOf(records[0].request), "a");
    EXPECT_EQ(records[1].request, nullptr);
    EXPECT_EQ(records[1].address, Address("y"));
}

} // namespace
