// The host's HTTP layer as users meet it: the shipped library started through its exported start on
// a free port, the key set through the configuration service, and curl and a Python web-socket
// client talking to the port on 127.0.0.1.

#include "connector/api/configuration/ConfigurationSet.hpp"
#include "connector/api/configuration/OptionValue.hpp"
#include "connector/pairingkey/PairingKeyCodec.hpp"
#include "connector/pairingkey/PairingKeyOptions.hpp"
#include "platform/connector/Connector.hpp"
#include "platform/connector/common/DataBuffer.hpp"
#include "platform/dxruntime/logging/LogRecorder.hpp"
#include "platform/dxruntime/logging/basic_diagnostic_logger.hpp"
#include "platform/microservices/FrameworkInstance.hpp"
#include "platform/microservices/ServiceTracker.hpp"
#include "tests/support/BuildFolders.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <dlfcn.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Entry = void (*)();

Entry hostEntry(const char* symbol)
{
    static void* handle = dlopen((vntest::binaryDir() + "/lib/libconnhost.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    return handle == nullptr ? nullptr : reinterpret_cast<Entry>(dlsym(handle, symbol));
}

// Runs a command; its standard output.
std::string run(const std::string& command)
{
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return output;
    }
    std::array<char, 4096> chunk{};
    std::size_t n = 0;
    while ((n = std::fread(chunk.data(), 1, chunk.size(), pipe)) > 0) {
        output.append(chunk.data(), n);
    }
    pclose(pipe);
    return output;
}

struct CurlReply {
    int status = 0;
    // Header names in lower case.
    std::map<std::string, std::string> headers;
    std::string body;

    // The header's value; empty when there is none.
    std::string header(const std::string& name) const
    {
        const auto found = headers.find(name);
        return found == headers.end() ? std::string() : found->second;
    }
};

CurlReply curl(std::uint16_t port, const std::string& path, const std::string& options = "")
{
    const std::string output =
        run("curl -s -i --max-time 10 " + options + " http://127.0.0.1:" + std::to_string(port) + path);
    CurlReply reply;
    if (output.rfind("HTTP/1.1 ", 0) == 0) {
        reply.status = std::stoi(output.substr(9, 3));
    }
    const auto split = output.find("\r\n\r\n");
    if (split != std::string::npos) {
        reply.body = output.substr(split + 4);
    }
    std::size_t line = output.find("\r\n");
    while (line != std::string::npos && line < split) {
        const std::size_t next = output.find("\r\n", line + 2);
        const std::string field = output.substr(line + 2, next - line - 2);
        const std::size_t colon = field.find(':');
        if (colon != std::string::npos) {
            std::string name = field.substr(0, colon);
            std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
            const std::size_t value = field.find_first_not_of(' ', colon + 1);
            reply.headers[name] = value == std::string::npos ? std::string() : field.substr(value);
        }
        line = next;
    }
    return reply;
}

std::string scrambled(const std::string& key, const std::string& text)
{
    connector::common::DataBuffer plain;
    plain.append(text);
    return connector::pairing_key::encodeContent(key, std::move(plain)).toString();
}

std::string cookieFor(const std::string& key)
{
    return scrambled(key, std::string(connector::pairing_key::defaultHandshakeToken) + std::to_string(key.size()));
}

class ConnectorHttp : public testing::Test {
protected:
    void SetUp() override
    {
        start = hostEntry("_Z5startv");
        stop = hostEntry("_Z4stopv");
        ASSERT_TRUE(start && stop) << dlerror();
        portFile = std::filesystem::temp_directory_path() / ("connector-port-" + std::to_string(::getpid()));
        setenv("CONNECTOR_HTTP_PORT", "0", 1);
        setenv("CONNECTOR_HTTP_PORT_FILE", portFile.c_str(), 1);
        framework = foundation::cppmicroservices::createFramework();
        for (const char* channel :
             {"connector::connhost", "connector::pairing_key", "connector::pairing_key::bayeux"}) {
            fl::log::diagnostic_logger::setEnabledEventTypes(channel, fl::log::diagnostic_logger::allEventTypes);
        }
        start();
        tracker = std::make_unique<us::ServiceTracker<connector::Connector>>(framework->GetBundleContext(),
                                                                             "connector.Connector/1.0");
        tracker->Open();
        hosted = tracker->GetService();
        std::ifstream file(portFile);
        int number = 0;
        file >> number;
        port = static_cast<std::uint16_t>(number);
    }

    void TearDown() override
    {
        hosted.reset();
        tracker.reset();
        if (stop) {
            stop();
        }
        framework.reset();
        foundation::cppmicroservices::releaseFramework();
        unsetenv("CONNECTOR_HTTP_PORT");
        unsetenv("CONNECTOR_HTTP_PORT_FILE");
        std::filesystem::remove(portFile);
        for (const char* channel :
             {"connector::connhost", "connector::pairing_key", "connector::pairing_key::bayeux"}) {
            fl::log::diagnostic_logger::setEnabledEventTypes(channel, 0);
        }
    }

    void setKey(const std::string& key)
    {
        auto request = std::make_unique<connector::configuration::ConfigurationSet>(
            std::string(connector::pairing_key::keyOption), connector::configuration::OptionValue(key), "user");
        hosted->send(std::move(request), connector::Address("connector/configuration")).get();
    }

    nlohmann::json client(const std::string& mode, const std::string& cookie = "", const std::string& frame = "")
    {
        const std::string command = std::string(VN_PYTHON) + " " + vntest::sourceDir() +
                                    "/tests/scenarios/connector/pairing_ws_client.py " + std::to_string(port) + " " +
                                    mode + " '" + cookie + "' '" + frame + "'";
        const std::string output = run(command);
        return output.empty() ? nlohmann::json() : nlohmann::json::parse(output);
    }

    fl::log::LogRecorder logs;
    Entry start = nullptr;
    Entry stop = nullptr;
    std::filesystem::path portFile;
    std::shared_ptr<us::Framework> framework;
    std::unique_ptr<us::ServiceTracker<connector::Connector>> tracker;
    std::shared_ptr<connector::Connector> hosted;
    std::uint16_t port = 0;
};

TEST_F(ConnectorHttp, CurlSeesTheRoutesAndFiltersOfTheHostsChains)
{
    ASSERT_NE(hosted, nullptr);
    ASSERT_NE(port, 0);
    const CurlReply amf = curl(port, "/connector/messagebroker/amf");
    EXPECT_EQ(amf.status, 503);
    EXPECT_EQ(amf.body, "");

    const CurlReply evil = curl(port, "/messageservice/json/pairingkey", "-H 'Host: evil.example' -d x");
    EXPECT_EQ(evil.status, 404);
    EXPECT_EQ(evil.body, "Not Found.");

    const CurlReply toolbox = curl(port, "/dravex/toolbox/x");
    EXPECT_EQ(toolbox.status, 501);
    EXPECT_EQ(toolbox.body, "connector::http::DravexToolboxStaticContentServiceProvider is not available in this "
                            "connector.");
    const CurlReply other = curl(port, "/dravex/toolboxx");
    EXPECT_EQ(other.status, 501);
    EXPECT_EQ(other.body, "connector::http::StaticContentServiceProvider is not available in this connector.");
    EXPECT_EQ(curl(port, "/ui/../secret", "--path-as-is").status, 404);
}

TEST_F(ConnectorHttp, APairedWebSocketClientEchoesThroughTheKeyAndIsRefusedWithoutIt)
{
    const std::string key = "twelve-bytes";
    ASSERT_EQ(key.size(), 12u);
    setKey(key);
    const std::string cookie = cookieFor(key);
    EXPECT_EQ(cookie.substr(cookie.size() - 2), "==");
    const std::string hello = scrambled(key, "hello");

    const nlohmann::json echoed = client("echo", cookie, hello);
    EXPECT_EQ(echoed.value("first", "?"), hello);
    EXPECT_EQ(echoed.value("second", "?"), "");

    EXPECT_EQ(client("refused").value("status", 0), 500);
    EXPECT_EQ(client("refused", cookieFor("another-key!")).value("status", 0), 500);
    const std::string upgrade = "-H 'Connection: Upgrade' -H 'Upgrade: WebSocket' -H 'Sec-WebSocket-Version: 13' "
                                "-H 'Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==' -H 'Cookie: pem=" +
                                cookie + "'";
    const CurlReply wrongCase = curl(port, "/messageservice/async/pairingkey", upgrade);
    EXPECT_EQ(wrongCase.status, 500);
    EXPECT_EQ(wrongCase.body, "Bayeux protocol error.");

    for (const auto& record : logs.records()) {
        EXPECT_EQ(record.text.find(key), std::string::npos) << record.text;
        EXPECT_EQ(record.text.find(cookie), std::string::npos) << record.text;
    }
}

TEST_F(ConnectorHttp, AKeyChangeClosesTheOpenSocketAndOnlyTheNewCookieGetsIn)
{
    const std::string oldKey = "first-key-12";
    const std::string newKey = "second-key12";
    setKey(oldKey);
    const std::string command = std::string(VN_PYTHON) + " " + vntest::sourceDir() +
                                "/tests/scenarios/connector/pairing_ws_client.py " + std::to_string(port) + " hold '" +
                                cookieFor(oldKey) + "' '" + scrambled(oldKey, "hello") + "'";
    FILE* held = popen(command.c_str(), "r");
    ASSERT_NE(held, nullptr);
    std::array<char, 4096> line{};
    ASSERT_NE(std::fgets(line.data(), line.size(), held), nullptr);
    EXPECT_EQ(nlohmann::json::parse(line.data()).value("open", "?"), scrambled(oldKey, "hello"));
    setKey(newKey);
    ASSERT_NE(std::fgets(line.data(), line.size(), held), nullptr);
    pclose(held);
    const auto closed = nlohmann::json::parse(line.data());
    EXPECT_LT(closed.value("seconds", 99.0), 1.0);

    EXPECT_EQ(client("refused", cookieFor(oldKey)).value("status", 0), 500);
    EXPECT_EQ(client("echo", cookieFor(newKey), scrambled(newKey, "again")).value("first", "?"),
              scrambled(newKey, "again"));
}

std::string unscrambled(const std::string& key, const std::string& text)
{
    connector::common::DataBuffer scrambledText;
    scrambledText.append(text);
    return connector::pairing_key::decodeContent(key, std::move(scrambledText)).toString();
}

TEST_F(ConnectorHttp, APairedJsonClientGetsItsEchoAndOnlyThat)
{
    const std::string route = "/messageservice/json/pairingkey";
    const auto body = [](const std::string& pklen) {
        return R"({"messages":{"ClientType":[{"properties":{"pklen":")" + pklen +
               R"("}}],"Echo":[{"text":"hello"}]}})";
    };
    const auto postScrambled = [&](const std::string& key, const std::string& json) {
        return curl(port, route, "--data-binary '" + scrambled(key, json) + "'");
    };

    const CurlReply unpaired = postScrambled("twelve-bytes", body("12"));
    EXPECT_EQ(unpaired.status, 503);
    EXPECT_EQ(unpaired.body, "");

    const std::string key = "twelve-bytes";
    setKey(key);
    const CurlReply paired = postScrambled(key, body("12"));
    ASSERT_EQ(paired.status, 200);
    EXPECT_EQ(nlohmann::json::parse(unscrambled(key, paired.body)),
              nlohmann::json::parse(R"({"messages":{"Echo":[{"text":"hello"}]}})"));
    EXPECT_EQ(postScrambled(key, body("012")).status, 200);

    for (const std::string& refused : {body("13"), std::string(R"({"messages":{"Echo":[{"text":)")}) {
        const CurlReply reply = postScrambled(key, refused);
        EXPECT_EQ(reply.status, 403) << refused;
        EXPECT_EQ(reply.body, "\"Error.\"") << refused;
    }
    const CurlReply mismatch = postScrambled("other-key-12", body("12"));
    EXPECT_EQ(mismatch.status, 403);
    EXPECT_EQ(mismatch.body, "\"Pairing key mismatch\"");
}

// The methods and spellings a client may send; the HTTP layer reads the method in any case.
const std::vector<std::string> hostileMethods = {"GET", "get", "Get", "GeT", "HEAD", "PUT", "DELETE", "PATCH", "OPTIONS"};

TEST_F(ConnectorHttp, OnlyAScrambledPostReachesTheJsonRoutesDispatcherWhateverElseCurlSends)
{
    const std::string key = "twelve-bytes";
    setKey(key);
    const std::string route = "/messageservice/json/pairingkey";
    const std::string plainContainer = R"({"messages":{"Echo":[{"text":"no key needed"}]}})";
    const std::string pairedContainer =
        R"({"messages":{"ClientType":[{"properties":{"pklen":"12"}}],"Echo":[{"text":"no key needed"}]}})";

    // The first-time user's line: a "get" with a plain container, which once came back as its echo.
    const CurlReply first = curl(port, route, "-X GET --data-binary '" + plainContainer + "'");
    EXPECT_EQ(first.status, 405);
    EXPECT_EQ(first.header("allow"), "POST");
    EXPECT_EQ(first.body, "");

    for (const std::string& method : hostileMethods) {
        for (const std::string& body : {std::string(), plainContainer, scrambled(key, pairedContainer)}) {
            SCOPED_TRACE(method + " with a body of " + std::to_string(body.size()) + " bytes");
            const std::string options =
                (method == "HEAD" && body.empty() ? std::string("-I") : "-X " + method) +
                (body.empty() ? std::string() : " --data-binary '" + body + "'");
            const CurlReply reply = curl(port, route, options);
            EXPECT_EQ(reply.status, 405);
            EXPECT_EQ(reply.header("allow"), "POST");
            EXPECT_EQ(reply.header("content-length"), "0");
            EXPECT_EQ(reply.body, "");
        }
    }

    // A post that is not scrambled is refused by the key check; a scrambled one gets its echo.
    // Method tokens are case-sensitive: "post" and "PoSt" are other methods than POST.
    const CurlReply notScrambled = curl(port, route, "--data-binary '" + plainContainer + "'");
    EXPECT_EQ(notScrambled.status, 403);
    EXPECT_EQ(notScrambled.body, "\"Invalid base64 text.\"");
    const CurlReply paired = curl(port, route, "-X POST --data-binary '" + scrambled(key, pairedContainer) + "'");
    ASSERT_EQ(paired.status, 200);
    EXPECT_EQ(nlohmann::json::parse(unscrambled(key, paired.body)),
              nlohmann::json::parse(R"({"messages":{"Echo":[{"text":"no key needed"}]}})"));
    for (const std::string method : {"post", "Post", "PoSt"}) {
        const CurlReply other = curl(port, route, "-X " + method + " --data-binary '" + scrambled(key, pairedContainer) + "'");
        EXPECT_EQ(other.status, 405) << method;
        EXPECT_EQ(other.header("allow"), "POST") << method;
        EXPECT_EQ(other.body, "") << method;
    }

    // The web-socket route answers every request that is no upgrade as it answers a refused one,
    // while the Python web-socket client with its cookie gets in beside curl.
    for (const std::string& method : hostileMethods) {
        for (const std::string& body : {std::string(), plainContainer}) {
            SCOPED_TRACE(method + " on the web-socket route, body of " + std::to_string(body.size()) + " bytes");
            if (method == "HEAD") {
                // curl waits for the body a HEAD answer announces unless it is told the method is HEAD.
                const CurlReply reply = curl(port, "/messageservice/async/pairingkey", "-I");
                EXPECT_EQ(reply.status, 500);
                EXPECT_EQ(reply.body, "");
                continue;
            }
            const CurlReply reply = curl(port, "/messageservice/async/pairingkey",
                                         "-X " + method + (body.empty() ? "" : " --data-binary '" + body + "'"));
            EXPECT_EQ(reply.status, 500);
            EXPECT_EQ(reply.body, "Bayeux protocol error.");
        }
    }
    const std::string hello = scrambled(key, "hello");
    EXPECT_EQ(client("echo", cookieFor(key), hello).value("first", "?"), hello);
    EXPECT_EQ(client("refused").value("status", 0), 500);
}

struct Expected {
    int status;
    std::string body;
    // The "Allow" header, or nothing.
    std::optional<std::string> allow;
};

// Every route of the host's router, every method, with a body and without: what Python's own HTTP
// client gets. None of them answers 2xx, for none of these requests carries the key.
TEST_F(ConnectorHttp, EveryRouteOfTheHostAnswersEveryMethodWithoutTheKeyAsTheTableSays)
{
    setKey("twelve-bytes");
    const std::string plainContainer = R"({"messages":{"Echo":[{"text":"no key needed"}]}})";
    const auto notAvailable = [](const std::string& stage) {
        return Expected{501, "connector::" + stage + " is not available in this connector.", std::nullopt};
    };
    struct Route {
        std::string path;
        std::function<Expected(const std::string& method, bool withBody)> answer;
    };
    const std::vector<Route> routes = {
        {"/messageservice/async", [&](const std::string&, bool) { return notAvailable("bayeux::BayeuxHttpServiceProvider"); }},
        {"/connector/messagebroker/amf", [](const std::string&, bool) { return Expected{503, "", std::nullopt}; }},
        {"/dravex/toolbox/index.html",
         [&](const std::string&, bool) { return notAvailable("http::DravexToolboxStaticContentServiceProvider"); }},
        {"/index.html", [&](const std::string&, bool) { return notAvailable("http::StaticContentServiceProvider"); }},
        {"/messageservice/json/pairingkey",
         [](const std::string& method, bool withBody) {
             if (method != "POST") {
                 return Expected{405, "", "POST"};
             }
             // The container stage finds no container in an empty body; a plain one is no base64.
             return withBody ? Expected{403, "\"Invalid base64 text.\"", std::nullopt}
                             : Expected{403, "\"Error.\"", std::nullopt};
         }},
        {"/messageservice/async/pairingkey",
         [](const std::string&, bool) { return Expected{500, "Bayeux protocol error.", std::nullopt}; }},
    };
    std::vector<std::string> methods = hostileMethods;
    methods.push_back("POST");

    nlohmann::json requests = nlohmann::json::array();
    for (const auto& route : routes) {
        for (const auto& method : methods) {
            requests.push_back({{"method", method}, {"path", route.path}});
            requests.push_back({{"method", method}, {"path", route.path}, {"body", plainContainer}});
        }
    }
    const std::string requestFile = portFile.string() + ".requests";
    std::ofstream(requestFile) << requests.dump();
    const std::string output = run(std::string(VN_PYTHON) + " " + vntest::sourceDir() +
                                   "/tests/scenarios/connector/http_probe.py " + std::to_string(port) + " < " +
                                   requestFile);
    std::filesystem::remove(requestFile);
    const nlohmann::json answers = nlohmann::json::parse(output);
    ASSERT_EQ(answers.size(), requests.size());

    std::size_t row = 0;
    for (const auto& route : routes) {
        for (const auto& method : methods) {
            for (const bool withBody : {false, true}) {
                const nlohmann::json& answer = answers[row++];
                SCOPED_TRACE(method + " " + route.path + (withBody ? " with a body" : "") + ": " + answer.dump());
                ASSERT_TRUE(answer.contains("status"));
                const std::string upper = [&] {
                    std::string text = method;
                    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
                    return text;
                }();
                Expected expected = route.answer(upper, withBody);
                // A HEAD answer announces its body and carries none.
                if (upper == "HEAD") {
                    expected.body.clear();
                }
                const int status = answer["status"].get<int>();
                EXPECT_EQ(status, expected.status);
                EXPECT_FALSE(status >= 200 && status < 300);
                EXPECT_EQ(answer["body"].get<std::string>(), expected.body);
                if (expected.allow) {
                    EXPECT_EQ(answer["allow"], *expected.allow);
                } else {
                    EXPECT_TRUE(answer["allow"].is_null());
                }
            }
        }
    }
}

std::string hostile(std::uint16_t port, const std::string& arguments)
{
    return run(std::string(VN_PYTHON) + " " + vntest::sourceDir() + "/tests/scenarios/connector/hostile_clients.py " +
               std::to_string(port) + " " + arguments);
}

std::string pairedContainer(const std::string& key)
{
    return scrambled(key, R"({"messages":{"ClientType":[{"properties":{"pklen":")" + std::to_string(key.size()) +
                              R"("}}],"Echo":[{"text":"hello"}]}})");
}

// Browsers and curl never send a folded header line; a client that does so that the host and a
// proxy in front of it read the body's end differently gets 400, and what it sent behind is never
// answered.
TEST_F(ConnectorHttp, AFoldedHeaderGets400AndNothingBehindItIsAnswered)
{
    setKey("twelve-bytes");
    const nlohmann::json answer = nlohmann::json::parse(hostile(port, "fold"));
    EXPECT_EQ(answer["statuses"], nlohmann::json::array({"HTTP/1.1 400 Bad Request"}));
}

std::size_t residentKiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::stoul(line.substr(6));
        }
    }
    return 0;
}

// One local process holds a thousand connections that ask nothing: paired clients that come after
// are still served (each within the two seconds curl is given), and once the holder lets go the
// host is back near where it was.
TEST_F(ConnectorHttp, AThousandIdleConnectionsDoNotLockPairedClientsOut)
{
    const std::string key = "twelve-bytes";
    setKey(key);
    const std::string body = pairedContainer(key);
    ASSERT_EQ(curl(port, "/messageservice/json/pairingkey", "--data-binary '" + body + "'").status, 200);
    const std::size_t before = residentKiB();

    const std::string command = std::string(VN_PYTHON) + " " + vntest::sourceDir() +
                                "/tests/scenarios/connector/hostile_clients.py " + std::to_string(port) + " hold 1000";
    // The holder keeps its connections until its standard input closes.
    int toHolder[2];
    int fromHolder[2];
    ASSERT_EQ(::pipe(toHolder), 0);
    ASSERT_EQ(::pipe(fromHolder), 0);
    const pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        ::dup2(toHolder[0], 0);
        ::dup2(fromHolder[1], 1);
        ::close(toHolder[1]);
        ::close(fromHolder[0]);
        ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(toHolder[0]);
    ::close(fromHolder[1]);
    std::string heldLine;
    char c = 0;
    while (::read(fromHolder[0], &c, 1) == 1 && c != '\n') {
        heldLine += c;
    }
    ASSERT_FALSE(heldLine.empty());
    EXPECT_EQ(nlohmann::json::parse(heldLine).value("held", 0), 1000);

    int served = 0;
    for (int client = 0; client < 50; ++client) {
        const std::string output = run("curl -s -o /dev/null -w '%{http_code}' --max-time 2 --data-binary '" + body +
                                       "' http://127.0.0.1:" + std::to_string(port) +
                                       "/messageservice/json/pairingkey");
        served += output == "200" ? 1 : 0;
    }
    EXPECT_EQ(served, 50);

    ::close(toHolder[1]);
    ::close(fromHolder[0]);
    int status = 0;
    ::waitpid(holder, &status, 0);
    EXPECT_EQ(curl(port, "/messageservice/json/pairingkey", "--data-binary '" + body + "'").status, 200);
    EXPECT_LE(residentKiB(), before + before / 5);
}

// A paired web-socket client that sends and never reads: its sends stall long before the 200 MiB it
// wanted to send (the host stops reading it), and once it reads, every frame comes back echoed.
TEST_F(ConnectorHttp, AWebSocketClientThatNeverReadsIsHeldBackAndGetsItsEchoesOnceItReads)
{
    const std::string key = "twelve-bytes";
    setKey(key);
    const std::string frame = scrambled(key, std::string(48 * 1024, 'f'));
    const std::size_t before = residentKiB();
    const nlohmann::json answer = nlohmann::json::parse(hostile(port, "flood '" + cookieFor(key) + "' '" + frame + "'"));
    // For the record only: under the sanitizers freed memory is held back for a while.
    RecordProperty("sentBeforeStallKiB", std::to_string(answer.value("sent", 0ull) / 1024));
    RecordProperty("residentGrowthKiB", std::to_string(static_cast<long long>(residentKiB()) - static_cast<long long>(before)));
    EXPECT_TRUE(answer.value("stalled", false)) << answer.dump();
    EXPECT_LT(answer.value("sent", 0ull), 50ull * 1024 * 1024) << answer.dump();
    EXPECT_GT(answer.value("frames", 0), 0) << answer.dump();
    EXPECT_EQ(answer.value("echoed", -1), answer.value("frames", 0)) << answer.dump();
    EXPECT_TRUE(answer.value("alike", false)) << answer.dump();
}

std::size_t logged(const fl::log::LogRecorder& logs, const std::string& text)
{
    std::size_t count = 0;
    for (const auto& record : logs.records()) {
        count += record.text == text ? 1 : 0;
    }
    return count;
}

// Pages of a real browser try to pair: the host's own page pairs on both routes; a page of another
// port of 127.0.0.1 (which the browser hands the "pem" cookie its script set, cookies knowing no
// ports) and one of another host get 403 on both, and reach no pairing stage; curl, which names no
// origin, pairs as before.
TEST_F(ConnectorHttp, OnlyPagesOfTheHostsOwnOriginPairInARealBrowser)
{
    if (run("command -v chromium").empty()) {
        GTEST_SKIP() << "chromium is not installed (deps/debian-packages.txt lists it; CI installs it): the "
                        "browser checks of the origin did not run";
    }
    const std::string key = "twelve-bytes";
    setKey(key);
    const std::string frame = scrambled(key, "hello from a page");
    const nlohmann::json settings = {{"cookie", cookieFor(key)}, {"body", pairedContainer(key)}, {"frame", frame}};
    const std::string settingsFile = portFile.string() + ".browser";
    std::ofstream(settingsFile) << settings.dump();
    const std::string output = run(std::string(VN_PYTHON) + " " + vntest::sourceDir() +
                                   "/tests/scenarios/connector/browser_pairing.py " + std::to_string(port) + " < " +
                                   settingsFile);
    std::filesystem::remove(settingsFile);
    ASSERT_FALSE(output.empty());
    const nlohmann::json visits = nlohmann::json::parse(output);
    ASSERT_EQ(visits.size(), 3u) << output;

    const nlohmann::json& own = visits[0];
    SCOPED_TRACE(output);
    EXPECT_EQ(own["wire"].value("json", 0), 200);
    EXPECT_EQ(own["seen"].value("json", nlohmann::json()), 200);
    EXPECT_EQ(nlohmann::json::parse(unscrambled(key, own["seen"].value("jsonBody", std::string())), nullptr, false),
              nlohmann::json::parse(R"({"messages":{"Echo":[{"text":"hello"}]}})"));
    EXPECT_EQ(own["wire"].value("ws", 0), 101);
    EXPECT_EQ(own["seen"].value("ws", std::string()), "echo:" + frame);

    for (std::size_t foreign = 1; foreign < visits.size(); ++foreign) {
        const nlohmann::json& visit = visits[foreign];
        EXPECT_EQ(visit["wire"].value("json", 0), 403) << visit["page"];
        EXPECT_EQ(visit["wire"].value("ws", 0), 403) << visit["page"];
        EXPECT_EQ(visit["seen"].value("ws", std::string()).rfind("closed:", 0), 0u) << visit["page"];
    }
    // The page of another port of the host's own name sent the cookie its script set, and still got
    // nothing. (Whether the browser also puts it on that page's upgrade is the browser's choice; the
    // upgrade is refused by its origin either way.)
    EXPECT_TRUE(visits[1]["wire"].value("jsonCookie", false));

    EXPECT_EQ(logged(logs, "Websocket pairing key connection requested"), 1u);
    EXPECT_EQ(logged(logs, "Websocket pairing key connection accepted"), 1u);
    EXPECT_EQ(logged(logs, "Pairing key request rejected: Cross-origin request refused."), 2u);

    const CurlReply curled = curl(port, "/messageservice/json/pairingkey", "--data-binary '" + pairedContainer(key) + "'");
    ASSERT_EQ(curled.status, 200);
    EXPECT_EQ(nlohmann::json::parse(unscrambled(key, curled.body)),
              nlohmann::json::parse(R"({"messages":{"Echo":[{"text":"hello"}]}})"));
}

TEST_F(ConnectorHttp, StopRefusesConnectionsAndAStartOnTheSamePortServesAgain)
{
    stop();
    EXPECT_EQ(curl(port, "/connector/messagebroker/amf").status, 0);
    setenv("CONNECTOR_HTTP_PORT", std::to_string(port).c_str(), 1);
    start();
    EXPECT_EQ(curl(port, "/connector/messagebroker/amf").status, 503);
    stop();
    start();
    EXPECT_EQ(curl(port, "/connector/messagebroker/amf").status, 503);
}

} // namespace
