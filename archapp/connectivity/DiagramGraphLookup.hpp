#pragma once
// What the derivation needs of a diagram graph handed over by the language, refused with a
// diagnostic when it is not there.

class vnGraph;

namespace vn::sysarch {

class SystemArchitectureAppMgr;
namespace design {
class ComponentInterfaceMgr;
}

// The graph the diagram-graph handle names; a handle that names none throws
// Vantric:General:NotADiagramGraphHandle.
vnGraph* graphOfHandle(double handle);
// The application manager of the graph's block diagram; a diagram without one throws
// Vantric:General:NoArchitectureAppManager.
SystemArchitectureAppMgr& appManagerOf(const vnGraph& graph);
// Its component-interface manager; none installed throws Vantric:General:NoComponentInterfaceManager.
const design::ComponentInterfaceMgr& interfaceManagerOf(const vnGraph& graph);

} // namespace vn::sysarch
