#include "platform/connector/http/HttpResponseMakers.hpp"

#include "platform/connector/common/DataBuffer.hpp"
#include "platform/connector/http/HttpResponse.hpp"
#include "platform/connector/reactive_streams/RecordingSubscriber.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using connector::common::DataBuffer;
using connector::http::HttpResponse;

std::string bodyOf(const HttpResponse& response)
{
    auto reader = std::make_shared<connector::reactive_streams::RecordingSubscriber<DataBuffer>>();
    response.getBodyPublisher()->subscribe(reader);
    std::string text;
    for (const auto& chunk : reader->takeItems()) {
        text += chunk.toString();
    }
    EXPECT_EQ(reader->history().back(), decltype(reader)::element_type::Event::Complete);
    return text;
}

HttpResponse& responseOf(std::unique_ptr<connector::Message>& message)
{
    return dynamic_cast<HttpResponse&>(*message);
}

TEST(HttpResponseMakers, PlainAndJsonAnswers)
{
    auto plain = connector::http::makeReadyHttpResponse(500, "Bayeux protocol error.").get();
    EXPECT_EQ(responseOf(plain).getStatusCode(), 500);
    EXPECT_EQ(bodyOf(responseOf(plain)), "Bayeux protocol error.");

    auto empty = connector::http::makeReadyHttpResponse(503, "").get();
    EXPECT_EQ(bodyOf(responseOf(empty)), "");

    auto json = connector::http::makeReadyJsonHttpResponse(403, "Say \"no\".").get();
    EXPECT_EQ(responseOf(json).getStatusCode(), 403);
    EXPECT_EQ(responseOf(json).getHeaders().find("content-type")->second, "application/json");
    EXPECT_EQ(bodyOf(responseOf(json)), R"("Say \"no\".")");

    auto made = connector::http::makeHttpResponse(404, "x");
    EXPECT_EQ(made->getStatusCode(), 404);
    EXPECT_EQ(bodyOf(*made), "x");
}

} // namespace
