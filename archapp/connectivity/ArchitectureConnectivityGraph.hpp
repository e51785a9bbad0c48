#pragma once
// The component-level view of one diagram graph: one vertex per component block and one edge per
// signal path the tracer found from an output of one component to an input of another. From it the
// architecture is written into a system model: one component per block with its two default ports,
// and one connection per ordered pair of connected components, into which every signal path between
// the pair is collapsed.

#include "buildinfo/vn_export.hpp"
#include "platform/modeling/archmodel/arch/SignalElement.hpp"
#include "platform/modeling/archmodel/design/Port.hpp"

#include <boost/graph/adjacency_list.hpp>
#include <boost/uuid/uuid.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class VNBlock;
class vnGraph;
class vnPort;

namespace vn::sysarchModel::arch {
class Component;
class SystemModel;
} // namespace vn::sysarchModel::arch

namespace vn::sysarch {

namespace design {
class ComponentInterfaceMgr;
}

// The ordered pair (source block, destination block) of a set of signal edges.
struct CompConnection {
    const VNBlock* source = nullptr;
    const VNBlock* destination = nullptr;
    friend bool operator==(const CompConnection&, const CompConnection&) = default;
};

// Boost's hash-combine of the two pointers, in 64-bit unsigned arithmetic.
struct VN_EXPORT CompConnectionHashFcn {
    std::size_t operator()(const CompConnection& connection) const noexcept;
};

class VN_EXPORT ArchitectureConnectivityGraph {
public:
    struct VertexProperty {
        double blockHandle = 0.0;
        boost::uuids::uuid uuid{};
    };
    struct EdgeProperty {
        std::int32_t kind = 0;
        boost::uuids::uuid uuid{};
    };
    using Graph =
        boost::adjacency_list<boost::vecS, boost::hash_setS, boost::directedS, VertexProperty, EdgeProperty>;
    using Vertex = Graph::vertex_descriptor;
    using Edge = Graph::edge_descriptor;

    // What is known of an edge.
    class VN_EXPORT EdgeInfo {
    public:
        virtual ~EdgeInfo();
        virtual std::int32_t getKind() const = 0;
        // One line on the UTF-16 console stream.
        virtual void print() const = 0;
        virtual std::u16string getTypeName() const = 0;
    };

    struct EdgeHash {
        std::size_t operator()(const Edge& edge) const noexcept;
    };
    struct DesignPortHash {
        std::size_t operator()(const sysarchModel::design::Port& port) const noexcept;
    };

    explicit ArchitectureConnectivityGraph(vnGraph* graph);
    ArchitectureConnectivityGraph(const ArchitectureConnectivityGraph&) = delete;
    ArchitectureConnectivityGraph& operator=(const ArchitectureConnectivityGraph&) = delete;
    ~ArchitectureConnectivityGraph();

    // One vertex per component block (a second call adds a second set; the map keeps the newer).
    void init();
    std::vector<const VNBlock*> getComponentBlocks() const;
    // Records one signal path. A path whose ends are not both components of this graph is left out:
    // the data model would have no component for it.
    void addSignalEdge(const vnPort* sourcePort, const vnPort* destinationPort, const std::vector<vnPort*>& path);
    // The same, with the handles of the path's ports at hand (the tracer's, read when the block
    // graph was filled: a long path is then not read port by port again).
    void addSignalEdge(const vnPort* sourcePort, const vnPort* destinationPort, std::vector<double> pathHandles);
    // Writes the components, their default ports and one connection per connected pair.
    void populateDataModel(sysarchModel::arch::SystemModel& systemModel);
    void CreateCollapsedArchEdgeFromDesignEdges(sysarchModel::arch::SystemModel& systemModel,
                                                const sysarchModel::arch::Component& source,
                                                const sysarchModel::arch::Component& destination,
                                                const std::vector<Edge>& edges,
                                                const design::ComponentInterfaceMgr& manager);

    void print() const;
    void printDetailConnectivity() const;
    void printBasicConnectivity() const;

    void setShowDetail(bool show) noexcept { mShowDetail = show; }
    bool getShowDetail() const noexcept { return mShowDetail; }
    vnGraph* getGraph() const noexcept { return mGraph; }
    const Graph& getConnectivity() const noexcept { return mConnectivity; }
    const EdgeInfo& getEdgeInfo(const Edge& edge) const { return *mEdgeInfo.at(edge); }
    const std::unordered_map<CompConnection, std::vector<Edge>, CompConnectionHashFcn>& getComponentConnections() const
    {
        return mComponentConnections;
    }

private:
    vnGraph* mGraph;
    Graph mConnectivity;
    std::unordered_map<const VNBlock*, Vertex> mBlockToVertex;
    std::unordered_map<Edge, std::unique_ptr<EdgeInfo>, EdgeHash> mEdgeInfo;
    std::unordered_map<CompConnection, std::vector<Edge>, CompConnectionHashFcn> mComponentConnections;
    bool mShowDetail = false;
    std::unordered_map<sysarchModel::design::Port, sysarchModel::arch::SignalElement, DesignPortHash>
        mDesignPortSignalElements;
};

// A signal path: the handles of its two end ports and of every port on the way.
class VN_EXPORT SignalEdgeInfo final : public ArchitectureConnectivityGraph::EdgeInfo {
public:
    SignalEdgeInfo(double sourcePort, double destinationPort, std::vector<double> pathPorts);
    std::int32_t getKind() const override { return 0; }
    // "Src: <port> Dst: <port> Ports: <port>, <port>, ..."
    void print() const override;
    std::u16string getTypeName() const override { return u"Signal Edge"; }

    double getSourcePort() const noexcept { return mSourcePort; }
    double getDestinationPort() const noexcept { return mDestinationPort; }
    const std::vector<double>& getPathPorts() const noexcept { return mPathPorts; }

private:
    double mSourcePort;
    double mDestinationPort;
    std::vector<double> mPathPorts;
};

} // namespace vn::sysarch
