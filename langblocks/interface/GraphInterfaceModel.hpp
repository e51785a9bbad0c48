#pragma once
// The port interface model of one graph while the data-model switch is on: the graph's interface
// ports (inports and outports, each numbered from 1) in a model of their own, each holding the port
// blocks that stand for it. The graph keeps it with its plug-in data; a copied graph starts with an
// empty one (its blocks enter it as they are added).

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/modeling/interfacemodel/Port.hpp"
#include "platform/modeling/mdf/Model.hpp"

#include <string>
#include <vector>

namespace vn::interfaceModel {

class VN_EXPORT GraphInterfaceModel final : public vnGraphPluginData {
public:
    // The plug-in data key.
    static constexpr const char* KEY = "vn.interfaceModel";

    GraphInterfaceModel();
    ~GraphInterfaceModel() override;
    std::unique_ptr<vnGraphPluginData> clone() const override;

    // The graph's model, made on first use; find answers null while there is none.
    static GraphInterfaceModel& of(vnGraph& graph);
    static GraphInterfaceModel* find(const vnGraph* graph);

    // Inports (element types 1 and 3) are one family, outports (2 and 4) the other; 0 for the rest.
    static int familyOf(int elementType) noexcept;

    // The family's ports that some valid block stands for, in number order.
    std::vector<mdfcore::interfaceModel::Port> ports(int family) const;
    // The family's port of that number, or empty.
    mdfcore::interfaceModel::Port findPort(int family, int number) const;
    // Whether the port is one of this model's live ports.
    bool holds(const mdfcore::interfaceModel::Port& port) const;
    // A new port of the element type, number and name.
    mdfcore::interfaceModel::Port addPort(int elementType, int number, const std::u16string& name);
    // A new port block in the port, at the end of its blocks.
    mdfcore::interfaceModel::PortBlock addPortBlock(const mdfcore::interfaceModel::Port& port, bool composite);

private:
    mdf::core::Model mModel;
    std::vector<mdfcore::interfaceModel::Port> mPorts;
};

} // namespace vn::interfaceModel
