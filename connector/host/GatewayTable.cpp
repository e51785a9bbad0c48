// The function table the desktop loads the host by.

#include "connector/host/Gateways.hpp"

#include "connector/host/HostApi.hpp"

namespace {

// The loader's protocol number for tables of this layout.
constexpr std::uint64_t tableProtocol = 1;

const connhost::GatewayTable table = {
    table.entries,
    tableProtocol,
    VN_CONNHOST_BUILD_TIME,
    23,
    {
        connhostStart,
        connhostStop,
        connhostStartBundle,
        connhostStartAllBundles,
        connhostStopBundle,
        connhostStopAllBundles,
        connhostLoadService,
        connhostLoadAllServices,
        connhostUnloadService,
        connhostUnloadAllServices,
        connhostReload,
        connhostRestartBundle,
        connhostListBundles,
        connhostListServices,
        connhostPrintBundles,
        connhostPrintBundleProperties,
        connhostPrintBundleServices,
        connhostPrintServices,
        connhostPrintServiceProperties,
        connhostExecuteAdminCommand,
        connhostListAdminCommands,
        connectorSetLogDestination,
        connectorSetLogSpecification,
    },
};

static_assert(sizeof(connhost::GatewayTable) == (4 + 23) * 8, "four words, then the entries");

} // namespace

const connhost::GatewayTable* QueryQXFcnTable_connhost()
{
    return &table;
}
