#pragma once
// Holds a graph for a scope, so that the engine does not destroy or restructure it while code runs
// that may call back into the interpreter. The stand-in counts the holds of each graph.

#include "buildinfo/vn_export.hpp"

class vnGraph;

class VN_EXPORT AcquireGraph {
public:
    explicit AcquireGraph(vnGraph* graph);
    ~AcquireGraph();
    AcquireGraph(const AcquireGraph&) = delete;
    AcquireGraph& operator=(const AcquireGraph&) = delete;

    // How many holds of the graph are alive.
    static int holds(const vnGraph* graph);

private:
    vnGraph* mGraph;
};
