/*
 * Runs the derivation from diagram graph to data model. The constructor fills the block graph,
 * populateArchConnectivity walks it once per component to fill the architecture graph, and
 * populateArchDataModel does that walk and then writes the result out.
 */
#include "archapp/connectivity/ArchitectureConnectivityResolver.hpp"

#include "archapp/Architecture.hpp"
#include "archapp/SystemArchitectureAppMgr.hpp"
#include "archapp/connectivity/ArchitectureConnectivityGraph.hpp"
#include "archapp/connectivity/BlockConnectivityGraph.hpp"
#include "archapp/connectivity/DiagramGraphLookup.hpp"
#include "archapp/utils/ArchHelpers.hpp"
#include "messages/FileStatics.hpp"
#include "platform/modeling/archmodel/arch/SystemModel.hpp"

namespace vn::sysarch {

ArchitectureConnectivityResolver::ArchitectureConnectivityResolver(vnGraph* graph)
    : mGraph(graph),
      mBlockGraph(std::make_unique<BlockConnectivityGraph>(graph)),
      mArchGraph(std::make_unique<ArchitectureConnectivityGraph>(graph))
{
    helpers::assertBottomUpWorkflow();
    mBlockGraph->init();
}

ArchitectureConnectivityResolver::ArchitectureConnectivityResolver(double graphHandle)
    : ArchitectureConnectivityResolver(graphOfHandle(graphHandle))
{
}

// Defined here, where both graph types are complete, as deleting them requires.
ArchitectureConnectivityResolver::~ArchitectureConnectivityResolver()
{
    mArchGraph.reset();
    mBlockGraph.reset();
}

void ArchitectureConnectivityResolver::print() const
{
    if (mArchGraph) {
        mArchGraph->print();
    }
}

void ArchitectureConnectivityResolver::populateArchConnectivity()
{
    // The vertices must exist before the walks, or addSignalEdge would drop the paths found.
    mArchGraph->init();
    const std::vector<const VNBlock*> components = mArchGraph->getComponentBlocks();
    for (const VNBlock* component : components) {
        // While this object lives, the other components' input ports have no edge into their
        // blocks, so a walk ends at those ports. In a chain A to B to C, the walk from A records A
        // to B but not A to C. It must stay a named variable: a temporary would restore the edges
        // before the walk.
        const Primer cut(*mBlockGraph, component, components);
        mBlockGraph->populateComponentConnectivity(component, *mArchGraph);
    }
}

void ArchitectureConnectivityResolver::showDetailConnectivity(bool show)
{
    mArchGraph->setShowDetail(show);
}

void ArchitectureConnectivityResolver::populateArchDataModel(sysarchModel::arch::SystemModel& systemModel)
{
    populateArchConnectivity();
    mArchGraph->populateDataModel(systemModel);
}

namespace arch_utils {

namespace {

sysarchModel::arch::SystemModel dataModelOf(const vnGraph& graph)
{
    return appManagerOf(graph).getArchitecture().getDataModel();
}

} // namespace

void deriveSystemArchitectureFromGraph(double graphHandle)
{
    vnGraph* graph = graphOfHandle(graphHandle);
    // Fetched first, so a failure here comes before the graphs are built.
    sysarchModel::arch::SystemModel dataModel = dataModelOf(*graph);
    ArchitectureConnectivityResolver resolver(graph);
    resolver.populateArchDataModel(dataModel);
}

sysarchModel::arch::SystemModel getArchDataModel(double graphHandle)
{
    return dataModelOf(*graphOfHandle(graphHandle));
}

} // namespace arch_utils

} // namespace vn::sysarch

VN_FILE_STATICS();
