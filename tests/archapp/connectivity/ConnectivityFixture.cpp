/*
 * Reads traced paths and the derived architecture back into plain values that tests can compare.
 * One part runs a resolver and flattens its signal edges into port names and path lengths. The
 * others start from the data model of the diagram's manager and go from root graph to component,
 * to port, to names. Each call reads the model afresh, so results reflect the derivations run so
 * far.
 */
#include "tests/archapp/connectivity/ConnectivityFixture.hpp"

#include "archapp/Architecture.hpp"
#include "archapp/utils/ArchHelpers.hpp"
#include "platform/modeling/archmodel/arch/SystemModel.hpp"

#include <algorithm>

namespace archtest {

namespace arch = vn::sysarchModel::arch;

std::vector<ConnectivityTest::Found> ConnectivityTest::trace(vn::sysarch::ArchitectureConnectivityResolver& resolver)
{
    resolver.populateArchConnectivity();
    const vn::sysarch::ArchitectureConnectivityGraph& graph = resolver.getArchConnectivityGraph();
    std::vector<Found> found;
    for (const auto& [pair, edges] : graph.getComponentConnections()) {
        for (const auto& edge : edges) {
            // The graph hands out edge information through a more general type; the cast relies on
            // the edges listed under component pairs being signal edges.
            const auto& info = static_cast<const vn::sysarch::SignalEdgeInfo&>(graph.getEdgeInfo(edge));
            found.push_back({vn::sysarch::helpers::getPortName(info.getSourcePort()),
                             vn::sysarch::helpers::getPortName(info.getDestinationPort()), info.getPathPorts().size()});
        }
    }
    // Sorted so that expected lists do not depend on the order in which the graph keeps its pairs.
    std::sort(found.begin(), found.end());
    return found;
}

arch::SystemModel ConnectivityTest::dataModel()
{
    return appMgr().getArchitecture().getDataModel();
}

arch::Component ConnectivityTest::archComponent(const std::u16string& name)
{
    arch::Component found;
    for (const arch::Block block : dataModel()->getRootGraph()->getOwnedBlocks()) {
        if (block->getName() == name) {
            // The search goes on after a match, so a repeated derivation's later block replaces
            // the earlier one.
            found = arch::Component::cast(block);
        }
    }
    return found;
}

arch::AtomicPort ConnectivityTest::archPort(const arch::Component& component, arch::PortAction action)
{
    arch::AtomicPort found;
    for (const arch::Port port : component->getOwnedPorts()) {
        const arch::AtomicPort atomic = arch::AtomicPort::cast(port);
        // The cast gives an empty handle for a port that is not atomic, so it is tested before
        // use.
        if (atomic && atomic->getAction() == action) {
            found = atomic;
        }
    }
    return found;
}

std::vector<std::u16string> ConnectivityTest::namesOf(const arch::PortInterface& signalInterface)
{
    std::vector<std::u16string> names;
    for (const arch::SignalElement element : signalInterface->getElements()) {
        names.push_back(element->getName());
    }
    return names;
}

std::vector<std::u16string> ConnectivityTest::containedNames(const arch::AtomicPort& port)
{
    std::vector<std::u16string> names;
    for (const vn::sysarchModel::design::Port contained : port->getContained()) {
        names.push_back(contained->getName());
    }
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace archtest
