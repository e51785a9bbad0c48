#pragma once
// The interface component of a graph: the ports the graph offers to the block that contains it, in
// four collections of port definitions (inputs, outputs, function-argument inputs and outputs),
// each filed by port number and found by number or by name. Inports and composite inports share the
// input collection and one numbering, outports and composite outports the output collection.
//
// Every graph has one (vnGraph::getComponent), made on first use
// in a model of its own that lives as long as the graph. The component also answers where the
// graph's interface lives: in its diagram's model, or in a scratch model while the graph holds
// copied blocks (vnGraph::copyComponentToScratch and copyComponentToModel move it).

#include "buildinfo/vn_export.hpp"
#include "platform/modeling/interfacemodel/FcnArgInDefinition.hpp"
#include "platform/modeling/interfacemodel/FcnArgOutDefinition.hpp"
#include "platform/modeling/interfacemodel/InputPortDefinition.hpp"
#include "platform/modeling/interfacemodel/OutputPortDefinition.hpp"
#include "platform/modeling/interfacemodel/PortBlock.hpp"
#include "platform/modeling/mdf/DoubleKeyElementMap.hpp"
#include "platform/modeling/mdf/ElementImpl.hpp"

#include <cstdint>
#include <string>

class VNRootBD;
class vnGraph;

namespace vn::mdfcore::interfaceModel {

class VN_EXPORT Component : public mdf::core::ElementHandle<Component, mdf::core::Element> {
public:
    class Impl;
    using ElementHandle::ElementHandle;
    static const mdf::core::meta::Class& metaClass();
};

// The collections, first key the port number, second key the port name.
using InputPortMap = mdf::core::DoubleKeyElementMap<InputPortDefinition, int, std::u16string>;
using OutputPortMap = mdf::core::DoubleKeyElementMap<OutputPortDefinition, int, std::u16string>;
using FcnArgInMap = mdf::core::DoubleKeyElementMap<FcnArgInDefinition, int, std::u16string>;
using FcnArgOutMap = mdf::core::DoubleKeyElementMap<FcnArgOutDefinition, int, std::u16string>;

class VN_EXPORT Component::Impl : public mdf::core::Element::Impl {
public:
    InputPortMap getOwnedInputPorts() const;
    OutputPortMap getOwnedOutputPorts() const;
    FcnArgInMap getOwnedFcnArgIns() const;
    FcnArgOutMap getOwnedFcnArgOuts() const;
    bool hasOwnedInputPorts() const;
    bool hasOwnedOutputPorts() const;
    bool hasOwnedFcnArgIns() const;
    bool hasOwnedFcnArgOuts() const;

    // The number of ports of the kind's family (a block interface element type, 1 to 6), taken as
    // the highest port number filed in its collection; 0 for an empty family or another kind.
    int getNumPorts(int kind) const;
    // The port at a position (port number - 1), or empty.
    InputPortDefinition getInputPort(int position) const;
    OutputPortDefinition getOutputPort(int position) const;
    FcnArgInDefinition getFcnArginPort(int position) const;
    FcnArgOutDefinition getFcnArgoutPort(int position) const;

    // Files the port block under the port of the kind (1 to 6) that has the name, making a
    // definition of the kind with that name and number first when the kind's collection has none.
    // Returns the definition. A name held by a port of the other kind of the family, or a kind
    // outside 1 to 6, raises std::invalid_argument and changes nothing.
    PortDefinition addInterfacePort(int kind, const PortBlock& portBlock, int number, const std::u16string& name);

    // The graph whose interface this is (null once the graph is gone).
    vnGraph* getVnGraph() const noexcept { return mGraph; }

    // Where the interface lives: a scratch model (copied blocks), else the model of the diagram
    // named here; the component of the enclosing graph when this one was copied to scratch under a
    // scratch parent. All read the graph's state (so they are defined with the graph, in the
    // block-diagram library); a component without a graph is in no scratch.
    bool isScratch() const noexcept;
    const VNRootBD* getModelDiagram() const noexcept;
    Component getScratchParent() const;

private:
    friend Component componentOfGraph(const vnGraph& graph);
    friend struct GraphComponentHolder;
    vnGraph* mGraph = nullptr;
};

// The graph's component, made on first use (defined with the graph).
VN_EXPORT Component componentOfGraph(const vnGraph& graph);

} // namespace vn::mdfcore::interfaceModel
