#pragma once
// The numbered ports of one graph's interface while the data-model switch is on, as the port blocks
// use them: a view of the graph's interface component (vnGraph::getComponent), whose input and
// output collections hold the port definitions and, in each, the port blocks that stand for it.
// The graph keeps a mark with its plug-in data once its interface is in use; a copied graph starts
// with a fresh mark (its blocks enter its own component as they are added).

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/modeling/interfacemodel/Component.hpp"
#include "platform/modeling/interfacemodel/PortDefinition.hpp"

#include <string>
#include <vector>

namespace vn::interfaceModel {

class VN_EXPORT GraphInterfaceModel final : public vnGraphPluginData {
public:
    using Port = mdfcore::interfaceModel::PortDefinition;

    // The plug-in data key.
    static constexpr const char* KEY = "vn.interfaceModel";

    GraphInterfaceModel();
    ~GraphInterfaceModel() override;
    std::unique_ptr<vnGraphPluginData> clone() const override;

    // The graph's model, marked in use on first use; find answers null while it is not.
    static GraphInterfaceModel& of(vnGraph& graph);
    static GraphInterfaceModel* find(const vnGraph* graph);

    // Inports (element types 1 and 3) are one family, outports (2 and 4) the other; 0 for the rest.
    static int familyOf(int elementType) noexcept;
    // The element type of a definition, told by its dynamic type (0 for none).
    static int kindOf(const Port& port) noexcept;

    // The family's ports that some valid block stands for, in number order.
    std::vector<Port> ports(int family) const;
    // The family's port of that number, or empty.
    Port findPort(int family, int number) const;
    // Whether the port is one of this graph's live ports.
    bool holds(const Port& port) const;
    // A new port of the element type, number and name, filed in the graph's component.
    Port addPort(int elementType, int number, const std::u16string& name);
    // A new port block in the port, after its last block.
    mdfcore::interfaceModel::PortBlock addPortBlock(const Port& port, bool composite);
    // Gives the port a new number and files it anew under it.
    void setNumber(const Port& port, int number);

private:
    mdfcore::interfaceModel::Component component() const;

    const vnGraph* mGraph = nullptr;
};

} // namespace vn::interfaceModel
