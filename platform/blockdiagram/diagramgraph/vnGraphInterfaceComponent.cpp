#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/modeling/interfacemodel/Component.hpp"
#include "platform/modeling/mdf/Model.hpp"

#include <boost/uuid/nil_generator.hpp>

#include <memory>

// The graph-facing half of a graph's interface component: the component is the modeling library's,
// but where it lives is the graph's state, and the modeling library sits below the graphs.

namespace vn::mdfcore::interfaceModel {

// Owns the graph's model and its component; the graph keeps it in its component slot.
struct GraphComponentHolder {
    mdf::core::Model model;
    Component component;

    explicit GraphComponentHolder(vnGraph* graph)
        : model(mdf::core::Model::create(boost::uuids::nil_uuid())),
          component(Component::create(model, boost::uuids::nil_uuid()))
    {
        component.get()->mGraph = graph;
    }
    ~GraphComponentHolder()
    {
        // Handles that outlive the graph see a component of no graph (and, with the model gone, a
        // destroyed one).
        component.get()->mGraph = nullptr;
    }
};

bool Component::Impl::isScratch() const noexcept
{
    return mGraph != nullptr && mGraph->getComponentState()->isScratch();
}

const VNRootBD* Component::Impl::getModelDiagram() const noexcept
{
    return mGraph == nullptr ? nullptr : mGraph->getComponentState()->getModelDiagram();
}

Component Component::Impl::getScratchParent() const
{
    if (mGraph == nullptr) {
        return Component();
    }
    const vnGraphComponent* parent = mGraph->getComponentState()->getScratchParent();
    return parent == nullptr || parent->getGraph() == nullptr ? Component() : parent->getGraph()->getComponent();
}

Component componentOfGraph(const vnGraph& graph)
{
    std::shared_ptr<void>& slot = graph.interfaceComponentSlot();
    if (slot == nullptr) {
        slot = std::make_shared<GraphComponentHolder>(const_cast<vnGraph*>(&graph));
    }
    return static_cast<GraphComponentHolder*>(slot.get())->component;
}

} // namespace vn::mdfcore::interfaceModel

vn::mdfcore::interfaceModel::Component vnGraph::getComponent() const
{
    return vn::mdfcore::interfaceModel::componentOfGraph(*this);
}
