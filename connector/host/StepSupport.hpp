#pragma once
// How the start steps build and register: each object is made with new and owned at once by a shared
// pointer that replaces its service-table entry (so a constructor that throws leaves the entry as it
// was); inputs are copies of other entries, converted to the interface the constructor takes.

#include "connector/host/HostState.hpp"
#include "platform/connector/json/JsonServices.hpp"

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

namespace connhost::detail {

template <class T, class... Args>
const std::shared_ptr<T>& build(std::shared_ptr<T>& entry, Args&&... args)
{
    std::shared_ptr<T> made(new T(std::forward<Args>(args)...));
    entry = std::move(made);
    return entry;
}

// The connector object of the table; a step run alone before startFramework fails clearly here
// instead of reaching through an empty entry.
inline connector::Connector& connectorObject()
{
    if (!services.connectorImpl2) {
        throw std::logic_error("The connector framework has not been started.");
    }
    return *services.connectorImpl2;
}

inline void registerAt(const std::string& address, const std::shared_ptr<connector::ServiceProvider>& provider)
{
    connectorObject().registerServiceProvider(address, provider);
}

// The recurring inputs, as the interfaces the constructors take.
inline std::shared_ptr<connector::Connector> theConnector()
{
    return services.connectorImpl2;
}
inline std::shared_ptr<connector::administration::Administration> theAdministration()
{
    return services.administrationImpl;
}
inline std::shared_ptr<connector::json::JsonSerializer> theSerializer()
{
    return services.jsonSerializerImpl;
}
inline std::shared_ptr<connector::configuration::Configuration> theStore()
{
    return services.configurationImpl;
}
inline std::shared_ptr<connector::http::HttpRouter> theRouter()
{
    return services.httpRouterImpl;
}
inline std::shared_ptr<connector::http::HttpSessionManager> theSessionManager()
{
    return services.httpSessionManagerImpl;
}
inline std::shared_ptr<connector::bayeux::BayeuxServer> theBayeuxServer()
{
    return services.bayeuxServerImpl;
}
inline std::shared_ptr<connector::container::v1::ContainerDispatcher> theDispatcher()
{
    return services.containerDispatcherImpl;
}
inline std::shared_ptr<connector::file::v1::FileService> theFileService()
{
    return services.fileServiceImpl;
}
inline std::shared_ptr<connector::jni_native_bridge::JavaConverter> theJavaConverter()
{
    return services.javaConverterImpl;
}
inline std::shared_ptr<connector::jni_native_bridge::JVMWrapper> theJVMWrapper()
{
    return services.jVMWrapperImpl;
}
inline std::shared_ptr<connector::cfs::CfsSession> theSessionClient()
{
    return services.cfsSessionClient;
}

} // namespace connhost::detail
