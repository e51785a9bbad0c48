#include "platform/connector/jni_native_bridge/JavaBridge.hpp"

#include "platform/connector/Connector.hpp"

#include <mutex>
#include <utility>

namespace connector::jni_native_bridge {

namespace {

struct Bridge {
    std::mutex mutex;
    std::shared_ptr<Connector> connector;
    std::shared_ptr<JavaConverter> converter;
    BridgeObserver observer;
};

Bridge& bridge()
{
    static Bridge instance;
    return instance;
}

void notify(const std::string& setter, bool given)
{
    BridgeObserver observer;
    {
        std::lock_guard<std::mutex> lock(bridge().mutex);
        observer = bridge().observer;
    }
    if (observer) {
        observer(setter, given);
    }
}

} // namespace

void setConnector(std::shared_ptr<Connector> connector)
{
    const bool given = connector != nullptr;
    std::shared_ptr<Connector> previous;
    {
        std::lock_guard<std::mutex> lock(bridge().mutex);
        previous = std::exchange(bridge().connector, std::move(connector));
    }
    previous.reset();
    notify("setConnector", given);
}

void setJavaConverter(std::shared_ptr<JavaConverter> converter)
{
    const bool given = converter != nullptr;
    std::shared_ptr<JavaConverter> previous;
    {
        std::lock_guard<std::mutex> lock(bridge().mutex);
        previous = std::exchange(bridge().converter, std::move(converter));
    }
    previous.reset();
    notify("setJavaConverter", given);
}

std::shared_ptr<Connector> currentConnector()
{
    std::lock_guard<std::mutex> lock(bridge().mutex);
    return bridge().connector;
}

std::shared_ptr<JavaConverter> currentJavaConverter()
{
    std::lock_guard<std::mutex> lock(bridge().mutex);
    return bridge().converter;
}

void setBridgeObserver(BridgeObserver observer)
{
    std::lock_guard<std::mutex> lock(bridge().mutex);
    bridge().observer = std::move(observer);
}

} // namespace connector::jni_native_bridge
