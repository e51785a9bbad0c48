// Start step 5: the HTTP layer. The routes, their chains, the static-content folders, the status
// codes and the texts are the host's; the classes are the HTTP layer's.

#include "connector/host/HostApi.hpp"
#include "connector/host/StepSupport.hpp"

#include "platform/dxruntime/filesystem/basic_path.hpp"
#include "platform/dxruntime/i18n/InstallPath.hpp"

#include <initializer_list>
#include <string>
#include <utility>

using namespace connhost::detail;
using connector::Address;
namespace http = connector::http;

namespace {

http::RouteTable routeTable()
{
    http::RouteTable routes;
    routes.emplace_back("/messageservice/async",
                        Address("connector/http/localhostFilter", "connector/http/session", "connector/v1/httpNonce",
                                "connector/bayeux/http", "connector/bayeux/longPoll"));
    routes.emplace_back("/connector/messagebroker/amf", Address("connector/http/serviceUnavailable"));
    routes.emplace_back("/dravex/toolbox",
                        Address("connector/http/localhostFilter", "connector/http/dravexToolbox",
                                "connector/http/pathFilter", "connector/http/responseHeader", "connector/http/session",
                                "connector/v1/httpNonce", "connector/http/staticContent"));
    routes.emplace_back("", Address("connector/http/localhostFilter", "connector/http/pathFilter",
                                    "connector/http/responseHeader", "connector/v1/httpNonce",
                                    "connector/http/staticContent"));
    return routes;
}

std::u16string folderBelow(const fl::filesystem::basic_path<char, char16_t>& root,
                           std::initializer_list<const char16_t*> components)
{
    fl::filesystem::basic_path<char, char16_t> folder = root;
    for (const char16_t* component : components) {
        folder.append(component);
    }
    return folder.ustring();
}

http::FolderTable folderTable()
{
    const fl::filesystem::basic_path<char, char16_t> root(fl::filesystem::get_install_path());
    http::FolderTable folders;
    folders.emplace("/ui", folderBelow(root, {u"ui"}));
    folders.emplace("/remote", folderBelow(root, {u"remote"}));
    folders.emplace("/toolbox", folderBelow(root, {u"toolbox"}));
    folders.emplace("/dravex/toolbox", folderBelow(root, {u"toolbox"}));
    folders.emplace("/derived", folderBelow(root, {u"derived"}));
    folders.emplace("/test", folderBelow(root, {u"test"}));
    folders.emplace("", folderBelow(root, {u"toolbox", u"dravex", u"connector2", u"connector", u"docroot"}));
    return folders;
}

} // namespace

void startHTTP()
{
    using connhost::services;
    http::RouteTable routes = routeTable();
    http::FolderTable folders = folderTable();
    http::FlagTable flags;

    build(services.httpCommandProvider, theConnector(), theAdministration(), Address("connector/http/manager"));
    build(services.httpConstantServiceProvider, std::uint16_t{503}, std::string());
    build(services.httpPathFilterServiceProvider, http::HttpPathFilterServiceProvider::defaultWhiteList(),
          std::uint16_t{404}, std::string("File not found."));
    build(services.httpResponseHeaderServiceProvider, http::HttpResponseHeaderServiceProvider::defaultHeaderRules());
    build(services.httpRouterImpl, std::move(routes));
    build(services.httpRouterServiceProvider, theRouter());
    build(services.httpManagerJsonSerialization, theSerializer());
    build(services.httpManagerServiceProviderImpl, theConnector());
    build(services.httpSessionManagerImpl);
    build(services.httpSessionServiceProvider, theSessionManager());
    build(services.dravexToolboxStaticContentServiceProvider);
    build(services.pocoHttpClientServiceProvider);
    build(services.httpLocalHostFilterServiceProvider, theStore(),
          http::HttpLocalHostFilterServiceProvider::defaultWhiteList(), std::uint16_t{404}, std::string("Not Found."));
    build(services.staticContentServiceImpl, theStore(), std::move(folders), std::move(flags), false);
    build(services.staticContentServiceProvider, services.staticContentServiceImpl);
    build(services.staticContentManagerServiceProviderImpl, services.staticContentServiceImpl);
    build(services.staticContentManagerJsonSerialization, theSerializer());

    registerAt("connector/http/manager", services.httpManagerServiceProviderImpl);
    registerAt("connector/http/router", services.httpRouterServiceProvider);
    registerAt("connector/http/staticContentManager", services.staticContentManagerServiceProviderImpl);
    registerAt("connector/http/staticContent", services.staticContentServiceProvider);
    registerAt("connector/http/pathFilter", services.httpPathFilterServiceProvider);
    registerAt("connector/http/localhostFilter", services.httpLocalHostFilterServiceProvider);
    registerAt("connector/http/responseHeader", services.httpResponseHeaderServiceProvider);
    registerAt("connector/http/serviceUnavailable", services.httpConstantServiceProvider);
    registerAt("connector/http/dravexToolbox", services.dravexToolboxStaticContentServiceProvider);
    registerAt("connector/http/session", services.httpSessionServiceProvider);
    registerAt("connector/http/client", services.pocoHttpClientServiceProvider);
}
