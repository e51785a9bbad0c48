#include "archapp/connectivity/DiagramGraphLookup.hpp"

#include "archapp/SystemArchitectureAppMgr.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"

#include <sstream>

namespace vn::sysarch {

namespace {

std::u16string diagramName(const vnGraph& graph)
{
    const VNRootBD* diagram = graph.getBlockDiagram();
    return diagram == nullptr ? std::u16string() : diagram->getName();
}

} // namespace

vnGraph* graphOfHandle(double handle)
{
    vnGraph* graph = vnGraph::getGraphFromHandle(handle, false);
    if (graph == nullptr) {
        std::ostringstream text;
        text << handle;
        vnsvThrowIExceptionFromDiagnostic(
            vnsvCreateDiagnostic(Vantric::General::NotADiagramGraphHandle(text.str()), ""));
    }
    return graph;
}

SystemArchitectureAppMgr& appManagerOf(const vnGraph& graph)
{
    const VNRootBD* diagram = graph.getBlockDiagram();
    SystemArchitectureAppMgr* manager = diagram == nullptr ? nullptr : SystemArchitectureAppMgr::find(*diagram);
    if (manager == nullptr) {
        vnsvThrowIExceptionFromDiagnostic(
            vnsvCreateDiagnostic(Vantric::General::NoArchitectureAppManager(diagramName(graph)), ""));
    }
    return *manager;
}

const design::ComponentInterfaceMgr& interfaceManagerOf(const vnGraph& graph)
{
    const auto& manager = appManagerOf(graph).getComponentInterfaceMgr();
    if (manager == nullptr) {
        vnsvThrowIExceptionFromDiagnostic(
            vnsvCreateDiagnostic(Vantric::General::NoComponentInterfaceManager(diagramName(graph)), ""));
    }
    return *manager;
}

} // namespace vn::sysarch

VN_FILE_STATICS();
