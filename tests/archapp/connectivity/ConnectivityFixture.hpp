#pragma once
// Diagrams of components (subsystems whose port blocks name their design ports) with their interfaces
// collected, and readers of the derived architecture.

#include "archapp/connectivity/ArchitectureConnectivityGraph.hpp"
#include "archapp/connectivity/ArchitectureConnectivityResolver.hpp"
#include "archapp/connectivity/BlockConnectivityGraph.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/diagramgraph/vnPort.hpp"
#include "platform/modeling/archmodel/arch/AtomicPort.hpp"
#include "platform/modeling/archmodel/arch/Block.hpp"
#include "platform/modeling/archmodel/arch/BlockConnectorGraph.hpp"
#include "platform/modeling/archmodel/arch/Component.hpp"
#include "platform/modeling/archmodel/arch/Connection.hpp"
#include "platform/modeling/archmodel/arch/ModelCatalog.hpp"
#include "platform/modeling/archmodel/arch/PortInterfaceCatalog.hpp"
#include "platform/modeling/archmodel/arch/PortInterface.hpp"
#include "platform/modeling/archmodel/arch/SignalElement.hpp"
#include "platform/modeling/archmodel/design/Port.hpp"
#include "platform/testing/CapturedOutput.hpp"
#include "tests/archapp/support/InterfaceCacheFixture.hpp"

#include <string>
#include <vector>

namespace archtest {


// Components are the language blocks' Subsystem blocks, their port blocks the real Inport and
// Outport blocks; the blocks between them are the builder's test blocks.
class ConnectivityTest : public LangBlocksInterfaceCacheTest {
public:
    using LangBlocksInterfaceCacheTest::b;

    // A component whose Inport and Outport blocks carry the names given.
    VNBlock& component(const std::u16string& name, std::vector<std::u16string> inputs,
                       std::vector<std::u16string> outputs)
    {
        auto ss = b.subsystem(name, static_cast<int>(inputs.size()), static_cast<int>(outputs.size()));
        for (std::size_t i = 0; i < inputs.size(); ++i) {
            ss.inport(static_cast<int>(i))->setGrName(inputs[i]);
        }
        for (std::size_t i = 0; i < outputs.size(); ++i) {
            ss.outport(static_cast<int>(i))->setGrName(outputs[i]);
        }
        return *ss.block;
    }

    void collect(std::initializer_list<const VNBlock*> components) { cycle(components); }

    // The signal edges that tracing the root graph finds, each as its port names "A:out>B:in" and
    // the path's port count.
    struct Found {
        std::u16string source;
        std::u16string destination;
        std::size_t pathLength;
        friend bool operator<(const Found& a, const Found& b)
        {
            return std::tie(a.source, a.destination, a.pathLength) < std::tie(b.source, b.destination, b.pathLength);
        }
        friend bool operator==(const Found&, const Found&) = default;
    };
    std::vector<Found> trace(vn::sysarch::ArchitectureConnectivityResolver& resolver);
    std::vector<Found> trace()
    {
        vn::sysarch::ArchitectureConnectivityResolver resolver(&b.root());
        return trace(resolver);
    }

    vn::sysarchModel::arch::SystemModel dataModel();
    // The root graph's component of that name (the last one made), or none.
    vn::sysarchModel::arch::Component archComponent(const std::u16string& name);
    // The port of the component with the action.
    vn::sysarchModel::arch::AtomicPort archPort(const vn::sysarchModel::arch::Component& component,
                                                vn::sysarchModel::arch::PortAction action);
    static std::vector<std::u16string> namesOf(const vn::sysarchModel::arch::PortInterface& signalInterface);
    static std::vector<std::u16string> containedNames(const vn::sysarchModel::arch::AtomicPort& port);
};

} // namespace archtest
