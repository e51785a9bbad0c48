// The connector's main job: the desktop's part played for real. It creates the process's
// micro-services framework, loads the shipped host library, starts the host through its gateway
// table on a free loopback port, sets a fresh pairing key through the configuration service of the
// connector it finds in the framework, and runs a paired client under pyhost over both pairing
// routes. It then sets another key, checks that the client's old key is refused and the new one
// taken, stops the host through the table and checks that the port refuses connections; a second
// start pairs again once a key is set anew.
//
//     connector_main_job LIBRARY_FOLDER PYHOST CLIENT_SCRIPT
//
// Exit status 0 when every step behaved. The keys go to the client on its standard input only.

#include "connector/api/configuration/ConfigurationSet.hpp"
#include "connector/host/Gateways.hpp"
#include "connector/api/configuration/OptionValue.hpp"
#include "connector/pairingkey/PairingKeyCodec.hpp"
#include "connector/pairingkey/PairingKeyOptions.hpp"
#include "platform/connector/Address.hpp"
#include "platform/connector/Connector.hpp"
#include "platform/microservices/FrameworkInstance.hpp"
#include "platform/microservices/ServiceTracker.hpp"

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>

#include <dlfcn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <random>
#include <string>

namespace {

using connhost::Gateway;
using connhost::GatewayTable;

bool step(bool ok, const std::string& line)
{
    std::cout << (ok ? "  ok    " : "  FAIL  ") << line << std::endl;
    return ok;
}

std::string lastKey;

// The key freshKey gave last.
const std::string& currentKey()
{
    return lastKey;
}

std::string freshKey()
{
    static const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device random;
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::string key;
    for (int i = 0; i < 12; ++i) {
        key.push_back(alphabet[pick(random)]);
    }
    lastKey = key;
    return key;
}

bool setKey(connector::Connector& hosted, const std::string& key)
{
    try {
        hosted
            .send(
                std::make_unique<connector::configuration::ConfigurationSet>(
                    std::string(connector::pairing_key::keyOption), connector::configuration::OptionValue(key), "user"),
                connector::Address("connector/configuration"))
            .get();
        return true;
    } catch (const std::exception& failure) {
        std::cout << "  the configuration service failed: " << failure.what() << std::endl;
        return false;
    }
}

// Runs the client; the keys go on its standard input.
bool runClient(const std::string& pyhost, const std::string& script, std::uint16_t port, const std::string& key,
               const std::string& oldKey)
{
    const std::string command = "'" + pyhost + "' '" + script + "' " + std::to_string(port);
    FILE* client = popen(command.c_str(), "w");
    if (client == nullptr) {
        return false;
    }
    const std::string input = key + "\n" + std::string(connector::pairing_key::checkPhrase) + "\n" +
                              std::string(connector::pairing_key::defaultHandshakeToken) + "\n" + oldKey + "\n";
    std::fwrite(input.data(), 1, input.size(), client);
    const int status = pclose(client);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::uint16_t readPort(const std::filesystem::path& file)
{
    std::ifstream in(file);
    int number = 0;
    in >> number;
    in.close();
    std::filesystem::remove(file);
    return static_cast<std::uint16_t>(number);
}

std::shared_ptr<connector::Connector> hostedConnector(us::Framework& framework)
{
    us::ServiceTracker<connector::Connector> tracker(framework.GetBundleContext(), "connector.Connector/1.0");
    tracker.Open();
    std::shared_ptr<connector::Connector> hosted = tracker.GetService();
    tracker.Close();
    return hosted;
}

bool portRefuses(std::uint16_t port)
{
    boost::asio::io_context ioc;
    boost::asio::ip::tcp::socket socket(ioc);
    boost::system::error_code error;
    socket.connect(boost::asio::ip::tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), port), error);
    return static_cast<bool>(error);
}

int run(const std::string& libraries, const std::string& pyhost, const std::string& script)
{
    const auto portFile = std::filesystem::temp_directory_path() / ("connector-main-job-" + std::to_string(::getpid()));
    setenv("CONNECTOR_HTTP_PORT", "0", 1);
    setenv("CONNECTOR_HTTP_PORT_FILE", portFile.c_str(), 1);

    std::cout << "connector: the desktop creates its framework and loads the host" << std::endl;
    auto framework = foundation::cppmicroservices::createFramework();
    // Stays loaded: the framework may hold objects of the library until the process ends.
    void* library = dlopen((libraries + "/libconnhost.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!step(library != nullptr, "libconnhost.so loads")) {
        std::cout << "  " << dlerror() << std::endl;
        return 1;
    }
    using Query = const GatewayTable* (*)();
    auto query = reinterpret_cast<Query>(dlsym(library, "QueryQXFcnTable_connhost"));
    const GatewayTable* table = query != nullptr ? query() : nullptr;
    if (!step(table != nullptr && table->entryCount == 23, "its gateway table lists 23 gateways")) {
        return 1;
    }
    const Gateway startGateway = table->firstEntry[0];
    const Gateway stopGateway = table->firstEntry[1];

    bool good = true;
    try {
        startGateway(0, nullptr, 0, nullptr);
    } catch (const std::exception& failure) {
        step(false, std::string("the host starts through entry 1: ") + failure.what());
        return 1;
    }
    std::uint16_t port = readPort(portFile);
    good &=
        step(port != 0, "the host starts through entry 1 and serves on 127.0.0.1 (port " + std::to_string(port) + ")");

    {
        std::shared_ptr<connector::Connector> hosted = hostedConnector(*framework);
        good &= step(hosted != nullptr, "the framework holds the host's connector");
        if (hosted && port != 0) {
            const std::string first = freshKey();
            good &= step(setKey(*hosted, first), "a fresh pairing key is set through \"connector/configuration\"");
            std::cout << "connector: the paired client runs under pyhost" << std::endl;
            good &= step(runClient(pyhost, script, port, first, ""), "the client paired over both routes");
            const std::string second = freshKey();
            good &= step(setKey(*hosted, second), "the connector is rekeyed");
            std::cout << "connector: the client runs again with the new key and the old one" << std::endl;
            good &= step(runClient(pyhost, script, port, second, first),
                         "the new key pairs, the old one is refused on both routes");
        }
    }

    try {
        stopGateway(0, nullptr, 0, nullptr);
        good &= step(true, "the host stops through entry 2");
    } catch (const std::exception& failure) {
        good &= step(false, std::string("the host stops through entry 2: ") + failure.what());
    }
    good &= step(port == 0 || portRefuses(port), "the port refuses connections after the stop");

    // A new start builds a new store: the client pairs again once a key is set anew.
    std::cout << "connector: start, stop, start" << std::endl;
    try {
        startGateway(0, nullptr, 0, nullptr);
        port = readPort(portFile);
        std::shared_ptr<connector::Connector> hosted = hostedConnector(*framework);
        good &= step(hosted != nullptr && port != 0, "the host starts again through entry 1");
        if (hosted && port != 0) {
            good &= step(setKey(*hosted, freshKey()) && runClient(pyhost, script, port, currentKey(), ""),
                         "with a key set anew the client pairs again");
        }
        stopGateway(0, nullptr, 0, nullptr);
        good &= step(port == 0 || portRefuses(port), "the host stops again through entry 2");
    } catch (const std::exception& failure) {
        good &= step(false, std::string("start, stop, start: ") + failure.what());
    }
    framework.reset();
    foundation::cppmicroservices::releaseFramework();
    std::cout << (good ? "connector: every step behaved" : "connector: a step failed") << std::endl;
    return good ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::cerr << "usage: connector_main_job LIBRARY_FOLDER PYHOST CLIENT_SCRIPT" << std::endl;
        return 2;
    }
    try {
        return run(argv[1], argv[2], argv[3]);
    } catch (const std::exception& failure) {
        std::cerr << "connector main job: " << failure.what() << std::endl;
        return 1;
    }
}
