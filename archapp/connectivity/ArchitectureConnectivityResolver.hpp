#pragma once
// Derives the architecture of one diagram graph: builds its block and architecture connectivity
// graphs, traces the signal paths between its components and writes them into a data model. The
// two arch_utils functions are what the language calls to derive a diagram's architecture and to
// read its data model.

#include "buildinfo/vn_export.hpp"

#include <memory>

class vnGraph;

namespace vn::sysarchModel::arch {
class SystemModel;
}

namespace vn::sysarch {

class ArchitectureConnectivityGraph;
class BlockConnectivityGraph;

class VN_EXPORT ArchitectureConnectivityResolver {
public:
    // Both graphs built; the block connectivity graph is filled.
    explicit ArchitectureConnectivityResolver(vnGraph* graph);
    // For the graph the diagram-graph handle names (a handle that names none is refused with a
    // diagnostic).
    explicit ArchitectureConnectivityResolver(double graphHandle);
    ArchitectureConnectivityResolver(const ArchitectureConnectivityResolver&) = delete;
    ArchitectureConnectivityResolver& operator=(const ArchitectureConnectivityResolver&) = delete;
    ~ArchitectureConnectivityResolver();

    void print() const;
    // One vertex per component and one edge per signal path; a second call adds everything again.
    void populateArchConnectivity();
    void showDetailConnectivity(bool show);
    void populateArchDataModel(sysarchModel::arch::SystemModel& systemModel);

    vnGraph* getGraph() const noexcept { return mGraph; }
    BlockConnectivityGraph& getBlockConnectivityGraph() const noexcept { return *mBlockGraph; }
    ArchitectureConnectivityGraph& getArchConnectivityGraph() const noexcept { return *mArchGraph; }

private:
    vnGraph* mGraph;
    std::unique_ptr<BlockConnectivityGraph> mBlockGraph;
    std::unique_ptr<ArchitectureConnectivityGraph> mArchGraph;
};

namespace arch_utils {

// Adds the components and connections of the graph the handle names to its diagram's architecture
// data model (next to what it holds). A handle that names no graph, or a diagram without an
// application manager, is refused with a diagnostic before anything is derived.
VN_EXPORT void deriveSystemArchitectureFromGraph(double graphHandle);
// The architecture data model of the diagram that holds the graph, refused the same way.
VN_EXPORT sysarchModel::arch::SystemModel getArchDataModel(double graphHandle);

} // namespace arch_utils

} // namespace vn::sysarch
